#pragma once

class QAccessibleInterface;

namespace gradomat {

class EntryField;

// A temperature field as screen readers meet it, in place of the interface
// Qt gives a QLineEdit: text written through it is held to what the user may
// type, and its text reads out whole.
//
// Workaround: Qt 6.4's line-edit interface never returns when asked for the word or sentence at the very end of the text, and the program hangs
// Needed by: Qt 6.4 with Orca 43 (Debian 12)
// Can go when: Qt 6.4 is no longer supported and the accessibility tests' text rows pass with Qt's own interface
//
// Workaround: Qt 6.4's line-edit interface reports an empty run of formatting at each character, and Orca reads "98.6" as "98."
// Needed by: Qt 6.4 with Orca 43
// Can go when: Qt 6.4 is no longer supported (fieldTextIsOneRun passes with Qt's interface)
//
// Workaround: Qt 6.4's bridge inserts by setting the whole text it computed, and pads a text to insert with a NUL and whatever memory held ("1" as "147")
// Needed by: Qt 6.4's AT-SPI bridge (Debian 12), with any tool that inserts text
// Can go when: Qt 6.4 is no longer supported and tst_hostileinput's insertion rows pass without it
//
// Qt's own interface would also write any text at any offset: here a tool's
// edits keep the field's typing rules, offsets clamped, on whole characters,
// and start as the user's typing does (EntryField::textArriving). That part
// stays while the field has typing rules of its own.
QAccessibleInterface *accessibleEntryField(EntryField *field);

} // namespace gradomat
