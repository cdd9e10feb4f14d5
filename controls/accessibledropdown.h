#pragma once

class QAccessibleInterface;
class QListView;

namespace gradomat {

// The list a FocusedWheelComboBox drops down, as screen readers meet it,
// through an interface of the program's own in place of the one Qt gives an
// item view. It reads as Qt's does: a list of entries named by their texts
// (or by Qt::AccessibleTextRole where set). A bad row, column or entry
// number finds an entry that is nowhere: no place, no extent, never
// selected.
//
// Workaround: Qt's table interface hands a bad row or column (-1, the most negative int) to the model, and its bridge reads the missing cell and the program dies
// Needed by: Qt 6.4 (seen with 6.4.2 and any AT-SPI caller); Qt 6.8 not shown safe
// Can go when: Qt checks every row, column and entry number of an item view's interface, also under the oldest supported Qt
//
// Workaround: Qt's drop-down entry only selects itself by its action; here the action chooses it as a click does, closing the list and reporting the choice
// Needed by: Qt 6.4 and Qt 6.8, with Orca 43 and 48 (a reader's "press" would leave the list open and nothing chosen)
// Can go when: Qt's combo-box entries activate on their press action
QAccessibleInterface *accessibleDropDownList(QListView *view);

} // namespace gradomat
