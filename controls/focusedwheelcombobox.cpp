#include "focusedwheelcombobox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QWheelEvent>

namespace gradomat {

FocusedWheelComboBox::FocusedWheelComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Heard before anything else that hears of the choice.
    connect(this, &QComboBox::activated, this, [this] {
        m_chosenByKey = true;
        if (m_keyInClosedList)
            tellEntryShown();
    });
}

void FocusedWheelComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

// A reader that comes to the list, or to its open drop-down, holds it in
// focus anew.
void FocusedWheelComboBox::focusInEvent(QFocusEvent *event)
{
    m_entryTold = -1;
    QComboBox::focusInEvent(event);
}

void FocusedWheelComboBox::showPopup()
{
    m_entryTold = -1;
    view()->installEventFilter(this);
    QComboBox::showPopup();
    // Qt tells the entry in focus first and the drop-down's own focus after
    // it, and a reader that comes to a list without a selection it can ask
    // for (Qt 6.4) presents the list alone: the entry is told once more,
    // last.
    const QModelIndex current = view()->currentIndex();
    if (current.isValid() && view()->isVisible() && QAccessible::isActive()) {
        QAccessibleEvent entry(view(), QAccessible::Focus);
        entry.setChild(current.row());
        QAccessible::updateAccessibility(&entry);
    }
}

// Keys in the open drop-down go to its view. The move is judged once the
// view has made it.
bool FocusedWheelComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (movesInList(key->key()) && !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            const QPersistentModelIndex before = view()->currentIndex();
            QMetaObject::invokeMethod(
                this, [this, before] { tellEntryAgainIfStill(before); }, Qt::QueuedConnection);
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void FocusedWheelComboBox::tellEntryAgainIfStill(const QPersistentModelIndex &entry)
{
    if (!entry.isValid() || !view()->isVisible() || view()->currentIndex() != entry
        || !QAccessible::isActive())
        return;
    // The drop-down's face makes its entries anew when told their data
    // changed: the entry in focus is then another object to a reader, which
    // presents it as any focus that moves.
    QAccessibleTableModelChangeEvent renewed(view(), QAccessibleTableModelChangeEvent::DataChanged);
    renewed.setFirstRow(entry.row());
    renewed.setLastRow(entry.row());
    renewed.setFirstColumn(0);
    renewed.setLastColumn(0);
    QAccessible::updateAccessibility(&renewed);
    QAccessibleEvent again(view(), QAccessible::Focus);
    again.setChild(entry.row());
    QAccessible::updateAccessibility(&again);
}

void FocusedWheelComboBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentIndex();
    m_keyInClosedList = !view()->isVisible();
    m_chosenByKey = false;
    QComboBox::keyPressEvent(event);
    const bool stayed = m_keyInClosedList && !m_chosenByKey && !view()->isVisible()
                        && currentIndex() == before && before >= 0 && movesInList(event->key());
    if (stayed)
        emit activated(before);
    m_keyInClosedList = false;
}

bool FocusedWheelComboBox::movesInList(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The entry as the focus of the list: readers speak a focused entry by its
// name. A reader passes over the focus of what it already holds in focus, so
// the same entry twice is told by the list itself, which is named after the
// entry it shows.
void FocusedWheelComboBox::tellEntryShown()
{
    const int shown = currentIndex();
    if (shown == m_entryTold) {
        QAccessibleEvent again(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&again);
        m_entryTold = -1;
        return;
    }
    QAccessibleEvent entry(view(), QAccessible::Focus);
    entry.setChild(shown);
    QAccessible::updateAccessibility(&entry);
    m_entryTold = shown;
}

} // namespace gradomat
