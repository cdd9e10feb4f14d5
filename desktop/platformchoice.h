#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

#include <optional>

namespace gradomat {

// Workaround: Qt picks Wayland wherever a compositor is reachable, where a window cannot place itself or choose its frame
// Needed by: Qt 6.4 and 6.8 with the Wayland plugin, in a Wayland session with XWayland (GNOME, Plasma, weston)
// Can go when: Wayland lets a window keep its place and a frame without minimise and maximise boxes
//
// The window's fixed place and its frame without minimise and maximise boxes
// hold where an X server's window manager places and frames it; a Wayland
// compositor lets no window place itself, and Qt then draws a frame of its
// own. So wherever an X server is reachable, also the one a Wayland desktop
// runs beside itself, the program asks Qt for its X11 platform first, and
// for Wayland only if the X server does not answer. Without an X server, a
// program that a compositor started with its socket handed over
// (WAYLAND_SOCKET) asks for Wayland, which Qt would not try for that socket
// alone. A platform the user names, in QT_QPA_PLATFORM or with -platform,
// always wins.
//
// Takes the environment and the command line as main() gets it (the
// program's name first); returns the value for QT_QPA_PLATFORM, or nothing
// to leave the choice to Qt.
std::optional<QByteArray> platformToRequest(const QProcessEnvironment &environment,
                                            const QStringList &arguments);

// Sets QT_QPA_PLATFORM for this process where platformToRequest() asks for a
// platform. Call before the QApplication is built.
void requestPlatform(int argc, char **argv);

// Started where no display can be reached (over ssh, on a console, or with a
// DISPLAY or WAYLAND_DISPLAY that nothing answers), Qt aborts the program
// with a core dump, after advice to reinstall it and, from Qt 6.5 on, a hint
// about a cursor library: neither is the cause. This is the one line to say
// instead, naming what the program looked at, e.g.
//   gradomat: no display to show the window on (DISPLAY is not set, ...)
// Empty where a display answers, or where a platform other than X11 and
// Wayland was asked for: Qt's failure is then another one, and Qt's own
// message says more. main() asks before it builds the application: the
// look costs one connection to the X server, or the compositor, at start. Looks at the environment and the command line as main()
// gets them, before requestPlatform(): the X server of DISPLAY (or -display)
// where X11 may be tried, and where Wayland may be, the socket a compositor
// that started the program handed it (WAYLAND_SOCKET), or else the
// compositor's socket of WAYLAND_DISPLAY (wayland-0 if unset) in
// XDG_RUNTIME_DIR. The line names WAYLAND_SOCKET too where it is set.
QString noDisplayLine(const QProcessEnvironment &environment, const QStringList &arguments);

// The same for the program's own environment and command line.
QString noDisplayLine(int argc, char **argv);

} // namespace gradomat
