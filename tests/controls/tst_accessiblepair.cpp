// Two menu items read as an either/or pair: named by their captions as they
// read, without the marks of their access keys.

#include "pairmenu.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QTest>

using namespace gradomat;

class AccessiblePairTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsReadWithoutAccessKeys_data();
    void captionsReadWithoutAccessKeys();
};

void AccessiblePairTest::captionsReadWithoutAccessKeys_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("pairName");

    QTest::newRow("a marked first letter goes")
        << "&Floating Point" << "&Integer" << "Floating Point" << "either Floating Point or Integer";
    QTest::newRow("a marked inner letter goes")
        << "S&tandard" << "&Scientific" << "Standard" << "either Standard or Scientific";
    QTest::newRow("a doubled ampersand is the one the menu shows")
        << "Salt && &Pepper" << "&Plain" << "Salt & Pepper" << "either Salt & Pepper or Plain";
    QTest::newRow("a caption without a mark stays whole")
        << "Hot" << "Cold" << "Hot" << "either Hot or Cold";
}

void AccessiblePairTest::captionsReadWithoutAccessKeys()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, firstName);
    QFETCH(QString, pairName);

    PairMenu menu(QStringLiteral("Choices"), nullptr);
    QAction *firstItem = menu.addAction(first);
    QAction *secondItem = menu.addAction(second);
    menu.addPair(firstItem, secondItem);

    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(firstItem);
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::RadioButton);
    QCOMPARE(item->text(QAccessible::Name), firstName);
    QCOMPARE(item->text(QAccessible::Description), pairName);
}

QTEST_MAIN(AccessiblePairTest)
#include "tst_accessiblepair.moc"
