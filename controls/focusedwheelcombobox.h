#pragma once

#include <QComboBox>
#include <QPersistentModelIndex>

namespace gradomat {

// A drop-down list that turns with the mouse wheel only while the user works
// in it: when it has the keyboard focus (its open drop-down takes the wheel
// itself). A wheel turned while the pointer merely rests on it would
// otherwise change the choice under the user's hand. The list takes the
// focus by Tab or a click, never by the wheel (Qt's default would hand it the
// focus first), and a wheel it does not use goes on to the widget it lies
// on, like any wheel that no control uses.
//
// Closed, the list tells a screen reader the entry each key brings up, by
// its name, before anyone who hears of the choice says what the entry does:
// Qt reports only a new name of the list, which readers take for noise. A
// key that stays on the entry shown (Home on the first) counts as choosing
// it again.
//
// Open, a key that moves nowhere (Down on the last entry, Up on the first)
// tells the entry again, as the closed list does: Qt reports a move in the
// drop-down only when the entry changes, and a reader then says nothing and
// leaves its braille line as it was, as if the key had been lost. A reader
// passes over a focus on what it already holds in focus, even the drop-down's
// own (it reads it as its selected entry), so the entry is made anew and
// focused.
//
// Screen readers meet the closed list and its drop-down through faces of the
// program's own (accessibledropdownbox.h, accessibledropdown.h).
//
// Workaround: a combo box turns with the wheel under a pointer that merely rests on it, and takes the focus by it
// Needed by: every Qt 6 release so far (Qt 6.4, Qt 6.8), on every desktop
// Can go when: Qt lets a combo box take the wheel only while it has the focus
//
// Workaround: a key in the closed list is reported only as a new name of the list, which readers pass over
// Needed by: Qt 6.4 with Orca 43; Qt 6.8 with Orca 48
// Can go when: Qt reports the entry a key brings up in a closed combo box as focused, and Orca says it
//
// Workaround: a key that moves nowhere in an open combo box's drop-down is not reported at all
// Needed by: Qt 6.4 with Orca 43; Qt 6.8 with Orca 48
// Can go when: Orca says the entry again for a key that stays on it, or Qt reports such a key
class FocusedWheelComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit FocusedWheelComboBox(QWidget *parent);

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool movesInList(int key);
    void tellEntryShown();
    void tellEntryAgainIfStill(const QPersistentModelIndex &entry);

    bool m_keyInClosedList = false;
    bool m_chosenByKey = false;
    // The entry last told by its own focus; -1 when the list or its
    // drop-down has had the focus since.
    int m_entryTold = -1;
};

} // namespace gradomat
