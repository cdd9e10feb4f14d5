#pragma once

class QAccessibleInterface;
class QAction;
class QMenu;

namespace gradomat {

// Presents two checkable menu items that exclude each other as a pair of
// choices to screen readers: each item says whether it is chosen, either
// way, and names the pair it belongs to ("either Floating Point or
// Integer"). On
// the screen they keep their check marks (a group of exclusive actions would
// draw radio indicators instead).
//
// Qt reports a checkable menu item as a plain menu item, and screen readers
// then say only "checked", never "not checked": so with Qt 6.4 and 6.8
// alike; it can go once Qt reports such an item's state both ways.
void presentAsPair(QAction *first, QAction *second);

// The faces of a menu that holds such pairs and of its items; nullptr for
// any other menu or action, which Qt presents itself.
QAccessibleInterface *accessiblePairMenu(QMenu *menu);
QAccessibleInterface *accessiblePairItem(QAction *action);

} // namespace gradomat
