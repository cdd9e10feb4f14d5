#include "typingover.h"

#include "linecontrol.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace gradomat {

// Any other change of the text ends what undo and redo take together.
TypingOver::TypingOver(QLineEdit *field)
    : m_field(field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [this] {
        m_typedOver.clear();
        m_undoneTypingOver = QString();
    });
}

// A plain character typed while text is selected, which QLineEdit would put
// in the selection's place.
bool TypingOver::appliesTo(const QKeyEvent &event, const QString &typed) const
{
    const Qt::KeyboardModifiers plain = Qt::ShiftModifier | Qt::KeypadModifier;
    return m_field->hasSelectedText() && !m_field->isReadOnly() && !typed.isEmpty() && typed.front().isPrint()
           && (event.modifiers() & ~plain) == Qt::NoModifier;
}

// The same edit as QLineEdit makes, told to screen readers in another order.
// QLineEdit reports the selected text as deleted first; a reader that still
// holds the selection it read with the focus then says "Selection deleted",
// or, told of the selection's end, "Text unselected". Told of the typed
// characters first, it looks at the selection again, finds none, and says
// only what the user typed; the old text then goes character by character,
// which a reader does not take for the selection. The selection's end and
// the caret's moves on the way are not reported, as on tabbing in. Undo
// takes back the whole edit in one step, as it does QLineEdit's: the caret
// leaving its place starts a new step, deleting without a selection does
// not.
void TypingOver::type(const QString &typed)
{
    const int start = m_field->selectionStart();
    const int end = start + m_field->selectionLength();
    const qsizetype lengthAfter = m_field->text().size() - (end - start) + typed.size();
    {
        const QSignalBlocker quietly(lineControlOf(m_field));
        m_field->deselect();
        m_field->setCursorPosition(end);
        m_field->setCursorPosition(start);
    }
    m_field->insert(typed);
    for (qsizetype before = m_field->text().size(); before > lengthAfter;
         before = m_field->text().size()) {
        m_field->del();
        if (m_field->text().size() == before)
            break;
    }
    m_typedOver = m_field->text();
}

// QLineEdit's undo takes back an insertion and the deletions after it in two
// steps; the two halves of typing over a selection go back, and come again,
// together.
bool TypingOver::undo()
{
    if (m_typedOver.isEmpty() || m_field->text() != m_typedOver || m_field->isReadOnly())
        return false;
    m_field->undo();
    m_field->undo();
    m_undoneTypingOver = m_field->text();
    return true;
}

bool TypingOver::redo()
{
    if (m_undoneTypingOver.isNull() || m_field->text() != m_undoneTypingOver
        || m_field->isReadOnly())
        return false;
    m_field->redo();
    m_field->redo();
    m_typedOver = m_field->text();
    return true;
}


} // namespace gradomat
