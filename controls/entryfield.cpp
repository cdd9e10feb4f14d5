#include "entryfield.h"

#include "fieldcolours.h"
#include "linecontrol.h"
#include "typeabletext.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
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

} // namespace

EntryField::EntryField(const QString &name, const QString &accessibleName, QWidget *parent)
    : QLineEdit(parent)
    , m_typingOver(this)
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    keepBlackTextReadable(this);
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

    if (event->matches(QKeySequence::Undo) && m_typingOver.undo()) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo) && m_typingOver.redo()) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString written = writtenText(*event);
    const QString typed = typeable(written);
    if (written.isEmpty() || typed == written) {
        if (!admits(typed, withSelectionReplacedBy(typed))) {
            event->accept();
            return;
        }
        if (m_typingOver.appliesTo(*event, typed)) {
            m_typingOver.type(typed);
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A key whose text holds more than typing may insert writes the rest.
    event->accept();
    if (!typed.isEmpty() && admits(typed, withSelectionReplacedBy(typed))) {
        QKeyEvent stripped(event->type(), event->key(), event->modifiers(), typed,
                           event->isAutoRepeat(), ushort(event->count()));
        if (m_typingOver.appliesTo(stripped, typed))
            m_typingOver.type(typed);
        else
            QLineEdit::keyPressEvent(&stripped);
    }
}

// An end before the start edits nothing from the start on: it only inserts.
void EntryField::editAsUser(qsizetype start, qsizetype end, const QString &replacement)
{
    if (isReadOnly())
        return;
    const QString typed = typeable(replacement);
    const auto [from, to] = characterRange(text(), start, std::max(start, end));
    tellArrival(typed, to > from);
    replaceAsUser(start, end, typed);
}

// A text set anew that leaves most of the text as it was is an edit of the
// part that differs (Qt 6.4's bridge sets the whole text for an insertion).
// Where the window emptied the field as the edit arrived, the part that
// differed is gone with the rest: all of wanted lands in the empty field,
// which is what the tool asked the field to show.
void EntryField::setTextAsUser(const QString &wanted)
{
    if (isReadOnly())
        return;
    const QString before = text();
    tellArrival(typeable(wanted), wanted != before);
    if (text() != before) {
        replaceAsUser(0, text().size(), typeable(wanted));
        return;
    }
    const Edit edit = editTowards(wanted);
    replaceAsUser(edit.start, edit.end, typeable(edit.replacement));
}

// Replaces a range from outside, taken to whole characters, with a text
// already made typeable, when the result keeps the typing limit.
void EntryField::replaceAsUser(qsizetype start, qsizetype end, const QString &typed)
{
    const auto [from, to] = characterRange(text(), start, std::max(start, end));
    if (!admits(typed, QString(text()).replace(from, to - from, typed)))
        return;
    setSelection(int(from), int(to - from));
    insert(typed); // in place of the selection, which inserting nothing deletes
}

EntryField::Edit EntryField::editTowards(const QString &wanted) const
{
    const QString now = text();
    const qsizetype shorter = std::min(now.size(), wanted.size());
    qsizetype same = 0; // at the start of both
    while (same < shorter && now[same] == wanted[same])
        ++same;
    qsizetype sameAtEnd = 0;
    while (sameAtEnd < shorter - same
           && now[now.size() - 1 - sameAtEnd] == wanted[wanted.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    const Edit exact{same, now.size() - sameAtEnd,
                     wanted.mid(same, wanted.size() - sameAtEnd - same)};
    // Out to the edges of the characters the differing part touches, with
    // the pieces of them that stay, as long as those pieces make whole
    // characters with what comes between them (a changed accent). Where
    // they do not (an insertion between the halves of an emoji), the edit
    // stays as it came, and its offsets are taken to whole characters as
    // any other tool's.
    const qsizetype start = characterEdge(now, exact.start, Edge::Before);
    const qsizetype end = characterEdge(now, exact.end, Edge::After);
    const Edit widened{start, end, wanted.mid(start, wanted.size() - (now.size() - end) - start)};
    return typeable(widened.replacement) == widened.replacement ? widened : exact;
}

void EntryField::placeCaretAsUser(qsizetype position)
{
    setCursorPosition(int(characterEdge(text(), position, Edge::Nearest)));
}

// A selection keeps its direction: from an end before its start, the caret
// stands at the start of the text selected.
void EntryField::selectAsUser(qsizetype start, qsizetype end)
{
    const auto [low, high] = characterRange(text(), start, end);
    if (low == high)
        setCursorPosition(int(low));
    else if (start <= end)
        setSelection(int(low), int(high - low));
    else
        setSelection(int(high), int(low - high));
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

// Before text arrives by any road but a typed key, or part of the text goes:
// the window hears of it first, as it hears of a key first. Nothing is told
// when the text would stay as it is, nor for a text that even an empty
// field would refuse.
void EntryField::tellArrival(const QString &typed, bool deletes)
{
    if (deletes || (!typed.isEmpty() && admits(typed, typed)))
        emit textArriving();
}

// Every way the user inserts text ends here or in the drop and input-method
// handlers below, each deciding on the whole text the insertion would leave.
// What the window does on hearing of the arrival comes first: the text then
// lands in the field as the window left it.
void EntryField::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString typed = typeable(QGuiApplication::clipboard()->text(mode));
    tellArrival(typed, hasSelectedText());
    if (admits(typed, withSelectionReplacedBy(typed)))
        insert(typed);
}

// Whether the user may insert a text that leaves the field holding result.
// Inserting nothing only deletes, which is always allowed. The units are
// counted first: they bound the time the characters take to count.
bool EntryField::admits(const QString &inserted, const QString &result) const
{
    return inserted.isEmpty()
        || (result.size() <= qsizetype(m_typingLimit) * UnitsPerCharacter
            && visibleLength(result) <= m_typingLimit);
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
                if (!m_typingOver.undo())
                    undo();
            });
        } else if (caption == QLineEdit::tr("&Redo")) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this, [this] {
                if (!m_typingOver.redo())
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
    const QString line = typeable(dropped);
    tellArrival(line);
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
    QMimeData typeableOnly;
    typeableOnly.setText(line);
    QDropEvent trimmed(event->position(), event->possibleActions(), &typeableOnly,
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
    const bool removes = event->replacementLength() > 0;
    if (isReadOnly() || (committed.isEmpty() && !removes)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString line = typeable(committed);
    tellArrival(line, removes);
    QString result = withSelectionReplacedBy(QString());
    const qsizetype caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype start =
        std::clamp<qsizetype>(caret + event->replacementStart(), 0, result.size());
    result.remove(start, std::max(event->replacementLength(), 0));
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
    const QSignalBlocker quietly(lineControlOf(this));
    QLineEdit::focusInEvent(event);
    if (hasSelectedText() && selectedText() == text())
        setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
}

// QLineEdit clears the selection when the focus leaves for another control,
// not for a popup or another window; it is cleared here first.
void EntryField::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        const QSignalBlocker quietly(lineControlOf(this));
        deselect();
    }
    QLineEdit::focusOutEvent(event);
}

void EntryField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepBlackTextReadable(this);
}

} // namespace gradomat
