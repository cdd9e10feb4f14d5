#pragma once

namespace gradomat {

// Makes screen readers meet every EntryField through the field's own
// accessible interface, in place of the one Qt gives a QLineEdit. Called by
// the fields themselves; calling it again does nothing.
//
// Qt 6.4's interface answers two questions wrongly, and screen readers ask
// both all the time:
// - asked for the word or sentence at the very end of the text, it never
//   returns, and the program hangs;
// - asked for the runs of text that share formatting, it reports an empty
//   run at each character, and Orca then reads a value up to its last
//   character only ("98." for 98.6).
void presentEntryFieldsToScreenReaders();

} // namespace gradomat
