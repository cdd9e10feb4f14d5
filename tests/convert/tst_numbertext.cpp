/*
 * Pins the text rules of the conversion engine: which texts count as numbers and what they are
 * worth, how a double is written in at most 15 digits, how much of a text's start is read as a
 * number, and how a number in text form is rounded down. The tables hold texts as QString, and the
 * tests turn them into std::string for the engine and its answers back again. Writing and reading
 * are also joined, so that a written number must read back as the same value. The locale is set
 * before each row and put back after it.
 */
#include "localefixture.h"
#include "numbertext.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace gradomat;

namespace {

// Brings an engine text to the type of the table columns, so that QCOMPARE can compare the two and
// print both when they differ.
QString q(const std::string &text) { return QString::fromStdString(text); }

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    // Rows added here are global: Qt Test repeats the test functions for each of them, and
    // switchToRowLocale reads the current one.
    void initTestCase_data() { testing::addLocaleRows(); }
    // Where the German locale is missing, the skip raised in here passes over the test function
    // for that row, while the "C" rows still run.
    void init() { testing::switchToRowLocale(); }
    void cleanup() { testing::restoreCLocale(); }

    void numericTexts_data();
    void numericTexts();
    void nonNumericTexts_data();
    void nonNumericTexts();
    void numberToText_data();
    void numberToText();
    void numbersBeyondTheRangeHaveNoText();
    void leadingNumber_data();
    void leadingNumber();
    void leadingNumberReadsBackWhatNumberToTextWrites_data();
    void leadingNumberReadsBackWhatNumberToTextWrites();
    void floorText_data();
    void floorText();
};

void TestNumberText::numericTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole number") << "37" << 37.0;
    QTest::newRow("negative") << "-40" << -40.0;
    QTest::newRow("explicit plus") << "+5" << 5.0;
    QTest::newRow("decimals") << "36.6" << 36.6;
    QTest::newRow("trailing zero") << "36.60" << 36.6;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("small e and signed exponent") << "2.5e-2" << 0.025;
    QTest::newRow("negative exponent form") << "-2.5E+20" << -2.5e20;
    // Too small for even the least denormal, about 4.9E-324, yet still numeric; a text too large,
    // such as 1E999 below, is refused.
    QTest::newRow("underflow reads as zero") << "1E-400" << 0.0;
    QTest::newRow("largest double") << "1.7976931348623157E308" << std::numeric_limits<double>::max();
}

void TestNumberText::numericTexts()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const std::string source = text.toStdString();
    QVERIFY(IsNumericText(source));
    // QCOMPARE lets finite doubles differ by about one part in 10^12, but an expected 0 is matched
    // only by zero.
    QCOMPARE(TextToNumber(source), value);
}

void TestNumberText::nonNumericTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone point") << ".";
    QTest::newRow("sign and point") << "-.";
    QTest::newRow("letter after digits") << "12a";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("exponent without digits") << "1E";
    QTest::newRow("exponent sign without digits") << "1E+";
    QTest::newRow("exponent alone") << "E5";
    // Refused under the German locale too, where the C library itself would take the comma as its
    // decimal separator.
    QTest::newRow("decimal comma") << "36,6";
    QTest::newRow("leading blank") << " 5";
    QTest::newRow("trailing blank") << "5 ";
    QTest::newRow("two signs") << "--5";
    // strtod accepts this text and the two words below, and skips a leading blank as well, so its
    // success alone does not make a text numeric.
    QTest::newRow("hexadecimal") << "0x1A";
    QTest::newRow("infinity word") << "inf";
    QTest::newRow("not-a-number word") << "nan";
    QTest::newRow("beyond the range of a double") << "1E999";
    QTest::newRow("negative beyond the range") << "-1E309";
}

void TestNumberText::nonNumericTexts()
{
    QFETCH(QString, text);
    const std::string source = text.toStdString();
    QVERIFY(!IsNumericText(source));
    // A refused text gives 0, just as the text "0" does, so only IsNumericText tells the two
    // apart.
    QCOMPARE(TextToNumber(source), 0.0);
}

void TestNumberText::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("37 * 9 / 5") << 37.0 * 9 / 5 << "66.6";
    QTest::newRow("one half") << 0.5 << "0.5";
    QTest::newRow("minus one quarter") << -0.25 << "-0.25";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fifteen-digit whole number") << 123456789012345.0 << "123456789012345";
    QTest::newRow("rounds to 15 digits") << 100.0 / 3 << "33.3333333333333";
    QTest::newRow("rounds up to 15 digits") << 5.0 / 9 * 100 << "55.5555555555556";
    // The sum is 0.30000000000000004 as a double. Its stray digit is the 17th, so rounding to 15
    // drops it, and the zeros left at the end are not written.
    QTest::newRow("binary noise vanishes") << 0.1 + 0.2 << "0.3";
    // Rounding comes before the choice of form: 15 digits turn this value into 10^15, which needs
    // a 16th digit and so takes an exponent, while 123456789012345 above stays plain.
    QTest::newRow("rounding carries into the next power") << 999999999999999.9 << "1E+15";
    QTest::newRow("large in exponent form") << 1.5e20 << "1.5E+20";
    QTest::newRow("negative large") << -2.5e20 << "-2.5E+20";
    QTest::newRow("exponent of three digits") << 2e300 << "2E+300";
    // The exponent has a sign and at least two digits: -07 here, +300 above.
    QTest::newRow("small in exponent form") << 1.5e-7 << "1.5E-07";
    QTest::newRow("smallest plain decimal") << 0.0001 << "0.0001";
    // Plain form ends at the exponent -4: 0.0001 keeps it, and 0.00001, at -5, does not.
    QTest::newRow("largest exponent-form fraction") << 0.00001 << "1E-05";
    QTest::newRow("a hundredth stays plain") << 0.01 << "0.01";
    // Denormals lie about 4.94E-324 apart, so the double nearest 1E-320 already differs from it in
    // the fifth digit, and the text shows the value really held.
    QTest::newRow("denormal") << 1e-320 << "9.99988867182683E-321";
    QTest::newRow("just below the top of the range") << 1.79769313486231e308 << "1.79769313486231E+308";
}

void TestNumberText::numberToText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(q(NumberToText(value)), text);
}

void TestNumberText::numbersBeyondTheRangeHaveNoText()
{
    QCOMPARE(q(NumberToText(std::numeric_limits<double>::infinity())), QString());
    QCOMPARE(q(NumberToText(-std::numeric_limits<double>::infinity())), QString());
    QCOMPARE(q(NumberToText(std::numeric_limits<double>::quiet_NaN())), QString());
    // Finite, but 15 digits round it up to 1.79769313486232E+308, which no double can hold and
    // which would read back as infinity. An empty text is given instead.
    QCOMPARE(q(NumberToText(std::numeric_limits<double>::max())), QString());
    QCOMPARE(q(NumberToText(-std::numeric_limits<double>::max())), QString());
}

void TestNumberText::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Must give 1 in both locales; a reader that followed the German one would give 1.5.
    QTest::newRow("comma stops the number") << "1,5" << 1.0;
    QTest::newRow("letters stop the number") << "12abc" << 12.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number at the start") << "abc" << 0.0;
    QTest::newRow("lone sign") << "-" << 0.0;
    QTest::newRow("exponent form") << "-2.5E+20" << -2.5e20;
    QTest::newRow("dangling exponent mark is ignored") << "7E" << 7.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    // The same text IsNumericText would refuse as out of range is read here as infinity, so a
    // caller can notice the overflow from the value.
    QTest::newRow("overflow reads as infinity") << "1.79769313486232E+308"
                                                << std::numeric_limits<double>::infinity();
    QTest::newRow("negative overflow") << "-1E999" << -std::numeric_limits<double>::infinity();
}

void TestNumberText::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(LeadingNumber(text.toStdString()), value);
}

// Each value here has at most 15 significant digits, so writing it loses nothing that reading
// would have to restore.
void TestNumberText::leadingNumberReadsBackWhatNumberToTextWrites_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << 98.6;
    QTest::newRow("negative plain") << -217.444444444444;
    QTest::newRow("large") << -2.5e20;
    QTest::newRow("small") << 1.5e-7;
    QTest::newRow("fifteen digits") << 0.333333333333371;
}

void TestNumberText::leadingNumberReadsBackWhatNumberToTextWrites()
{
    QFETCH(double, value);
    const std::string text = NumberToText(value);
    QVERIFY(IsNumericText(text));
    QCOMPARE(LeadingNumber(text), value);
    QCOMPARE(TextToNumber(text), value);
}

void TestNumberText::floorText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("floored");
    // Down means towards minus infinity; cutting off the decimals would give -17.
    QTest::newRow("negative half goes down") << "-17.5" << "-18";
    QTest::newRow("minus one half") << "-0.5" << "-1";
    QTest::newRow("positive decimals") << "98.6" << "98";
    QTest::newRow("two decimals") << "97.88" << "97";
    QTest::newRow("whole number unchanged") << "255" << "255";
    QTest::newRow("fraction below one") << "0.333333333333371" << "0";
    QTest::newRow("negative zero written plain") << "-0" << "0";
    // A double this large has no fraction to lose, and the result keeps the exponent form
    // NumberToText uses.
    QTest::newRow("exponent form") << "1.5E+20" << "1.5E+20";
}

void TestNumberText::floorText()
{
    QFETCH(QString, text);
    QFETCH(QString, floored);
    QCOMPARE(q(FloorText(text.toStdString())), floored);
}

// Makes no application object, whose creation on Unix would itself set the C library's locale;
// here it changes only through init and cleanup.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
