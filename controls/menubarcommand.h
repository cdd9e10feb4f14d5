#pragma once

#include <QAction>

namespace gradomat {

// A command on the menu bar itself, with no menu under it, whose work opens
// a modal window (About). Keys and the mouse trigger it as any action; a
// screen reader's activation answers at once, and the command runs just
// after (accessiblecommand.h).
class MenuBarCommand : public QAction
{
    Q_OBJECT

public:
    MenuBarCommand(const QString &caption, QObject *parent);
};

} // namespace gradomat
