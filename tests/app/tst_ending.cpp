// How the program ends: each test runs the application's event loop as
// main() does and sees it return.

#include "windowfixture.h"

#include <QSignalSpy>

using namespace gradomat;
using namespace gradomat::testing;

// Counts the close events a window receives.
class CloseCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};

class EndingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useProgramFont(); }
    void init() { m_fixture.open(); }
    void cleanup() { m_fixture.close(); }

    void closingTheWindowEndsTheProgram();
    void exitEndsTheProgramAtOnceWithoutClosingEvents();

private:
    // Runs the event loop until the program ends; 99 when it did not end
    // within five seconds.
    static int runProgram()
    {
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        stuck.start(5000);
        return QApplication::exec();
    }

    WindowFixture m_fixture;
};

void EndingTest::closingTheWindowEndsTheProgram()
{
    m_fixture.type("txtCels", "37");
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, &m_fixture.window(), &QWidget::close);
    QCOMPARE(runProgram(), 0);
    QCOMPARE(lastClosed.size(), 1);
}

void EndingTest::exitEndsTheProgramAtOnceWithoutClosingEvents()
{
    m_fixture.type("txtCels", "37");
    CloseCounter closes;
    m_fixture.window().installEventFilter(&closes);
    QTimer::singleShot(0, m_fixture.action("mnuExit"), &QAction::trigger);
    QCOMPARE(runProgram(), 0);
    QCOMPARE(closes.count, 0);
    QVERIFY(m_fixture.window().isVisible());
}

QTEST_MAIN(EndingTest)
#include "tst_ending.moc"
