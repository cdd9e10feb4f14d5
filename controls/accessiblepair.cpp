#include "accessiblepair.h"

#include "accessiblemenuaction.h"
#include "accesskey.h"
#include "pairmenu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace gradomat {

namespace {

// An item of a menu that holds pairs, as a screen reader sees it. An item of
// a pair is a radio button (Qt's roles know no radio menu item, and AT-SPI
// readers speak a radio button's state both ways: selected, not selected),
// named by its caption, described by its pair; a separator stays one. Its
// action, by either name a reader knows, chooses it as a click does.
class AccessibleOptionItem : public AccessibleMenuAction<QMenu>
{
public:
    using AccessibleMenuAction::AccessibleMenuAction;

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return withoutAccessKey(action()->text());
        case QAccessible::Description: {
            const auto *menu = qobject_cast<PairMenu *>(owner());
            return menu ? menu->pairOf(action()) : QString();
        }
        default:
            return {};
        }
    }

    QAccessible::Role role() const override
    {
        return action()->isSeparator() ? QAccessible::Separator : QAccessible::RadioButton;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = placeState();
        if (action()->isSeparator()) {
            s.disabled = true;
            return s;
        }
        s.focusable = true;
        if (!action()->isEnabled())
            s.disabled = true;
        s.checkable = true;
        s.checked = action()->isChecked();
        return s;
    }

    // A menu item is pressed, a radio button toggled: both choose the item.
    QStringList actionNames() const override
    {
        if (!action() || action()->isSeparator() || !action()->isEnabled())
            return {};
        return {pressAction(), toggleAction()};
    }
    void doAction(const QString &actionName) override
    {
        if (actionNames().contains(actionName))
            action()->trigger();
    }
};

// The menu that holds the pairs, with its items as children. Qt's own menu
// counts only plain menu items and separators as its children, so a reader
// would find a radio button in it nowhere and take it for gone.
class AccessiblePairMenu : public QAccessibleWidget
{
public:
    explicit AccessiblePairMenu(QMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    {
    }

    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> actions = menu()->actions();
        if (index < 0 || index >= actions.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(actions.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? static_cast<int>(menu()->actions().indexOf(child->object())) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint point = menu()->mapFromGlobal(QPoint(x, y));
        QAction *action = menu()->actionAt(point);
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        QAction *active = menu()->activeAction();
        return active ? QAccessible::queryAccessibleInterface(active) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return withoutAccessKey(menu()->title());
        return QAccessibleWidget::text(t);
    }

    // Under the menu bar's item that opens it, as Qt's own menus stand. Qt
    // makes the interfaces of a menu bar's items only as the bar is asked
    // for its children: the bar is asked here, so that the first question
    // already finds the item.
    QAccessibleInterface *parent() const override
    {
        QAction *opener = menu()->menuAction();
        for (QObject *holder : opener->associatedObjects()) {
            auto *bar = qobject_cast<QMenuBar *>(holder);
            QAccessibleInterface *barFace = bar ? QAccessible::queryAccessibleInterface(bar) : nullptr;
            for (int i = 0; barFace && i < barFace->childCount(); ++i) {
                QAccessibleInterface *item = barFace->child(i);
                if (item && item->object() == opener)
                    return item;
            }
        }
        if (QAccessibleInterface *item = QAccessible::queryAccessibleInterface(opener))
            return item;
        return QAccessibleWidget::parent();
    }

private:
    QMenu *menu() const { return static_cast<QMenu *>(widget()); }
};

} // namespace

QAccessibleInterface *accessiblePairMenu(PairMenu *menu)
{
    return new AccessiblePairMenu(menu);
}

QAccessibleInterface *accessiblePairItem(QAction *item)
{
    return new AccessibleOptionItem(item);
}

} // namespace gradomat
