#pragma once

class QWidget;

namespace gradomat {

// Workaround: a window manager starting together with the program loses the request to show its window
// Needed by: Qt 6.4 and 6.8 on X11 under openbox, or any window manager that drops map requests while it starts
// Can go when: Qt's xcb plugin re-sends a map request no window manager answered, or openbox keeps those it gets while it starts
//
// An X11 window manager that starts at the same moment as the program, as
// at login with the program in autostart, can lose the request to show the
// program's window: openbox, for one, drops every request that reaches it
// while it is still setting itself up, and the window then stays unmapped
// for good. Until the window is first shown on the screen, this repeats the
// request a few times a second, for at most ten seconds. A window manager that
// is already running shows the window at the first request, and a repeated
// request for a window already shown changes nothing. Does nothing on
// platforms other than X11.
//
// Call right after the window is shown.
void repeatLostMapRequest(QWidget *window);

} // namespace gradomat
