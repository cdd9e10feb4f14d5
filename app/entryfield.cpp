#include "entryfield.h"

#include <QKeyEvent>

namespace gradomat {

namespace {

constexpr int EnterCode = 13;
constexpr int BackspaceCode = 8;
constexpr int EscapeCode = 27;

bool isShortcut(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

EntryField::EntryField(const QString &name, const QString &accessibleName, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    keepTextReadable();
}

int EntryField::characterCode(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EnterCode;
    case Qt::Key_Backspace:
        return BackspaceCode;
    case Qt::Key_Escape:
        return EscapeCode;
    default:
        break;
    }
    if (isShortcut(event.modifiers()))
        return -1;
    const QString text = event.text();
    if (text.isEmpty() || !text.front().isPrint())
        return -1;
    return text.front().unicode();
}

void EntryField::keyPressEvent(QKeyEvent *event)
{
    const int code = characterCode(*event);
    if (code >= 0)
        emit characterKeyPressed(code);

    // A printable character that would pass the limit is refused; Enter,
    // Backspace and Escape always go through.
    if (code >= 0 && QChar(code).isPrint()) {
        if (wouldExceedLimit(event->text()))
            event->accept();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    // Other keys may paste (Ctrl+V, Shift+Insert).
    keepWithinLimit([&] { QLineEdit::keyPressEvent(event); });
}

bool EntryField::wouldExceedLimit(const QString &typed) const
{
    const qsizetype kept = text().size() - selectedText().size();
    return kept + typed.size() > m_typingLimit;
}

// Paste, drop, middle-click and input methods insert text without a
// character key; what the user inserts that way obeys the same limit. An edit
// that leaves the text longer than the limit and longer than before is taken
// back whole. Shortening a long text is always allowed.
template<typename Edit>
void EntryField::keepWithinLimit(Edit edit)
{
    const QString before = text();
    const int caret = cursorPosition();
    edit();
    if (text().size() > m_typingLimit && text().size() > before.size()) {
        setText(before);
        setCursorPosition(caret);
    }
}

void EntryField::contextMenuEvent(QContextMenuEvent *event)
{
    keepWithinLimit([&] { QLineEdit::contextMenuEvent(event); });
}

void EntryField::mouseReleaseEvent(QMouseEvent *event)
{
    keepWithinLimit([&] { QLineEdit::mouseReleaseEvent(event); });
}

void EntryField::dropEvent(QDropEvent *event)
{
    keepWithinLimit([&] { QLineEdit::dropEvent(event); });
}

void EntryField::inputMethodEvent(QInputMethodEvent *event)
{
    keepWithinLimit([&] { QLineEdit::inputMethodEvent(event); });
}

void EntryField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepTextReadable();
}

// The text is always black. On a dark desktop theme the field's base would be
// dark too and black text unreadable, so the field then keeps a white base.
void EntryField::keepTextReadable()
{
    QPalette colours = palette();
    bool changed = false;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (colours.color(group, QPalette::Text) != Qt::black) {
            colours.setColor(group, QPalette::Text, Qt::black);
            changed = true;
        }
        if (colours.color(group, QPalette::Base).lightness() < 128) {
            colours.setColor(group, QPalette::Base, Qt::white);
            changed = true;
        }
    }
    if (changed)
        setPalette(colours);
}

} // namespace gradomat
