#pragma once

class QComboBox;

namespace gradomat {

// Presents the entries of a list of examples (the list a QComboBox drops
// down) to screen readers through an interface of the program's own, in
// place of the one Qt gives an item view. It reads as Qt's does: a list of
// entries named by their texts (or by Qt::AccessibleTextRole where set).
//
// Two things differ:
// - every question by row, column or entry number is checked against the
//   list first. Qt's table interface hands a bad one (-1, or the most
//   negative int) to the model and returns no cell, and Qt's own AT-SPI
//   bridge then reads the extent or the selection of that missing cell and
//   the program dies. Here a bad number finds an entry that is nowhere: no
//   place, no extent, never selected;
// - each entry's action is the one a click on it has: it chooses the entry,
//   which closes the list and reports the choice, where Qt's entry only
//   selects itself in the drop-down.
//
// Call it once, before the list is filled: the first question about the
// drop-down fixes the interface it is presented by.
void presentAsExamplesList(QComboBox *list);

} // namespace gradomat
