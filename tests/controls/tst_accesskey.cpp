// Captions as screen readers hear them: without the marks of their access
// keys, as the menu shows them.

#include "accesskey.h"

#include <QTest>

using namespace gradomat;

// Runs captions through withoutAccessKey and compares each result with the text that should
// remain. Qt Test calls the _data slot first, then the test slot once for each row, so a new case
// needs only a new row.
class AccessKeyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsReadAsShown_data();
    void captionsReadAsShown();
};

void AccessKeyTest::captionsReadAsShown_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("read");
    QTest::newRow("a marked first letter") << "&About" << "About";
    QTest::newRow("a marked inner letter") << "S&tandard" << "Standard";
    QTest::newRow("a doubled ampersand is the one the menu shows") << "Salt && &Pepper" << "Salt & Pepper";
    QTest::newRow("a doubled ampersand alone") << "&&" << "&";
    QTest::newRow("a caption without a mark stays whole") << "Hot" << "Hot";
    QTest::newRow("a mark at the very end marks nothing") << "End&" << "End";
    // Read from the left, the first two ampersands form a pair that leaves one, and the third
    // marks the x and goes: "&x".
    QTest::newRow("a marked ampersand after a mark") << "&&&x" << "&x";
    QTest::newRow("an empty caption") << "" << "";
    QTest::newRow("a marked letter beyond ASCII") << QStringLiteral(u"&\u00DCber") << QStringLiteral(u"\u00DCber");
}

void AccessKeyTest::captionsReadAsShown()
{
    QFETCH(QString, caption);
    QTEST(withoutAccessKey(caption), "read");
}

QTEST_MAIN(AccessKeyTest)
#include "tst_accesskey.moc"
