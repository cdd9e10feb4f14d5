#include "accessiblepair.h"

#include "accessiblemenuaction.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace gradomat {

namespace {

// The dynamic property that names an item's pair, "either Floating Point
// or Integer", and the one that marks the menu holding such pairs.
constexpr char PairProperty[] = "gradomatAccessiblePair";
constexpr char PairMenuProperty[] = "gradomatAccessiblePairs";

QMenu *menuOf(const QAction *action)
{
    return action ? qobject_cast<QMenu *>(action->parent()) : nullptr;
}

QString plainCaption(const QAction *action)
{
    return withoutAccessKey(action->text());
}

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
            return plainCaption(action());
        case QAccessible::Description:
            return action()->property(PairProperty).toString();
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

// Names the menu to screen readers as it opens: Qt gives the focus straight
// to its first item, and a reader would never say which menu it is in.
class MenuOpeningTeller : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleEvent opened(watched, QAccessible::Focus);
            QAccessible::updateAccessibility(&opened);
        }
        return false;
    }
};

bool holdsPairs(const QMenu *menu)
{
    return menu && menu->property(PairMenuProperty).isValid();
}

} // namespace

QAccessibleInterface *accessiblePairMenu(QMenu *menu)
{
    return holdsPairs(menu) ? new AccessiblePairMenu(menu) : nullptr;
}

// The items of the menu only: the action that opens the menu from the menu
// bar belongs to the menu too, and stays Qt's.
QAccessibleInterface *accessiblePairItem(QAction *action)
{
    const QMenu *menu = menuOf(action);
    if (holdsPairs(menu) && menu->actions().contains(action))
        return new AccessibleOptionItem(action);
    return nullptr;
}

void presentAsPair(QAction *first, QAction *second)
{
    // "either" keeps the pair from reading like its first item spelt out:
    // readers drop a description that shares most of its letters with the
    // name (seven in ten, Orca 48), and "Floating Point or Integer" was that
    // close to "Floating Point".
    const QString pair = QStringLiteral("either %1 or %2").arg(plainCaption(first), plainCaption(second));
    for (QAction *action : {first, second}) {
        QMenu *menu = menuOf(action);
        if (menu && !menu->property(PairMenuProperty).isValid()) {
            menu->setProperty(PairMenuProperty, true);
            menu->installEventFilter(new MenuOpeningTeller(menu));
        }
        action->setProperty(PairProperty, pair);
        // A mark set from code reaches the reader too, as it reaches the eye.
        QObject::connect(action, &QAction::toggled, action, [action] {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(action, changed);
            QAccessible::updateAccessibility(&event);
        });
    }
}

} // namespace gradomat
