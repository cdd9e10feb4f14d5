#include "linecontrol.h"

#include <QLineEdit>

namespace gradomat {

// Qt names no such object in its interface: it is found by its class, and a
// Qt that renames the class is told loudly, here and by the field's tests,
// rather than left to speak every focus change.
QObject *lineControlOf(QLineEdit *field)
{
    for (QObject *child : field->children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
            return child;
    qWarning("EntryField: this Qt has no QWidgetLineControl in its line edit; "
             "focus changes are reported as selection changes");
    return nullptr;
}

} // namespace gradomat
