#include "menubarcommand.h"

#include "screenreaders.h"

namespace gradomat {

MenuBarCommand::MenuBarCommand(const QString &caption, QObject *parent)
    : QAction(caption, parent)
{
    presentControlsToScreenReaders();
}

} // namespace gradomat
