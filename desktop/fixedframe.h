#pragma once

class QWidget;

namespace gradomat {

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
