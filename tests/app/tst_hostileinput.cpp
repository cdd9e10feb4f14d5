// Text that reaches the window by every road a desktop has, not only the
// keyboard: pastes, drops, input methods, and assistive tools (screen
// readers, dictation, automation) that call the fields', the list's and the
// menus' accessible interfaces with any offset at all. Whatever arrives, a
// field holds only what typing could have put there, on whole characters,
// and every call answers at once. (The list's answers to any row or column
// at all are tested on the bare list, tests/controls/tst_accessibledropdown.)

#include "contextmenu.h"
#include "entryfield.h"
#include "exampletable.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTextBoundaryFinder>

#include <climits>
#include <functional>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

// A call an assistive tool makes on a field's interface; it gives back
// what the call answered, if anything.
using AssistiveCall = std::function<QString(QAccessibleInterface *)>;

const QString Emoji = QStringLiteral(u"\U0001F600"); // two UTF-16 units
const QString AccentedE = QStringLiteral(u"e\u0301"); // e and a combining acute
// The longest a call may take: every call answers at once, well under a
// second also in the sanitizer build.
constexpr qint64 AtOnceMs = 500;

QAccessibleEditableTextInterface *editable(QAccessibleInterface *iface)
{
    return iface->editableTextInterface();
}

QAccessibleTextInterface *textOf(QAccessibleInterface *iface)
{
    return iface->textInterface();
}

// Where the text divides into the characters the user sees.
QList<qsizetype> characterBoundaries(const QString &text)
{
    QList<qsizetype> places{0};
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype place = characters.toNextBoundary(); place > 0;
         place = characters.toNextBoundary())
        places.append(place);
    return places;
}

// Whether place lies between the two halves of a character outside the
// basic plane, whatever the boundary rules of this Qt say.
bool splitsASurrogatePair(const QString &text, qsizetype place)
{
    return place > 0 && place < text.size() && text[place - 1].isHighSurrogate()
        && text[place].isLowSurrogate();
}

// What no key writes: a control character, or half of a character.
QString unwritable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("control character U+%1 at %2")
                .arg(int(c.unicode()), 4, 16, QChar(u'0'))
                .arg(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return QStringLiteral("half a character at %1").arg(i);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(AssistiveCall)

namespace {

enum class Road {
    PastedWithKeys,
    PastedFromMenu,
    Dropped,
    MiddleClicked,
    // Shift held on the middle button: the press stretches the field's
    // selection from the caret to the pointer, the release pastes.
    MiddleClickedWithShift,
    Committed,
    Typed,
    // An assistive tool's calls: an insertion at the caret, the field's
    // value set (AT-SPI's SetTextContents with Qt 6.4), the whole text
    // replaced (the same call with Qt 6.8).
    ToolInserted,
    ToolSetValue,
    ToolReplacedAll,
};

const char *describe(Road road)
{
    switch (road) {
    case Road::PastedWithKeys: return "Ctrl+V";
    case Road::PastedFromMenu: return "the menu's Paste";
    case Road::Dropped: return "dropped";
    case Road::MiddleClicked: return "middle click";
    case Road::MiddleClickedWithShift: return "middle click with Shift";
    case Road::Committed: return "input method";
    case Road::Typed: return "one key";
    case Road::ToolInserted: return "a tool's insertion";
    case Road::ToolSetValue: return "a tool's value";
    case Road::ToolReplacedAll: return "a tool's replacement of all";
    }
    return "";
}

} // namespace

Q_DECLARE_METATYPE(Road)

class HostileInputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useProgramFont(); }
    void init() { m_fixture.open(); }
    void cleanup() { m_fixture.close(); }

    void assistiveCallsKeepTheFieldsRules_data();
    void assistiveCallsKeepTheFieldsRules();
    void textQueriesAnswerAtOnceOnTheLongestText();

    void pastesAndDropsKeepWhatTypingCouldGive_data();
    void pastesAndDropsKeepWhatTypingCouldGive();
    void everyRoadGivesTheConversionOnEnter_data();
    void everyRoadGivesTheConversionOnEnter();
    void toolDeletionOverAnExampleEmptiesTheFields_data();
    void toolDeletionOverAnExampleEmptiesTheFields();

    void optionItemsChooseAsAClickDoes_data();
    void optionItemsChooseAsAClickDoes();
    void aboutAnswersAtOnceAndOpensItsModalWindow();

    void listEntriesChooseAsAClickDoes_data();
    void listEntriesChooseAsAClickDoes();
    void aToolsFocusMoveLeavesNoPopupHoldingTheKeys_data();
    void aToolsFocusMoveLeavesNoPopupHoldingTheKeys();

private:
    void arrive(Road road, QLineEdit *field, const QString &arriving);
    QAccessibleInterface *celsius()
    {
        return QAccessible::queryAccessibleInterface(m_fixture.field("txtCels"));
    }
    QAccessibleInterface *examplesList()
    {
        return QAccessible::queryAccessibleInterface(m_fixture.examples()->view());
    }

    WindowFixture m_fixture;
    MessageBoxCloser m_boxes;
};

void HostileInputTest::assistiveCallsKeepTheFieldsRules_data()
{
    QTest::addColumn<QString>("written"); // what the window showed first
    QTest::addColumn<AssistiveCall>("call");
    QTest::addColumn<QString>("answered");
    QTest::addColumn<QString>("held"); // what the field holds after the call

    const auto edit = [](std::function<void(QAccessibleInterface *)> change) {
        return AssistiveCall([change](QAccessibleInterface *iface) {
            change(iface);
            return QString();
        });
    };
    const auto insertAt = [&](int offset, const QString &text) {
        return edit([=](QAccessibleInterface *f) { editable(f)->insertText(offset, text); });
    };
    const auto deleteFrom = [&](int start, int end) {
        return edit([=](QAccessibleInterface *f) { editable(f)->deleteText(start, end); });
    };
    const auto replaceFrom = [&](int start, int end, const QString &text) {
        return edit([=](QAccessibleInterface *f) { editable(f)->replaceText(start, end, text); });
    };
    const auto setValue = [&](const QString &text) {
        return edit([=](QAccessibleInterface *f) { f->setText(QAccessible::Value, text); });
    };
    // Then a key typed where the call left the caret or the selection.
    const auto thenType = [&](std::function<void(QAccessibleInterface *)> place) {
        return edit([=](QAccessibleInterface *f) {
            place(f);
            QTest::keyClicks(qobject_cast<QWidget *>(f->object()), "7");
        });
    };
    const auto textFrom = [](int start, int end) {
        return AssistiveCall([=](QAccessibleInterface *f) { return textOf(f)->text(start, end); });
    };
    const QString twoEmoji = Emoji + Emoji;
    // What the bridge makes of an inserted text and a length longer than
    // it: the text, the NUL that ended it, and whatever the memory held,
    // digits here.
    const auto padded = [](const QString &text, qsizetype length) {
        QString result = text + QChar(0);
        while (result.size() < length)
            result.append(u'4');
        return result.left(length);
    };

    // A place inside a character falls on its nearer edge, the start on a
    // tie; a range over part of a character takes it whole.
    QTest::newRow("an insertion inside an emoji goes before it")
        << twoEmoji << insertAt(1, "5") << "" << "5" + twoEmoji;
    QTest::newRow("an insertion inside the second emoji goes before it")
        << twoEmoji << insertAt(3, "5") << "" << Emoji + "5" + Emoji;
    QTest::newRow("deleting from inside an emoji deletes it whole")
        << twoEmoji << deleteFrom(1, 2) << "" << Emoji;
    QTest::newRow("deleting half of each emoji deletes both whole")
        << twoEmoji << deleteFrom(1, 3) << "" << "";
    QTest::newRow("replacing from inside an emoji replaces it whole")
        << twoEmoji << replaceFrom(1, 2, "5") << "" << "5" + Emoji;
    QTest::newRow("an insertion near the end of an accented letter goes behind it")
        << "1" + AccentedE + u'\u0301' + u'\u0301' << insertAt(4, "5") << ""
        << "1" + AccentedE + u'\u0301' + u'\u0301' + "5";
    QTest::newRow("an insertion near the start of an accented letter goes before it")
        << "1" + AccentedE + u'\u0301' + u'\u0301' << insertAt(2, "5") << ""
        << "15" + AccentedE + u'\u0301' + u'\u0301';
    QTest::newRow("a key typed after the caret was put inside an emoji")
        << twoEmoji << thenType([](QAccessibleInterface *f) { textOf(f)->setCursorPosition(1); })
        << "" << "7" + twoEmoji;
    QTest::newRow("a key typed over a selection from inside an emoji")
        << twoEmoji << thenType([](QAccessibleInterface *f) { textOf(f)->setSelection(0, 1, 4); })
        << "" << "7";
    QTest::newRow("a key typed over a selection from and to inside emoji replaces both")
        << twoEmoji << thenType([](QAccessibleInterface *f) { textOf(f)->addSelection(1, 3); })
        << "" << "7";
    QTest::newRow("a key typed over a backward selection into the last emoji replaces it")
        << "1" + twoEmoji << thenType([](QAccessibleInterface *f) { textOf(f)->setSelection(0, 5, 4); })
        << "" << "1" + Emoji + "7";

    // A selection ending inside an emoji with a skin-tone modifier, or inside
    // a conjunct, ends on the edge of that character; the test checks every
    // end against the characters the text holds.
    const QString mixed = QStringLiteral(u"e\u0915\u094D\u0937\U0001F44D\U0001F3FD");
    const auto selecting = [&](std::function<void(QAccessibleTextInterface *)> select) {
        return edit([=](QAccessibleInterface *f) { select(textOf(f)); });
    };
    QTest::newRow("a selection added from past the end back into a skin-tone modifier")
        << mixed << selecting([](QAccessibleTextInterface *t) { t->addSelection(10, 7); }) << ""
        << mixed;
    QTest::newRow("a selection set from inside a conjunct into a skin-tone modifier")
        << mixed << selecting([](QAccessibleTextInterface *t) { t->setSelection(0, 2, 7); }) << ""
        << mixed;
    QTest::newRow("a selection set from inside an emoji back into a conjunct")
        << mixed << selecting([](QAccessibleTextInterface *t) { t->setSelection(0, 5, 3); }) << ""
        << mixed;
    QTest::newRow("a selection added over an existing one, ending inside the modifier")
        << mixed << selecting([](QAccessibleTextInterface *t) {
               t->setSelection(0, 0, 1);
               t->addSelection(1, 7);
           })
        << "" << mixed;

    // Qt 6.4's bridge makes a tool's edits by setting the whole text it
    // computed with the tool's offsets; the field takes the part that
    // differs as the edit.
    const auto bridgeInserts = [&](const QString &now, int offset, const QString &text) {
        return setValue(QString(now).insert(offset, text));
    };
    const auto bridgeDeletes = [&](const QString &now, int start, int end) {
        return setValue(QString(now).remove(start, end - start));
    };
    QTest::newRow("the bridge's insertion inside an emoji goes before it")
        << twoEmoji << bridgeInserts(twoEmoji, 1, "5") << "" << "5" + twoEmoji;
    QTest::newRow("the bridge's deletion from inside an emoji deletes it whole")
        << twoEmoji << bridgeDeletes(twoEmoji, 1, 2) << "" << Emoji;
    QTest::newRow("the bridge's padded insertion keeps only its text")
        << "98.6" << bridgeInserts("98.6", 2, padded("5", 4)) << "" << "985.6";
    QTest::newRow("the bridge's insertion of controls keeps the digits")
        << "1" << bridgeInserts("1", 1, QStringLiteral(u"3	7")) << "" << "137";
    QTest::newRow("the value changed only in an accent keeps its letter")
        << "1" + AccentedE << setValue(QStringLiteral(u"1e\u0302")) << ""
        << QStringLiteral(u"1e\u0302");
    QTest::newRow("the value set to the same text changes nothing")
        << "98.6" << setValue("98.6") << "" << "98.6";
    QTest::newRow("the value set anew replaces it all")
        << "98.6" << setValue("-40") << "" << "-40";

    // Offsets anywhere at all, clamped to the text before anything is computed.
    QTest::newRow("the text from the most negative offset to -1 is none")
        << "98.6" << textFrom(INT_MIN, -1) << "" << "98.6";
    QTest::newRow("the text from -1 to the largest offset is all of it")
        << "98.6" << textFrom(-1, INT_MAX) << "98.6" << "98.6";
    QTest::newRow("the text from the most negative to the largest offset is all of it")
        << "98.6" << textFrom(INT_MIN, INT_MAX) << "98.6" << "98.6";
    QTest::newRow("a reversed range reads as none")
        << "98.6" << textFrom(3, 1) << "" << "98.6";
    QTest::newRow("a selection from 1 to the most negative offset selects back to the start")
        << "98.6" << thenType([](QAccessibleInterface *f) { textOf(f)->setSelection(0, 1, INT_MIN); })
        << "" << "78.6";
    QTest::newRow("a selection from 0 to the most negative offset leaves the caret at the start")
        << "98.6" << thenType([](QAccessibleInterface *f) { textOf(f)->setSelection(0, 0, INT_MIN); })
        << "" << "798.6";
    QTest::newRow("a selection from the largest offset to -1 selects everything")
        << "98.6" << thenType([](QAccessibleInterface *f) { textOf(f)->setSelection(0, INT_MAX, -1); })
        << "" << "7";
    QTest::newRow("the caret at the largest offset goes to the end")
        << "98.6" << thenType([](QAccessibleInterface *f) { textOf(f)->setCursorPosition(INT_MAX); })
        << "" << "98.67";
    QTest::newRow("the caret moved from the start to the largest offset goes to the end")
        << "98.6" << thenType([](QAccessibleInterface *f) {
               textOf(f)->setCursorPosition(0);
               textOf(f)->setCursorPosition(INT_MAX);
           })
        << "" << "98.67";
    QTest::newRow("the caret moved from the start to just past the end goes to the end")
        << "98.6" << thenType([](QAccessibleInterface *f) {
               textOf(f)->setCursorPosition(0);
               textOf(f)->setCursorPosition(5);
           })
        << "" << "98.67";
    QTest::newRow("scrolling to a range of any offsets")
        << "98.6" << thenType([](QAccessibleInterface *f) { textOf(f)->scrollToSubstring(INT_MIN, INT_MAX); })
        << "" << "798.6";
    QTest::newRow("an insertion at the most negative offset goes at the start")
        << "98.6" << insertAt(INT_MIN, "1") << "" << "198.6";
    QTest::newRow("an insertion at the largest offset goes at the end")
        << "98.6" << insertAt(INT_MAX, "1") << "" << "98.61";
    QTest::newRow("deleting from the most negative to the largest offset empties the field")
        << "98.6" << deleteFrom(INT_MIN, INT_MAX) << "" << "";
    QTest::newRow("a reversed range deletes nothing")
        << "98.6" << deleteFrom(3, 1) << "" << "98.6";
    QTest::newRow("a reversed range replaced only inserts at its start")
        << "98.6" << replaceFrom(3, 1, "5") << "" << "98.56";
    QTest::newRow("replacing from the largest to the most negative offset inserts at the end")
        << "98.6" << replaceFrom(INT_MAX, INT_MIN, "1") << "" << "98.61";

    // Only what typing could give: the bridge's padding and control
    // characters never reach the text.
    QTest::newRow("an insertion padded to a length of 4 keeps only its text")
        << "" << insertAt(0, padded("1", 4)) << "" << "1";
    QTest::newRow("an insertion padded into a field keeps only its text")
        << "98.6" << insertAt(2, padded("5", 40)) << "" << "985.6";
    QTest::newRow("a byte order mark before a digit is dropped")
        << "" << insertAt(0, padded(QStringLiteral(u"\uFEFF1"), 2)) << "" << "1";
    QTest::newRow("tab, escape and U+0001 between digits are dropped")
        << "" << insertAt(0, QStringLiteral(u"3\t7\x1b\x01")) << "" << "37";
    QTest::newRow("the value set with C1 controls and DEL keeps the digits")
        << "5" << setValue(QStringLiteral(u"-\u009B4\u007F0\u0080")) << "" << "-40";
    QTest::newRow("the value set with a direction override keeps the digits")
        << "5" << setValue(QStringLiteral(u"\u202E12")) << "" << "12";
    QTest::newRow("a lone surrogate inserted is dropped")
        << "98.6" << insertAt(4, QString(QChar(0xD83D)) + "1") << "" << "98.61";
    QTest::newRow("a lone low surrogate inserted is dropped")
        << "" << insertAt(0, "1" + QString(QChar(0xDE00))) << "" << "1";
    QTest::newRow("only the first line of an insertion is taken")
        << "" << insertAt(0, "37\n12") << "" << "37";

    // The typing limit, 12 characters here, and the units they may take.
    QTest::newRow("a 3 with half a million combining marks is refused whole, at once")
        << "" << insertAt(0, "3" + QString(512 * 1024, QChar(0x0301))) << "" << "";
    QTest::newRow("the value set to a 3 with half a million combining marks is refused")
        << "5" << setValue("3" + QString(512 * 1024, QChar(0x0301))) << "" << "5";
    QTest::newRow("a million controls around a digit leave the digit")
        << "" << insertAt(0, QString(512 * 1024, u'\t') + "4" + QString(512 * 1024, QChar(0)))
        << "" << "4";
    QTest::newRow("a digit with seven accents fits")
        << "" << insertAt(0, "3" + QString(7, QChar(0x0301))) << "" << "3" + QString(7, QChar(0x0301));
    QTest::newRow("twelve letters with seven accents each reach the limit")
        << "" << insertAt(0, ("e" + QString(7, QChar(0x0301))).repeated(12)) << ""
        << ("e" + QString(7, QChar(0x0301))).repeated(12);
    QTest::newRow("one accent more than the units allow is refused")
        << "" << insertAt(0, ("e" + QString(7, QChar(0x0301))).repeated(12) + QChar(0x0301))
        << "" << "";
}

void HostileInputTest::assistiveCallsKeepTheFieldsRules()
{
    QFETCH(QString, written);
    QFETCH(AssistiveCall, call);
    QFETCH(QString, answered);
    QFETCH(QString, held);
    // The blank entry chosen, so that a key typed keeps the fields.
    m_fixture.chooseExample(BlankExample);
    QLineEdit *field = m_fixture.field("txtCels");
    field->setText(written); // as the window writes a result
    QAccessibleInterface *iface = celsius();
    QVERIFY(iface && iface->textInterface() && iface->editableTextInterface());

    QElapsedTimer clock;
    clock.start();
    const QString answer = call(iface);
    const qint64 took = clock.elapsed();

    QCOMPARE(answer, answered);
    QCOMPARE(field->text(), held);
    QCOMPARE(unwritable(field->text()), QString());
    const QList<qsizetype> boundaries = characterBoundaries(field->text());
    QVERIFY2(boundaries.contains(field->cursorPosition()), "the caret splits a character");
    QVERIFY2(!splitsASurrogatePair(field->text(), field->cursorPosition()),
             "the caret splits a character");
    if (field->hasSelectedText()) {
        for (const int end : {field->selectionStart(), field->selectionEnd()}) {
            QVERIFY2(boundaries.contains(end), qPrintable(QString::number(end)));
            QVERIFY2(!splitsASurrogatePair(field->text(), end), qPrintable(QString::number(end)));
        }
    }
    QVERIFY2(took < AtOnceMs, qPrintable(QStringLiteral("took %1 ms").arg(took)));
}

// The longest text a field may hold, in characters and in units: every
// question about it, at every offset and a few far outside, answers at once.
void HostileInputTest::textQueriesAnswerAtOnceOnTheLongestText()
{
    QLineEdit *field = m_fixture.field("txtCels");
    const QString longest = ("e" + QString(UnitsPerCharacter - 1, QChar(0x0301))).repeated(12);
    QAccessibleInterface *iface = celsius();
    editable(iface)->insertText(0, longest);
    QCOMPARE(field->text(), longest);

    QAccessibleTextInterface *text = textOf(iface);
    QList<int> offsets{INT_MIN, -5, -1, INT_MAX};
    for (int offset = 0; offset <= longest.size() + 1; ++offset)
        offsets.append(offset);
    QElapsedTimer clock;
    clock.start();
    for (int offset : offsets) {
        for (int boundary = QAccessible::CharBoundary; boundary <= QAccessible::NoBoundary; ++boundary) {
            const auto type = QAccessible::TextBoundaryType(boundary);
            int start = 0;
            int end = 0;
            text->textAtOffset(offset, type, &start, &end);
            text->textBeforeOffset(offset, type, &start, &end);
            text->textAfterOffset(offset, type, &start, &end);
        }
        int start = 0;
        int end = 0;
        text->attributes(offset, &start, &end);
        text->characterRect(offset);
        text->text(offset, INT_MAX);
        text->text(INT_MIN, offset);
    }
    const qint64 took = clock.elapsed();
    QVERIFY2(took < AtOnceMs, qPrintable(QStringLiteral("%1 questions took %2 ms")
                                              .arg(offsets.size() * 22)
                                              .arg(took)));
    QCOMPARE(field->text(), longest);
}


void HostileInputTest::pastesAndDropsKeepWhatTypingCouldGive_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("selected"); // the field's text, all selected, before
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("held");
    const QList<Road> everyRoad{Road::PastedWithKeys, Road::PastedFromMenu, Road::Dropped,
                                Road::MiddleClicked, Road::Committed, Road::Typed};
    // A key whose text begins with a control character writes nothing at all.
    const QList<Road> atOnce = everyRoad.first(everyRoad.size() - 1);
    const auto rows = [&](const char *name, const QString &arriving, const QString &held,
                          const QList<Road> &roads) {
        for (Road road : roads)
            QTest::addRow("%s, %s", name, describe(road)) << road << QString() << arriving << held;
    };
    // The field holds a selection of its own while the desktop's selection
    // holds another number: a paste, a commit and a key replace the field's
    // selection; a drop and the middle button insert where the pointer is
    // (past the text), as in every other field, and leave the rest.
    for (Road road : {Road::PastedWithKeys, Road::PastedFromMenu, Road::Committed, Road::Typed})
        QTest::addRow("a number over the field's own selection replaces it, %s", describe(road))
            << road << "98.6" << "37" << "37";
    for (Road road : {Road::Dropped, Road::MiddleClicked, Road::MiddleClickedWithShift})
        QTest::addRow("a number beside the field's own selection lands at the pointer, %s",
                      describe(road))
            << road << "98.6" << "37" << "98.637";
    rows("tab, escape and U+0001 between digits are dropped", QStringLiteral(u"3\t7\x1b\x01"),
         "37", everyRoad);
    rows("NULs around a number are dropped", QString(2, QChar(0)) + "-40" + QChar(0), "-40",
         atOnce);
    rows("a byte order mark and a zero-width space are dropped", QStringLiteral(u"\uFEFF1\u200B2"),
         "12", everyRoad);
    rows("a lone surrogate is dropped", QStringLiteral(u"5") + QChar(0xD83D) + QStringLiteral(u"0"),
         "50", everyRoad);
    rows("emoji and accents stay whole", Emoji + AccentedE + "1", Emoji + AccentedE + "1",
         everyRoad);
    rows("a text of nothing but control characters inserts nothing", QStringLiteral(u"\t\x1b\x7f"),
         "", everyRoad);
    rows("only the first line is taken, without its controls", QStringLiteral(u"\t4\x01\n5"), "4",
         atOnce);
    rows("a 3 with half a million combining marks is refused whole",
         "3" + QString(512 * 1024, QChar(0x0301)), "", everyRoad);
}

// Through the real window's Celsius field, focused, empty or holding a
// selection of its own.
void HostileInputTest::pastesAndDropsKeepWhatTypingCouldGive()
{
    QFETCH(Road, road);
    QFETCH(QString, selected);
    QFETCH(QString, arriving);
    QFETCH(QString, held);
    QLineEdit *field = m_fixture.field("txtCels");
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    if (!selected.isEmpty()) {
        m_fixture.type("txtCels", selected);
        field->selectAll();
    }

    // The offscreen platform used for the suite keeps no selection for the
    // middle button; the run on a private X server (tst_hostileinput_x11) has it.
    if ((road == Road::MiddleClicked || road == Road::MiddleClickedWithShift)
        && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform's clipboard keeps no selection for the middle button");
    QElapsedTimer clock;
    clock.start();
    arrive(road, field, arriving);
    if (QTest::currentTestFailed())
        return;
    const qint64 took = clock.elapsed();

    QCOMPARE(field->text(), held);
    QVERIFY2(took < AtOnceMs, qPrintable(QStringLiteral("took %1 ms").arg(took)));
}

// The text reaches the field by the road, where it stands: at the caret,
// or at the pointer for a drop and a middle click.
void HostileInputTest::arrive(Road road, QLineEdit *field, const QString &arriving)
{
    const QPoint inside(field->width() / 2, field->height() / 2);
    switch (road) {
    case Road::PastedWithKeys:
        QApplication::clipboard()->setText(arriving);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::PastedFromMenu:
        QApplication::clipboard()->setText(arriving);
        testing::pasteFromContextMenu(field);
        break;
    case Road::Dropped: {
        QMimeData data;
        data.setText(arriving);
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        break;
    }
    case Road::MiddleClicked:
        QApplication::clipboard()->setText(arriving, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, inside);
        break;
    case Road::MiddleClickedWithShift:
        QApplication::clipboard()->setText(arriving, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, Qt::ShiftModifier, inside);
        break;
    case Road::Committed: {
        QInputMethodEvent commit;
        commit.setCommitString(arriving);
        QApplication::sendEvent(field, &commit);
        break;
    }
    case Road::Typed:
        // One key whose text is all of it, as a keyboard tool may send.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, arriving, Qt::NoModifier);
        break;
    case Road::ToolInserted: {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        editable(iface)->insertText(textOf(iface)->cursorPosition(), arriving);
        break;
    }
    case Road::ToolSetValue:
        QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, arriving);
        break;
    case Road::ToolReplacedAll: {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        editable(iface)->replaceText(0, textOf(iface)->characterCount(), arriving);
        break;
    }
    }
}

void HostileInputTest::everyRoadGivesTheConversionOnEnter_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("shownFirst"); // the example on show first, or -1
    for (Road road : {Road::PastedWithKeys, Road::PastedFromMenu, Road::Dropped,
                      Road::MiddleClicked, Road::Committed, Road::ToolInserted,
                      Road::ToolSetValue, Road::ToolReplacedAll}) {
        QTest::addRow("%s at start", describe(road)) << road << -1;
        QTest::addRow("%s over Water Boils", describe(road)) << road << 7;
        // The arriving text is the one on show: it must still land.
        QTest::addRow("%s over Blood Temperature", describe(road)) << road << 6;
    }
}

// Text that comes by any road is the user's typing: it starts as the first
// key does, emptying the fields of an example on show, then lands whole,
// and Enter converts it, with no message and nothing wiped.
void HostileInputTest::everyRoadGivesTheConversionOnEnter()
{
    QFETCH(Road, road);
    QFETCH(int, shownFirst);
    if (shownFirst >= 0)
        m_fixture.chooseExample(shownFirst);
    QLineEdit *field = m_fixture.field("txtCels");
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);

    // The offscreen platform used for the suite keeps no selection for the
    // middle button; the run on a private X server (tst_hostileinput_x11) has it.
    if (road == Road::MiddleClicked && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform's clipboard keeps no selection for the middle button");
    arrive(road, field, "37");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"37", "", "", ""}));
    QCOMPARE(m_fixture.examples()->currentIndex(), int(BlankExample));

    m_fixture.pressEnter("txtCels");
    QCOMPARE(m_boxes.shown.size(), 0);
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"37", "98.6", "310", "558.6"}));
}

// A tool's deletion is the user's Backspace: over an example it empties the
// four fields first, and the deletion then finds nothing left. A value set
// is shown as the tool set it.
void HostileInputTest::toolDeletionOverAnExampleEmptiesTheFields_data()
{
    QTest::addColumn<AssistiveCall>("call");
    QTest::addColumn<QStringList>("fields");
    const auto edit = [](std::function<void(QAccessibleInterface *)> change) {
        return AssistiveCall([change](QAccessibleInterface *iface) {
            change(iface);
            return QString();
        });
    };
    QTest::newRow("a deletion of the last character empties all four")
        << edit([](QAccessibleInterface *f) { editable(f)->deleteText(2, 3); })
        << QStringList({"", "", "", ""});
    QTest::newRow("the value set without its last character shows that value alone")
        << edit([](QAccessibleInterface *f) { f->setText(QAccessible::Value, "10"); })
        << QStringList({"10", "", "", ""});
    QTest::newRow("the value set to nothing empties all four")
        << edit([](QAccessibleInterface *f) { f->setText(QAccessible::Value, QString()); })
        << QStringList({"", "", "", ""});
    QTest::newRow("the whole text replaced with nothing empties all four")
        << edit([](QAccessibleInterface *f) { editable(f)->replaceText(0, 3, QString()); })
        << QStringList({"", "", "", ""});
    QTest::newRow("a deletion of nothing leaves the example")
        << edit([](QAccessibleInterface *f) { editable(f)->deleteText(2, 2); })
        << QStringList({"100", "212", "373", "672"});
}

void HostileInputTest::toolDeletionOverAnExampleEmptiesTheFields()
{
    QFETCH(AssistiveCall, call);
    QFETCH(QStringList, fields);
    m_fixture.chooseExample(7); // Water Boils: 100, 212, 373, 672
    call(celsius());
    QCOMPARE(m_fixture.fieldTexts(), fields);
    QCOMPARE(m_fixture.examples()->currentIndex(), fields[1].isEmpty() ? int(BlankExample) : 7);
}

void HostileInputTest::optionItemsChooseAsAClickDoes_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("partner");
    QTest::addColumn<QString>("action");
    for (const QString &action : {QAccessibleActionInterface::pressAction(),
                                  QAccessibleActionInterface::toggleAction()}) {
        const auto row = [&](const char *name, int item, int partner) {
            QTest::addRow("%s, %s", name, qPrintable(action)) << item << partner << action;
        };
        row("Integer", MainWindow::IntegerItem, MainWindow::FloatingPointItem);
        row("Scientific", MainWindow::ScientificItem, MainWindow::StandardItem);
        row("Hide Examples", MainWindow::HideExamplesItem, MainWindow::ShowExamplesItem);
        row("Floating Point, already chosen", MainWindow::FloatingPointItem, MainWindow::IntegerItem);
        row("Standard, already chosen", MainWindow::StandardItem, MainWindow::ScientificItem);
        row("Show Examples, already chosen", MainWindow::ShowExamplesItem, MainWindow::HideExamplesItem);
    }
}

// Each item's action does what a click does: its mark, its partner's, and
// what the window shows, as after the item's own trigger.
void HostileInputTest::optionItemsChooseAsAClickDoes()
{
    QFETCH(int, item);
    QFETCH(int, partner);
    QFETCH(QString, action);
    QAccessibleInterface *menu =
        QAccessible::queryAccessibleInterface(m_fixture.control<QMenu>("mnuOptions"));
    QAccessibleInterface *option = menu->child(item);
    QVERIFY(option);
    QAccessibleActionInterface *actions = option->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(action));

    actions->doAction(action);

    QVERIFY(m_fixture.option(item)->isChecked());
    QVERIFY(!m_fixture.option(partner)->isChecked());
    QVERIFY(option->state().checked);
    QCOMPARE(m_fixture.field("txtKelv")->isVisible(), item == MainWindow::ScientificItem);
    QCOMPARE(m_fixture.examples()->isVisible(), item != MainWindow::HideExamplesItem);
    // The separators do nothing.
    for (int separator : {MainWindow::DisplaySeparator, MainWindow::ViewSeparator}) {
        QAccessibleActionInterface *none = menu->child(separator)->actionInterface();
        QVERIFY(!none || none->actionNames().isEmpty());
    }
}

// The About window runs its own event loop; a screen reader's call must not
// wait in it. The call returns first, then the window opens, modal.
void HostileInputTest::aboutAnswersAtOnceAndOpensItsModalWindow()
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_fixture.window().menuBar());
    QAccessibleInterface *about = nullptr;
    for (int i = 0; i < bar->childCount(); ++i)
        if (bar->child(i)->object() == m_fixture.action("mnuAbout"))
            about = bar->child(i);
    QVERIFY(about);
    QCOMPARE(about->role(), QAccessible::MenuItem);
    QCOMPARE(about->text(QAccessible::Name), QString("About"));
    QCOMPARE(bar->indexOfChild(about), 2);
    QAccessibleActionInterface *actions = about->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    // Closes the About window as its close box does, once it is open.
    bool seenModal = false;
    bool closed = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!window)
            return;
        seenModal = window->isModal();
        closed = true;
        window->close();
    });
    closer.start(10);

    QElapsedTimer clock;
    clock.start();
    actions->doAction(QAccessibleActionInterface::pressAction());
    const qint64 took = clock.elapsed();
    QVERIFY2(!closed, "the call waited until the About window closed");
    QVERIFY2(took < AtOnceMs, qPrintable(QStringLiteral("took %1 ms").arg(took)));

    QTRY_VERIFY(closed);
    QVERIFY(seenModal);
}

void HostileInputTest::listEntriesChooseAsAClickDoes_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("shown"); // the entry whose values the fields then show
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("opened"); // the drop-down open when the entry is pressed
    for (const bool opened : {false, true}) {
        const char *where = opened ? "in the open drop-down" : "in the closed list";
        QTest::addRow("Blood Temperature, %s", where)
            << 6 << 6 << QStringList{"37", "99", "310", "559"} << opened;
        QTest::addRow("the blank entry empties the fields, %s", where)
            << 21 << 21 << QStringList{"", "", "", ""} << opened;
        QTest::addRow("the entry that leads back shows Absolute Zero, %s", where)
            << 22 << 0 << QStringList{"-273", "-460", "0", "0"} << opened;
    }
}

// A press chooses as a click does, and like a click it closes the
// drop-down it was made in.
void HostileInputTest::listEntriesChooseAsAClickDoes()
{
    QFETCH(int, entry);
    QFETCH(int, shown);
    QFETCH(QStringList, fields);
    QFETCH(bool, opened);
    m_fixture.chooseExample(3); // something else on show first
    QComboBox *list = m_fixture.examples();
    if (opened) {
        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
    }
    QSignalSpy chosen(list, &QComboBox::activated);
    QAccessibleInterface *item = examplesList()->child(entry);
    QVERIFY(item);
    QAccessibleActionInterface *actions = item->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    actions->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(list->currentIndex(), shown);
    QCOMPARE(m_fixture.fieldTexts(), fields);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toInt(), shown);
    QTRY_VERIFY(!list->view()->isVisible());
}

void HostileInputTest::aToolsFocusMoveLeavesNoPopupHoldingTheKeys_data()
{
    QTest::addColumn<QString>("opened"); // what a tool opened first: "menu", "drop-down" or ""
    QTest::addColumn<QString>("focused"); // the control a tool then focuses
    QTest::addColumn<QString>("typed");   // typed into that field first, or nothing for the list
    QTest::addColumn<int>("key");         // the key pressed then
    QTest::addColumn<QStringList>("fields");
    const QStringList boiling{"100", "212", "373", "672"};
    const QStringList blood{"37", "98.6", "310", "558.6"};
    const QStringList absoluteZero{"-273", "-460", "0", "0"};
    for (const QString opened : {"menu", "drop-down", ""}) {
        const char *first = opened == "menu"        ? "with the Options menu open"
                            : opened == "drop-down" ? "with the drop-down open"
                                                    : "with nothing open";
        QTest::addRow("Enter in the Fahrenheit field a tool focused %s converts", first)
            << opened << "txtFahr" << "212" << int(Qt::Key_Return) << boiling;
        QTest::addRow("Enter in the Celsius field a tool focused %s converts", first)
            << opened << "txtCels" << "37" << int(Qt::Key_Return) << blood;
        QTest::addRow("Home in the list a tool focused %s shows the first example", first)
            << opened << "ComboBox" << "" << int(Qt::Key_Home) << absoluteZero;
    }
}

// A tool that moves the focus (AT-SPI's GrabFocus, the "SetFocus" action)
// while a menu or the drop-down it opened is still open, closes it, as a
// click on the control would: the control said to be focused then takes
// the keys, which reach the window as the desktop delivers them.
void HostileInputTest::aToolsFocusMoveLeavesNoPopupHoldingTheKeys()
{
    QFETCH(QString, opened);
    QFETCH(QString, focused);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QStringList, fields);
    QWidget *target = m_fixture.control(focused);
    QLineEdit *elsewhere = m_fixture.field(focused == "txtCels" ? "txtFahr" : "txtCels");
    if (!typed.isEmpty())
        m_fixture.type(focused, typed);
    elsewhere->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), elsewhere);

    if (opened == "menu") {
        QAccessibleInterface *bar =
            QAccessible::queryAccessibleInterface(m_fixture.window().menuBar());
        QAction *options = m_fixture.control<QMenu>("mnuOptions")->menuAction();
        QAccessibleInterface *item = nullptr;
        for (int i = 0; i < bar->childCount(); ++i)
            if (bar->child(i)->object() == options)
                item = bar->child(i);
        QVERIFY(item);
        item->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(m_fixture.control<QMenu>("mnuOptions")->isVisible());
    } else if (opened == "drop-down") {
        QAccessible::queryAccessibleInterface(m_fixture.examples())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(m_fixture.examples()->view()->isVisible());
    }
    QCOMPARE(QApplication::activePopupWidget() != nullptr, !opened.isEmpty());

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(target);
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    actions->doAction(QAccessibleActionInterface::setFocusAction());

    QTRY_COMPARE(QApplication::focusWidget(), target);
    QVERIFY(face->state().focused);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(m_fixture.window().windowHandle(), Qt::Key(key));
    QCOMPARE(m_fixture.fieldTexts(), fields);
    QCOMPARE(m_boxes.shown.size(), 0);
    QVERIFY(!m_fixture.control<QMenu>("mnuOptions")->isVisible());
    QVERIFY(!m_fixture.examples()->view()->isVisible());
}

QTEST_MAIN(HostileInputTest)
#include "tst_hostileinput.moc"
