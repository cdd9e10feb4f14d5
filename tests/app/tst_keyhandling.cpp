// Key presses in the four temperature fields: the emptying on the first key
// after an example, the conversion on Enter, the invalid-number message and
// the rounding down of the Integer option.
//
// CTest runs this program twice, the second time in a German locale whose
// decimal separator is a comma: field texts must not change with it.

#include "windowfixture.h"

#include <QMap>

#include <clocale>

using namespace gradomat;
using namespace gradomat::testing;

// Records the order in which the window writes its fields.
class WriteRecorder
{
public:
    // Construct the recorder only after the text has been typed. It listens to all four fields, so
    // earlier typing would land at the front of the list.
    explicit WriteRecorder(WindowFixture &fixture)
    {
        // The lambda copies only the pointer to the name. That is enough because the string
        // literals live as long as the program.
        for (const char *name : {"txtCels", "txtFahr", "txtKelv", "txtRank"}) {
            QObject::connect(fixture.field(name), &QLineEdit::textChanged, &m_context,
                             [this, name] { written.append(name); });
        }
    }
    // Field names in the order of their changes, with one entry per textChanged. QLineEdit emits
    // that signal only when the text really differs, so writing the same text again leaves no
    // entry.
    QStringList written;

private:
    // Context object of the four connections. As the last member it is destroyed first, which cuts
    // the connections before the list they append to is gone.
    QObject m_context;
};

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row.
// A new test needs both declarations here to receive rows.
class KeyHandlingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row, not just around each function, so
    // every row has its own opening and closing of the window.
    void init() { m_fixture.open(); }
    void cleanup() { m_fixture.close(); }

    void firstKeyAfterAnExampleEmptiesTheFields_data();
    void firstKeyAfterAnExampleEmptiesTheFields();
    void keysWithoutACharacterLeaveTheExample_data();
    void keysWithoutACharacterLeaveTheExample();
    void keysReachTheFieldUnchanged();

    void enterConvertsFromItsField_data();
    void enterConvertsFromItsField();
    void keypadEnterConvertsToo();
    void resultsAreWrittenInTheRuleOrder_data();
    void resultsAreWrittenInTheRuleOrder();
    void typingAfterAConversionEmptiesNothing();
    void hiddenFieldsReceiveTheResults();

    void textThatIsNoNumberIsReportedAndNothingWritten_data();
    void textThatIsNoNumberIsReportedAndNothingWritten();

    void integerRoundsAllFourFieldsDown_data();
    void integerRoundsAllFourFieldsDown();
    void integerMarkIsReadAtTheMomentOfConversion();

    void typingGoesOnWhereTheCaretStoodAfterEnter_data();
    void typingGoesOnWhereTheCaretStoodAfterEnter();

private:
    // Gives back the name for the Kelvin and Rankine fields and an empty string for the other two,
    // which need no option before they can be typed in.
    static QString scientificField(const QString &name)
    {
        return name == "txtKelv" || name == "txtRank" ? name : QString();
    }
    // Call this before any key is sent to the field, as the Kelvin and Rankine rows need the
    // Scientific option chosen first. For Celsius and Fahrenheit it changes nothing.
    void showFieldOf(const QString &name)
    {
        if (!scientificField(name).isEmpty())
            m_fixture.chooseOption(MainWindow::ScientificItem);
    }

    WindowFixture m_fixture;
};

void KeyHandlingTest::initTestCase()
{
    useProgramFont();
    // QApplication has switched the C library to the environment's locale;
    // make sure the German run really runs with a decimal comma.
    if (qgetenv("LC_ALL").startsWith("de_DE")) {
        // The string_view makes this a comparison of characters, not of pointers. A failure in
        // initTestCase() stops the whole program, so a run with the wrong separator cannot pass
        // for a German one.
        QVERIFY2(std::string_view(std::localeconv()->decimal_point) == ",",
                 "LC_ALL names a German locale that is not installed; run locale-gen");
        qInfo("Running with a decimal comma in the C library's locale");
    }
}

void KeyHandlingTest::firstKeyAfterAnExampleEmptiesTheFields_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QTestEventList>("presses");
    QTest::addColumn<QString>("fieldAfterwards");
    QTest::addColumn<int>("messages");
    // Builds one key click per character, so "50" arrives as two separate presses. Only the first
    // of them may empty the fields, or the row would end with "0".
    const auto typed = [](const char *characters) {
        QTestEventList presses;
        presses.addKeyClicks(characters);
        return presses;
    };
    const auto pressed = [](Qt::Key key) {
        QTestEventList presses;
        presses.addKeyClick(key);
        return presses;
    };
    for (const char *name : {"txtCels", "txtFahr", "txtKelv", "txtRank"}) {
        QTest::addRow("digit in %s", name) << name << typed("5") << "5" << 0;
        QTest::addRow("two digits in %s", name) << name << typed("50") << "50" << 0;
        // Enter counts as a first key too: the fields are emptied before the conversion reads
        // them. The conversion then finds no number, hence the empty field and one message.
        QTest::addRow("Enter in %s", name) << name << pressed(Qt::Key_Return) << "" << 1;
    }
    // Backspace empties the example like a character does, and then finds nothing left to delete.
    // The Delete key, tested further down, leaves the example alone.
    QTest::newRow("Backspace in txtCels") << "txtCels" << pressed(Qt::Key_Backspace) << "" << 0;
    QTest::newRow("letter in txtFahr") << "txtFahr" << typed("a") << "a" << 0;
}

void KeyHandlingTest::firstKeyAfterAnExampleEmptiesTheFields()
{
    QFETCH(QString, fieldName);
    QFETCH(QTestEventList, presses);
    QFETCH(QString, fieldAfterwards);
    QFETCH(int, messages);
    showFieldOf(fieldName);
    m_fixture.chooseExample(7);
    // Has to exist before the keys are sent, since the Enter rows open a message box during
    // simulate().
    MessageBoxCloser closer;

    presses.simulate(m_fixture.field(fieldName));

    QStringList expected = {"", "", "", ""};
    const QStringList order = {"txtCels", "txtFahr", "txtKelv", "txtRank"};
    // All four texts are expected to be empty except the one in the field that got the keys. For
    // "5" in txtFahr the list is "", "5", "", "".
    expected[order.indexOf(fieldName)] = fieldAfterwards;
    QCOMPARE(m_fixture.fieldTexts(), expected);
    // The selection must have left example 7 as well, so the list no longer names an example whose
    // values are gone.
    QCOMPARE(m_fixture.examples()->currentIndex(), 21);
    QCOMPARE(closer.shown.size(), messages);
}

void KeyHandlingTest::keysWithoutACharacterLeaveTheExample_data()
{
    QTest::addColumn<QTestEventList>("presses");
    const auto row = [](const char *name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTestEventList presses;
        presses.addKeyClick(key, modifiers);
        QTest::newRow(name) << presses;
    };
    row("Left arrow", Qt::Key_Left, Qt::NoModifier);
    row("Home", Qt::Key_Home, Qt::NoModifier);
    row("End", Qt::Key_End, Qt::NoModifier);
    // Harmless only because the test puts the caret at the end first. Elsewhere Delete would
    // remove a digit of the example by itself and the comparison would fail.
    row("Delete at the end", Qt::Key_Delete, Qt::NoModifier);
    row("F2", Qt::Key_F2, Qt::NoModifier);
    row("Shift alone", Qt::Key_Shift, Qt::ShiftModifier);
    row("Control alone", Qt::Key_Control, Qt::ControlModifier);
    row("Ctrl+C copies", Qt::Key_C, Qt::ControlModifier);
    row("Ctrl+A selects all", Qt::Key_A, Qt::ControlModifier);
    row("Alt+O opens a menu", Qt::Key_O, Qt::AltModifier);
    row("Tab", Qt::Key_Tab, Qt::NoModifier);
}

void KeyHandlingTest::keysWithoutACharacterLeaveTheExample()
{
    QFETCH(QTestEventList, presses);
    m_fixture.chooseExample(7);
    // Moves the caret to the end without selecting anything, so that no key in the rows can
    // replace or delete part of "100".
    m_fixture.field("txtCels")->end(false);
    presses.simulate(m_fixture.field("txtCels"));
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"100", "212", "373", "672"}));
    QCOMPARE(m_fixture.examples()->currentIndex(), 7);
}

// The window only listens: every character reaches the field as typed.
void KeyHandlingTest::keysReachTheFieldUnchanged()
{
    MessageBoxCloser closer;
    m_fixture.type("txtCels", "-1.5E+3x");
    QCOMPARE(m_fixture.field("txtCels")->text(), QString("-1.5E+3x"));
    QTest::keyClick(m_fixture.field("txtCels"), Qt::Key_Escape);
    // Escape must have changed nothing, so this Backspace removes just the trailing x and leaves a
    // valid number.
    QTest::keyClick(m_fixture.field("txtCels"), Qt::Key_Backspace);
    QCOMPARE(m_fixture.field("txtCels")->text(), QString("-1.5E+3"));
    // The text reads as -1500, far below -273, and still converts without a message: there is no
    // check against absolute zero. The typed field keeps its exponent form and is not rewritten as
    // -1500.
    m_fixture.pressEnter("txtCels");
    QCOMPARE(m_fixture.field("txtCels")->text(), QString("-1.5E+3"));
    QCOMPARE(closer.shown.size(), 0);
}

// The expected values follow from whole offsets: Kelvin is Celsius + 273, and Rankine is
// Fahrenheit + 460. For 37 C that gives 37 * 1.8 + 32 = 98.6, 37 + 273 = 310 and 98.6 + 460 =
// 558.6.
void KeyHandlingTest::enterConvertsFromItsField_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("fields"); // Celsius, Fahrenheit, Kelvin, Rankine
    const auto row = [](const char *name, const char *field, const char *typed,
                        QStringList fields) {
        QTest::newRow(name) << field << typed << fields;
    };
    row("37 C", "txtCels", "37", {"37", "98.6", "310", "558.6"});
    row("36.6 C", "txtCels", "36.6", {"36.6", "97.88", "309.6", "557.88"});
    row("36.60 C keeps its own text", "txtCels", "36.60", {"36.60", "97.88", "309.6", "557.88"});
    row("-40 C", "txtCels", "-40", {"-40", "-40", "233", "420"});
    row("-17.5 C", "txtCels", "-17.5", {"-17.5", "0.5", "255.5", "460.5"});
    row("0 C", "txtCels", "0", {"0", "32", "273", "492"});
    row(".5 C", "txtCels", ".5", {".5", "32.9", "273.5", "492.9"});
    row("1E3 C", "txtCels", "1E3", {"1E3", "1832", "1273", "2292"});
    row("-40 F", "txtFahr", "-40", {"-40", "-40", "233", "420"});
    row("98.6 F", "txtFahr", "98.6", {"37", "98.6", "310", "558.6"});
    // Results carry up to 15 significant digits. Kelvin here is -17.777... + 273 = 255.222..., not
    // 460 / 1.8, which would be 255.555...
    row("0 F, a 17-character Celsius text written whole", "txtFahr", "0",
        {"-17.7777777777778", "0", "255.222222222222", "460"});
    row("212 F", "txtFahr", "212", {"100", "212", "373", "672"});
    row("0 K", "txtKelv", "0", {"-273", "-460", "0", "0"});
    // The result depends on the field the user starts from. From Kelvin, Rankine is 273 * 1.8 =
    // 491.4 and Fahrenheit 491.4 - 460 = 31.4, while 0 C, the same Kelvin value, gives 492 and 32.
    // Do not "correct" one row to match the other.
    row("273 K", "txtKelv", "273", {"0", "31.4", "273", "491.4"});
    row("300 K", "txtKelv", "300", {"27", "80", "300", "540"});
    // The typed "-0" stays as it is, but -0 * 1.8 is a negative zero in floating point and has to
    // appear as "0" in the Rankine field.
    row("-0 K gives no negative zero", "txtKelv", "-0", {"-273", "-460", "-0", "0"});
    row("100 R", "txtRank", "100", {"-217.444444444444", "-360", "55.5555555555556", "100"});
    row("0 R", "txtRank", "0", {"-273", "-460", "0", "0"});
    // Celsius comes from 492 / 1.8 - 273. The subtraction leaves a small number carrying the
    // rounding error of a large one, which shows in the last digits as 371 instead of 333.
    row("492 R", "txtRank", "492", {"0.333333333333371", "32", "273.333333333333", "492"});
}

void KeyHandlingTest::enterConvertsFromItsField()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QStringList, fields);
    showFieldOf(fieldName);
    MessageBoxCloser closer;
    m_fixture.type(fieldName, typed);
    m_fixture.pressEnter(fieldName);
    QCOMPARE(m_fixture.fieldTexts(), fields);
    QCOMPARE(closer.shown.size(), 0);
}

void KeyHandlingTest::keypadEnterConvertsToo()
{
    m_fixture.type("txtCels", "37");
    // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so handling one
    // does not cover the other.
    QTest::keyClick(m_fixture.field("txtCels"), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"37", "98.6", "310", "558.6"}));
}

// Each list names the three other fields. The typed field is missing because without the Integer
// option its text is left alone.
void KeyHandlingTest::resultsAreWrittenInTheRuleOrder_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("from Celsius") << "txtCels" << QStringList{"txtKelv", "txtFahr", "txtRank"};
    QTest::newRow("from Fahrenheit") << "txtFahr" << QStringList{"txtKelv", "txtRank", "txtCels"};
    QTest::newRow("from Kelvin") << "txtKelv" << QStringList{"txtCels", "txtRank", "txtFahr"};
    QTest::newRow("from Rankine") << "txtRank" << QStringList{"txtCels", "txtKelv", "txtFahr"};
}

void KeyHandlingTest::resultsAreWrittenInTheRuleOrder()
{
    QFETCH(QString, fieldName);
    QFETCH(QStringList, order);
    showFieldOf(fieldName);
    m_fixture.type(fieldName, "1.5");
    // Created between typing and Enter, so that the list holds only what the conversion writes.
    WriteRecorder recorder(m_fixture);
    m_fixture.pressEnter(fieldName);
    QCOMPARE(recorder.written, order);
}

// Only an example is emptied by the next key. After a conversion the user can edit one field while
// the other results stay.
void KeyHandlingTest::typingAfterAConversionEmptiesNothing()
{
    m_fixture.type("txtCels", "37");
    m_fixture.pressEnter("txtCels");
    m_fixture.field("txtFahr")->end(false);
    // Four presses delete exactly the four characters of "98.6". The other three fields must
    // survive each of them.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(m_fixture.field("txtFahr"), Qt::Key_Backspace);
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"37", "", "310", "558.6"}));
    m_fixture.type("txtFahr", "212");
    m_fixture.pressEnter("txtFahr");
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"100", "212", "373", "672"}));
}

void KeyHandlingTest::hiddenFieldsReceiveTheResults()
{
    m_fixture.chooseOption(MainWindow::IntegerItem);
    m_fixture.type("txtCels", "36.6");
    m_fixture.pressEnter("txtCels");
    QVERIFY(!m_fixture.field("txtKelv")->isVisible());
    m_fixture.chooseOption(MainWindow::FloatingPointItem);
    m_fixture.chooseOption(MainWindow::ScientificItem);
    // 36.6 C gives 309.6 K and 557.88 R, rounded down because Integer was chosen when Enter was
    // pressed. The two option changes since then only show the fields and recompute nothing.
    QCOMPARE(m_fixture.field("txtKelv")->text(), QString("309"));
    QCOMPARE(m_fixture.field("txtRank")->text(), QString("557"));
}

void KeyHandlingTest::textThatIsNoNumberIsReportedAndNothingWritten_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    const auto row = [](const char *name, const char *field, const char *typed) {
        QTest::newRow(name) << field << typed;
    };
    row("empty Celsius field", "txtCels", "");
    row("12a", "txtCels", "12a");
    row("a lone minus", "txtFahr", "-");
    row("a lone point", "txtFahr", ".");
    row("two points", "txtKelv", "1.2.3");
    // Must be refused in the German run too, where the C library itself would read the comma as a
    // decimal separator.
    row("a decimal comma", "txtCels", "1,5");
    // C's strtod would skip the leading blank and accept the 5; the window has to refuse it.
    row("blank around the number", "txtRank", " 5");
    row("beyond the range of a double", "txtCels", "1E999");
    // Unlike 1E999, this text is a valid double. Only the result overflows: 1E308 * 1.8 = 1.8E308
    // lies just above the largest double, about 1.797E308. The results therefore have to be
    // checked before the first field is written.
    row("1E308 C, its Fahrenheit beyond a double", "txtCels", "1E308");
    row("-1E308 C", "txtCels", "-1E308");
    row("1E308 F", "txtFahr", "1E308");
    row("1E308 K", "txtKelv", "1E308");
    row("1E308 R", "txtRank", "1E308");
}

void KeyHandlingTest::textThatIsNoNumberIsReportedAndNothingWritten()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    m_fixture.chooseOption(MainWindow::ScientificItem);
    // With Integer chosen the rounding could write to the fields as well, so the test also shows
    // that it does not run after a refused number.
    m_fixture.chooseOption(MainWindow::IntegerItem);
    // Fill all four fields from a conversion first.
    m_fixture.type("txtCels", "5");
    m_fixture.pressEnter("txtCels");
    // Only the field under test is cleared. The others keep the results of 5 C (41, 278 and 501),
    // so any write to them would be noticed.
    m_fixture.field(fieldName)->clear();
    m_fixture.type(fieldName, typed);
    // Taken after the invalid text was typed, so that text too must still be in its field after
    // the message.
    const QStringList before = m_fixture.fieldTexts();

    MessageBoxCloser closer;
    m_fixture.pressEnter(fieldName);

    QCOMPARE(closer.shown.size(), 1);
    const ShownMessage &message = closer.shown.first();
    QCOMPARE(message.title, QString("Gradomat"));
    QCOMPARE(message.text, QString("Invalid number, use digits 0-9"));
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QCOMPARE(message.buttonCount, 1);
    QVERIFY(message.okButton);
    QVERIFY(message.modal);
    QCOMPARE(m_fixture.fieldTexts(), before);
    for (const QString &text : m_fixture.fieldTexts()) {
        // None of the typed texts contains "inf" or "nan", so a match can only come from a result
        // that was written.
        QVERIFY2(!text.contains("inf", Qt::CaseInsensitive) && !text.contains("nan", Qt::CaseInsensitive),
                 qPrintable(text));
    }
}

// Rounding goes towards minus infinity, and each field is rounded from its own unrounded result.
// 36.6 C gives 97.88 F and so 97; converting the rounded 36 would give 96.8 and so 96.
void KeyHandlingTest::integerRoundsAllFourFieldsDown_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("fields"); // Celsius, Fahrenheit, Kelvin, Rankine
    QTest::addColumn<QStringList>("order");
    // The first three entries are the conversion's writes, the last four the rounding's. All four
    // fields appear again, the typed one included, because 36.6 and -17.5 leave no field with a
    // whole value.
    const QStringList fromCelsius = {"txtKelv", "txtFahr", "txtRank",
                                     "txtFahr", "txtCels", "txtRank", "txtKelv"};
    QTest::newRow("36.6 C") << "txtCels" << "36.6" << QStringList{"36", "97", "309", "557"}
                            << fromCelsius;
    // Tells rounding down from cutting off the decimals: -17.5 becomes -18, not -17.
    QTest::newRow("-17.5 C") << "txtCels" << "-17.5" << QStringList{"-18", "0", "255", "460"}
                             << fromCelsius;
    // Fahrenheit 0 and Rankine 460 are whole already, so after the three results only Celsius and
    // Kelvin are written a second time.
    QTest::newRow("0 F") << "txtFahr" << "0" << QStringList{"-18", "0", "255", "460"}
                         << QStringList{"txtKelv", "txtRank", "txtCels", "txtCels", "txtKelv"};
    QTest::newRow("492 R") << "txtRank" << "492" << QStringList{"0", "32", "273", "492"}
                           << QStringList{"txtCels", "txtKelv", "txtFahr", "txtCels", "txtKelv"};
}

// Fields whose text is already whole are not written again, so the order
// shows only the fields that changed.
void KeyHandlingTest::integerRoundsAllFourFieldsDown()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, order);
    m_fixture.chooseOption(MainWindow::ScientificItem);
    m_fixture.chooseOption(MainWindow::IntegerItem);
    m_fixture.type(fieldName, typed);
    WriteRecorder recorder(m_fixture);
    m_fixture.pressEnter(fieldName);
    QCOMPARE(m_fixture.fieldTexts(), fields);
    QCOMPARE(recorder.written, order);
}

void KeyHandlingTest::integerMarkIsReadAtTheMomentOfConversion()
{
    m_fixture.chooseOption(MainWindow::ScientificItem);
    m_fixture.type("txtCels", "36.6");
    m_fixture.pressEnter("txtCels");
    const QStringList decimals = {"36.6", "97.88", "309.6", "557.88"};
    QCOMPARE(m_fixture.fieldTexts(), decimals);

    // Choosing Integer changes no text until the next Enter.
    m_fixture.chooseOption(MainWindow::IntegerItem);
    QCOMPARE(m_fixture.fieldTexts(), decimals);
    m_fixture.pressEnter("txtCels");
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"36", "97", "309", "557"}));

    // Floating Point brings no decimals back; the next Enter writes them.
    m_fixture.chooseOption(MainWindow::FloatingPointItem);
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"36", "97", "309", "557"}));
    m_fixture.pressEnter("txtCels");
    // The typed field now holds "36", so the conversion starts from there: 36 * 1.8 + 32 = 96.8.
    // The .6 the user once typed is lost for good.
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"36", "96.8", "309", "556.8"}));
}

void KeyHandlingTest::typingGoesOnWhereTheCaretStoodAfterEnter_data()
{
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QTestEventList>("before"); // the keys before Enter
    QTest::addColumn<QString>("after");         // typed after Enter
    QTest::addColumn<QString>("text");
    // The Left presses follow the characters and move the caret back from the end. typed("37.7",
    // 3) leaves it at position 1, after the 3.
    const auto typed = [](const char *characters, int leftPresses = 0) {
        QTestEventList presses;
        presses.addKeyClicks(characters);
        for (int i = 0; i < leftPresses; ++i)
            presses.addKeyClick(Qt::Key_Left);
        return presses;
    };
    const QList<int> integer{MainWindow::IntegerItem};
    const QList<int> floatingPoint{MainWindow::FloatingPointItem};
    const QList<int> scientificInteger{MainWindow::ScientificItem, MainWindow::IntegerItem};
    // Scientific alone is enough here: a newly opened window converts without rounding until
    // Integer is chosen.
    const QList<int> scientificFloatingPoint{MainWindow::ScientificItem};

    QTest::newRow("Integer, 37.7 C rounded to 37: 5 goes on at its end")
        << integer << "txtCels" << typed("37.7") << "5" << "375";
    QTest::newRow("Floating Point, 37.7 C kept: 5 goes on at its end")
        << floatingPoint << "txtCels" << typed("37.7") << "5" << "37.75";
    QTest::newRow("Integer, 37 C already whole: 5 goes on at its end")
        << integer << "txtCels" << typed("37") << "5" << "375";
    QTest::newRow("Integer, 98.6 F rounded to 98: 1 goes on at its end")
        << integer << "txtFahr" << typed("98.6") << "1" << "981";
    // The caret is at position 1 before Enter and stays there when "37.7" becomes "37", so the 5
    // goes between the digits and gives "357".
    QTest::newRow("Integer, caret moved back after the 3 of 37.7: it stays after the 3 of 37")
        << integer << "txtCels" << typed("37.7", 3) << "5" << "357";
    // The caret is at position 3, but "37" has only two characters. It is held at position 2, and
    // the 5 gives "375".
    QTest::newRow("Integer, caret after the point of 37.7, past the end of 37: it stops at the end")
        << integer << "txtCels" << typed("37.7", 1) << "5" << "375";
    QTest::newRow("Integer, Scientific view, -17.5 C rounded to -18: 5 goes on at its end")
        << scientificInteger << "txtCels" << typed("-17.5") << "5" << "-185";
    QTest::newRow("Integer, Scientific view, 300.5 K rounded to 300: 1 goes on at its end")
        << scientificInteger << "txtKelv" << typed("300.5") << "1" << "3001";
    QTest::newRow("Floating Point, Scientific view, 500.5 R kept: 1 goes on at its end")
        << scientificFloatingPoint << "txtRank" << typed("500.5") << "1" << "500.51";
}

// The field the user types in keeps the caret where typing goes on, also
// where the Integer rounding rewrites it; the results written into the other
// fields still show from their first character.
void KeyHandlingTest::typingGoesOnWhereTheCaretStoodAfterEnter()
{
    QFETCH(QList<int>, options);
    QFETCH(QString, fieldName);
    QFETCH(QTestEventList, before);
    QFETCH(QString, after);
    QFETCH(QString, text);
    for (int index : options)
        m_fixture.chooseOption(index);
    QLineEdit *field = m_fixture.field(fieldName);
    field->setFocus(Qt::MouseFocusReason);

    before.simulate(field);
    m_fixture.pressEnter(fieldName);
    // Nothing in this test moves the caret between Enter and this typing, so the place where the
    // characters land shows where the window left it.
    m_fixture.type(fieldName, after);

    QCOMPARE(field->text(), text);
    for (const char *name : {"txtCels", "txtFahr", "txtKelv", "txtRank"}) {
        if (fieldName == name)
            continue;
        QLineEdit *result = m_fixture.field(name);
        // An empty field also has its caret at 0 and would pass the next check without having
        // received a result.
        QVERIFY2(!result->text().isEmpty(), name);
        // QLineEdit's setText() leaves the caret at the end, which would scroll a long result such
        // as -17.7777777777778 to its last digits. Position 0 keeps the sign and the leading
        // digits in view.
        QCOMPARE(result->cursorPosition(), 0);
    }
}

// Supplies main() with the application object the widgets need. The moc include after it is
// required because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(KeyHandlingTest)
#include "tst_keyhandling.moc"
