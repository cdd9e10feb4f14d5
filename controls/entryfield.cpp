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

// What typing could have put into the field of an inserted text: its first
// line, of which each character the user sees stays only when a key could
// write it. The field takes a key's text only when it begins with a
// printable character, so a character that begins with anything else goes:
// a control character (a tab, an escape, a NUL), a format character (a byte
// order mark, a direction override), a private or unassigned one, or half
// of a character (a surrogate without its partner). The rest stays, as the
// same characters typed one by one would.
QString typeable(const QString &inserted)
{
    const QString line = firstLine(inserted);
    QString kept;
    kept.reserve(line.size());
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
        const QStringView character = QStringView(line).sliced(start, end - start);
        char32_t first = character.front().unicode();
        if (QChar::isHighSurrogate(first) && character.size() > 1 && character[1].isLowSurrogate())
            first = QChar::surrogateToUcs4(character[0], character[1]);
        if (QChar::isPrint(first)) // never a lone surrogate
            kept.append(character);
        start = end;
    }
    return kept;
}

// A place between the two halves of a character outside the basic plane
// moves by one unit in the direction given. The boundary rules of Qt's
// versions differ around emoji modifiers and conjuncts; no rule may ever
// leave half a character on either side.
qsizetype outOfSurrogatePair(const QString &text, qsizetype place, int direction)
{
    if (place > 0 && place < text.size() && text[place - 1].isHighSurrogate()
        && text[place].isLowSurrogate())
        return place + direction;
    return place;
}

// Which edge of a character an offset from outside is taken to, when it
// lies inside one.
enum class Edge { Nearest, Before, After };

// The place between two whole characters of text for offset: the offset
// itself on such a place, else the edge of the character it lies in. The
// offset is clamped to the text first, in its own wide type: an offset from
// outside may be anything, down to the most negative int.
qsizetype characterEdge(const QString &text, qsizetype offset, Edge toward)
{
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    if (offset == 0 || offset == text.size())
        return offset;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(offset);
    if (characters.isAtBoundary())
        return outOfSurrogatePair(text, offset, toward == Edge::After ? +1 : -1);
    const qsizetype before = characters.toPreviousBoundary();
    const qsizetype after = characters.toNextBoundary();
    switch (toward) {
    case Edge::Before:
        return outOfSurrogatePair(text, before, -1);
    case Edge::After:
        return outOfSurrogatePair(text, after, +1);
    case Edge::Nearest:
        break;
    }
    // Nearer the end of its character, an offset goes behind it.
    return offset - before <= after - offset ? outOfSurrogatePair(text, before, -1)
                                             : outOfSurrogatePair(text, after, +1);
}

// A range from outside on whole characters, lower end first: out to the
// edges of the characters it touches, so that a range over part of a
// character takes all of it; an empty range is a place, taken to the
// nearest edge.
std::pair<qsizetype, qsizetype> characterRange(const QString &text, qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, text.size());
    end = std::clamp<qsizetype>(end, 0, text.size());
    if (start == end) {
        const qsizetype place = characterEdge(text, start, Edge::Nearest);
        return {place, place};
    }
    return {characterEdge(text, std::min(start, end), Edge::Before),
            characterEdge(text, std::max(start, end), Edge::After)};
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
    const QString written = writtenText(*event);
    const QString typed = typeable(written);
    if (written.isEmpty() || typed == written) {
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
        return;
    }
    // A key whose text holds more than typing may insert writes the rest.
    event->accept();
    if (!typed.isEmpty() && admits(typed, withSelectionReplacedBy(typed))) {
        QKeyEvent stripped(event->type(), event->key(), event->modifiers(), typed,
                           event->isAutoRepeat(), ushort(event->count()));
        if (typesOverSelection(stripped, typed))
            typeOverSelection(typed);
        else
            QLineEdit::keyPressEvent(&stripped);
    }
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
