#pragma once

// What a screen reader makes of a notification as it shows, read the way
// Orca reads it: it speaks the notification's name, then the texts of its
// showing labels (children of role label or static text) whose text the name
// does not hold already; on the braille line Orca 43 puts those labels
// alone, Orca 48 the name and the labels.

#include <QAccessible>
#include <QString>
#include <QStringList>

namespace gradomat::testing {

inline QStringList labelsNotInName(QAccessibleInterface *notification)
{
    QStringList labels;
    const QString name = notification->text(QAccessible::Name);
    for (int i = 0; i < notification->childCount(); ++i) {
        QAccessibleInterface *child = notification->child(i);
        if (!child || child->state().invisible)
            continue;
        if (child->role() != QAccessible::StaticText)
            continue;
        const QString text = child->text(QAccessible::Name);
        if (!text.isEmpty() && !name.contains(text))
            labels << text;
    }
    return labels;
}

// Name and labels, as Orca speaks them (and Orca 48 brailles them).
inline QString spokenOf(QAccessibleInterface *notification)
{
    QStringList parts = labelsNotInName(notification);
    if (const QString name = notification->text(QAccessible::Name); !name.isEmpty())
        parts.prepend(name);
    return parts.join(u' ');
}

// The labels alone, as Orca 43 brailles them: empty when the name holds
// everything.
inline QString brailledOf(QAccessibleInterface *notification)
{
    return labelsNotInName(notification).join(QString());
}

} // namespace gradomat::testing
