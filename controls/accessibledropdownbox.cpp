#include "accessibledropdownbox.h"

#include "toolfocus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>

namespace gradomat {

namespace {

// The closed list: a combo box that holds its drop-down and opens it by its
// action, as Qt's does. Only where the shown entry goes differs (see the
// header): it is the box's value, never its name. From Qt 6.8 on it goes
// into the "valuetext" attribute, which readers take for the value before
// they look at the drop-down's selected entry; before 6.8, which hands no
// attributes over, into the box's text, which Orca 43 reads as the value of
// a box whose drop-down tells it no selection.
class AccessibleDropDownBox : public QAccessibleWidget
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    ,
                              public QAccessibleAttributesInterface
#else
    ,
                              public QAccessibleTextInterface
#endif
{
public:
    explicit AccessibleDropDownBox(QComboBox *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface *>(this);
#else
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
#endif
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->isVisible() && list()->view()->isVisible();
        return s;
    }

    // --- Action: open the drop-down, or close it when open; and take the
    // focus, as a tool moves it, closing what is open first (the list's own
    // drop-down too) so that the keys come to the list.
    QStringList actionNames() const override
    {
        QStringList names{showMenuAction(), pressAction()};
        if (list()->isEnabled() && list()->focusPolicy() != Qt::NoFocus)
            names << setFocusAction();
        return names;
    }
    QString localizedActionDescription(const QString &actionName) const override
    {
        if (actionName == setFocusAction())
            return QAccessibleWidget::localizedActionDescription(actionName);
        if (actionNames().contains(actionName))
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    void doAction(const QString &actionName) override
    {
        if (!actionNames().contains(actionName) || !list()->isEnabled())
            return;
        if (actionName == setFocusAction()) {
            focusAsAToolAsks(list());
            return;
        }
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // --- Attributes: the entry shown as the box's value, the way readers
    // take the value of a box of choices ("valuetext").
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom)
            return {};
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), list()->currentText()}});
    }
#else
    // --- Text: the entry shown, read only, the caret before it.
    QString text(int startOffset, int endOffset) const override
    {
        return list()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(list()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }
#endif

private:
    QComboBox *list() const { return static_cast<QComboBox *>(object()); }
};

} // namespace

QAccessibleInterface *accessibleDropDownBox(QComboBox *list)
{
    return new AccessibleDropDownBox(list);
}

} // namespace gradomat
