#include "announcer.h"

#include <QAccessible>

namespace gradomat {

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
}

// Shown afresh for every message, also for the same message twice: a
// notification is spoken when it appears, not when its text changes.
void Announcer::announce(const QString &message)
{
    hide();
    m_message = message;
    // Readers that keep the names they have read (Orca 48) would otherwise
    // speak the first message again. The message is the name of the
    // notification's one child (accessibleannouncer.h says why).
    if (QAccessible::isActive()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(this);
        if (QAccessibleInterface *told = face ? face->child(0) : nullptr) {
            QAccessibleEvent nameChanged(told, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nameChanged);
        }
    }
    show();
}

// Nothing of it is ever drawn.
void Announcer::paintEvent(QPaintEvent *)
{
}

} // namespace gradomat
