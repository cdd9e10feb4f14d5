#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

#include <optional>

namespace gradomat {

// Workaround: with no session bus, Qt's bus code starts one, which writes into the home folder and outlives the window
// Needed by: Qt 6.4 and 6.8 through libdbus, over ssh -X or under a bare window manager without a session bus
// Can go when: Qt no longer lets libdbus start a session bus of its own
//
// Over `ssh -X`, or under a window manager started by hand, no session bus
// runs. Asked for one, libdbus then starts dbus-launch, which starts a bus
// daemon that lives until the display ends and writes its address into
// ~/.dbus/session-bus/. The program needs no bus of its own, so where none
// is named (DBUS_SESSION_BUS_ADDRESS) and none waits at its usual place
// ($XDG_RUNTIME_DIR/bus), it tells Qt there is none.
//
// Qt's platform themes of GNOME and GTK then warn that they will not hear the
// desktop's setting changes; those two lines are left out.
//
// Returns the value for DBUS_SESSION_BUS_ADDRESS, or nothing to leave it.
std::optional<QByteArray> sessionBusToRequest(const QProcessEnvironment &environment);

// Workaround: with no session bus, Qt's accessibility bridge never finds the accessibility bus the X display announces
// Needed by: Qt 6.4 and 6.8 in a session without a session bus but with a screen reader
// Can go when: Qt reads the accessibility bus's address from the X display itself
//
// A screen reader started in such a session still runs its accessibility
// bus, and announces its address on the X display (the root window's
// AT_SPI_BUS property). Qt asks the session bus for it, or takes
// AT_SPI_BUS_ADDRESS; without a session bus it gives up before it looks at
// the display. So the program reads the display's announcement and hands
// it to Qt. Takes the announcement as read from the display, empty if none.
//
// Returns the value for AT_SPI_BUS_ADDRESS, or nothing to leave it.
std::optional<QByteArray> accessibilityBusToRequest(const QProcessEnvironment &environment,
                                                    const QByteArray &announced);

// Sets both for this process; asks the X display of -display or DISPLAY
// for its announcement only where no session bus is reachable. Call before
// the QApplication is built.
void keepToReachableBuses(int argc, char **argv);

} // namespace gradomat
