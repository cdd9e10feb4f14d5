#include "typeabletext.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace gradomat {

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// What a single-line field takes of an inserted text: the part before its
// first line break. A number copied from a terminal or a table usually comes
// with a line break behind it; taking the first line keeps what the user
// meant, where refusing the whole text would make such a paste do nothing.
QString firstLine(const QString &inserted)
{
    return inserted.left(std::find_if(inserted.begin(), inserted.end(), isLineBreak)
                         - inserted.begin());
}

// A place between the two halves of a character outside the basic plane
// moves by one unit in the direction given. The boundary rules of Qt's
// versions differ around emoji modifiers and conjuncts; no rule may ever
// leave half a character on either side.
qsizetype outOfSurrogatePair(const QString &text, qsizetype place, int direction)
{
    if (place > 0 && place < text.size() && text[place - 1].isHighSurrogate()
        && text[place].isLowSurrogate())
        return place + direction;
    return place;
}

} // namespace

// A field takes a key's text only when it begins with a printable character,
// so a character that begins with anything else goes: a control character
// (a tab, an escape, a NUL), a format character (a byte order mark, a
// direction override), a private or unassigned one, or half of a character
// (a surrogate without its partner). The rest stays, as the same characters
// typed one by one would.
QString typeable(const QString &inserted)
{
    const QString line = firstLine(inserted);
    QString kept;
    kept.reserve(line.size());
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
        const QStringView character = QStringView(line).sliced(start, end - start);
        char32_t first = character.front().unicode();
        if (QChar::isHighSurrogate(first) && character.size() > 1 && character[1].isLowSurrogate())
            first = QChar::surrogateToUcs4(character[0], character[1]);
        if (QChar::isPrint(first)) // never a lone surrogate
            kept.append(character);
        start = end;
    }
    return kept;
}

// The offset is clamped to the text first, in its own wide type.
qsizetype characterEdge(const QString &text, qsizetype offset, Edge toward)
{
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    if (offset == 0 || offset == text.size())
        return offset;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(offset);
    if (characters.isAtBoundary())
        return outOfSurrogatePair(text, offset, toward == Edge::After ? +1 : -1);
    const qsizetype before = characters.toPreviousBoundary();
    const qsizetype after = characters.toNextBoundary();
    switch (toward) {
    case Edge::Before:
        return outOfSurrogatePair(text, before, -1);
    case Edge::After:
        return outOfSurrogatePair(text, after, +1);
    case Edge::Nearest:
        break;
    }
    // Nearer the end of its character, an offset goes behind it.
    return offset - before <= after - offset ? outOfSurrogatePair(text, before, -1)
                                             : outOfSurrogatePair(text, after, +1);
}

std::pair<qsizetype, qsizetype> characterRange(const QString &text, qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, text.size());
    end = std::clamp<qsizetype>(end, 0, text.size());
    if (start == end) {
        const qsizetype place = characterEdge(text, start, Edge::Nearest);
        return {place, place};
    }
    return {characterEdge(text, std::min(start, end), Edge::Before),
            characterEdge(text, std::max(start, end), Edge::After)};
}

qsizetype visibleLength(const QString &text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (boundaries.toNextBoundary() != -1)
        ++count;
    return count;
}


} // namespace gradomat
