#include "conversions.h"
#include "localefixture.h"

#include <QTest>

using namespace gradomat;

namespace {

enum class Scale { Celsius, Fahrenheit, Kelvin, Rankine };

std::optional<ConvertedTexts> convertFrom(Scale scale, const std::string &text)
{
    switch (scale) {
    case Scale::Celsius: return ConvertFromCelsius(text);
    case Scale::Fahrenheit: return ConvertFromFahrenheit(text);
    case Scale::Kelvin: return ConvertFromKelvin(text);
    case Scale::Rankine: return ConvertFromRankine(text);
    }
    return std::nullopt;
}

} // namespace

Q_DECLARE_METATYPE(Scale)

class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { testing::addLocaleRows(); }
    void init() { testing::switchToRowLocale(); }
    void cleanup() { testing::restoreCLocale(); }

    void resultsInOrder_data();
    void resultsInOrder();
    void outOfRange_data();
    void outOfRange();
};

void TestConversions::resultsInOrder_data()
{
    QTest::addColumn<Scale>("scale");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("results");

    // Where the round trip L(N(...)) takes in a whole result, leaving it out
    // changes no text: N(L(N(x))) is N(x) for every double x, since the 15
    // digits read back are written again as the same 15 digits. It shows only
    // where the line goes on after it, in the four lines of the Fahrenheit and
    // Rankine results from Celsius and the Kelvin and Celsius results from
    // Fahrenheit; a row below pins each of those.

    // Celsius gives Kelvin, Fahrenheit, Rankine.
    QTest::newRow("37 C, body temperature") << Scale::Celsius << "37" << QStringList{"310", "98.6", "558.6"};
    QTest::newRow("36.6 C") << Scale::Celsius << "36.6" << QStringList{"309.6", "97.88", "557.88"};
    QTest::newRow("36.60 C reads as 36.6") << Scale::Celsius << "36.60" << QStringList{"309.6", "97.88", "557.88"};
    QTest::newRow("-40 C, where C and F meet") << Scale::Celsius << "-40" << QStringList{"233", "-40", "420"};
    QTest::newRow("-17.5 C") << Scale::Celsius << "-17.5" << QStringList{"255.5", "0.5", "460.5"};
    QTest::newRow("0 C gives 492 R") << Scale::Celsius << "0" << QStringList{"273", "32", "492"};
    QTest::newRow("1E3 C") << Scale::Celsius << "1E3" << QStringList{"1273", "1832", "2292"};
    QTest::newRow("huge C in exponent form") << Scale::Celsius << "1E20"
                                             << QStringList{"1E+20", "1.8E+20", "1.8E+20"};
    // v * 9 / 5 is rounded to 15 digits before the offset is added: without that,
    // the product's error in its 16th digit would reach the text.
    QTest::newRow("-19.7 C rounds v * 9 / 5 before adding 32: -3.46 F, not -3.45999999999999")
        << Scale::Celsius << "-19.7" << QStringList{"253.3", "-3.46", "456.54"};
    QTest::newRow("-219.9 C rounds v * 9 / 5 before adding 492: 96.18 R, not 96.1799999999999")
        << Scale::Celsius << "-219.9" << QStringList{"53.1", "-363.82", "96.18"};

    // Fahrenheit gives Kelvin, Rankine, Celsius.
    QTest::newRow("-40 F") << Scale::Fahrenheit << "-40" << QStringList{"233", "420", "-40"};
    QTest::newRow("98.6 F") << Scale::Fahrenheit << "98.6" << QStringList{"310", "558.6", "37"};
    QTest::newRow("0 F") << Scale::Fahrenheit << "0"
                         << QStringList{"255.222222222222", "460", "-17.7777777777778"};
    QTest::newRow("212 F, water boils") << Scale::Fahrenheit << "212" << QStringList{"373", "672", "100"};
    // v - 32 is rounded to 15 digits before it is scaled, and the scaling then
    // shows the difference.
    QTest::newRow("1026.4 F rounds v - 32 before scaling to Kelvin: 825.444444444444, not 825.444444444445")
        << Scale::Fahrenheit << "1026.4"
        << QStringList{"825.444444444444", "1486.4", "552.444444444444"};
    QTest::newRow("33.8 F rounds v - 32 before scaling to Celsius: 1, not 0.999999999999998")
        << Scale::Fahrenheit << "33.8" << QStringList{"274", "493.8", "1"};

    // Kelvin gives Celsius, Rankine, Fahrenheit.
    QTest::newRow("0 K, absolute zero") << Scale::Kelvin << "0" << QStringList{"-273", "0", "-460"};
    QTest::newRow("273 K gives 491.4 R") << Scale::Kelvin << "273" << QStringList{"0", "491.4", "31.4"};
    QTest::newRow("300 K") << Scale::Kelvin << "300" << QStringList{"27", "540", "80"};
    QTest::newRow("-0 K never writes -0") << Scale::Kelvin << "-0" << QStringList{"-273", "0", "-460"};
    // v * NineFifths is not (v * 9) / 5: here the two differ in the last digit.
    QTest::newRow("296 K multiplies by the quotient 9/5, giving 72.8000000000001 F")
        << Scale::Kelvin << "296" << QStringList{"23", "532.8", "72.8000000000001"};

    // Rankine gives Celsius, Kelvin, Fahrenheit.
    QTest::newRow("100 R") << Scale::Rankine << "100"
                           << QStringList{"-217.444444444444", "55.5555555555556", "-360"};
    QTest::newRow("0 R") << Scale::Rankine << "0" << QStringList{"-273", "0", "-460"};
    QTest::newRow("460 R multiplies by the quotient 5/9, giving -17.4444444444444 C")
        << Scale::Rankine << "460" << QStringList{"-17.4444444444444", "255.555555555556", "0"};
    QTest::newRow("492 R, rounded twice") << Scale::Rankine << "492"
                                          << QStringList{"0.333333333333371", "273.333333333333", "32"};
}

void TestConversions::resultsInOrder()
{
    QFETCH(Scale, scale);
    QFETCH(QString, source);
    QFETCH(QStringList, results);

    const auto texts = convertFrom(scale, source.toStdString());
    QVERIFY(texts.has_value());
    const QStringList actual{QString::fromStdString((*texts)[0]), QString::fromStdString((*texts)[1]),
                             QString::fromStdString((*texts)[2])};
    QCOMPARE(actual, results);
}

// Values whose results do not fit a double give no texts at all, rather than
// "inf" or a wrong number read from it.
void TestConversions::outOfRange_data()
{
    QTest::addColumn<Scale>("scale");
    QTest::addColumn<QString>("source");
    QTest::newRow("1E308 C: v * 9 overflows") << Scale::Celsius << "1E308";
    QTest::newRow("2E307 C: would read back as 32 F") << Scale::Celsius << "2E307";
    QTest::newRow("-1E308 C") << Scale::Celsius << "-1E308";
    QTest::newRow("largest double C: its 15-digit text overflows")
        << Scale::Celsius << "1.7976931348623157E308";
    QTest::newRow("largest double F") << Scale::Fahrenheit << "1.7976931348623157E308";
    QTest::newRow("1E308 K") << Scale::Kelvin << "1E308";
    QTest::newRow("1E308 R") << Scale::Rankine << "1E308";
}

void TestConversions::outOfRange()
{
    QFETCH(Scale, scale);
    QFETCH(QString, source);
    QVERIFY(IsNumericText(source.toStdString()));
    QVERIFY(!convertFrom(scale, source.toStdString()).has_value());
}

QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
