// A field's black text stays readable whatever the desktop's palette.

#include "darkpalette.h"
#include "fieldcolours.h"

#include <QLineEdit>
#include <QTest>

using namespace gradomat;

// Gives a line edit a desktop palette, passes it to keepBlackTextReadable and checks the colours
// it ends up with in the active, inactive and disabled groups. One row has a light palette, the
// other a dark one.
class FieldColoursTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blackTextOnALightBase_data();
    void blackTextOnALightBase();
};

void FieldColoursTest::blackTextOnALightBase_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("baseKept"); // the desktop's base colour stays
    QTest::newRow("a light desktop keeps its base") << QPalette(Qt::lightGray) << true;
    QTest::newRow("a dark desktop gets a white base") << testing::darkDesktopPalette() << false;
}

void FieldColoursTest::blackTextOnALightBase()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, baseKept);
    QLineEdit field;
    // Set on this field alone, so the application's palette stays as it was for the next row.
    field.setPalette(desktop);

    keepBlackTextReadable(&field);

    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(field.palette().color(group, QPalette::Text), QColor(Qt::black));
        // Lightness runs from 0 to 255, so 128 asks for the lighter half.
        QVERIFY(field.palette().color(group, QPalette::Base).lightness() >= 128);
        if (baseKept)
            QCOMPARE(field.palette().color(group, QPalette::Base), desktop.color(group, QPalette::Base));
    }
}

QTEST_MAIN(FieldColoursTest)
#include "tst_fieldcolours.moc"
