#include "screenreaders.h"

#include "accessibleannouncer.h"
#include "accessiblecommand.h"
#include "accessibledropdown.h"
#include "accessibledropdownbox.h"
#include "accessibleentryfield.h"
#include "accessiblepair.h"
#include "announcer.h"
#include "entryfield.h"
#include "focusedwheelcombobox.h"
#include "menubarcommand.h"
#include "pairmenu.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QListView>

namespace gradomat {

namespace {

// The list a view drops down from, if it is one of the program's: the view
// stands in a frame of the list's own, and no other list view does. The
// list's view() is not asked: it makes the drop-down where there is none
// yet, and Qt 6.11 asks for the face of the drop-down's view while the list
// makes it, which would make it again, without end.
FocusedWheelComboBox *dropsDownFrom(QListView *view)
{
    for (QWidget *above = view->parentWidget(); above; above = above->parentWidget())
        if (auto *list = qobject_cast<FocusedWheelComboBox *>(above))
            return list;
    return nullptr;
}

// Which face presents an object, chosen by its class alone, one class a
// line; nullptr leaves the object to Qt's own interfaces. Qt asks once for
// each of the object's classes, most derived first: the first answer is the
// same for all of them.
QAccessibleInterface *screenReaderFace(const QString &, QObject *object)
{
    if (auto *field = qobject_cast<EntryField *>(object))
        return accessibleEntryField(field);
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return accessibleAnnouncer(announcer);
    if (auto *list = qobject_cast<FocusedWheelComboBox *>(object))
        return accessibleDropDownBox(list);
    if (auto *menu = qobject_cast<PairMenu *>(object))
        return accessiblePairMenu(menu);
    if (auto *command = qobject_cast<MenuBarCommand *>(object))
        return accessibleMenuBarCommand(command);
    // What Qt makes for those controls, by the control it belongs to. The
    // action that opens a menu from the menu bar belongs to the menu too,
    // but is none of its items, and stays Qt's.
    if (auto *action = qobject_cast<QAction *>(object)) {
        auto *menu = qobject_cast<PairMenu *>(action->parent());
        return menu && menu->actions().contains(action) ? accessiblePairItem(action) : nullptr;
    }
    if (auto *view = qobject_cast<QListView *>(object))
        return dropsDownFrom(view) ? accessibleDropDownList(view) : nullptr;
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

// As the application object is made, before any control can exist.
Q_COREAPP_STARTUP_FUNCTION(presentControlsToScreenReaders)

} // namespace gradomat
