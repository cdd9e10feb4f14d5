// The list that turns with the wheel only while the user works in it, on its
// own: the wheel with and without the focus, and what a screen reader hears
// of each key in the closed list, before anyone hears of the choice.

#include "focusedwheelcombobox.h"
#include "listeningreader.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QWheelEvent>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

// Where a list stands: it counts the wheel turns that reach it.
class Ground : public QWidget
{
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent *) override { ++wheels; }
};

} // namespace

class FocusedWheelComboBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { listenAsAScreenReader(); }
    void init();
    void cleanup() { m_ground.reset(); }

    void wheelTurnsTheListOnlyInFocus_data();
    void wheelTurnsTheListOnlyInFocus();
    void keysTellTheEntryBeforeTheChoice_data();
    void keysTellTheEntryBeforeTheChoice();

private:
    // A turn of the wheel, away from the user, over the list.
    void turnWheel();

    std::unique_ptr<Ground> m_ground;
    FocusedWheelComboBox *m_list = nullptr;
    QWidget *m_elsewhere = nullptr;
};

void FocusedWheelComboBoxTest::init()
{
    m_ground = std::make_unique<Ground>();
    m_ground->resize(200, 80);
    m_list = new FocusedWheelComboBox(m_ground.get());
    m_list->setGeometry(10, 10, 150, 22);
    m_list->addItems({QStringLiteral("Absolute Zero"), QStringLiteral("Helium Freezes"),
                      QStringLiteral("Oxygen Freezes"), QStringLiteral("Water Freezes")});
    m_elsewhere = new QWidget(m_ground.get());
    m_elsewhere->setGeometry(10, 50, 20, 20);
    m_elsewhere->setFocusPolicy(Qt::StrongFocus);
    m_ground->show();
    QVERIFY(QTest::qWaitForWindowActive(m_ground.get()));
}

// As the window system delivers it: a turn no widget takes goes on to the
// one under it.
void FocusedWheelComboBoxTest::turnWheel()
{
    const QPoint at = m_list->geometry().center();
    QWindowSystemInterface::handleWheelEvent(m_ground->windowHandle(), at, m_ground->mapToGlobal(at),
                                             QPoint(), QPoint(0, -120));
    QWindowSystemInterface::flushWindowSystemEvents();
}

void FocusedWheelComboBoxTest::wheelTurnsTheListOnlyInFocus_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("shown");       // after the turn
    QTest::addColumn<int>("groundWheels"); // turns that went on to the ground
    QTest::newRow("in focus: the next entry") << true << 2 << 0;
    QTest::newRow("the pointer merely resting on it: the same entry, the wheel goes on")
        << false << 1 << 1;
}

void FocusedWheelComboBoxTest::wheelTurnsTheListOnlyInFocus()
{
    QFETCH(bool, focused);
    m_list->setCurrentIndex(1);
    QWidget *holder = focused ? static_cast<QWidget *>(m_list) : m_elsewhere;
    holder->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(holder->hasFocus());

    turnWheel();
    QTEST(m_list->currentIndex(), "shown");
    QTEST(m_ground->wheels, "groundWheels");
    // The wheel never hands it the focus.
    QCOMPARE(m_list->hasFocus(), focused);
}

void FocusedWheelComboBoxTest::keysTellTheEntryBeforeTheChoice_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("told"); // what is focused, and each choice
    using K = QList<int>;
    using S = QStringList;
    QTest::newRow("Down: the next entry, then its choice")
        << 0 << K{Qt::Key_Down} << S{"focus Helium Freezes", "chosen 1"};
    QTest::newRow("Down, Up: each entry before its choice")
        << 1 << K{Qt::Key_Down, Qt::Key_Up}
        << S{"focus Oxygen Freezes", "chosen 2", "focus Helium Freezes", "chosen 1"};
    QTest::newRow("the letter w: the entry that begins with it")
        << 0 << K{Qt::Key_W} << S{"focus Water Freezes", "chosen 3"};
    QTest::newRow("Home on the entry shown counts as choosing it again")
        << 0 << K{Qt::Key_Home} << S{"focus Absolute Zero", "chosen 0"};
    // A reader passes over a focus on what it already holds in focus: the
    // list, which is named after the entry it shows, takes it then.
    QTest::newRow("End, then End again: the entry, then the list")
        << 1 << K{Qt::Key_End, Qt::Key_End}
        << S{"focus Water Freezes", "chosen 3", "focus the list", "chosen 3"};
    QTest::newRow("a key that moves nowhere tells nothing") << 0 << K{Qt::Key_Z} << S{};
}

void FocusedWheelComboBoxTest::keysTellTheEntryBeforeTheChoice()
{
    QFETCH(int, shown);
    QFETCH(QList<int>, keys);
    m_list->setCurrentIndex(shown);
    m_list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_list->hasFocus());
    heard().clear();
    QStringList told;
    // Whoever hears of the choice hears of it after the reader, who
    // presents only the last of focus changes that come together.
    connect(m_list, &QComboBox::activated, this, [&](int index) {
        QString focus;
        for (const HeardEvent &event : std::as_const(heard()))
            if (event.type == QAccessible::Focus)
                focus = "focus " + (event.object == m_list ? QStringLiteral("the list") : event.name);
        if (!focus.isEmpty())
            told << focus;
        heard().clear();
        told << QStringLiteral("chosen %1").arg(index);
    });

    for (int key : std::as_const(keys))
        QTest::keyClick(m_list, Qt::Key(key));
    QVERIFY(!m_list->view()->isVisible());
    QTEST(told, "told");
}

QTEST_MAIN(FocusedWheelComboBoxTest)
#include "tst_focusedwheelcombobox.moc"
