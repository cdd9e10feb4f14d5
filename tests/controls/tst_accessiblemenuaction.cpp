// What every menu item the program presents shares, on a bare menu and a
// bare menu bar: where it stands, when it is focused or shown, and that it
// lets go of an action that is gone.

#include "accessiblemenuaction.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

using namespace gradomat;

namespace {

// The least item there can be: all it has is what every item shares.
template <typename Owner>
class Probe : public AccessibleMenuAction<Owner>
{
public:
    using AccessibleMenuAction<Owner>::AccessibleMenuAction;
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override { return this->placeState(); }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString &) override {}
};

} // namespace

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
    std::unique_ptr<QWidget> m_window;
    QMenuBar *m_bar = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_onBar = nullptr;
    QAction *m_inMenu = nullptr;
};

void AccessibleMenuActionTest::init()
{
    m_window = std::make_unique<QWidget>();
    m_bar = new QMenuBar(m_window.get());
    m_menu = new QMenu(QStringLiteral("&Menu"), m_bar);
    m_bar->addMenu(m_menu);
    m_inMenu = new QAction(QStringLiteral("Item"), m_menu);
    m_menu->addAction(m_inMenu);
    m_onBar = new QAction(QStringLiteral("Command"), m_bar);
    m_bar->addAction(m_onBar);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void AccessibleMenuActionTest::standsWhereItsOwnerDrawsIt()
{
    Probe<QMenuBar> command(m_onBar);
    const QRect drawn = m_bar->actionGeometry(m_onBar);
    QCOMPARE(command.rect(), QRect(m_bar->mapToGlobal(drawn.topLeft()), drawn.size()));
    QCOMPARE(command.parent()->object(), m_bar);
    QCOMPARE(command.window(), m_window->windowHandle());
    QCOMPARE(command.object(), m_onBar);
    QCOMPARE(command.childCount(), 0);
    QCOMPARE(command.child(0), nullptr);
    QVERIFY(command.actionInterface());
}

void AccessibleMenuActionTest::isShownAndFocusedAsItsOwnerSays()
{
    Probe<QMenu> item(m_inMenu);
    QVERIFY(item.state().invisible); // the menu is closed
    m_menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(m_menu));
    QVERIFY(!item.state().invisible);
    QVERIFY(!item.state().focused);
    m_menu->setActiveAction(m_inMenu);
    QVERIFY(item.state().focused);
    m_inMenu->setVisible(false);
    QVERIFY(item.state().invisible);
    m_menu->close();
}

void AccessibleMenuActionTest::belongsOnlyToItsKindOfOwner()
{
    QVERIFY(Probe<QMenu>(m_inMenu).isValid());
    QVERIFY(!Probe<QMenuBar>(m_inMenu).isValid());
    QVERIFY(!Probe<QMenu>(m_onBar).isValid());
    QCOMPARE(Probe<QMenu>(m_onBar).rect(), QRect());
}

void AccessibleMenuActionTest::letsGoOfAnActionThatIsGone()
{
    Probe<QMenu> item(m_inMenu);
    delete m_inMenu;
    QVERIFY(!item.isValid());
    QCOMPARE(item.object(), nullptr);
    QCOMPARE(item.rect(), QRect());
    QCOMPARE(item.window(), nullptr);
}

QTEST_MAIN(AccessibleMenuActionTest)
#include "tst_accessiblemenuaction.moc"
