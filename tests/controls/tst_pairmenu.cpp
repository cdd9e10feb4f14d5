// A menu of either/or pairs on its own: which pair each item names, and what
// it tells a screen reader that Qt's menu does not: a mark set from code,
// and the menu itself as it opens.

#include "listeningreader.h"
#include "optionsmenu.h"


using namespace gradomat;
using namespace gradomat::testing;

class PairMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { listenAsAScreenReader(); }
    void init();
    void cleanup() { m_window.reset(); }

    void eachItemNamesItsOwnPair();
    void marksAreToldHoweverTheyAreSet_data();
    void marksAreToldHoweverTheyAreSet();
    void namesItselfAsItOpens();

private:
    std::unique_ptr<MenuBarWindow> m_window;
    PairMenu *m_menu = nullptr;
    // Floating Point, Integer, a separator, Standard, Scientific, and an
    // item of no pair.
    QList<QAction *> m_items;
};

void PairMenuTest::init()
{
    m_window = std::make_unique<MenuBarWindow>();
    m_menu = addOptionsMenu(m_window->bar, m_items);
    auto *alone = m_menu->addAction(QStringLiteral("&Alone"));
    alone->setCheckable(true);
    m_items << alone;
    QVERIFY(m_window->show());
    heard().clear();
}

void PairMenuTest::eachItemNamesItsOwnPair()
{
    QStringList pairs;
    for (const QAction *item : std::as_const(m_items))
        pairs << m_menu->pairOf(item);
    QCOMPARE(pairs, (QStringList{"either Floating Point or Integer", "either Floating Point or Integer", "",
                                 "either Standard or Scientific", "either Standard or Scientific", ""}));
}

void PairMenuTest::marksAreToldHoweverTheyAreSet_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("byClick");
    QTest::newRow("Integer marked from code") << 1 << false;
    QTest::newRow("Floating Point unmarked from code") << 0 << false;
    QTest::newRow("Scientific marked by a click") << 4 << true;
}

// A reader hears of every change of a mark, as the eye sees it, once.
void PairMenuTest::marksAreToldHoweverTheyAreSet()
{
    QFETCH(int, item);
    QFETCH(bool, byClick);
    QAction *changed = m_items[item];
    if (byClick)
        changed->trigger();
    else
        changed->setChecked(!changed->isChecked());

    QList<QObject *> told;
    for (const HeardEvent &event : heard())
        if (event.type == QAccessible::StateChanged && event.checkedChanged)
            told << event.object;
    QCOMPARE(told, QList<QObject *>{changed});
}

// Opened from the keyboard, as Alt+O opens it: the menu is focused first,
// then its first item.
void PairMenuTest::namesItselfAsItOpens()
{
    m_menu->popup(m_window->window->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(m_menu));
    QTest::keyClick(m_menu, Qt::Key_Down);
    QTRY_COMPARE(m_menu->activeAction(), m_items[0]);

    const QStringList focused = heardOf(QAccessible::Focus);
    QCOMPARE(focused, (QStringList{"Options", "Floating Point"}));
    m_menu->close();
}

QTEST_MAIN(PairMenuTest)
#include "tst_pairmenu.moc"
