#pragma once

#include <QIcon>

class QWidget;

namespace gradomat {

// A window offers its icon in every size it holds (on X11, every size goes
// into the window's _NET_WM_ICON), so that task bars and window switchers on
// scaled screens take the size they show. Each size costs the program time
// at start: the icon theme's four sizes are 87 000 pixels to read, convert
// and hand the X server, which held the window's first appearance back by
// about a twelfth of the program's whole start. So the window opens with the
// icon it is given, and takes the icon that everySize() makes once it is
// first on the screen; a desktop takes a new icon whenever it comes.
//
// Workaround: handing the X server every icon size at start holds the window's first appearance back
// Needed by: Qt 6.4 and 6.8 on X11 (every size goes into _NET_WM_ICON as the window is made)
// Can go when: Qt hands the window's icon over after the window is mapped, or the cost is measured gone
//
// Call before the window is shown.
void offerEveryIconSizeOnceShown(QWidget *window, QIcon (*everySize)());

} // namespace gradomat
