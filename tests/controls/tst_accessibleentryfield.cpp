// A temperature field as screen readers meet it, on a bare field: its text
// read out in pieces and as one run, and the boxes of its characters.

#include "entryfield.h"
#include "textpieces.h"

#include <QAccessible>
#include <QTest>

#include <limits>
#include <memory>

using namespace gradomat;
using namespace gradomat::testing;

class AccessibleEntryFieldTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_field.reset(); }

    void fieldTextReadsOutInPieces_data();
    void fieldTextReadsOutInPieces();
    void fieldTextIsOneRun();
    void characterBoxesCoverTheirCharacters_data();
    void characterBoxesCoverTheirCharacters();
    void toolEditsTellOfTheirTextFirst_data();
    void toolEditsTellOfTheirTextFirst();

private:
    std::unique_ptr<EntryField> m_field;
};

// As wide as a wide field of the window: a long result is scrolled.
void AccessibleEntryFieldTest::init()
{
    m_field = std::make_unique<EntryField>("txtTest", "Test", nullptr);
    m_field->resize(80, 19);
    m_field->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_field.get()));
}

void AccessibleEntryFieldTest::fieldTextReadsOutInPieces_data()
{
    QTest::addColumn<QString>("shown"); // what the field shows, as a result
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const int character = QAccessible::CharBoundary;
    const int word = QAccessible::WordBoundary;
    const int sentence = QAccessible::SentenceBoundary;
    const int line = QAccessible::LineBoundary;
    const int paragraph = QAccessible::ParagraphBoundary;
    const int whole = QAccessible::NoBoundary;

    // A screen reader reads the line at the caret, which is at the start
    // after tabbing in.
    QTest::newRow("98.6, the line at the start")
        << "98.6" << line << 0 << "98.6 [0,4)" << "none" << "none";
    QTest::newRow("98.6, the line in the middle")
        << "98.6" << line << 2 << "98.6 [0,4)" << "none" << "none";
    QTest::newRow("98.6, the paragraph") << "98.6" << paragraph << 3 << "98.6 [0,4)" << "none" << "none";
    QTest::newRow("98.6, all") << "98.6" << whole << 1 << "98.6 [0,4)" << "none" << "none";
    // Typing leaves the caret at the end, where a reader asks for the word
    // just finished: the answer must come, and name the last word.
    QTest::newRow("98.6, the word at the end") << "98.6" << word << 4 << "98.6 [0,4)" << "none" << "none";
    QTest::newRow("98.6, the sentence at the end")
        << "98.6" << sentence << 4 << "98.6 [0,4)" << "none" << "none";
    QTest::newRow("98.6, the line at the end") << "98.6" << line << 4 << "98.6 [0,4)" << "none" << "none";
    QTest::newRow("98.6, a character") << "98.6" << character << 2 << ". [2,3)" << "8 [1,2)" << "6 [3,4)";
    QTest::newRow("98.6, no character at the end")
        << "98.6" << character << 4 << "none" << "6 [3,4)" << "none";
    QTest::newRow("98.6, the first character") << "98.6" << character << 0 << "9 [0,1)" << "none" << "8 [1,2)";
    QTest::newRow("-459.67, the sign is a word of its own")
        << "-459.67" << word << 0 << "- [0,1)" << "none" << "459.67 [1,7)";
    QTest::newRow("-459.67, the number at the end")
        << "-459.67" << word << 7 << "459.67 [1,7)" << "- [0,1)" << "none";
    QTest::newRow("outside the text") << "98.6" << word << 5 << "none" << "none" << "none";
    QTest::newRow("before the text") << "98.6" << line << -1 << "none" << "none" << "none";
}

// How the pieces of a result read out, by character, word, sentence and
// line, before, at and after an offset.
void AccessibleEntryFieldTest::fieldTextReadsOutInPieces()
{
    QFETCH(QString, shown);
    QFETCH(int, boundary);
    QFETCH(int, offset);
    m_field->setText(shown);
    m_field->setCursorPosition(0);
    QAccessibleTextInterface *text = textOf(m_field.get());
    QVERIFY(text);
    const auto type = QAccessible::TextBoundaryType(boundary);
    int start = -2;
    int end = -2;
    QString read = text->textAtOffset(offset, type, &start, &end);
    QTEST(piece(read, start, end), "at");
    read = text->textBeforeOffset(offset, type, &start, &end);
    QTEST(piece(read, start, end), "before");
    read = text->textAfterOffset(offset, type, &start, &end);
    QTEST(piece(read, start, end), "after");
}

// A screen reader reads a value in the runs of text that share formatting;
// a field's text is one run wherever it is asked, else the reader stops
// short of the run's end ("98." for 98.6).
void AccessibleEntryFieldTest::fieldTextIsOneRun()
{
    for (const QString shown : {"37", "98.6", "-17.7777777777778"}) {
        EntryField *field = m_field.get();
        field->setText(shown);
        QAccessibleTextInterface *text = textOf(field);
        QVERIFY(text);
        for (int offset = 0; offset <= field->text().size(); ++offset) {
            int start = -2;
            int end = -2;
            text->attributes(offset, &start, &end);
            QCOMPARE(piece(text->text(start, end), start, end),
                     piece(field->text(), 0, int(field->text().size())));
        }
    }
}

void AccessibleEntryFieldTest::characterBoxesCoverTheirCharacters_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("caret");
    QTest::newRow("a short result") << "100" << 0;
    // Longer than the field: at its end, the text is scrolled.
    QTest::newRow("a long result, from its start") << "37.7777777777778" << 0;
    QTest::newRow("a long result, scrolled to its end") << "37.7777777777778" << -1;
}

// A screen reader's magnifier and mouse review find each character by its
// box on the screen: the box must lie over the character the field itself
// finds there, in order, and inside the field.
void AccessibleEntryFieldTest::characterBoxesCoverTheirCharacters()
{
    QFETCH(QString, written);
    QFETCH(int, caret);
    EntryField *celsius = m_field.get();
    celsius->setText(written);
    celsius->setCursorPosition(caret < 0 ? int(celsius->text().size()) : caret);
    celsius->repaint(); // the field scrolls its text as it paints
    QAccessibleTextInterface *text = textOf(celsius);
    const QRect field(celsius->mapToGlobal(QPoint(0, 0)), celsius->size());
    int shown = 0;
    int lastLeft = std::numeric_limits<int>::min();
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect box = text->characterRect(offset);
        QVERIFY2(box.width() > 0 && box.height() > 0, qPrintable(QString::number(offset)));
        QVERIFY(box.left() > lastLeft);
        lastLeft = box.left();
        if (!field.contains(box.center()))
            continue; // scrolled out of sight
        ++shown;
        QCOMPARE(text->offsetAtPoint(QPoint(box.left() + 1, box.center().y())), offset);
    }
    QVERIFY(shown >= 3);
    QVERIFY(!text->characterRect(text->characterCount()).isValid());
}

void AccessibleEntryFieldTest::toolEditsTellOfTheirTextFirst_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("held"); // after a listener emptied the field
    QTest::newRow("an insertion lands in the emptied field") << "insert" << "37";
    QTest::newRow("a value set lands whole") << "value" << "1037";
    QTest::newRow("Qt 6.4's bridge's padded insertion lands whole without its padding")
        << "padded" << "10370";
    QTest::newRow("a replacement of all lands whole") << "replace" << "37";
    QTest::newRow("a deletion finds nothing left") << "delete" << "";
    QTest::newRow("a value set to nothing finds nothing left") << "value emptied" << "";
}

// A tool's edit is the user's typing: the field tells of it before it lands
// (the window empties an example then), and the edit lands in the field as
// the listener left it.
void AccessibleEntryFieldTest::toolEditsTellOfTheirTextFirst()
{
    QFETCH(QString, call);
    QFETCH(QString, held);
    m_field->setText(QStringLiteral("100"));
    int told = 0;
    connect(m_field.get(), &EntryField::textArriving, this, [&] {
        ++told;
        m_field->setText(QString());
    });
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(m_field.get());
    QAccessibleEditableTextInterface *editable = face->editableTextInterface();
    QVERIFY(editable);

    if (call == "insert")
        editable->insertText(2, QStringLiteral("37"));
    else if (call == "value")
        face->setText(QAccessible::Value, QStringLiteral("1037"));
    else if (call == "padded") // "37" inserted at 2, with a length of 4
        face->setText(QAccessible::Value, QStringLiteral("1037") + QChar(0) + QStringLiteral("40"));
    else if (call == "value emptied")
        face->setText(QAccessible::Value, QString());
    else if (call == "replace")
        editable->replaceText(0, 3, QStringLiteral("37"));
    else
        editable->deleteText(0, 1);

    QCOMPARE(told, 1);
    QCOMPARE(m_field->text(), held);
}

QTEST_MAIN(AccessibleEntryFieldTest)
#include "tst_accessibleentryfield.moc"
