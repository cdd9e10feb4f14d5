// The program as a native Wayland client, against a real compositor (the
// fixture starts a headless weston): its fixed-size windows must live
// through every request to maximise them. The compositor answers such a
// request with a size the window must take, and ends the connection, and
// with it the program, if a window keeps its own size instead.

#include "framecheck.h"
#include "mainwindow.h"
#include "pictures.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

using namespace gradomat::testing;

namespace {

// How long the compositor gets to answer and the window to settle.
constexpr int SettleMs = 1500;

using Request = std::function<void(QWidget *window)>;

// A second window that the compositor must show: it does only while the
// program is still connected.
bool compositorStillAnswers()
{
    QWidget probe;
    probe.resize(40, 40);
    probe.show();
    return QTest::qWaitForWindowExposed(&probe);
}

} // namespace

Q_DECLARE_METATYPE(Request)

class TestWaylandFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { m_window.reset(); }

    void mainWindowKeepsItsSizeWhenAskedToMaximise_data();
    void mainWindowKeepsItsSizeWhenAskedToMaximise();
    void mainWindowAskedToComeUpMaximisedComesUpNormal();
    void aboutWindowKeepsItsSizeWhenAskedToMaximise();
    void messageBoxKeepsItsSizeWhenAskedToMaximise();
    void windowsAskForACloseBoxOnly();

private:
    // Asks for the state, lets the compositor answer, and checks that the
    // window is back at its size, normal, and that the compositor did
    // put it in the state (or the test would prove nothing).
    void checkRequestRefused(QWidget *window, const Request &request);

    void trigger(const char *actionName);

    std::unique_ptr<gradomat::MainWindow> m_window;
};

void TestWaylandFrame::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    gradomat::registerPictures();
}

void TestWaylandFrame::init()
{
    m_window = std::make_unique<gradomat::MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestWaylandFrame::trigger(const char *actionName)
{
    auto *action = m_window->findChild<QAction *>(QLatin1String(actionName));
    QVERIFY(action);
    action->trigger();
}

void TestWaylandFrame::checkRequestRefused(QWidget *window, const Request &request)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QSize fixedSize = window->size();
    QVERIFY(asksForFixedSize(window));
    auto *recorder = new FrameRecorder(window);

    request(window);
    QTest::qWait(SettleMs);

    QVERIFY2(recorder->wasReportedMaximised(), "the compositor never maximised the window");
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    QCOMPARE(window->size(), fixedSize);
    QCOMPARE(window->windowHandle()->size(), fixedSize);
    QVERIFY(asksForFixedSize(window));
    QVERIFY(compositorStillAnswers());
}

void TestWaylandFrame::mainWindowKeepsItsSizeWhenAskedToMaximise_data()
{
    QTest::addColumn<Request>("request");
    QTest::newRow("showMaximized() from code")
        << Request([](QWidget *window) { window->showMaximized(); });
    QTest::newRow("setWindowState(maximised) from code")
        << Request([](QWidget *window) { window->setWindowState(Qt::WindowMaximized); });
    // What the maximise button of Qt's own caption, and a double click on
    // it, do: ask the native window directly, past the widget.
    QTest::newRow("the native window asked, as the caption's maximise button does")
        << Request([](QWidget *window) {
               QWindow *native = window->windowHandle();
               native->setWindowStates(native->windowStates() ^ Qt::WindowMaximized);
           });
    QTest::newRow("asked twice in a row")
        << Request([](QWidget *window) {
               window->showMaximized();
               QTest::qWait(SettleMs);
               window->windowHandle()->setWindowStates(Qt::WindowMaximized);
           });
}

void TestWaylandFrame::mainWindowKeepsItsSizeWhenAskedToMaximise()
{
    QFETCH(Request, request);
    checkRequestRefused(m_window.get(), request);
}

void TestWaylandFrame::mainWindowAskedToComeUpMaximisedComesUpNormal()
{
    m_window.reset();
    gradomat::MainWindow window;
    const QSize fixedSize = window.size();
    auto *recorder = new FrameRecorder(&window);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(SettleMs);

    QVERIFY2(recorder->wasReportedMaximised(), "the compositor never maximised the window");
    QCOMPARE(window.windowState(), Qt::WindowNoState);
    QCOMPARE(window.size(), fixedSize);
    QVERIFY(asksForFixedSize(&window));
    QVERIFY(compositorStillAnswers());
}

void TestWaylandFrame::aboutWindowKeepsItsSizeWhenAskedToMaximise()
{
    bool checked = false;
    QTimer::singleShot(0, this, [this, &checked] {
        QWidget *about = QApplication::activeModalWidget();
        QVERIFY(about);
        QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
        checkRequestRefused(about, [](QWidget *window) {
            window->windowHandle()->setWindowStates(Qt::WindowMaximized);
        });
        checked = true;
        about->close();
    });
    trigger("mnuAbout");
    QVERIFY(checked);
    QVERIFY(compositorStillAnswers());
}

void TestWaylandFrame::messageBoxKeepsItsSizeWhenAskedToMaximise()
{
    bool checked = false;
    QTimer::singleShot(0, this, [this, &checked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Gradomat"));
        QCOMPARE(box->text(), QStringLiteral("Invalid number, use digits 0-9"));
        checkRequestRefused(box, [](QWidget *window) {
            window->windowHandle()->setWindowStates(Qt::WindowMaximized);
        });
        checked = true;
        box->close();
    });
    auto *celsius = m_window->findChild<QLineEdit *>(QStringLiteral("txtCels"));
    QVERIFY(celsius);
    QTest::keyClicks(celsius, QStringLiteral("abc"));
    QTest::keyClick(celsius, Qt::Key_Return);
    QVERIFY(checked);
    QVERIFY(compositorStillAnswers());
}

// Qt's own caption on Wayland draws its buttons whatever the window asks;
// what the program controls is what it asks for, which is what a desktop
// drawing its own frame honours.
void TestWaylandFrame::windowsAskForACloseBoxOnly()
{
    const auto check = [](QWidget *window) {
        const Qt::WindowFlags flags = window->windowHandle()->flags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(asksForFixedSize(window));
    };
    check(m_window.get());
    bool checked = false;
    QTimer::singleShot(0, this, [&] {
        QWidget *about = QApplication::activeModalWidget();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        check(about);
        checked = true;
        about->close();
    });
    trigger("mnuAbout");
    QVERIFY(checked);
}

QTEST_MAIN(TestWaylandFrame)
#include "tst_waylandframe.moc"
