// What a keyboard could have typed of a text, and where its whole
// characters lie: the gate every road into a temperature field passes.

#include "typeabletext.h"

#include <QTest>

#include <climits>

using namespace gradomat;

namespace {

// Its edges are 0 and 2. Offset 1 falls between a high and a low surrogate, and the range rows
// below aim at that place.
const QString Emoji = QStringLiteral(u"\U0001F600"); // two UTF-16 units
// "e", a Devanagari conjunct and a thumb with a skin-tone modifier: 1, 3 and
// 4 UTF-16 units.
const QString Mixed = QStringLiteral(u"e\u0915\u094D\u0937\U0001F44D\U0001F3FD");

// True when a cut at place would part the two halves of one character: in Emoji, place 1 does and
// places 0 and 2 do not. The bounds are tested first, so a place at either end, or beyond it,
// answers false without indexing outside the text.
bool splitsASurrogatePair(const QString &text, qsizetype place)
{
    return place > 0 && place < text.size() && text[place - 1].isHighSurrogate()
        && text[place].isLowSurrogate();
}

} // namespace

class TypeableTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsWhatAKeyCouldWrite_data();
    void keepsWhatAKeyCouldWrite();
    void rangesFromOutsideTakeWholeCharacters_data();
    void rangesFromOutsideTakeWholeCharacters();
    void noEdgeSplitsASurrogatePair();
    void countsTheCharactersTheUserSees();
};

void TypeableTextTest::keepsWhatAKeyCouldWrite_data()
{
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("a number stays") << "-17.5" << "-17.5";
    QTest::newRow("a line feed ends the text") << "37\n12" << "37";
    QTest::newRow("a carriage return ends the text") << "37\r12" << "37";
    QTest::newRow("a next-line character ends the text") << QStringLiteral(u"37\u008512") << "37";
    QTest::newRow("a line separator ends the text") << QStringLiteral(u"37\u202812") << "37";
    QTest::newRow("a paragraph separator ends the text") << QStringLiteral(u"37\u202912") << "37";
    // Unlike a line end, a dropped control character does not end the text: the 7 after the tab is
    // kept. \x takes every hex digit that follows it, so a digit written straight after \x01 would
    // join the escape.
    QTest::newRow("tab, escape and U+0001 go") << QStringLiteral(u"3\t7\x1b\x01") << "37";
    QTest::newRow("a byte order mark and a direction override go")
        << QStringLiteral(u"\uFEFF1\u202E2") << "12";
    QTest::newRow("a lone surrogate goes") << QString(u'5') + QChar(0xD83D) + u'0' << "50";
    QTest::newRow("emoji and accents stay whole")
        << Emoji + QStringLiteral(u"e\u0301") << Emoji + QStringLiteral(u"e\u0301");
}

void TypeableTextTest::keepsWhatAKeyCouldWrite()
{
    QFETCH(QString, inserted);
    QFETCH(QString, kept);
    QCOMPARE(typeable(inserted), kept);
}

void TypeableTextTest::rangesFromOutsideTakeWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("end");
    QTest::addColumn<qsizetype>("low");
    QTest::addColumn<qsizetype>("high");
    // Two emoji make four units with edges at 0, 2 and 4. The start, 1, moves down to 0, while the
    // end, 2, is already an edge and stays.
    QTest::newRow("a range inside one emoji takes it whole") << Emoji + Emoji << qsizetype(1)
                                                             << qsizetype(2) << qsizetype(0)
                                                             << qsizetype(2);
    // The ends are put in order as 1 and 3, then widened outwards to 0 and 4.
    QTest::newRow("a reversed range comes lower end first")
        << Emoji + Emoji << qsizetype(3) << qsizetype(1) << qsizetype(0) << qsizetype(4);
    // 10 is cut to the text's length, 4, and 3 moves down to 2, so only the second emoji is taken.
    QTest::newRow("a range from past the end into the last emoji's second half")
        << Emoji + Emoji << qsizetype(10) << qsizetype(3) << qsizetype(2) << qsizetype(4);
    QTest::newRow("the most negative and the largest offsets are the whole text")
        << QStringLiteral("98.6") << qsizetype(INT_MIN) << qsizetype(INT_MAX) << qsizetype(0)
        << qsizetype(4);
    // An empty range stays empty: both ends go to 0, where widening them outwards would have taken
    // the whole emoji.
    QTest::newRow("a place inside an emoji goes to its start")
        << Emoji << qsizetype(1) << qsizetype(1) << qsizetype(0) << qsizetype(0);
}

void TypeableTextTest::rangesFromOutsideTakeWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, end);
    QFETCH(qsizetype, low);
    QFETCH(qsizetype, high);
    const auto [from, to] = characterRange(text, start, end);
    QCOMPARE(from, low);
    QCOMPARE(to, high);
}

// Where the characters of a skin-tone emoji or a conjunct end differs from
// one Qt's rules to the next; no edge ever lies between the halves of a
// character outside the basic plane.
void TypeableTextTest::noEdgeSplitsASurrogatePair()
{
    for (const QString &text : {Mixed, Emoji + Emoji, Mixed + Mixed}) {
        // Runs two places past either end, so offsets outside the text are tried as well as those
        // inside a character.
        for (qsizetype offset = -2; offset <= text.size() + 2; ++offset) {
            for (Edge edge : {Edge::Nearest, Edge::Before, Edge::After})
                QVERIFY2(!splitsASurrogatePair(text, characterEdge(text, offset, edge)),
                         qPrintable(QString::number(offset)));
            // The start lies beyond the largest offset tried, so each of these ranges comes
            // reversed and with one end outside the text.
            const auto [from, to] = characterRange(text, text.size() + 3, offset);
            QVERIFY(!splitsASurrogatePair(text, from) && !splitsASurrogatePair(text, to));
        }
    }
}

void TypeableTextTest::countsTheCharactersTheUserSees()
{
    QCOMPARE(visibleLength(QString()), 0);
    // Six UTF-16 units, but three characters to the eye; the two lines below count three and four
    // units as one.
    QCOMPARE(visibleLength(Emoji.repeated(3)), 3);
    QCOMPARE(visibleLength(QStringLiteral(u"e\u0301\u0301")), 1);
    QCOMPARE(visibleLength(QStringLiteral(u"\U0001F44D\U0001F3FD")), 1);
}

QTEST_MAIN(TypeableTextTest)
#include "tst_typeabletext.moc"
