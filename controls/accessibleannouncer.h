#pragma once

class QAccessibleInterface;

namespace gradomat {

class Announcer;

// The announcer as screen readers meet it (announcer.h says why): a
// notification without a name of its own whose one child, a label, holds its
// last message. Orca speaks a notification's name and then its showing labels
// whose text the name does not hold, and puts those labels alone on the
// braille line: a notification named by its message is spoken but leaves the
// braille line empty.
//
// Workaround: a notification's message reaches the braille line only as a label inside it
// Needed by: Orca 43 (Debian 12); Orca 48 brailles the name too, and reads the label the same
// Can go when: Orca 43 is no longer supported and the announcer's message may be its name again
QAccessibleInterface *accessibleAnnouncer(Announcer *announcer);

} // namespace gradomat
