#pragma once

class QAccessibleInterface;

namespace gradomat {

class EntryField;

// A temperature field as screen readers meet it, in place of the interface
// Qt gives a QLineEdit: text written through it is held to what the user may
// type, and its text reads out whole.
//
// Needed for Qt 6.4 (Debian 12), whose line-edit interface answers two
// questions wrongly, both of which screen readers ask all the time:
// - asked for the word or sentence at the very end of the text, it never
//   returns, and the program hangs;
// - asked for the runs of text that share formatting, it reports an empty
//   run at each character, and Orca then reads a value up to its last
//   character only ("98." for 98.6).
// Once Qt 6.4 is no longer supported, the text questions may go back to
// Qt's own interface, if the accessibility tests' text rows pass with it;
// the editing part stays, for the typing limit.
QAccessibleInterface *accessibleEntryField(EntryField *field);

} // namespace gradomat
