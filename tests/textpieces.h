#pragma once

// A field's text as a screen reader asks for it: its text interface, and a
// piece of it written as a test row reads it ("98.6 [0,4)", or "none").

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace gradomat::testing {

inline QString piece(const QString &text, int start, int end)
{
    if (start < 0)
        return start == end ? QStringLiteral("none") : QStringLiteral("bad [%1,%2)").arg(start).arg(end);
    return QStringLiteral("%1 [%2,%3)").arg(text).arg(start).arg(end);
}

inline QAccessibleTextInterface *textOf(QWidget *field)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    return iface ? iface->textInterface() : nullptr;
}

} // namespace gradomat::testing
