#include "screenreaders.h"

#include "accessibleentryfield.h"
#include "accessiblepair.h"
#include "announcer.h"
#include "entryfield.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>

namespace gradomat {

namespace {

// Which class is presented by which interface, one class a line; nullptr
// leaves the object to Qt's own interfaces.
QAccessibleInterface *screenReaderFace(const QString &className, QObject *object)
{
    if (className == QLatin1String(EntryField::staticMetaObject.className()))
        return accessibleEntryField(static_cast<EntryField *>(object));
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return accessibleAnnouncer(static_cast<Announcer *>(object));
    if (className == QLatin1String("QMenu"))
        return accessiblePairMenu(static_cast<QMenu *>(object));
    if (className == QLatin1String("QAction"))
        return accessiblePairItem(static_cast<QAction *>(object));
    return nullptr;
}

} // namespace

void presentControlsToScreenReaders()
{
    static const bool installed = [] {
        QAccessible::installFactory(screenReaderFace);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace gradomat
