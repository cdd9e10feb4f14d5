// The main window's menu bar as it is drawn on screens of each scale: its
// bottom edge runs unbroken under all its items.
//
// Drawn with the Fusion style, the one Qt gives the program on a desktop
// without a Qt theme of its own, and the one whose items draw the edge
// piece by piece. Under any other style the bar is Qt's own, pixel for pixel.

#include "windowfixture.h"

#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyleFactory>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

// The widget as it is painted on a screen of the given scale.
QImage pictureOf(QWidget *widget, qreal scale)
{
    QImage picture(widget->size() * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::black);
    widget->render(&picture);
    return picture;
}

// The first column of row y whose colour differs from the row's first
// pixel, or -1 when the whole row has one colour.
int firstBreakIn(const QImage &picture, int y)
{
    for (int x = 1; x < picture.width(); ++x) {
        if (picture.pixel(x, y) != picture.pixel(0, y))
            return x;
    }
    return -1;
}

// Moves the mouse onto the bar's Options item, as the window system reports
// it when the mouse comes onto the item; offscreen, no pointer does.
void hoverOptions(QMenuBar *bar)
{
    QAction *options = bar->findChild<QMenu *>(QStringLiteral("mnuOptions"))->menuAction();
    const QPointF onItem = bar->actionGeometry(options).center();
    QMouseEvent move(QEvent::MouseMove, onItem, bar->mapToGlobal(onItem), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QCOMPARE(bar->activeAction(), options);
}

} // namespace

class MenuBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { m_fixture.open(); }
    void cleanup();

    void bottomEdgeRunsUnbrokenUnderTheItems_data();
    void bottomEdgeRunsUnbrokenUnderTheItems();
    void otherStylesDrawTheBarAsQtDoes_data();
    void otherStylesDrawTheBarAsQtDoes();

private:
    WindowFixture m_fixture;
};

void MenuBarTest::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    useProgramFont();
}

void MenuBarTest::cleanup()
{
    m_fixture.close();
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void MenuBarTest::bottomEdgeRunsUnbrokenUnderTheItems_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("hovered");
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
        const QString screen = scale == 1 ? QStringLiteral("on an unscaled screen")
                                          : QStringLiteral("on a screen scaled by %1").arg(scale);
        QTest::newRow(qPrintable(screen)) << scale << false;
        QTest::newRow(qPrintable(screen + ", the mouse over Options")) << scale << true;
    }
}

// Every row of screen pixels on the bar's two lowest rows has one colour from
// the bar's left end to its right end, and one of them is the edge, in
// another colour than the bar.
void MenuBarTest::bottomEdgeRunsUnbrokenUnderTheItems()
{
    QFETCH(qreal, scale);
    QFETCH(bool, hovered);
    QMenuBar *bar = m_fixture.window().menuBar();
    QCOMPARE(bar->actions().size(), 3);
    if (hovered)
        hoverOptions(bar);
    const QImage picture = pictureOf(bar, scale);
    const QRgb barColour = bar->palette().color(QPalette::Window).rgb();

    bool edgeSeen = false;
    for (int y = 0; y < picture.height(); ++y) {
        // The screen pixels whose centres lie on the bar's two lowest rows.
        const qreal row = (y + 0.5) / scale;
        if (row < bar->height() - 2 || row >= bar->height())
            continue;
        const int gap = firstBreakIn(picture, y);
        QVERIFY2(gap < 0,
                 qPrintable(QStringLiteral("Row %1 of the bar's %2 screen rows changes colour "
                                           "at column %3 of %4.")
                                .arg(y)
                                .arg(picture.height())
                                .arg(gap)
                                .arg(picture.width())));
        if (picture.pixel(0, y) != barColour)
            edgeSeen = true;
    }
    QVERIFY2(edgeSeen, "The bar has no bottom edge.");
}

void MenuBarTest::otherStylesDrawTheBarAsQtDoes_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("hovered");
    const QStringList styles = QStyleFactory::keys();
    QVERIFY2(styles.contains(QStringLiteral("Windows")), qPrintable(styles.join(", ")));
    for (const QString &style : styles) {
        if (style.compare(QLatin1String("Fusion"), Qt::CaseInsensitive) == 0)
            continue;
        for (const qreal scale : {1.0, 1.5}) {
            const QString row = QStringLiteral("%1, scale %2").arg(style).arg(scale);
            QTest::newRow(qPrintable(row)) << style << scale << false;
            QTest::newRow(qPrintable(row + ", the mouse over Options")) << style << scale << true;
        }
    }
}

// The window built under another style draws its bar exactly as the same
// bar draws with nothing but that style: idle, and with an item hovered,
// whose raised frame needs its true box. Some styles (a theme tool's, the
// Adwaita ones) draw a hovered item of a bar as an idle one: for those the
// hovered row compares the idle pictures again, and a hover that changed
// nothing is no fault of the bar.
void MenuBarTest::otherStylesDrawTheBarAsQtDoes()
{
    QFETCH(QString, styleName);
    QFETCH(qreal, scale);
    QFETCH(bool, hovered);
    m_fixture.close();
    QApplication::setStyle(QStyleFactory::create(styleName));
    m_fixture.open();
    QMenuBar *bar = m_fixture.window().menuBar();
    const QImage idle = pictureOf(bar, scale);
    if (hovered)
        hoverOptions(bar);
    const QImage asBuilt = pictureOf(bar, scale);

    // A stock main window's bar with the same items and font, under the
    // application's style and nothing else: what the style draws for any
    // program. (The bar taken out of its window and given the style on its
    // own is no reference: Breeze 6 draws a main window's bar in its header
    // colour, a bar on its own in the window colour.)
    QMainWindow stock;
    QMenuBar *stockBar = stock.menuBar();
    stockBar->setFont(bar->font());
    stockBar->addMenu(QStringLiteral("&File"));
    stockBar->addMenu(QStringLiteral("&Options"))->setObjectName(QStringLiteral("mnuOptions"));
    stockBar->addAction(QStringLiteral("&About"));
    stock.setCentralWidget(new QWidget);
    stock.resize(m_fixture.window().size());
    stock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stock));
    const QImage idleAsQtDraws = pictureOf(stockBar, scale);
    if (hovered)
        hoverOptions(stockBar);
    const QImage asQtDraws = pictureOf(stockBar, scale);
    if (hovered && asQtDraws != idleAsQtDraws)
        QVERIFY2(asBuilt != idle, "The hovered item is drawn as an idle one.");

    QCOMPARE(asBuilt.size(), asQtDraws.size());
    int differing = 0;
    for (int y = 0; y < asBuilt.height(); ++y) {
        for (int x = 0; x < asBuilt.width(); ++x)
            differing += asBuilt.pixel(x, y) != asQtDraws.pixel(x, y);
    }
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels of the bar differ from Qt's own %2 bar.")
                            .arg(differing)
                            .arg(styleName)));
}

QTEST_MAIN(MenuBarTest)
#include "tst_menubar.moc"
