#pragma once

class QWidget;

namespace gradomat {

// Workaround: a fixed-size window can still be maximised, and on Wayland must then take the compositor's size
// Needed by: Qt 6.4 and 6.8 on Wayland (weston, GNOME), whose own caption offers maximise; desktops that maximise from a menu
// Can go when: Qt refuses maximise and full screen to a window whose minimum size is its maximum; tst_waylandframe passes without it
//
// Workaround: a window manager that ignores the size limits a window asks for resizes it
// Needed by: Qt 6.4 and 6.8 on X11 under weston's XWayland window manager (weston 10 on Debian 12)
// Can go when: window managers keep a window's minimum and maximum size (WM_NORMAL_HINTS); tst_xwaylandframe passes without it
//
// Keeps a top-level window of fixed size (its minimum size equal to its
// maximum size) at that size where the desktop does not do it for us.
//
// - Maximised or full screen, from any side (code, the caption Qt draws
//   itself on Wayland, the desktop), the window goes back to its normal
//   state. On Wayland the compositor's maximised size must be taken until
//   it lets go, or the compositor ends the connection: there the window
//   accepts it for that moment and then asks to be normal again.
// - Resized from outside, by a window manager that ignores the size limits
//   the window asks for, the window asks once for its own size back; a
//   window manager that refuses is not asked again for the same size.
//
// Call once, when the window is built; the guard lives as long as the
// window.
void keepFixedFrame(QWidget *window);

} // namespace gradomat
