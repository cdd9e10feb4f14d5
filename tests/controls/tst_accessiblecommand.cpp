// A command on a bare menu bar as a screen reader meets it: read as Qt reads
// a menu-bar item, but its action answers before the command runs.

#include "menubarcommand.h"
#include "optionsmenu.h"

#include <QAccessible>
#include <QDialog>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace gradomat;
using namespace gradomat::testing;

// Drives a menu-bar command only through the accessibility interface Qt hands out for it, and
// checks the answers against the bar and the action themselves. Each test starts from a new window
// that init() fills and shows, and cleanup() drops it again. The tests change the command or the
// bar directly, then ask through face(), which looks the item up afresh on each call.
class AccessibleCommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_window.reset(); }

    void readsAsAMenuItem_data();
    void readsAsAMenuItem();
    void answersBeforeAModalWindowCloses();
    void aDisabledCommandOffersNothing();
    void isFocusedWhileTheBarMarksIt();

private:
    // Index 1 holds because init() adds the File menu first, as child 0, and the command after it.
    QAccessibleInterface *face() { return QAccessible::queryAccessibleInterface(m_bar)->child(1); }

    std::unique_ptr<MenuBarWindow> m_window;
    QMenuBar *m_bar = nullptr;
    MenuBarCommand *m_command = nullptr;
};

void AccessibleCommandTest::init()
{
    m_window = std::make_unique<MenuBarWindow>();
    m_bar = m_window->bar;
    m_bar->addMenu(QStringLiteral("&File"));
    m_command = new MenuBarCommand(QStringLiteral("&About"), m_bar);
    m_bar->addAction(m_command);
    QVERIFY(m_window->show());
    // Guards the index in face(): if the command stood elsewhere, init() would fail and Qt Test
    // would skip the test.
    QCOMPARE(face()->object(), m_command);
}

void AccessibleCommandTest::readsAsAMenuItem_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("a marked first letter") << "&About" << "About" << "Alt+A";
    // The doubled ampersand reads as one plain "&" and marks nothing, so the single one before "I"
    // gives Alt+I.
    QTest::newRow("a marked inner letter and a doubled ampersand") << "Help && &Info" << "Help & Info" << "Alt+I";
    QTest::newRow("no mark, no shortcut") << "About" << "About" << "";
}

void AccessibleCommandTest::readsAsAMenuItem()
{
    QFETCH(QString, caption);
    m_command->setText(caption);
    QAccessibleInterface *item = face();
    QCOMPARE(item->role(), QAccessible::MenuItem);
    QTEST(item->text(QAccessible::Name), "name");
    QTEST(item->text(QAccessible::Accelerator), "shortcut");
    QCOMPARE(item->text(QAccessible::Description), QString());
    QCOMPARE(item->childCount(), 0);
    QCOMPARE(item->parent()->object(), m_bar);
    QCOMPARE(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
}

// The command opens a modal window, which runs its own event loop; a
// reader's call must not wait in it. The call returns first, then the
// window opens.
void AccessibleCommandTest::answersBeforeAModalWindowCloses()
{
    bool opened = false;
    connect(m_command, &QAction::triggered, this, [&] {
        QDialog window;
        QTimer::singleShot(10, &window, &QDialog::accept);
        // Set before exec(), so it tells that the command has started, not that its window has
        // closed.
        opened = true;
        window.exec();
    });
    QElapsedTimer clock;
    clock.start();
    face()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Nothing has run the event loop since doAction() returned, so a command put off until later
    // cannot have started yet.
    QVERIFY2(!opened, "the command ran within the call");
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("took %1 ms").arg(clock.elapsed())));
    QTRY_VERIFY(opened);
}

void AccessibleCommandTest::aDisabledCommandOffersNothing()
{
    QSignalSpy triggered(m_command, &QAction::triggered);
    m_command->setEnabled(false);
    QAccessibleInterface *item = face();
    QVERIFY(item->state().disabled);
    QVERIFY(item->actionInterface()->actionNames().isEmpty());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The command answers first and runs later, so an empty spy right after the call would prove
    // nothing; the wait gives a late run time to show.
    QTest::qWait(20);
    QVERIFY(triggered.isEmpty());
}

void AccessibleCommandTest::isFocusedWhileTheBarMarksIt()
{
    QVERIFY(!face()->state().focused);
    m_bar->setActiveAction(m_command);
    QVERIFY(face()->state().focused);
    const QRect drawn = m_bar->actionGeometry(m_command);
    // actionGeometry() is in the bar's own coordinates and the item's rect() in the screen's, so
    // the corner is mapped and the size kept.
    QCOMPARE(face()->rect(), QRect(m_bar->mapToGlobal(drawn.topLeft()), drawn.size()));
    m_window->window->hide();
    QVERIFY(face()->state().invisible);
}

QTEST_MAIN(AccessibleCommandTest)
#include "tst_accessiblecommand.moc"
