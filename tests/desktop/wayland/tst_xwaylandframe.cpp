// The program on X11 under a window manager that ignores the size limits a
// window asks for (the fixture's weston, through its X11 bridge): a window
// resized from outside must come back to its fixed size, so that its
// contents fill it and nothing is cut off.

#include "framecheck.h"
#include "mainwindow.h"
#include "pictures.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

using namespace gradomat::testing;

namespace {

constexpr int SettleMs = 1500;

// Resizes the window as another program (a window manager, a tool) does:
// through the X server, not through Qt.
bool resizeFromOutside(QWidget *window, QSize size)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("windowsize"), QString::number(window->winId()),
                   QString::number(size.width()), QString::number(size.height())});
    return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit
           && xdotool.exitCode() == 0;
}

// The size the X server gives the window, as another program sees it.
QSize sizeOnServer(QWidget *window)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowgeometry"), QString::number(window->winId())});
    if (!xdotool.waitForFinished(10000))
        return {};
    // "  Geometry: 171x103"
    for (const QByteArray &line : xdotool.readAllStandardOutput().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("Geometry: ")) {
            const QList<QByteArray> parts = trimmed.mid(10).split('x');
            if (parts.size() == 2)
                return QSize(parts.at(0).toInt(), parts.at(1).toInt());
        }
    }
    return {};
}

} // namespace

class TestXWaylandFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { m_window.reset(); }

    void mainWindowResizedFromOutsideComesBack_data();
    void mainWindowResizedFromOutsideComesBack();
    void aboutWindowResizedFromOutsideComesBack();
    void mainWindowAskedToMaximiseStaysNormal();

private:
    void checkComesBack(QWidget *window, QSize forced);

    std::unique_ptr<gradomat::MainWindow> m_window;
};

void TestXWaylandFrame::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed (Debian package xdotool)");
    gradomat::registerPictures();
}

void TestXWaylandFrame::init()
{
    m_window = std::make_unique<gradomat::MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestXWaylandFrame::checkComesBack(QWidget *window, QSize forced)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(200);
    const QSize fixedSize = window->size();
    QVERIFY(asksForFixedSize(window));
    auto *recorder = new FrameRecorder(window);

    QVERIFY(resizeFromOutside(window, forced));
    QTest::qWait(SettleMs);

    // The window manager did resize the window, or this proves nothing.
    QVERIFY2(recorder->hadSizeOtherThan(fixedSize), "the window was never resized from outside");
    QCOMPARE(window->size(), fixedSize);
    QCOMPARE(sizeOnServer(window), fixedSize);
    QVERIFY(asksForFixedSize(window));
}

void TestXWaylandFrame::mainWindowResizedFromOutsideComesBack_data()
{
    QTest::addColumn<QSize>("forced");
    QTest::newRow("made larger") << QSize(300, 200);
    QTest::newRow("made smaller") << QSize(100, 60);
    QTest::newRow("made wider only") << QSize(400, 103);
}

void TestXWaylandFrame::mainWindowResizedFromOutsideComesBack()
{
    QFETCH(QSize, forced);
    checkComesBack(m_window.get(), forced);
}

void TestXWaylandFrame::aboutWindowResizedFromOutsideComesBack()
{
    bool checked = false;
    QTimer::singleShot(0, this, [this, &checked] {
        QWidget *about = QApplication::activeModalWidget();
        QVERIFY(about);
        QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
        checkComesBack(about, QSize(300, 200));
        checked = true;
        about->close();
    });
    auto *action = m_window->findChild<QAction *>(QStringLiteral("mnuAbout"));
    QVERIFY(action);
    action->trigger();
    QVERIFY(checked);
}

void TestXWaylandFrame::mainWindowAskedToMaximiseStaysNormal()
{
    const QSize fixedSize = m_window->size();
    m_window->showMaximized();
    QTest::qWait(SettleMs);
    QCOMPARE(m_window->windowState(), Qt::WindowNoState);
    QCOMPARE(m_window->size(), fixedSize);
    QCOMPARE(sizeOnServer(m_window.get()), fixedSize);
}

QTEST_MAIN(TestXWaylandFrame)
#include "tst_xwaylandframe.moc"
