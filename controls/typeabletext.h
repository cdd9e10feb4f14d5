#pragma once

#include <QString>

#include <utility>

namespace gradomat {

// What a keyboard could have typed of a text, and where its whole characters
// lie: the one gate every road into a temperature field passes.

// Of an inserted text, what typing could have put into a single-line field:
// the part before its first line break, of which each character the user
// sees stays only when a key could write it.
QString typeable(const QString &inserted);

// The characters a user sees: a letter with its accents, or an emoji made of
// two UTF-16 units, is one character.
qsizetype visibleLength(const QString &text);

// Which edge of a character an offset from outside is taken to, when it
// lies inside one.
enum class Edge { Nearest, Before, After };

// The place between two whole characters of text for offset: the offset
// itself on such a place, else the edge of the character it lies in. The
// offset may be anything, down to the most negative value.
qsizetype characterEdge(const QString &text, qsizetype offset, Edge toward);

// A range from outside on whole characters, lower end first: out to the
// edges of the characters it touches, so that a range over part of a
// character takes all of it; an empty range is a place, taken to the
// nearest edge.
std::pair<qsizetype, qsizetype> characterRange(const QString &text, qsizetype start, qsizetype end);

} // namespace gradomat
