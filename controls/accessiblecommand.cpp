#include "accessiblecommand.h"

#include "accessiblepair.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace gradomat {

namespace {

// The dynamic property that marks such a command.
constexpr char AnswerAtOnceProperty[] = "gradomatAccessibleAnswerAtOnce";

QMenuBar *menuBarOf(const QAction *action)
{
    return action ? qobject_cast<QMenuBar *>(action->parent()) : nullptr;
}

class AccessibleMenuBarCommand : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit AccessibleMenuBarCommand(QAction *action)
        : m_action(action)
    {
    }

    bool isValid() const override { return m_action && bar(); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        return bar() ? bar()->window()->windowHandle() : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    // The caption without its mnemonic mark, and Alt with the marked letter.
    QString text(QAccessible::Text t) const override
    {
        const QString caption = m_action->text();
        switch (t) {
        case QAccessible::Name:
            return withoutAccessKey(caption);
        case QAccessible::Accelerator: {
            const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
            return mnemonic.toString(QKeySequence::NativeText);
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const QMenuBar *owner = bar();
        if (!owner)
            return {};
        const QRect box = owner->actionGeometry(m_action);
        return QRect(owner->mapToGlobal(box.topLeft()), box.size());
    }

    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QMenuBar *owner = bar();
        if (!owner || !owner->isVisible() || !m_action->isVisible())
            s.invisible = true;
        if (owner && owner->activeAction() == m_action)
            s.focused = true;
        if (owner && owner->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, owner))
            s.hotTracked = true;
        if (!m_action->isEnabled())
            s.disabled = true;
        return s;
    }

    QStringList actionNames() const override
    {
        if (!m_action || !m_action->isEnabled())
            return {};
        return {pressAction()};
    }
    void doAction(const QString &actionName) override
    {
        if (actionNames().contains(actionName))
            QMetaObject::invokeMethod(m_action, &QAction::trigger, Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QMenuBar *bar() const { return menuBarOf(m_action); }

    QPointer<QAction> m_action;
};

} // namespace

QAccessibleInterface *accessibleMenuBarCommand(QAction *action)
{
    if (action->property(AnswerAtOnceProperty).isValid() && menuBarOf(action))
        return new AccessibleMenuBarCommand(action);
    return nullptr;
}

void presentAsCommandAnsweringAtOnce(QAction *command)
{
    command->setProperty(AnswerAtOnceProperty, true);
}

} // namespace gradomat
