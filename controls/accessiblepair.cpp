#include "accessiblepair.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>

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
class AccessibleOptionItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit AccessibleOptionItem(QAction *action)
        : m_action(action)
    {
    }

    bool isValid() const override { return m_action && menu(); }
    QObject *object() const override { return m_action; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }
    QWindow *window() const override { return menu() ? menu()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return plainCaption(m_action);
        case QAccessible::Description:
            return m_action->property(PairProperty).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const QMenu *owner = menu();
        if (!owner)
            return {};
        const QRect box = owner->actionGeometry(m_action);
        return QRect(owner->mapToGlobal(box.topLeft()), box.size());
    }

    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::RadioButton;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QMenu *owner = menu();
        if (!owner || !owner->isVisible() || !m_action->isVisible())
            s.invisible = true;
        if (owner && owner->activeAction() == m_action)
            s.focused = true;
        if (m_action->isSeparator()) {
            s.disabled = true;
            return s;
        }
        s.focusable = true;
        if (!m_action->isEnabled())
            s.disabled = true;
        s.checkable = true;
        s.checked = m_action->isChecked();
        return s;
    }

    // A menu item is pressed, a radio button toggled: both choose the item.
    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator() || !m_action->isEnabled())
            return {};
        return {pressAction(), toggleAction()};
    }
    void doAction(const QString &actionName) override
    {
        if (actionNames().contains(actionName))
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QMenu *menu() const { return menuOf(m_action); }

    QPointer<QAction> m_action;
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

    // Under the menu bar's item that opens it, as Qt's own menus stand.
    QAccessibleInterface *parent() const override
    {
        if (QAccessibleInterface *opener = QAccessible::queryAccessibleInterface(menu()->menuAction()))
            return opener;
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

QString withoutAccessKey(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after a mark is taken as it is: the marked letter,
        // or the second "&" of "&&".
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        plain += caption[i];
    }
    return plain;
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
