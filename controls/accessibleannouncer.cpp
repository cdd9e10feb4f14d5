#include "accessibleannouncer.h"

#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace gradomat {

namespace {

// The message as a label of the notification. Readers put on the braille
// line a notification's showing labels whose text its name does not hold
// already, and speak them after its name: the message stands here alone, so
// that the name, left empty, cannot hold it, and it is spoken once and
// brailled.
class AccessibleAnnouncement : public QAccessibleInterface
{
public:
    explicit AccessibleAnnouncement(Announcer *announcer)
        : m_announcer(announcer)
    {
    }

    bool isValid() const override { return !m_announcer.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return isValid() ? m_announcer->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        return isValid() ? QAccessible::queryAccessibleInterface(m_announcer.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? m_announcer->message() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid() || !m_announcer->isVisible())
            return {};
        return QRect(m_announcer->mapToGlobal(QPoint(0, 0)), m_announcer->size());
    }

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid() || !m_announcer->isVisible())
            s.invisible = true;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<Announcer> m_announcer;
};

class AccessibleAnnouncer : public QAccessibleWidget
{
public:
    explicit AccessibleAnnouncer(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
        , m_announcement(new AccessibleAnnouncement(announcer))
    {
        m_announcementId = QAccessible::registerAccessibleInterface(m_announcement);
    }
    ~AccessibleAnnouncer() override { QAccessible::deleteAccessibleInterface(m_announcementId); }

    // Its message is its one child, and it has no name of its own.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return {};
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? m_announcement : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child == m_announcement ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return m_announcement->rect().contains(x, y) ? m_announcement : nullptr;
    }

private:
    AccessibleAnnouncement *m_announcement;
    QAccessible::Id m_announcementId = 0;
};

} // namespace

QAccessibleInterface *accessibleAnnouncer(Announcer *announcer)
{
    return new AccessibleAnnouncer(announcer);
}

} // namespace gradomat
