/*
 * Gives an Announcer a screen-reader interface whose name is fetched from the widget's message()
 * at each query, so no copy of it can go stale here; other texts fall through to
 * QAccessibleWidget.
 */
#include "accessibleannouncer.h"

#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace gradomat {

namespace {

class AccessibleAnnouncer : public QAccessibleWidget
{
public:
    explicit AccessibleAnnouncer(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer *>(widget())->message();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QAccessibleInterface *accessibleAnnouncer(Announcer *announcer)
{
    return new AccessibleAnnouncer(announcer);
}

} // namespace gradomat
