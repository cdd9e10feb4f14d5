#pragma once

class QAction;

namespace gradomat {

// Presents a command of the menu bar whose work opens a modal window (About)
// to screen readers so that activating it answers at once.
//
// Qt's own menu item runs the command inside the assistive tool's call: the
// window's event loop then holds the answer back until the window closes,
// and the tool (and the screen reader with it) waits. Here the call only
// asks for the command, which runs from the event loop right after the
// answer, as a click's does. Keys and the mouse still trigger it directly.
// Otherwise the item reads as Qt's own: a menu item named by its caption.
void presentAsCommandAnsweringAtOnce(QAction *command);

} // namespace gradomat
