// What every menu item the program presents shares, on a bare menu and a
// bare menu bar: where it stands, when it is focused or shown, and that it
// lets go of an action that is gone.

#include "accessiblemenuaction.h"
#include "optionsmenu.h"

#include <QMenu>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

// The least item there can be: all it has is what every item shares.
template <typename Owner>
class Probe : public AccessibleMenuAction<Owner>
{
public:
    using AccessibleMenuAction<Owner>::AccessibleMenuAction;
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    // The base class depends on Owner, so placeState() is found only through this->.
    QAccessible::State state() const override { return this->placeState(); }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString &) override {}
};

} // namespace

// Checks the base class of menu items through Probe, which adds only empty answers and a fixed
// role, so that place, state and lifetime come from the base. init() puts one action in a menu and
// another straight on the menu bar. The tests wrap these in a Probe for one kind of owner or the
// other and compare its answers with the widget's own.
class AccessibleMenuActionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_window.reset(); }

    void standsWhereItsOwnerDrawsIt();
    void isShownAndFocusedAsItsOwnerSays();
    void belongsOnlyToItsKindOfOwner();
    void letsGoOfAnActionThatIsGone();

private:
    std::unique_ptr<MenuBarWindow> m_window;
    QMenuBar *m_bar = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_onBar = nullptr;
    QAction *m_inMenu = nullptr;
};

void AccessibleMenuActionTest::init()
{
    m_window = std::make_unique<MenuBarWindow>();
    m_bar = m_window->bar;
    m_menu = new QMenu(QStringLiteral("&Menu"), m_bar);
    m_bar->addMenu(m_menu);
    m_inMenu = new QAction(QStringLiteral("Item"), m_menu);
    m_menu->addAction(m_inMenu);
    m_onBar = new QAction(QStringLiteral("Command"), m_bar);
    m_bar->addAction(m_onBar);
    QVERIFY(m_window->show());
}

void AccessibleMenuActionTest::standsWhereItsOwnerDrawsIt()
{
    Probe<QMenuBar> command(m_onBar);
    const QRect drawn = m_bar->actionGeometry(m_onBar);
    QCOMPARE(command.rect(), QRect(m_bar->mapToGlobal(drawn.topLeft()), drawn.size()));
    QCOMPARE(command.parent()->object(), m_bar);
    // windowHandle() is null until the window has a native one, so this relies on init() having
    // shown it.
    QCOMPARE(command.window(), m_window->window->windowHandle());
    QCOMPARE(command.object(), m_onBar);
    QCOMPARE(command.childCount(), 0);
    QCOMPARE(command.child(0), nullptr);
    QVERIFY(command.actionInterface());
}

void AccessibleMenuActionTest::isShownAndFocusedAsItsOwnerSays()
{
    Probe<QMenu> item(m_inMenu);
    QVERIFY(item.state().invisible); // the menu is closed
    // popup() returns at once, where exec() would hold the test until the menu closed.
    m_menu->popup(m_window->window->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(m_menu));
    QVERIFY(!item.state().invisible);
    QVERIFY(!item.state().focused);
    m_menu->setActiveAction(m_inMenu);
    QVERIFY(item.state().focused);
    // The menu is still open here, so it is the hidden action alone that makes the item invisible.
    m_inMenu->setVisible(false);
    QVERIFY(item.state().invisible);
    m_menu->close();
}

void AccessibleMenuActionTest::belongsOnlyToItsKindOfOwner()
{
    QVERIFY(Probe<QMenu>(m_inMenu).isValid());
    // The menu itself hangs on the bar, yet the bar does not count as owner of an action inside
    // that menu.
    QVERIFY(!Probe<QMenuBar>(m_inMenu).isValid());
    QVERIFY(!Probe<QMenu>(m_onBar).isValid());
    QCOMPARE(Probe<QMenu>(m_onBar).rect(), QRect());
}

void AccessibleMenuActionTest::letsGoOfAnActionThatIsGone()
{
    // Made while the action still lives, so the same item is asked after its action has gone.
    Probe<QMenu> item(m_inMenu);
    // m_inMenu dangles from here on, so the checks go through the item alone; init() makes a new
    // action for the next test.
    delete m_inMenu;
    QVERIFY(!item.isValid());
    QCOMPARE(item.object(), nullptr);
    QCOMPARE(item.rect(), QRect());
    QCOMPARE(item.window(), nullptr);
}

QTEST_MAIN(AccessibleMenuActionTest)
#include "tst_accessiblemenuaction.moc"
