// A menu of either/or pairs as a screen reader walks it, on its own: each
// item of a pair a radio button that says its state either way and names
// its pair, chosen by its action as by a click, and found in its menu.

#include "optionsmenu.h"

#include <QAccessible>
#include <QAction>
#include <QSignalSpy>
#include <QTest>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

QAccessibleInterface *faceOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class AccessiblePairTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_window.reset(); }

    void captionsReadWithoutAccessKeys_data();
    void captionsReadWithoutAccessKeys();
    void itemsSayTheirStateEitherWay_data();
    void itemsSayTheirStateEitherWay();
    void menuHoldsEveryItemInItsPlace();
    void actionsChooseAsAClick_data();
    void actionsChooseAsAClick();
    void theMarkedItemIsTheFocusedOne();
    void menuStandsUnderItsMenuBarItemFromTheFirstQuestion();

private:
    std::unique_ptr<MenuBarWindow> m_window;
    QMenuBar *m_bar = nullptr;
    PairMenu *m_menu = nullptr;
    // Floating Point, Integer, a separator, Standard, Scientific.
    QList<QAction *> m_items;
};

void AccessiblePairTest::init()
{
    m_window = std::make_unique<MenuBarWindow>();
    m_bar = m_window->bar;
    m_menu = addOptionsMenu(m_bar, m_items);
    QVERIFY(m_window->show());
}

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

void AccessiblePairTest::itemsSayTheirStateEitherWay_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Floating Point, chosen") << 0 << true << true;
    QTest::newRow("Integer, not chosen") << 1 << false << true;
    QTest::newRow("Scientific, not chosen and disabled") << 4 << false << false;
}

void AccessiblePairTest::itemsSayTheirStateEitherWay()
{
    QFETCH(int, item);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    m_items[item]->setEnabled(enabled);
    QAccessibleInterface *face = faceOf(m_menu)->child(item);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::RadioButton);
    QVERIFY(face->state().checkable);
    QCOMPARE(bool(face->state().checked), checked);
    QCOMPARE(bool(face->state().disabled), !enabled);
    QVERIFY(face->state().focusable);
    // The menu is closed: nothing of it is on show.
    QVERIFY(face->state().invisible);
}

// A reader asks each item for its place in the menu, and takes an item
// without one for gone.
void AccessiblePairTest::menuHoldsEveryItemInItsPlace()
{
    QAccessibleInterface *menu = faceOf(m_menu);
    QCOMPARE(menu->role(), QAccessible::PopupMenu);
    QCOMPARE(menu->text(QAccessible::Name), "Options");
    QCOMPARE(menu->childCount(), 5);
    for (int index = 0; index < 5; ++index) {
        QAccessibleInterface *child = menu->child(index);
        QVERIFY(child);
        QCOMPARE(child->object(), m_items[index]);
        QCOMPARE(menu->indexOfChild(child), index);
        QCOMPARE(child->parent(), menu);
    }
    QCOMPARE(menu->child(-1), nullptr);
    QCOMPARE(menu->child(5), nullptr);
    QCOMPARE(menu->indexOfChild(nullptr), -1);

    // The separator stays one, and is nothing to choose.
    QAccessibleInterface *separator = menu->child(2);
    QCOMPARE(separator->role(), QAccessible::Separator);
    QVERIFY(separator->state().disabled);
    QVERIFY(separator->actionInterface()->actionNames().isEmpty());

    // The menu stands under the menu bar's item that opens it, which stays
    // Qt's menu item.
    QAccessibleInterface *opener = faceOf(m_bar)->child(1);
    QCOMPARE(opener->object(), m_menu->menuAction());
    QCOMPARE(opener->role(), QAccessible::MenuItem);
    QCOMPARE(menu->parent(), opener);
}

void AccessiblePairTest::actionsChooseAsAClick_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("checked"); // after the action
    for (const QString &action : {QAccessibleActionInterface::pressAction(),
                                  QAccessibleActionInterface::toggleAction()}) {
        QTest::addRow("Integer, %s", qPrintable(action)) << 1 << action << true;
        // A click on a checked item takes its mark away; the window then
        // puts it back (the pair's other item is not chosen by it).
        QTest::addRow("Floating Point, already chosen, %s", qPrintable(action)) << 0 << action << false;
    }
}

void AccessiblePairTest::actionsChooseAsAClick()
{
    QFETCH(int, item);
    QFETCH(QString, action);
    QSignalSpy clicked(m_items[item], &QAction::triggered);
    QAccessibleActionInterface *actions = faceOf(m_menu)->child(item)->actionInterface();
    QCOMPARE(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(),
                                                   QAccessibleActionInterface::toggleAction()}));
    actions->doAction(action);
    QCOMPARE(clicked.size(), 1);
    QTEST(m_items[item]->isChecked(), "checked");

    // A disabled item offers nothing, and does nothing when asked.
    m_items[item]->setEnabled(false);
    QVERIFY(actions->actionNames().isEmpty());
    actions->doAction(action);
    QCOMPARE(clicked.size(), 1);
}

void AccessiblePairTest::theMarkedItemIsTheFocusedOne()
{
    m_menu->popup(m_window->window->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(m_menu));
    m_menu->setActiveAction(m_items[3]);
    QAccessibleInterface *menu = faceOf(m_menu);
    QCOMPARE(menu->focusChild(), menu->child(3));
    QVERIFY(menu->child(3)->state().focused);
    QVERIFY(!menu->child(3)->state().invisible);
    QVERIFY(!menu->child(0)->state().focused);
    // Found where it is drawn.
    const QRect drawn(m_menu->mapToGlobal(m_menu->actionGeometry(m_items[3]).topLeft()),
                      m_menu->actionGeometry(m_items[3]).size());
    QCOMPARE(menu->child(3)->rect(), drawn);
    QCOMPARE(menu->childAt(drawn.center().x(), drawn.center().y()), menu->child(3));
    m_menu->close();
}

// The first question a reader asks of the menu already finds it under the
// menu bar's item that opens it, as Qt's own menus stand: nothing has asked
// the menu bar for its items before.
void AccessiblePairTest::menuStandsUnderItsMenuBarItemFromTheFirstQuestion()
{
    QAccessibleInterface *parent = faceOf(m_menu)->parent();

    QVERIFY(parent);
    QCOMPARE(parent->object(), m_menu->menuAction());
    QCOMPARE(parent->role(), QAccessible::MenuItem);
    QVERIFY(parent->parent());
    QCOMPARE(parent->parent()->object(), m_bar);
}

QTEST_MAIN(AccessiblePairTest)
#include "tst_accessiblepair.moc"
