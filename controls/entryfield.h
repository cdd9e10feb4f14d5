#pragma once

#include "typingover.h"

#include <QClipboard>
#include <QLineEdit>

namespace gradomat {

// The codes a field reports for the keys that produce a control character;
// a printable character reports its own code.
inline constexpr int EnterCode = 13;
inline constexpr int BackspaceCode = 8;
inline constexpr int EscapeCode = 27;

// The UTF-16 units an insertion may leave in a field for each character of
// its typing limit.
inline constexpr int UnitsPerCharacter = 8;

// A single-line field for a temperature.
//
// It reports every key that produces a character (printable characters,
// Return and Enter as EnterCode, Backspace and Escape) before the field acts
// on it, and never alters or swallows the key. Keys that only move the caret,
// Delete, function keys and Ctrl/Alt shortcuts are not reported: copying a
// result with Ctrl+C must not count as typing.
//
// Its typing limit restricts only what the user inserts: typed, pasted,
// dropped or committed by an input method. Such an insertion is refused
// whole when the text it leaves would be longer than the limit, counted in
// the characters the user sees, whatever the text was before, and also when
// it would hold more than UnitsPerCharacter UTF-16 units for each character
// of the limit: room for accents and emoji, none for a letter under half a
// million combining marks, which would take seconds to lay out. Text the
// program writes stays whole, however long, and deleting is always allowed.
//
// A single-line field never holds a line break: of an inserted text that has
// one, only the part before its first line break is inserted.
//
// Whatever road a text takes into the field (keys, pastes, drops, input
// methods, assistive tools), it passes one gate: only what a keyboard could
// have typed gets in. Control characters and halves of a character are
// dropped from it, the rest is inserted as typing would insert it, and edits
// from outside fall on whole characters only.
//
// Every road but a typed key tells first that the user's text is arriving
// (textArriving), as a key tells of itself first: the window does the same
// for both before the text lands, and may rewrite the field meanwhile. The
// arriving text then lands in the field as it is after that.
//
// Workaround: QLineEdit's maxLength cuts text the program writes and counts UTF-16 units, so the typing limit is the field's own
// Needed by: Qt 6.4 and Qt 6.8 (setMaxLength cuts setText; a validator lets typing through past a long written text)
// Can go when: Qt offers a limit on what the user inserts only, counted in the characters the user sees
//
// Workaround: the selection made on tabbing in and cleared on leaving is not told; readers read it with the focus and say "Text unselected" for the field left
// Needed by: Qt 6.4 with Orca 43; Qt 6.8 with Orca 48
// Can go when: Orca passes over selection changes that come with a change of focus
//
// Workaround: tabbing in puts the caret at the start of the selected text; QLineEdit puts it at the end and shows only a long result's tail
// Needed by: Qt 6.4 and Qt 6.8, on every desktop
// Can go when: QLineEdit shows a wholly selected text from its start
class EntryField : public QLineEdit
{
    Q_OBJECT

public:
    EntryField(const QString &name, const QString &accessibleName, QWidget *parent);

    void setTypingLimit(int limit) { m_typingLimit = limit; }

    // Replaces the text from start up to end as the user's own editing does,
    // within the typing limit: how assistive tools edit the field. Offsets
    // may be anything: a range over part of a character takes it whole, a
    // place inside a character moves to its nearer edge.
    void editAsUser(qsizetype start, qsizetype end, const QString &replacement);
    // Sets the whole text as the user's own edit does: the part that differs
    // from the text now is the edit, or, when the window rewrote the field
    // as the edit arrived, all of wanted lands in what it wrote.
    void setTextAsUser(const QString &wanted);
    // The one edit that turns the text into wanted: the range of the text
    // now that differs, and what wanted holds in its place.
    struct Edit
    {
        qsizetype start = 0;
        qsizetype end = 0;
        QString replacement;
    };
    Edit editTowards(const QString &wanted) const;
    // Puts the caret, or selects from start to end (backwards when end lies
    // before start), on whole characters as the user's own keys do.
    void placeCaretAsUser(qsizetype position);
    void selectAsUser(qsizetype start, qsizetype end);

    // Where the character at position is drawn, in the field's coordinates;
    // an invalid rectangle past the text.
    QRect characterBox(int position) const;

Q_SIGNALS:
    void characterKeyPressed(int code);
    // Text is about to arrive by a road other than a typed key, or part of
    // the text to go: a paste, a drop, an input method's commit, or an
    // assistive tool's edit. Not told when nothing would change, nor for a
    // text refused even by an empty field.
    void textArriving();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The code a key press reports, or -1 when it produces no character.
    static int characterCode(const QKeyEvent &event);

    void tellArrival(const QString &typed, bool deletes = false);
    void replaceAsUser(qsizetype start, qsizetype end, const QString &typed);
    void pasteFrom(QClipboard::Mode mode);
    bool admits(const QString &inserted, const QString &result) const;
    QString withSelectionReplacedBy(const QString &inserted) const;

    int m_typingLimit = 32767;
    TypingOver m_typingOver;
};

} // namespace gradomat
