/*
 * Builds the accessible menu item for a command whose parent is a QMenuBar. Texts and state are
 * read from the QAction at each query. A press is checked against the actions offered at that
 * moment and then queued on the QAction.
 */
#include "accessiblecommand.h"

#include "accessiblemenuaction.h"
#include "accesskey.h"
#include "menubarcommand.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QStyle>

namespace gradomat {

namespace {

// A command of the menu bar, read as Qt reads one: a menu item.
class AccessibleMenuBarCommand : public AccessibleMenuAction<QMenuBar>
{
public:
    using AccessibleMenuAction::AccessibleMenuAction;

    // The caption without its mnemonic mark, and Alt with the marked letter.
    QString text(QAccessible::Text t) const override
    {
        const QString caption = action()->text();
        switch (t) {
        case QAccessible::Name:
            return withoutAccessKey(caption);
        case QAccessible::Accelerator: {
            // Where mnemonics are in use, "&Open" gives Alt+O; a caption without a mark gives an
            // empty sequence and so an empty string.
            const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
            return mnemonic.toString(QKeySequence::NativeText);
        }
        default:
            return {};
        }
    }

    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s = placeState();
        const QMenuBar *bar = owner();
        if (bar && bar->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, bar))
            s.hotTracked = true;
        if (!action()->isEnabled())
            s.disabled = true;
        return s;
    }

    QStringList actionNames() const override
    {
        // A null or disabled action offers nothing, which also makes doAction drop the request.
        if (!action() || !action()->isEnabled())
            return {};
        return {pressAction()};
    }
    void doAction(const QString &actionName) override
    {
        // The action is the receiver of the queued call, so one destroyed before the event loop
        // gets there is not triggered.
        if (actionNames().contains(actionName))
            QMetaObject::invokeMethod(action(), &QAction::trigger, Qt::QueuedConnection);
    }
};

} // namespace

QAccessibleInterface *accessibleMenuBarCommand(MenuBarCommand *command)
{
    if (qobject_cast<QMenuBar *>(command->parent()))
        return new AccessibleMenuBarCommand(command);
    return nullptr;
}

} // namespace gradomat
