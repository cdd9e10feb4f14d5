#pragma once

class QAccessibleInterface;

namespace gradomat {

class MenuBarCommand;

// A MenuBarCommand as screen readers meet it: read as Qt reads a command of
// the menu bar (a menu item named by its caption, Alt and the marked letter
// as its shortcut), but its action only asks for the command, which runs
// from the event loop right after the answer, as a click's does. nullptr
// for a command that stands anywhere but on a menu bar.
//
// Workaround: Qt's menu item runs the command inside the assistive tool's call, and the modal window's event loop holds the answer back until it closes
// Needed by: Qt 6.4 and Qt 6.8, with any AT-SPI tool (Orca 43 and 48 wait as long as the window stays open)
// Can go when: Qt's menu-bar item answers an action before it triggers the command (queued, as a click)
QAccessibleInterface *accessibleMenuBarCommand(MenuBarCommand *command);

} // namespace gradomat
