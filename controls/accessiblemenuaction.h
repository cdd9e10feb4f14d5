#pragma once

#include <QAccessible>
#include <QAction>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace gradomat {

// What every item the program presents in a menu or a menu bar has in
// common: it stands for one action of its Owner (QMenu or QMenuBar), has no
// children, sits where the owner draws the action, and is focused while the
// owner marks it. Its name, role, state and actions are the item's own.
//
// Workaround: the program's own menu items stand in place of Qt's, whose common part Qt keeps private
// Needed by: the faces of accessiblepair.h and accessiblecommand.h, on Qt 6.4 and Qt 6.8
// Can go when: those faces go back to Qt's own menu item
template <typename Owner>
class AccessibleMenuAction : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit AccessibleMenuAction(QAction *action)
        : m_action(action)
    {
    }

    bool isValid() const override { return m_action && owner(); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        return owner() ? owner()->window()->windowHandle() : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const Owner *drawnBy = owner();
        if (!drawnBy)
            return {};
        const QRect box = drawnBy->actionGeometry(m_action);
        return QRect(drawnBy->mapToGlobal(box.topLeft()), box.size());
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    // Shown, and marked by the owner, or not; the rest of the state is the
    // item's own.
    QAccessible::State placeState() const
    {
        QAccessible::State s;
        const Owner *drawnBy = owner();
        if (!drawnBy || !drawnBy->isVisible() || !m_action->isVisible())
            s.invisible = true;
        if (drawnBy && drawnBy->activeAction() == m_action)
            s.focused = true;
        return s;
    }

    QAction *action() const { return m_action; }
    Owner *owner() const { return m_action ? qobject_cast<Owner *>(m_action->parent()) : nullptr; }

private:
    QPointer<QAction> m_action;
};

} // namespace gradomat
