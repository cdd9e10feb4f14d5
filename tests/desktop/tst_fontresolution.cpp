// The font resolution the program asks Qt for, from the switch that turns
// Qt's scaling off, read as Qt reads it.

#include "fontresolution.h"

#include <QTest>

using gradomat::fontDpiToRequest;

class FontResolutionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontsAreHeldOnlyWhereScalingIsOff_data();
    void fontsAreHeldOnlyWhereScalingIsOff();
};

void FontResolutionTest::fontsAreHeldOnlyWhereScalingIsOff_data()
{
    // "scaling" is the value of QT_ENABLE_HIGHDPI_SCALING, a null text where
    // it is not set; "held" the QT_FONT_DPI asked for, or "" for none.
    QTest::addColumn<QString>("scaling");
    QTest::addColumn<QString>("held");
    QTest::newRow("not set: Qt scales, the resolution is Qt's") << QString() << "";
    QTest::newRow("set empty: Qt scales") << QString("") << "";
    QTest::newRow("0 turns scaling off: fonts at 96 dpi") << QString("0") << "96";
    QTest::newRow("0 between blanks turns it off too") << QString(" 0 ") << "96";
    QTest::newRow("00 is 0") << QString("00") << "96";
    QTest::newRow("0x0 is 0") << QString("0x0") << "96";
    QTest::newRow("a number below 0 turns it off too") << QString("-1") << "96";
    QTest::newRow("1 leaves it on") << QString("1") << "";
    QTest::newRow("2 leaves it on") << QString("2") << "";
    QTest::newRow("yes is no number and leaves it on") << QString("yes") << "";
    QTest::newRow("0.0 is no whole number and leaves it on") << QString("0.0") << "";
    QTest::newRow("08 is no number written as in C and leaves it on") << QString("08") << "";
}

// Qt reads the switch before the program's window exists; the program asks
// for the resolution its fixed layout was drawn for exactly where Qt will
// not scale, and nowhere else, where holding the fonts would keep a scaled
// screen's fonts small.
void FontResolutionTest::fontsAreHeldOnlyWhereScalingIsOff()
{
    QFETCH(QString, scaling);
    QFETCH(QString, held);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("144"));
    if (!scaling.isNull())
        environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), scaling);
    QCOMPARE(QString::fromLatin1(fontDpiToRequest(environment).value_or(QByteArray())), held);
}

QTEST_GUILESS_MAIN(FontResolutionTest)
#include "tst_fontresolution.moc"
