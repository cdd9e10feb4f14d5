/*
 * Builds a plain QAction, whose class alone lets screenReaderFace pick its face.
 */
#include "menubarcommand.h"

namespace gradomat {

MenuBarCommand::MenuBarCommand(const QString &caption, QObject *parent)
    : QAction(caption, parent)
{
}

} // namespace gradomat
