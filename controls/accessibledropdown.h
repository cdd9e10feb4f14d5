#pragma once

class QAccessibleInterface;
class QComboBox;
class QListView;

namespace gradomat {

// Presents the entries of the list a QComboBox drops down to screen readers
// through an interface of the program's own, in place of the one Qt gives an
// item view. It reads as Qt's does: a list of entries named by their texts
// (or by Qt::AccessibleTextRole where set).
//
// Three things differ:
// - every question by row, column or entry number is checked against the
//   list first. Qt's table interface hands a bad one (-1, or the most
//   negative int) to the model and returns no cell, and Qt's own AT-SPI
//   bridge then reads the extent or the selection of that missing cell and
//   the program dies. Here a bad number finds an entry that is nowhere: no
//   place, no extent, never selected;
// - each entry's action is the one a click on it has: it chooses the entry,
//   which closes the list and reports the choice, where Qt's entry only
//   selects itself in the drop-down;
// - the closed list tells its entry once. With Qt 6.8 it is named by its own
//   name and valued by the entry it shows, none on a blank face, where Qt's
//   names it after the entry and a reader reads the entry again as its
//   value (or, on a blank face, the blank entry's name for readers).
//
// Call it once, as soon as the list is made, before it is named or filled:
// the first question about the list or its drop-down fixes the interface it
// is presented by.
void presentDropDownAsChoices(QComboBox *list);

// The faces of a list so presented, closed, and of its drop-down; nullptr
// for any other.
QAccessibleInterface *accessibleDropDownBox(QComboBox *list);
QAccessibleInterface *accessibleDropDownList(QListView *view);

} // namespace gradomat
