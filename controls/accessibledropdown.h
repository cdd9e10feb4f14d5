#pragma once

class QAccessibleInterface;
class QComboBox;
class QListView;

namespace gradomat {

// A list that drops down (a FocusedWheelComboBox) as screen readers meet it,
// closed and open, through interfaces of the program's own in place of the
// ones Qt gives a combo box and an item view. It reads as Qt's do: a combo
// box holding a list of entries named by their texts (or by
// Qt::AccessibleTextRole where set). Three things differ, each a workaround:
//
// Workaround: Qt's table interface hands a bad row or column (-1, the most negative int) to the model, and its bridge reads the missing cell and the program dies
// Needed by: Qt 6.4 (seen with 6.4.2 and any AT-SPI caller); Qt 6.8 not shown safe
// Can go when: Qt checks every row, column and entry number of an item view's interface, also under the oldest supported Qt
//
// Workaround: Qt's drop-down entry only selects itself by its action; here the action chooses it as a click does, closing the list and reporting the choice
// Needed by: Qt 6.4 and Qt 6.8, with Orca 43 and 48 (a reader's "press" would leave the list open and nothing chosen)
// Can go when: Qt's combo-box entries activate on their press action
//
// Workaround: Qt names a closed combo box after the entry it shows, and a reader reads the entry again as its value (on a blank face, the blank entry's name for readers)
// Needed by: Qt 6.8 with Orca 48; with Qt 6.4 the name is kept, as Qt 6.4 cannot hand over a value and Orca 43 reads none
// Can go when: Qt's combo box keeps its own name and hands the entry shown over as its value ("valuetext"), none on a blank face
//
// With Qt 6.8, the closed list is named by its own name and valued by the
// entry it shows; a bad number finds an entry that is nowhere: no place, no
// extent, never selected.
QAccessibleInterface *accessibleDropDownBox(QComboBox *list);
QAccessibleInterface *accessibleDropDownList(QListView *view);

} // namespace gradomat
