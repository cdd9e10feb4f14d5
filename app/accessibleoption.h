#pragma once

class QAction;

namespace gradomat {

// Presents two checkable menu items that exclude each other as a pair of
// choices to screen readers: each item says whether it is chosen, either
// way, and names the pair it belongs to. On the screen they keep their check
// marks (a group of exclusive actions would draw radio indicators instead).
//
// Qt reports a checkable menu item as a plain menu item, and screen readers
// then say only "checked", never "not checked".
void presentAsPair(QAction *first, QAction *second);

} // namespace gradomat
