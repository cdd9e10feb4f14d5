#pragma once

class QAccessibleInterface;
class QAction;

namespace gradomat {

class PairMenu;

// A PairMenu and its items as screen readers meet them: each item of a pair
// a radio button that says whether it is chosen, either way, described by
// its pair ("either Floating Point or Integer") and chosen by its action as
// by a click; the menu with every item as its child (Qt's own menu counts
// only plain menu items and separators, and a reader would take a radio
// button for gone).
//
// Workaround: Qt reports a checkable menu item as a plain menu item, of which readers say only "checked", never "not checked"
// Needed by: Qt 6.4 with Orca 43; Qt 6.8 with Orca 48
// Can go when: Qt reports a checkable menu item's state both ways, and Orca says "not checked"
QAccessibleInterface *accessiblePairMenu(PairMenu *menu);
QAccessibleInterface *accessiblePairItem(QAction *item);

} // namespace gradomat
