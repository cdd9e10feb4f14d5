#pragma once

// A screen reader listening to a test's controls: accessibility turned on as
// the platform turns it on when a reader arrives (only then do controls
// report their changes), and every event the reader would be told recorded,
// with the name of what it concerns as the reader would ask for it.
// It uses Qt's platform interface (Qt6::GuiPrivate).

#include <QAccessible>
#include <QList>
#include <QStringList>
#include <QTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace gradomat::testing {

// One event as the reader would have been told it.
struct HeardEvent
{
    QAccessible::Event type;
    QObject *object;
    int child;
    QAccessible::Role role;
    QString name;
    bool checkedChanged;
    // For a part that is no object of its own (a list entry, an
    // announcement's label): the object it is part of.
    QObject *partOf = nullptr;
};

inline QList<HeardEvent> &heard()
{
    static QList<HeardEvent> events;
    return events;
}

inline void hear(QAccessibleEvent *event)
{
    HeardEvent entry{event->type(), event->object(), event->child(), QAccessible::NoRole, {}, false};
    // A destroyed object is torn down already: nothing of it is asked.
    if (event->type() != QAccessible::ObjectDestroyed) {
        if (QAccessibleInterface *iface = event->accessibleInterface()) {
            entry.role = iface->role();
            entry.name = iface->text(QAccessible::Name);
            if (!iface->object() && iface->parent())
                entry.partOf = iface->parent()->object();
        }
    }
    if (event->type() == QAccessible::StateChanged)
        entry.checkedChanged = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
    heard().append(entry);
}

// The names of what the events of one type concern, in their order.
inline QStringList heardOf(QAccessible::Event type)
{
    QStringList names;
    for (const HeardEvent &event : heard())
        if (event.type == type)
            names << event.name;
    return names;
}

inline void listenAsAScreenReader()
{
    QAccessible::installUpdateHandler(hear);
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

} // namespace gradomat::testing
