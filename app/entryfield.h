#pragma once

#include <QLineEdit>

namespace gradomat {

// A single-line field for a temperature.
//
// It reports every key that produces a character (printable characters,
// Return and Enter as 13, Backspace as 8, Escape as 27) before the field acts
// on it, and never alters or swallows the key. Keys that only move the caret,
// Delete, function keys and Ctrl/Alt shortcuts are not reported: copying a
// result with Ctrl+C must not count as typing.
//
// Its typing limit restricts only what the user types or pastes. Text the
// program writes stays whole, however long; a field holding such a text
// refuses further characters until it is shorter than the limit, but still
// takes Backspace, Delete and the caret keys. (QLineEdit's maxLength would cut
// program-written results, hence a limit of its own.)
class EntryField : public QLineEdit
{
    Q_OBJECT

public:
    EntryField(const QString &name, const QString &accessibleName, QWidget *parent);

    int typingLimit() const { return m_typingLimit; }
    void setTypingLimit(int limit) { m_typingLimit = limit; }

    // The code a key press reports, or -1 when it produces no character.
    static int characterCode(const QKeyEvent &event);

Q_SIGNALS:
    void characterKeyPressed(int code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool wouldExceedLimit(const QString &typed) const;
    template<typename Edit>
    void keepWithinLimit(Edit edit);
    void keepTextReadable();

    int m_typingLimit = 32767;
};

} // namespace gradomat
