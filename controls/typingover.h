#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;

namespace gradomat {

// Typing over a selected text in a line edit: the same edit as QLineEdit
// makes, told to screen readers in another order, and undone and redone in
// one step as QLineEdit's own.
//
// Workaround: QLineEdit reports the selection deleted before the typed text, and readers say "Selection deleted" or "Text unselected".
// Needed by: Qt 6.4 with Orca 43 ("Selection deleted"); Qt 6.8 with Orca 48 still says "Text unselected" for any line edit.
// Can go when: Qt reports a replaced selection as one edit, typed text first, and readers say only the typing.
class TypingOver
{
public:
    explicit TypingOver(QLineEdit *field);

    // Whether a key with the typeable text typed replaces the selection.
    bool appliesTo(const QKeyEvent &event, const QString &typed) const;
    void type(const QString &typed);
    // Undo and redo of the last typing over, in one step each; false when
    // the field's text has changed since, and the field's own undo serves.
    bool undo();
    bool redo();

private:
    QLineEdit *m_field;
    // The text just after typing over a selection, and just after undoing
    // that: null when the text has changed since.
    QString m_typedOver;
    QString m_undoneTypingOver;
};

} // namespace gradomat
