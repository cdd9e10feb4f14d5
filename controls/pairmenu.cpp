#include "pairmenu.h"

#include "accesskey.h"

#include <QAccessible>
#include <QAction>
#include <QEvent>

namespace gradomat {

PairMenu::PairMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
}

void PairMenu::addPair(QAction *first, QAction *second)
{
    // "either" keeps the pair from reading like its first item spelt out:
    // readers drop a description that shares most of its letters with the
    // name (seven in ten, Orca 48), and "Floating Point or Integer" was that
    // close to "Floating Point".
    const QString pair = QStringLiteral("either %1 or %2")
                             .arg(withoutAccessKey(first->text()), withoutAccessKey(second->text()));
    for (QAction *action : {first, second}) {
        m_pairs.insert(action, pair);
        // A mark set from code reaches the reader too, as it reaches the eye.
        connect(action, &QAction::toggled, action, [action] {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(action, changed);
            QAccessible::updateAccessibility(&event);
        });
    }
}

// Named to screen readers as it opens, before the menu's own handling of
// the showing.
bool PairMenu::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        QAccessibleEvent opened(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&opened);
    }
    return QMenu::event(event);
}

} // namespace gradomat
