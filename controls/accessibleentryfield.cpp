#include "accessibleentryfield.h"

#include "entryfield.h"
#include "toolfocus.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace gradomat {

namespace {

// A piece of the field's text as a screen reader asks for it, from start up
// to end, and the empty piece (-1, -1) where there is none.
struct Piece
{
    int start = -1;
    int end = -1;
};

// The places where the text divides into characters, words or sentences,
// from 0 to its length. A field holds one line: lines and paragraphs are
// the whole text.
QList<int> dividingPlaces(const QString &text, QAccessible::TextBoundaryType boundary)
{
    QTextBoundaryFinder::BoundaryType type;
    switch (boundary) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        return {0, int(text.size())};
    }
    QList<int> places{0};
    QTextBoundaryFinder finder(type, text);
    for (qsizetype place = finder.toNextBoundary(); place > 0; place = finder.toNextBoundary())
        places.append(int(place));
    if (places.last() != text.size())
        places.append(int(text.size()));
    return places;
}

// Which of the pieces between the dividing places holds offset: the one it
// starts or lies in, and the last one for the offset just past the text.
// -1 for an offset outside the text.
qsizetype pieceIndexAt(const QList<int> &places, int offset)
{
    if (offset < 0 || offset > places.last() || places.size() < 2)
        return -1;
    const auto after = std::upper_bound(places.begin(), places.end(), offset);
    return std::min(after - places.begin(), places.size() - 1) - 1;
}

Piece pieceAt(const QList<int> &places, qsizetype index)
{
    if (index < 0 || index + 1 >= places.size())
        return {};
    return {places[index], places[index + 1]};
}

class AccessibleEntryField : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleEntryField(EntryField *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = field()->isReadOnly();
        state.editable = !field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    // A tool's focus move closes a menu or drop-down left open first, so
    // that the keys come to the field it calls focused.
    void doAction(const QString &actionName) override
    {
        if (actionName == setFocusAction() && actionNames().contains(actionName))
            focusAsAToolAsks(field());
        else
            QAccessibleWidget::doAction(actionName);
    }

    // Qt 6.4's bridge makes a tool's insertion by setting the whole text it
    // computed, with the tool's offset and padding as they came: the part
    // that differs from the text now is the tool's edit, and its padding
    // goes before the field takes the text.
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value || field()->isReadOnly()) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        const EntryField::Edit edit = field()->editTowards(text);
        field()->setTextAsUser(QString(field()->text())
                                   .replace(edit.start, edit.end - edit.start,
                                            withoutPadding(edit.replacement)));
    }

    // --- Text ---------------------------------------------------------------
    // Offsets come from outside the program and may be anything, down to the
    // most negative int: each is clamped to the text, in a wide type, before
    // any arithmetic, and the field takes each edit and each caret or
    // selection offset to whole characters.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = *startOffset + field()->selectionLength();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            field()->selectAsUser(startOffset, endOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->placeCaretAsUser(position); }

    QString text(int startOffset, int endOffset) const override
    {
        const QString whole = field()->text();
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
        const qsizetype end = std::clamp<qsizetype>(endOffset, 0, whole.size());
        return start < end ? whole.mid(start, end - start) : QString();
    }
    int characterCount() const override { return int(field()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QRect box = field()->characterBox(offset);
        return box.isValid() ? QRect(field()->mapToGlobal(box.topLeft()), box.size()) : QRect();
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field()->placeCaretAsUser(endIndex);
        field()->placeCaretAsUser(startIndex);
    }

    // The whole text is one run without attributes of its own.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = -1;
        if (offset >= 0 && offset <= characterCount()) {
            *startOffset = 0;
            *endOffset = characterCount();
        }
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        const QString whole = field()->text();
        if (boundary == QAccessible::CharBoundary && offset == whole.size())
            return answer(Piece{}, startOffset, endOffset);
        const QList<int> places = dividingPlaces(whole, boundary);
        return answer(pieceAt(places, pieceIndexAt(places, offset)), startOffset, endOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        const QList<int> places = dividingPlaces(field()->text(), boundary);
        const qsizetype at = pieceIndexAt(places, offset);
        // Just past the text there is no character, and the one before is
        // the last.
        const bool pastLastCharacter = boundary == QAccessible::CharBoundary && offset == places.last();
        return answer(pieceAt(places, at < 0 || pastLastCharacter ? at : at - 1), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        const QList<int> places = dividingPlaces(field()->text(), boundary);
        const qsizetype at = pieceIndexAt(places, offset);
        return answer(pieceAt(places, at < 0 ? -1 : at + 1), startOffset, endOffset);
    }

    // --- Editable text: changes a screen reader or a dictation tool makes
    // count as the user's own typing, limit included.
    void deleteText(int startOffset, int endOffset) override
    {
        field()->editAsUser(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override
    {
        field()->editAsUser(offset, offset, withoutPadding(text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        field()->editAsUser(startOffset, endOffset, text);
    }

private:
    EntryField *field() const { return static_cast<EntryField *>(widget()); }

    // A text that comes over the accessibility bus never holds a NUL. Qt's
    // bridge lengthens a text to insert to the length the tool names, and
    // what it adds begins with the NUL that ended the text, followed by
    // whatever the memory held (digits too): the text ends at its first NUL.
    static QString withoutPadding(const QString &text)
    {
        const qsizetype end = text.indexOf(QChar(0));
        return end < 0 ? text : text.left(end);
    }

    QString answer(Piece piece, int *startOffset, int *endOffset) const
    {
        *startOffset = piece.start;
        *endOffset = piece.end;
        return piece.start < 0 ? QString() : text(piece.start, piece.end);
    }
};

} // namespace

QAccessibleInterface *accessibleEntryField(EntryField *field)
{
    return new AccessibleEntryField(field);
}

} // namespace gradomat
