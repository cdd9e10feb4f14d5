// The main window as it opens, its examples list, the typing limit and the
// colours it gives its fields, and its font.

#include "windowdesign.h"
#include "windowfixture.h"

#include <QFontMetrics>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cmath>

using namespace gradomat;
using namespace gradomat::testing;

class MainWindowTest : public QObject
{
    Q_OBJECT

public:
    // As main() does before the application exists, for the run under a
    // font resolution without Qt's scaling.
    static void initMain() { keepDesignFontResolution(); }

private Q_SLOTS:
    void initTestCase()
    {
        useProgramFontAtTheScreensResolution();
        useProgramFont();
    }
    void init() { m_fixture.open(); }
    void cleanup() { m_fixture.close(); }

    void opensInTheStandardViewWithEmptyFields();
    void opensWithTheFirstItemOfEachOptionPairChecked();
    void menusHoldTheirItemsInOrderWithoutShortcuts();
    void opensAtItsPlaceWithAFixedFrame();
    void offersItsIconInEveryThemeSizeOnceShown();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void tabVisitsTheShownFieldsThenTheList_data();
    void tabVisitsTheShownFieldsThenTheList();
    void labelsNeverTakeTheFocus();

    void listHoldsTheExamplesWithNoneSelected();
    void choosingAnExampleWritesItsFourTexts_data();
    void choosingAnExampleWritesItsFourTexts();
    void choosingWithTheKeyboardWritesTheExample();
    void firstBlankEntryEmptiesTheFields();
    void secondBlankEntryLeadsBackToTheFirstEntry();
    void hiddenFieldsAreWrittenAndShowTheirTexts();
    void wheelTurnsTheListOnlyWhileTheUserWorksInIt_data();
    void wheelTurnsTheListOnlyWhileTheUserWorksInIt();

    void typingStopsAtTheLimitOfEachFieldAndView_data();
    void typingStopsAtTheLimitOfEachFieldAndView();

    void fieldsWriteInBlackOnALightBase();
    void captionsAndSymbolsFitTheirBoxesInTheProgramFont();
    void wordCaptionsFitTheirFixedBoxes();
    void menuBarItemsLieOnTheBar();

    void writtenTextsShowFromTheirFirstCharacter_data();
    void writtenTextsShowFromTheirFirstCharacter();
    void tabbingOntoALongResultShowsItsStart_data();
    void tabbingOntoALongResultShowsItsStart();
    void captionsAndSymbolsStayDarkOnTheSkyUnderADarkTheme();
    void menuBarAndListKeepTheUsersContrast_data();
    void menuBarAndListKeepTheUsersContrast();

private:
    WindowFixture m_fixture;
};

void MainWindowTest::opensInTheStandardViewWithEmptyFields()
{
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"", "", "", ""}));
    for (const char *shown : {"txtCels", "txtFahr", "lblCels2", "lblFahr2", "ComboBox"})
        QVERIFY2(m_fixture.control(shown)->isVisible(), shown);
    for (const char *hidden : {"txtKelv", "txtRank", "lblCels", "lblFahr", "lblKelv", "lblRank"})
        QVERIFY2(!m_fixture.control(hidden)->isVisible(), hidden);
    QCOMPARE(QApplication::focusWidget(), m_fixture.field("txtCels"));
    QCOMPARE(m_fixture.clientArea()->size(), QSize(171, 85));
    QCOMPARE(m_fixture.window().windowTitle(), QString("Gradomat"));
    QVERIFY(!m_fixture.window().windowIcon().isNull());
}

void MainWindowTest::opensWithTheFirstItemOfEachOptionPairChecked()
{
    const bool expected[8] = {true, false, false, true, false, false, true, false};
    for (int index = 0; index < 8; ++index)
        QCOMPARE(m_fixture.option(index)->isChecked(), expected[index]);
}

void MainWindowTest::menusHoldTheirItemsInOrderWithoutShortcuts()
{
    const QList<QAction *> bar = m_fixture.window().menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[0]->text(), QString("&File"));
    QCOMPARE(bar[1]->text(), QString("&Options"));
    QCOMPARE(bar[2], m_fixture.action("mnuAbout"));
    QCOMPARE(bar[2]->text(), QString("&About"));
    QVERIFY2(!bar[2]->menu(), "About is a command on the menu bar, with no menu under it");

    const auto *file = m_fixture.control<QMenu>("mnuFile");
    QCOMPARE(file->actions(), QList<QAction *>({m_fixture.action("mnuExit")}));
    QCOMPARE(m_fixture.action("mnuExit")->text(), QString("E&xit"));

    const QStringList captions = {"&Floating Point", "&Integer", "", "S&tandard",
                                  "&Scientific", "", "Sho&w Examples", "&Hide Examples"};
    const QList<QAction *> options = m_fixture.control<QMenu>("mnuOptions")->actions();
    QCOMPARE(options.size(), 8);
    for (int index = 0; index < 8; ++index) {
        QAction *item = options[index];
        QCOMPARE(item, m_fixture.option(index));
        QCOMPARE(item->property("index").toInt(), index);
        QCOMPARE(item->isSeparator(), index == 2 || index == 5);
        QCOMPARE(item->text(), captions[index]);
        QVERIFY(item->shortcut().isEmpty());
    }
}

void MainWindowTest::opensAtItsPlaceWithAFixedFrame()
{
    MainWindow &window = m_fixture.window();
    QWidget *client = m_fixture.clientArea();
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), QPoint(98, 123));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.height(), window.menuBar()->height() + 85);
    QCOMPARE(window.width(), 171);

    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // A normal window, so that it has a button on the task bar.
    QCOMPARE(window.windowType(), Qt::Window);
}

// Every size the icon theme has, from the program's own pictures, so that
// a task bar on a scaled screen takes the size it shows; given once the
// window is on the screen, which it reaches no later for them: the window's
// first exposure, which the icon waits for, still reaches the window, which
// draws itself on the screen then.
void MainWindowTest::offersItsIconInEveryThemeSizeOnceShown()
{
    const QList<QSize> sizes = {{32, 32}, {64, 64}, {128, 128}, {256, 256}};
    QTRY_COMPARE(m_fixture.window().windowIcon().availableSizes(), sizes);
    MainWindow &window = m_fixture.window();
    QVERIFY(window.testAttribute(Qt::WA_Mapped));
    // The sky between the captions, where no caret blinks, as the screen
    // shows it and as the window draws it.
    const QRect sky(m_fixture.clientArea()->mapTo(&window, QPoint(100, 28)), QSize(60, 8));
    const qreal ratio = window.devicePixelRatioF();
    const QRect inPixels(sky.topLeft() * ratio, sky.size() * ratio);
    const QImage onScreen = window.screen()->grabWindow(window.winId()).toImage();
    QVERIFY2(!onScreen.isNull(), "nothing of the window is on the screen");
    QCOMPARE(onScreen.copy(inPixels).convertToFormat(QImage::Format_RGB32),
             window.grab().toImage().copy(inPixels).convertToFormat(QImage::Format_RGB32));
    for (const QSize &size : sizes) {
        const QImage shown = m_fixture.window().windowIcon().pixmap(size).toImage();
        const QImage drawn(QStringLiteral(":/icons/gradomat-%1.png").arg(size.width()));
        QCOMPARE(shown.size(), size);
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
    }
}

void MainWindowTest::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::newRow("Celsius field") << "txtCels" << QRect(8, 8, 80, 19);
    QTest::newRow("Fahrenheit field") << "txtFahr" << QRect(8, 40, 80, 19);
    QTest::newRow("Kelvin field") << "txtKelv" << QRect(96, 8, 57, 19);
    QTest::newRow("Rankine field") << "txtRank" << QRect(96, 40, 57, 19);
    QTest::newRow("Celsius caption") << "lblCels2" << QRect(96, 8, 73, 17);
    QTest::newRow("Fahrenheit caption") << "lblFahr2" << QRect(96, 40, 73, 17);
    QTest::newRow("list, one pixel wider than the client area") << "ComboBox" << QRect(0, 64, 172, 21);
}

void MainWindowTest::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QCOMPARE(m_fixture.control(name)->geometry(), box);
}

void MainWindowTest::tabVisitsTheShownFieldsThenTheList_data()
{
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Standard view at start")
        << QList<int>{} << QStringList{"txtCels", "txtFahr", "ComboBox", "txtCels"};
    QTest::newRow("Scientific view")
        << QList<int>{MainWindow::ScientificItem}
        << QStringList{"txtCels", "txtFahr", "txtKelv", "txtRank", "ComboBox", "txtCels"};
    QTest::newRow("Standard view, examples hidden")
        << QList<int>{MainWindow::HideExamplesItem} << QStringList{"txtCels", "txtFahr", "txtCels"};
    QTest::newRow("Scientific view, examples hidden")
        << QList<int>{MainWindow::ScientificItem, MainWindow::HideExamplesItem}
        << QStringList{"txtCels", "txtFahr", "txtKelv", "txtRank", "txtCels"};
}

void MainWindowTest::tabVisitsTheShownFieldsThenTheList()
{
    QFETCH(QList<int>, options);
    QFETCH(QStringList, order);
    for (int index : options)
        m_fixture.chooseOption(index);
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    for (qsizetype step = 1; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[step]);
    }
}

void MainWindowTest::labelsNeverTakeTheFocus()
{
    m_fixture.chooseOption(MainWindow::ScientificItem);
    for (QLabel *label : m_fixture.window().findChildren<QLabel *>()) {
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY2(!label->autoFillBackground(), "labels are written straight onto the picture");
    }
}

void MainWindowTest::listHoldsTheExamplesWithNoneSelected()
{
    QComboBox *list = m_fixture.examples();
    QCOMPARE(list->count(), 23);
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QString());
    QVERIFY(!list->isEditable());
    QCOMPARE(list->itemText(0), QString("Absolute Zero"));
    QCOMPARE(list->itemText(20), QString("Surface of the Sun"));
    QCOMPARE(list->itemText(21), QString());
    QCOMPARE(list->itemText(22), QString());
    QCOMPARE(list->accessibleName(), QString("Examples"));
}

void MainWindowTest::choosingAnExampleWritesItsFourTexts_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("texts");
    const auto row = [](int entry, const char *label, QStringList texts) {
        QTest::newRow(label) << entry << QString(label) << texts;
    };
    row(0, "Absolute Zero", {"-273", "-460", "0", "0"});
    row(1, "Helium Freezes", {"-271", "-456", "2", "4"});
    row(2, "Oxygen Freezes", {"-183", "-297", "90", "162"});
    row(3, "CO2 Freezes", {"-78", "-109", "195", "351"});
    row(4, "Water Freezes", {"0", "32", "273", "492"});
    row(5, "Butter Melts", {"31", "88", "304", "548"});
    row(6, "Blood Temperature", {"37", "99", "310", "559"});
    row(7, "Water Boils", {"100", "212", "373", "672"});
    row(8, "Sugar Melts", {"160", "320", "433", "780"});
    row(9, "Lead Melts", {"327", "621", "600", "1081"});
    row(10, "Bright Coal Fire", {"600", "1110", "873", "1570"});
    row(11, "Metals Glow Dimly", {"700", "1300", "973", "1760"});
    row(12, "Metals Glow Red", {"900", "1700", "1175", "2100"});
    row(13, "Gold Melts", {"1060", "1950", "1340", "2400"});
    row(14, "Metals Glow White", {"1300", "2400", "1580", "2850"});
    row(15, "Iron + Steel Melt", {"1500", "2730", "1770", "3190"});
    row(16, "Light Bulb Filament", {"2500", "4500", "2770", "4990"});
    row(17, "Tungsten Melts", {"3380", "6110", "3650", "6570"});
    row(18, "Electric Arc", {"3500", "6300", "3770", "6780"});
    row(19, "Oxyacetylene Flame", {"4000", "7200", "4260", "7680"});
    row(20, "Surface of the Sun", {"6000", "10800", "6260", "11280"});
}

// The texts are shown as stored, also with Integer checked.
void MainWindowTest::choosingAnExampleWritesItsFourTexts()
{
    QFETCH(int, entry);
    QFETCH(QString, label);
    QFETCH(QStringList, texts);
    m_fixture.chooseOption(MainWindow::IntegerItem);
    m_fixture.chooseExample(entry);
    QCOMPARE(m_fixture.examples()->currentText(), label);
    QCOMPARE(m_fixture.fieldTexts(), texts);
}

void MainWindowTest::choosingWithTheKeyboardWritesTheExample()
{
    m_fixture.chooseExample(6);
    QTest::keyClick(m_fixture.examples(), Qt::Key_Down);
    QCOMPARE(m_fixture.examples()->currentText(), QString("Water Boils"));
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"100", "212", "373", "672"}));
}

void MainWindowTest::firstBlankEntryEmptiesTheFields()
{
    m_fixture.chooseExample(7);
    m_fixture.chooseExample(21);
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"", "", "", ""}));
    QCOMPARE(m_fixture.examples()->currentText(), QString());
}

void MainWindowTest::secondBlankEntryLeadsBackToTheFirstEntry()
{
    m_fixture.chooseExample(7);
    QSignalSpy changes(m_fixture.examples(), &QComboBox::currentIndexChanged);
    m_fixture.chooseExample(22);
    // The spy hears each change after the window's handling of it: that it
    // hears 0 before 22 shows the change to 0 was handled inside the handling
    // of 22.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes[0][0].toInt(), 0);
    QCOMPARE(changes[1][0].toInt(), 22);
    QCOMPARE(m_fixture.examples()->currentIndex(), 0);
    QCOMPARE(m_fixture.examples()->currentText(), QString("Absolute Zero"));
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"-273", "-460", "0", "0"}));
}

void MainWindowTest::hiddenFieldsAreWrittenAndShowTheirTexts()
{
    m_fixture.chooseExample(7);
    QVERIFY(!m_fixture.field("txtKelv")->isVisible());
    m_fixture.chooseOption(MainWindow::ScientificItem);
    QVERIFY(m_fixture.field("txtKelv")->isVisible());
    QCOMPARE(m_fixture.field("txtKelv")->text(), QString("373"));
    QCOMPARE(m_fixture.field("txtRank")->text(), QString("672"));
}

namespace {

// Turns the mouse wheel over the middle of the list, one event a notch, as
// the window system delivers it: to the window, marked as coming from
// outside the program, so that Qt itself finds the control under the pointer,
// gives it the focus if it takes the focus by wheel, and passes a wheel it
// does not use on to its parent. (sendEvent would clear that mark; QTest
// hands its key events to notify() the same way.)
void turnWheelOverList(QComboBox *list, int notchesDown)
{
    QWidget *window = list->window();
    const QPoint middle = list->rect().center();
    const int step = notchesDown > 0 ? -120 : 120; // a notch towards the user is negative
    for (int notch = 0; notch < std::abs(notchesDown); ++notch) {
        QWheelEvent wheel(list->mapTo(window, QPointF(middle)), list->mapToGlobal(QPointF(middle)),
                          QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(window->windowHandle(), &wheel);
    }
}

} // namespace

void MainWindowTest::wheelTurnsTheListOnlyWhileTheUserWorksInIt_data()
{
    QTest::addColumn<bool>("listFocused");
    QTest::addColumn<int>("notchesDown");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("texts");
    const QStringList converted{"20", "68", "293", "528"};
    QTest::newRow("pointer resting on the list while Celsius has the focus, one notch down")
        << false << 1 << "" << converted;
    QTest::newRow("pointer resting on the list while Celsius has the focus, two notches up")
        << false << -2 << "" << converted;
    QTest::newRow("list focused by Tab, one notch down passes the blank entries to Absolute Zero")
        << true << 1 << "Absolute Zero" << QStringList{"-273", "-460", "0", "0"};
    QTest::newRow("list focused by Tab, two notches down reach Helium Freezes")
        << true << 2 << "Helium Freezes" << QStringList{"-271", "-456", "2", "4"};
    QTest::newRow("list focused by Tab, one notch up goes back to Surface of the Sun")
        << true << -1 << "Surface of the Sun" << QStringList{"6000", "10800", "6260", "11280"};
}

// A wheel turned over the list while the user works elsewhere must not
// replace the values just converted; in the focused list it moves the
// selection as the arrow keys do.
void MainWindowTest::wheelTurnsTheListOnlyWhileTheUserWorksInIt()
{
    QFETCH(bool, listFocused);
    QFETCH(int, notchesDown);
    QFETCH(QString, shown);
    QFETCH(QStringList, texts);
    m_fixture.type("txtCels", "20");
    m_fixture.pressEnter("txtCels");
    QComboBox *list = m_fixture.examples();
    if (listFocused) {
        QTest::keyClick(m_fixture.field("txtCels"), Qt::Key_Tab);
        QTest::keyClick(m_fixture.field("txtFahr"), Qt::Key_Tab);
    }
    QWidget *focused = QApplication::focusWidget();
    QCOMPARE(focused == list, listFocused);

    turnWheelOverList(list, notchesDown);
    QCOMPARE(list->currentText(), shown);
    QCOMPARE(m_fixture.fieldTexts(), texts);
    QCOMPARE(QApplication::focusWidget(), focused);
}

void MainWindowTest::typingStopsAtTheLimitOfEachFieldAndView_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<bool>("scientific");
    QTest::addColumn<int>("limit");
    QTest::newRow("Celsius, Standard view") << "txtCels" << false << 12;
    QTest::newRow("Fahrenheit, Standard view") << "txtFahr" << false << 12;
    QTest::newRow("Celsius, Scientific view") << "txtCels" << true << 8;
    QTest::newRow("Kelvin") << "txtKelv" << true << 8;
    QTest::newRow("Rankine") << "txtRank" << true << 8;
}

// How the field keeps its limit is EntryField's own test; here, that the
// window gives each field the limit of its view.
void MainWindowTest::typingStopsAtTheLimitOfEachFieldAndView()
{
    QFETCH(QString, fieldName);
    QFETCH(bool, scientific);
    QFETCH(int, limit);
    if (scientific)
        m_fixture.chooseOption(MainWindow::ScientificItem);
    m_fixture.type(fieldName, QString(20, '1'));
    QCOMPARE(m_fixture.field(fieldName)->text(), QString(limit, '1'));
}

void MainWindowTest::fieldsWriteInBlackOnALightBase()
{
    for (const char *name : {"txtCels", "txtFahr", "txtKelv", "txtRank"}) {
        const QPalette colours = m_fixture.field(name)->palette();
        QCOMPARE(colours.color(QPalette::Active, QPalette::Text), QColor(0, 0, 0));
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::Text), QColor(0, 0, 0));
        QVERIFY(colours.color(QPalette::Base).lightness() >= 128);
    }
    QCOMPARE(m_fixture.field("txtCels")->accessibleName(), QString("Celsius"));
    QCOMPARE(m_fixture.field("txtFahr")->accessibleName(), QString("Fahrenheit"));
    QCOMPARE(m_fixture.field("txtKelv")->accessibleName(), QString("Kelvin"));
    QCOMPARE(m_fixture.field("txtRank")->accessibleName(), QString("Rankine"));
}

void MainWindowTest::captionsAndSymbolsFitTheirBoxesInTheProgramFont()
{
    const QFontInfo used(m_fixture.control<QLabel>("lblCels2")->font());
    QCOMPARE(used.family(), ApplicationFontFamily);
    QCOMPARE(used.pointSize(), 8);

    // The narrow Kelvin and Rankine fields must cover the word captions.
    const QFontMetrics metrics(m_fixture.control<QLabel>("lblCels2")->font());
    for (const char *caption : {"Celsius", "Fahrenheit"})
        QVERIFY2(metrics.horizontalAdvance(caption) <= 57, caption);

    // Symbols sized to their text are one line, 13 pixels, high and keep
    // the edge their text is aligned to.
    m_fixture.chooseOption(MainWindow::ScientificItem);
    const auto symbol = [this](const char *name) {
        return m_fixture.control<QLabel>(name)->geometry();
    };
    for (const char *name : {"lblCels", "lblFahr", "lblKelv", "lblRank"}) {
        QCOMPARE(symbol(name).height(), 13);
        QVERIFY2(symbol(name).width() <= 12, name);
    }
    QCOMPARE(symbol("lblCels").right(), 82);
    QCOMPARE(symbol("lblFahr").right(), 81);
    QCOMPARE(symbol("lblKelv").left(), 160);
    QCOMPARE(symbol("lblRank").center().x(), QRect(152, 40, 20, 13).center().x());
    // Beside the narrow fields, clear of them and of each other.
    QVERIFY(symbol("lblCels").left() > m_fixture.field("txtCels")->geometry().right());
    QVERIFY(symbol("lblKelv").left() > m_fixture.field("txtKelv")->geometry().right());
}

// The word captions on the sky whole in the fixed boxes the layout gives
// them, whatever the desktop's font resolution: a label cuts what does not
// fit. (The unit symbols size themselves to their text; their boxes are
// checked above.)
void MainWindowTest::wordCaptionsFitTheirFixedBoxes()
{
    int checked = 0;
    for (const windowdesign::ControlDesign &design : windowdesign::Controls) {
        if (design.kind != windowdesign::Label || design.sizedToText)
            continue;
        ++checked;
        const auto *label = m_fixture.control<QLabel>(QString::fromLatin1(design.name));
        const QString name = label->objectName();
        QCOMPARE(label->geometry(), design.box);
        const QFontMetricsF metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= design.box.width(),
                 qPrintable(QStringLiteral("%1: %2 px of text in a box %3 px wide")
                                .arg(name).arg(metrics.horizontalAdvance(label->text()))
                                .arg(design.box.width())));
        QVERIFY2(textLineHeight(metrics) <= design.box.height(),
                 qPrintable(QStringLiteral("%1: a line %2 px high in a box %3 px high")
                                .arg(name).arg(textLineHeight(metrics)).arg(design.box.height())));
    }
    QCOMPARE(checked, 2);
}

// The bar keeps its height and every item its place on it: none is moved
// behind the bar's overflow mark, and each caption fits its item.
void MainWindowTest::menuBarItemsLieOnTheBar()
{
    QCOMPARE(m_fixture.window().size(), QSize(171, 103));
    QMenuBar *bar = m_fixture.window().menuBar();
    QCOMPARE(bar->height(), 18);
    const QFontMetrics metrics(bar->font());
    for (QAction *item : bar->actions()) {
        const QString caption = QString(item->text()).remove(QLatin1Char('&'));
        const QRect box = bar->actionGeometry(item);
        QVERIFY2(!box.isEmpty() && bar->rect().contains(box),
                 qPrintable(QStringLiteral("%1 is not on the bar").arg(caption)));
        QVERIFY2(metrics.horizontalAdvance(caption) < box.width(),
                 qPrintable(QStringLiteral("%1 is cut").arg(caption)));
    }
    for (const QWidget *child : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(!child->isVisible(),
                 qPrintable(QStringLiteral("the bar shows %1").arg(child->objectName())));
}

void MainWindowTest::writtenTextsShowFromTheirFirstCharacter_data()
{
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<int>("example");
    QTest::addColumn<QString>("typedInto");
    QTest::addColumn<QStringList>("written");
    const QStringList all{"txtCels", "txtFahr", "txtKelv", "txtRank"};
    QTest::newRow("results of Fahrenheit 100, the one typed keeps its caret")
        << QList<int>{} << -1 << "txtFahr" << QStringList{"txtCels", "txtKelv", "txtRank"};
    QTest::newRow("results of Rankine 100 in the Scientific view")
        << QList<int>{MainWindow::ScientificItem} << -1 << "txtRank"
        << QStringList{"txtCels", "txtFahr", "txtKelv"};
    QTest::newRow("Integer rounding rewrites all four, the typed one keeps its caret")
        << QList<int>{MainWindow::IntegerItem} << -1 << "txtFahr"
        << QStringList{"txtCels", "txtKelv", "txtRank"};
    QTest::newRow("an example") << QList<int>{} << 20 << "" << all;
}

// A result longer than its field must show its sign and first digits, not
// its tail: what the window writes leaves the caret at the start.
void MainWindowTest::writtenTextsShowFromTheirFirstCharacter()
{
    QFETCH(QList<int>, options);
    QFETCH(int, example);
    QFETCH(QString, typedInto);
    QFETCH(QStringList, written);
    for (int index : options)
        m_fixture.chooseOption(index);
    if (example >= 0)
        m_fixture.chooseExample(example);
    if (!typedInto.isEmpty()) {
        m_fixture.type(typedInto, "100");
        QCOMPARE(m_fixture.field(typedInto)->cursorPosition(), 3);
        m_fixture.pressEnter(typedInto);
    }
    for (const char *name : {"txtCels", "txtFahr", "txtKelv", "txtRank"}) {
        QLineEdit *field = m_fixture.field(name);
        QVERIFY2(!field->text().isEmpty(), name);
        const int expected = written.contains(name) ? 0 : int(field->text().size());
        QCOMPARE(field->cursorPosition(), expected);
    }
}

void MainWindowTest::tabbingOntoALongResultShowsItsStart_data()
{
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<QString>("typedInto");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("landsIn");
    QTestEventList backTab;
    backTab.addKeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
    QTestEventList tab;
    tab.addKeyClick(Qt::Key_Tab);
    QTest::newRow("Shift+Tab from Fahrenheit 100 back to Celsius")
        << QList<int>{} << "txtFahr" << backTab << "txtCels";
    QTest::newRow("Tab from Fahrenheit 100 on to Kelvin in the Scientific view")
        << QList<int>{MainWindow::ScientificItem} << "txtFahr" << tab << "txtKelv";
}

// Tab selects the whole text, so that typing replaces it, yet the field shows
// the first characters of the result, not its tail.
void MainWindowTest::tabbingOntoALongResultShowsItsStart()
{
    QFETCH(QList<int>, options);
    QFETCH(QString, typedInto);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, landsIn);
    for (int index : options)
        m_fixture.chooseOption(index);
    m_fixture.field(typedInto)->setFocus(Qt::MouseFocusReason);
    m_fixture.type(typedInto, "100");
    m_fixture.pressEnter(typedInto);
    keys.simulate(m_fixture.field(typedInto));

    QLineEdit *field = m_fixture.field(landsIn);
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(field->text().size() > 8);
    QCOMPARE(field->selectedText(), field->text());
    QCOMPARE(field->cursorPosition(), 0);

    m_fixture.type(landsIn, "5");
    QCOMPARE(field->text(), QString("5"));
}

namespace {

// Relative luminance and contrast ratio as the Web Content Accessibility
// Guidelines define them.
double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor &first, const QColor &second)
{
    const double one = relativeLuminance(first);
    const double other = relativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QColor averageColour(const QImage &image, const QRect &area)
{
    double red = 0, green = 0, blue = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.redF();
            green += pixel.greenF();
            blue += pixel.blueF();
        }
    }
    const double count = double(inside.width()) * inside.height();
    return QColor::fromRgbF(float(red / count), float(green / count), float(blue / count));
}

} // namespace

// The captions and symbols stand on the light sky whatever the desktop's
// palette: a dark theme's light text colour would all but vanish there. The
// theme may also turn dark while the window is open.
void MainWindowTest::captionsAndSymbolsStayDarkOnTheSkyUnderADarkTheme()
{
    const QPalette light = QApplication::palette();
    QApplication::setPalette(darkDesktopPalette());
    QApplication::processEvents();
    MainWindow openedDark;
    const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });

    const QImage sky = QImage(":/background.png").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!sky.isNull());
    for (MainWindow *window : {&m_fixture.window(), &openedDark}) {
        const QList<QLabel *> labels = window->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 6);
        for (QLabel *label : labels) {
            const QColor under = averageColour(sky, label->geometry());
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                const QColor text = label->palette().color(group, QPalette::WindowText);
                const double ratio = contrastRatio(text, under);
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, contrast %4")
                                                      .arg(label->objectName(), text.name(),
                                                           under.name())
                                                      .arg(ratio, 0, 'f', 2)));
            }
        }
    }
}

void MainWindowTest::menuBarAndListKeepTheUsersContrast_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::newRow("high contrast, black on white") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("high contrast, white on black") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("high contrast, yellow on black") << QColor(Qt::yellow) << QColor(Qt::black);
    QTest::newRow("a dark theme's light grey on dark grey")
        << QColor(238, 238, 236) << QColor(53, 53, 53);
}

// The menu bar and the examples list draw their texts in the user's colours,
// so a user's high-contrast palette keeps its contrast there: some pixel of
// their text stands off the background at least nearly as far as the
// palette's own text does (the edges of letters blend).
void MainWindowTest::menuBarAndListKeepTheUsersContrast()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    const QPalette before = QApplication::palette();
    QPalette users(background, background);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        users.setColor(role, text);
    users.setColor(QPalette::Base, background);
    QApplication::setPalette(users);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *examples = window.findChild<QComboBox *>();
    QVERIFY(examples);
    examples->setCurrentIndex(7); // a text to read: "Water Boils"

    const double palettes = contrastRatio(text, background);
    for (QWidget *widget : {static_cast<QWidget *>(window.menuBar()),
                            static_cast<QWidget *>(examples)}) {
        const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The background is the colour of most pixels.
        QHash<QRgb, int> counts;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                ++counts[picture.pixel(x, y)];
        }
        const QRgb under = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                                            [](const auto &one, const auto &other) {
                                                return one.second < other.second;
                                            })->first;
        double best = 0;
        for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
            best = std::max(best, contrastRatio(QColor(*it), QColor(under)));
        QVERIFY2(best >= 0.95 * palettes,
                 qPrintable(QStringLiteral("%1: the text stands off its background by %2, the "
                                           "palette's by %3")
                                .arg(QLatin1String(widget->metaObject()->className()))
                                .arg(best, 0, 'f', 2)
                                .arg(palettes, 0, 'f', 2)));
    }
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
