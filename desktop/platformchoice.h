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
// for Wayland only if the X server does not answer. A platform the user
// names, in QT_QPA_PLATFORM or with -platform, always wins.
//
// Takes the environment and the command line as main() gets it (the
// program's name first); returns the value for QT_QPA_PLATFORM, or nothing
// to leave the choice to Qt.
std::optional<QByteArray> platformToRequest(const QProcessEnvironment &environment,
                                            const QStringList &arguments);

// Sets QT_QPA_PLATFORM for this process where platformToRequest() asks for a
// platform. Call before the QApplication is built.
void requestPlatform(int argc, char **argv);

} // namespace gradomat
