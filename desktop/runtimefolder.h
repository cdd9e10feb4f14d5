#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

#include <optional>

namespace gradomat {

// Workaround: with XDG_RUNTIME_DIR unset, Qt makes a folder of its own in the temporary folder and warns about it
// Needed by: Qt 6.4 and 6.8, whose platform theme and input methods look in the runtime folder at start
// Can go when: Qt looks in the runtime folder without making one where the session has none
//
// Without a runtime folder (XDG_RUNTIME_DIR unset, as after su or in some
// containers), Qt makes $TMPDIR/runtime-<user> the first time any part of it
// looks for a file there, and prints a warning on every start. The program
// keeps nothing there. Where the user's own runtime folder exists all the
// same (/run/user/<uid>, the user's, mode 0700, as the session makes it),
// Qt is pointed to it; where it does not, Qt's attempt is refused by the
// confinement (confinement.h) and its warnings about it are not printed:
// Qt then finds nothing there, as in an empty runtime folder.
//
// Takes the environment and the user's runtime folder if it exists as the
// session makes it (empty otherwise); returns the value for
// XDG_RUNTIME_DIR, or nothing to leave it.
std::optional<QByteArray> runtimeFolderToRequest(const QProcessEnvironment &environment,
                                                 const QByteArray &sessionFolder);

// Points Qt to the user's runtime folder where runtimeFolderToRequest()
// finds it, and otherwise leaves out Qt's warnings about a missing one.
// Call before the QApplication is built.
void keepWithoutRuntimeFolder();

} // namespace gradomat
