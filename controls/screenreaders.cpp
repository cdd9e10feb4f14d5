#include "screenreaders.h"

#include "accessiblecommand.h"
#include "accessibledropdown.h"
#include "accessibleentryfield.h"
#include "accessiblepair.h"
#include "announcer.h"
#include "entryfield.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QListView>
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
    if (className == QLatin1String("QAction")) {
        auto *action = static_cast<QAction *>(object);
        if (QAccessibleInterface *item = accessiblePairItem(action))
            return item;
        return accessibleMenuBarCommand(action);
    }
    if (auto *list = qobject_cast<QComboBox *>(object))
        return accessibleDropDownBox(list);
    // A drop-down's list, whatever Qt's own class for it is named.
    if (auto *view = qobject_cast<QListView *>(object))
        return accessibleDropDownList(view);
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
