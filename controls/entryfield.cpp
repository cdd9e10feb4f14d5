#include "entryfield.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace gradomat {

namespace {

bool isShortcut(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The text a key press writes into the field, as QLineEdit decides it: none
// for control characters such as Return, Backspace and Tab, nor with Ctrl or
// Ctrl+Shift held, which make the key a shortcut. With Alt held a key still
// writes its text when no menu takes it.
QString writtenText(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QString text = event.text();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)
        || text.isEmpty() || text.front().category() == QChar::Other_Control)
        return {};
    return text;
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// What a single-line field takes of an inserted text: the part before its
// first line break. A number copied from a terminal or a table usually comes
// with a line break behind it; taking the first line keeps what the user
// meant, where refusing the whole text would make such a paste do nothing.
QString firstLine(const QString &inserted)
{
    return inserted.left(std::find_if(inserted.begin(), inserted.end(), isLineBreak)
                         - inserted.begin());
}

// The characters a user sees: a letter with its accents, or an emoji made of
// two UTF-16 units, is one character.
qsizetype visibleLength(const QString &text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (boundaries.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

// QLineEdit keeps its text, caret and selection in a helper object of its
// own, whose signals the line edit turns into repaints, its own signals and
// the events screen readers hear. Qt names no such object in its interface:
// it is found by its class, and a Qt that renames the class is told loudly,
// here and by the field's tests, rather than left to speak every focus
// change.
QObject *EntryField::lineControl()
{
    for (QObject *child : children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
            return child;
    qWarning("EntryField: this Qt has no QWidgetLineControl in its line edit; "
             "focus changes are reported as selection changes");
    return nullptr;
}

EntryField::EntryField(const QString &name, const QString &accessibleName, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    keepTextReadable();
    // Any other change of the text ends what undo and redo take together.
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_typedOver.clear();
        m_undoneTypingOver = QString();
    });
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

    if (event->matches(QKeySequence::Undo) && undoTypingOver()) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo) && redoTypingOver()) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString typed = writtenText(*event);
    if (!admits(typed, withSelectionReplacedBy(typed))) {
        event->accept();
        return;
    }
    if (typesOverSelection(*event, typed)) {
        typeOverSelection(typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A plain character typed while text is selected, which QLineEdit would put
// in the selection's place.
bool EntryField::typesOverSelection(const QKeyEvent &event, const QString &typed) const
{
    const Qt::KeyboardModifiers plain = Qt::ShiftModifier | Qt::KeypadModifier;
    return hasSelectedText() && !isReadOnly() && !typed.isEmpty() && typed.front().isPrint()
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
void EntryField::typeOverSelection(const QString &typed)
{
    const int start = selectionStart();
    const int end = start + selectionLength();
    const qsizetype lengthAfter = text().size() - (end - start) + typed.size();
    {
        const QSignalBlocker quietly(lineControl());
        deselect();
        setCursorPosition(end);
        setCursorPosition(start);
    }
    insert(typed);
    for (qsizetype before = text().size(); before > lengthAfter; before = text().size()) {
        del();
        if (text().size() == before)
            break;
    }
    m_typedOver = text();
}

// QLineEdit's undo takes back an insertion and the deletions after it in two
// steps; the two halves of typing over a selection go back, and come again,
// together.
bool EntryField::undoTypingOver()
{
    if (m_typedOver.isEmpty() || text() != m_typedOver || isReadOnly())
        return false;
    undo();
    undo();
    m_undoneTypingOver = text();
    return true;
}

bool EntryField::redoTypingOver()
{
    if (m_undoneTypingOver.isNull() || text() != m_undoneTypingOver || isReadOnly())
        return false;
    redo();
    redo();
    m_typedOver = text();
    return true;
}

void EntryField::editAsUser(int start, int end, const QString &replacement)
{
    const int length = static_cast<int>(text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (isReadOnly())
        return;
    const QString line = firstLine(replacement);
    if (!admits(line, QString(text()).replace(start, end - start, line)))
        return;
    setSelection(start, end - start);
    insert(line); // in place of the selection, which inserting nothing deletes
}

// The field draws its text in one line laid out as below; the caret's place
// tells how far the text is scrolled.
QRect EntryField::characterBox(int position) const
{
    const QString shown = text();
    if (position < 0 || position >= shown.size())
        return {};
    QTextLayout layout(shown, font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRect caret = cursorRect();
    const qreal origin = caret.center().x() - line.cursorToX(cursorPosition());
    const qreal left = line.cursorToX(position);
    const qreal right = line.cursorToX(position + 1);
    return QRectF(origin + std::min(left, right), caret.top(), std::abs(right - left), caret.height())
        .toAlignedRect();
}

// Every way the user inserts text ends here or in the drop and input-method
// handlers below, each deciding on the whole text the insertion would leave.
void EntryField::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString line = firstLine(QGuiApplication::clipboard()->text(mode));
    if (admits(line, withSelectionReplacedBy(line)))
        insert(line);
}

// Whether the user may insert a text that leaves the field holding result.
// Inserting nothing only deletes, which is always allowed.
bool EntryField::admits(const QString &inserted, const QString &result) const
{
    return inserted.isEmpty() || visibleLength(result) <= m_typingLimit;
}

QString EntryField::withSelectionReplacedBy(const QString &inserted) const
{
    QString result = text();
    if (hasSelectedText())
        return result.replace(selectionStart(), selectionLength(), inserted);
    return result.insert(cursorPosition(), inserted);
}

// The menu's Paste goes through the field's own paste. QLineEdit names the
// item by its caption only, followed by a tab and the item's shortcut.
void EntryField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        const QString caption = action->text().section(u'\t', 0, 0);
        if (caption == QLineEdit::tr("&Paste")) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
        } else if (caption == QLineEdit::tr("&Undo")) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this, [this] {
                if (!undoTypingOver())
                    undo();
            });
        } else if (caption == QLineEdit::tr("&Redo")) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this, [this] {
                if (!redoTypingOver())
                    redo();
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Where the desktop keeps a selection (X11), the middle button pastes it.
void EntryField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A drop inserts at the place it lands and removes nothing: QLineEdit only
// ever copies what is dragged out of it.
void EntryField::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString line = firstLine(dropped);
    const int place = cursorPositionAt(event->position().toPoint());
    if (!admits(line, QString(text()).insert(place, line))) {
        event->ignore();
        QDragLeaveEvent leave; // hides the drop caret, as a drag leaving the field does
        QLineEdit::dragLeaveEvent(&leave);
        return;
    }
    if (line == dropped) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData firstLineOnly;
    firstLineOnly.setText(line);
    QDropEvent trimmed(event->position(), event->possibleActions(), &firstLineOnly,
                       event->buttons(), event->modifiers());
    trimmed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&trimmed);
    event->setDropAction(trimmed.dropAction());
    event->setAccepted(trimmed.isAccepted());
}

// An input method commits text in place of the selection and of a range it
// names around the caret. A refused commit still passes on the composition,
// so that the input method and the field agree on what is shown.
void EntryField::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString line = firstLine(committed);
    QString result = withSelectionReplacedBy(QString());
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const int start = std::clamp(caret + event->replacementStart(), 0, int(result.size()));
    result.remove(start, event->replacementLength());
    result.insert(start, line);
    const bool admitted = admits(line, result);
    if (admitted && line == committed) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    if (admitted)
        changed.setCommitString(line, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&changed);
}

// Tabbing into a field selects its whole text, so that typing replaces it.
// QLineEdit puts the caret at the end of that selection, and a result longer
// than the field would then show only its tail; the caret goes to the start
// instead, the selection stays whole.
//
// Selecting on the way in and clearing the selection on the way out (which
// QLineEdit does) come with the focus: screen readers read the selection
// with the focus anyway, and speak every selection change they are told of,
// even of a field the user has left ("Text unselected"). These two changes
// are made without telling them; the field repaints as focus changes.
void EntryField::focusInEvent(QFocusEvent *event)
{
    const QSignalBlocker quietly(lineControl());
    QLineEdit::focusInEvent(event);
    if (hasSelectedText() && selectedText() == text())
        setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
}

// QLineEdit clears the selection when the focus leaves for another control,
// not for a popup or another window; it is cleared here first.
void EntryField::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        const QSignalBlocker quietly(lineControl());
        deselect();
    }
    QLineEdit::focusOutEvent(event);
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
