#include "aboutwindow.h"
#include "applicationfont.h"
#include "fontresolution.h"
#include "pictures.h"

#include <QAction>
#include <QApplication>
#include <QColorSpace>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr QRect ClientArea{74, 241, 227, 158};

// Stands in for the main window: two fields, a list and a checkable menu
// item with a shortcut, so that the tests can see whether any input reaches
// it while the About window is open. Its About command opens the window the
// way the real menu bar does. It holds the program's font, as the main window
// does, which the About window takes.
class StandInWindow : public QMainWindow
{
public:
    StandInWindow()
    {
        gradomat::holdApplicationFont(this);
        // An icon of its own, which the About window must not borrow.
        QPixmap red(32, 32);
        red.fill(Qt::red);
        setWindowIcon(QIcon(red));
        setWindowTitle(QStringLiteral("Stand-in"));

        auto *surface = new QWidget(this);
        setCentralWidget(surface);
        celsius = new QLineEdit(surface);
        celsius->setGeometry(8, 8, 80, 22);
        fahrenheit = new QLineEdit(surface);
        fahrenheit->setGeometry(8, 40, 80, 22);
        list = new QComboBox(surface);
        list->addItems({QStringLiteral("Absolute Zero"), QStringLiteral("Water Freezes"),
                        QStringLiteral("Water Boils")});
        list->setCurrentIndex(-1);
        list->setGeometry(0, 64, 172, 21);

        options = menuBar()->addMenu(QStringLiteral("&Options"));
        integer = options->addAction(QStringLiteral("&Integer"));
        integer->setCheckable(true);
        integer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
        about = menuBar()->addAction(QStringLiteral("&About"));
        connect(about, &QAction::triggered, this, [this] { gradomat::showAboutWindow(this); });

        // Well away from the About window's spot, so that a window centred
        // over this one would stand elsewhere.
        setGeometry(520, 360, 171, 104);
    }

    // Everything the user can see change in the window, one line each, so
    // that a comparison failure names what changed.
    QStringList state() const
    {
        QWidget *popup = QApplication::activePopupWidget();
        return {
            QStringLiteral("celsius: ") + celsius->text(),
            QStringLiteral("fahrenheit: ") + fahrenheit->text(),
            QStringLiteral("list entry: %1").arg(list->currentIndex()),
            QStringLiteral("integer checked: %1").arg(integer->isChecked()),
            QStringLiteral("geometry: %1,%2 %3x%4")
                .arg(x()).arg(y()).arg(width()).arg(height()),
            QStringLiteral("open popup: ") + (popup ? popup->metaObject()->className() : "none"),
        };
    }

    QLineEdit *celsius;
    QLineEdit *fahrenheit;
    QComboBox *list;
    QMenu *options;
    QAction *integer;
    QAction *about;
};

QPoint centreIn(QWidget *window, QWidget *child)
{
    return child->mapTo(window, child->rect().center());
}

} // namespace

// A way the user might try to reach the main window while the About window
// is open.
enum class MainWindowInput { TypeIntoField, IntegerShortcut, ClickList, ClickMenuBar };
Q_DECLARE_METATYPE(MainWindowInput)

class TestAboutWindow : public QObject
{
    Q_OBJECT

public:
    // As main() does before the application exists, for the run under a
    // font resolution without Qt's scaling.
    static void initMain() { gradomat::keepDesignFontResolution(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void isModalDialogWithCloseBoxOnly();
    void blocksMainWindowInput_data();
    void blocksMainWindowInput();
    void leavesMainWindowUnchanged();
    void opensAtItsFixedSpotEachTime();
    void ignoresEnterAndEscape_data();
    void ignoresEnterAndEscape();
    void ignoresClicks_data();
    void ignoresClicks();
    void isDestroyedOnClosing();

    void labelsAreCreatedInOrder();
    void fixedLabelBoxes_data();
    void fixedLabelBoxes();
    void nameLabelFitsItsText();
    void labelTexts_data();
    void labelTexts();
    void releaseDateIsARealDay();
    void labelFonts_data();
    void labelFonts();
    void takesTheFontOfTheWindowItBelongsTo_data();
    void takesTheFontOfTheWindowItBelongsTo();
    void textsFitTheVisiblePartOfTheirBoxes_data();
    void textsFitTheVisiblePartOfTheirBoxes();
    void paintsThePictureUnscaledAtTheCorner();

private:
    void whileAboutIsOpen(const std::function<void(QDialog *about)> &check);
    void apply(MainWindowInput input);

    std::unique_ptr<StandInWindow> m_main;
};

void TestAboutWindow::initTestCase()
{
    // The test runner makes the style and the fonts take 96 dots per inch
    // whatever the screen's resolution; the program has no such setting.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    gradomat::registerPictures();
    // The faces the window draws with, which the package depends on.
    const QStringList families = QFontDatabase::families();
    for (const auto &[family, package] :
         {std::pair{gradomat::ApplicationFontFamily, "fonts-liberation2"},
          std::pair{gradomat::AboutLineFontFamily, "fonts-dejavu-core"}}) {
        QVERIFY2(families.contains(family),
                 qPrintable(family + " is not installed; install the Debian package "
                            + package + "."));
    }
    gradomat::applyApplicationFont();
}

void TestAboutWindow::init()
{
    m_main = std::make_unique<StandInWindow>();
    m_main->show();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_main->celsius->setFocus();
}

void TestAboutWindow::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    m_main.reset();
}

// Opens the About window from the main window's About command and runs
// check on it inside its modal loop. Whatever check finds, the window is then
// closed as its close box closes it, with a close event, and this returns once
// the command has returned.
void TestAboutWindow::whileAboutIsOpen(const std::function<void(QDialog *about)> &check)
{
    QTimer::singleShot(0, m_main.get(), [&check] {
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (about)
            check(about);
        else
            QTest::qFail("The About window is not the active modal window", __FILE__, __LINE__);
        // Closing every open dialog keeps a failure from leaving the test
        // stuck in the modal loop.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog *>(window) && window->isVisible())
                window->close();
        }
    });
    m_main->about->trigger();
}

// Sends the input through the window system, as a real key press or click
// arrives, so that a modal window can hold it back.
void TestAboutWindow::apply(MainWindowInput input)
{
    QWindow *window = m_main->windowHandle();
    switch (input) {
    case MainWindowInput::TypeIntoField:
        QTest::keyClick(window, Qt::Key_5);
        break;
    case MainWindowInput::IntegerShortcut:
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        break;
    case MainWindowInput::ClickList:
        QTest::mouseClick(window, Qt::LeftButton, {}, centreIn(m_main.get(), m_main->list));
        break;
    case MainWindowInput::ClickMenuBar: {
        const QRect item = m_main->menuBar()->actionGeometry(m_main->options->menuAction());
        QTest::mouseClick(window, Qt::LeftButton, {},
                          m_main->menuBar()->mapTo(m_main.get(), item.center()));
        break;
    }
    }
    QCoreApplication::processEvents();
}

void TestAboutWindow::isModalDialogWithCloseBoxOnly()
{
    whileAboutIsOpen([this](QDialog *about) {
        QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        QVERIFY(QApplication::activeModalWidget() == about);

        // A dialog transient for the main window: desktops give it no
        // task-bar button of its own.
        QCOMPARE(about->windowType(), Qt::Dialog);
        QCOMPARE(about->windowHandle()->transientParent(), m_main->windowHandle());

        const Qt::WindowFlags flags = about->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        // No window menu either, whose button desktops draw as an icon.
        QVERIFY(!about->windowHandle()->flags().testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(about->windowHandle()->flags().testFlag(Qt::WindowCloseButtonHint));

        // An icon of its own, so that the caption borrows none, with no
        // visible pixel.
        const QImage icon = about->windowIcon().pixmap(16, 16).toImage();
        QVERIFY2(!icon.isNull(), "the caption borrows the main window's icon");
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x)
                QCOMPARE(icon.pixelColor(x, y).alpha(), 0);
        }

        QCOMPARE(about->minimumSize(), ClientArea.size());
        QCOMPARE(about->maximumSize(), ClientArea.size());
    });
}

void TestAboutWindow::blocksMainWindowInput_data()
{
    QTest::addColumn<MainWindowInput>("input");
    QTest::newRow("typing into the focused field") << MainWindowInput::TypeIntoField;
    QTest::newRow("the Integer item's shortcut") << MainWindowInput::IntegerShortcut;
    QTest::newRow("a click on the examples list") << MainWindowInput::ClickList;
    QTest::newRow("a click on the Options menu") << MainWindowInput::ClickMenuBar;
}

void TestAboutWindow::blocksMainWindowInput()
{
    QFETCH(MainWindowInput, input);
    const QStringList before = m_main->state();

    whileAboutIsOpen([&](QDialog *about) {
        apply(input);
        QCOMPARE(m_main->state(), before);
        QVERIFY(about->isVisible());
    });
    if (QTest::currentTestFailed())
        return;

    // The same input reaches the main window once the About window is gone,
    // so the input above was held back, not lost on the way.
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    apply(input);
    QVERIFY(m_main->state() != before);
}

void TestAboutWindow::leavesMainWindowUnchanged()
{
    m_main->celsius->setText(QStringLiteral("100"));
    m_main->fahrenheit->setText(QStringLiteral("212"));
    m_main->list->setCurrentIndex(2);
    m_main->integer->setChecked(true);
    const QStringList before = m_main->state();

    whileAboutIsOpen([&](QDialog *) { QCOMPARE(m_main->state(), before); });
    QCOMPARE(m_main->state(), before);

    whileAboutIsOpen([](QDialog *) {});
    QCOMPARE(m_main->state(), before);
}

void TestAboutWindow::opensAtItsFixedSpotEachTime()
{
    whileAboutIsOpen([](QDialog *about) {
        QCOMPARE(about->geometry(), ClientArea);
        // The user drags it elsewhere before closing it.
        about->move(300, 200);
        QTRY_COMPARE(about->pos(), QPoint(300, 200));
    });

    m_main->move(40, 500);
    whileAboutIsOpen([](QDialog *about) { QCOMPARE(about->geometry(), ClientArea); });
}

void TestAboutWindow::ignoresEnterAndEscape_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Escape") << Qt::Key_Escape << Qt::KeyboardModifiers{};
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers{};
    QTest::newRow("Enter on the keypad") << Qt::Key_Enter << Qt::KeyboardModifiers{Qt::KeypadModifier};
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers{};
}

void TestAboutWindow::ignoresEnterAndEscape()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    whileAboutIsOpen([&](QDialog *about) {
        QTest::keyClick(about->windowHandle(), key, modifiers);
        QCoreApplication::processEvents();
        QVERIFY(about->isVisible());
        QVERIFY(QApplication::activeModalWidget() == about);
        QCOMPARE(about->result(), 0);
    });
}

void TestAboutWindow::ignoresClicks_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("the picture") << QPoint(48, 38);
    QTest::newRow("lblHome") << QPoint(40, 132);
    QTest::newRow("lblFree") << QPoint(120, 6);
    QTest::newRow("lblVer") << QPoint(30, 110);
    QTest::newRow("lblName") << QPoint(20, 88);
    QTest::newRow("the bare background") << QPoint(2, 150);
}

void TestAboutWindow::ignoresClicks()
{
    QFETCH(QPoint, point);

    whileAboutIsOpen([&](QDialog *about) {
        const auto labels = about->findChildren<QLabel *>();
        QStringList textsBefore;
        for (const QLabel *label : labels)
            textsBefore << label->text();

        QWindow *window = about->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, point);
        QTest::mouseDClick(window, Qt::LeftButton, {}, point);
        QTest::mouseClick(window, Qt::RightButton, {}, point);
        QCoreApplication::processEvents();

        QVERIFY(about->isVisible());
        QVERIFY2(!QApplication::activePopupWidget(), "a click opened a menu");
        QStringList textsAfter;
        for (const QLabel *label : labels) {
            textsAfter << label->text();
            QVERIFY(!label->hasSelectedText());
        }
        QCOMPARE(textsAfter, textsBefore);
    });
}

void TestAboutWindow::isDestroyedOnClosing()
{
    QPointer<QDialog> first;
    whileAboutIsOpen([&](QDialog *about) { first = about; });
    QVERIFY(first.isNull());
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(window->objectName() != QLatin1String("frmAbout"));
    QVERIFY(m_main->findChildren<QDialog *>().isEmpty());
}

void TestAboutWindow::labelsAreCreatedInOrder()
{
    whileAboutIsOpen([](QDialog *about) {
        QStringList names;
        for (const QObject *child : about->children()) {
            if (qobject_cast<const QLabel *>(child))
                names << child->objectName();
        }
        const QStringList inCreationOrder{"lblHome", "lblFree", "lblVer", "lblName"};
        QCOMPARE(names, inCreationOrder);
    });
}

void TestAboutWindow::fixedLabelBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::newRow("lblHome, reaching below the client area") << "lblHome" << QRect(16, 128, 171, 33);
    QTest::newRow("lblFree, right of the picture") << "lblFree" << QRect(96, 0, 129, 81);
    QTest::newRow("lblVer") << "lblVer" << QRect(8, 104, 206, 20);
}

void TestAboutWindow::fixedLabelBoxes()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);

    whileAboutIsOpen([&](QDialog *about) {
        auto *label = about->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->geometry(), box);
        QVERIFY(label->isVisible());
        QVERIFY(label->wordWrap());
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(label->backgroundRole()),
                 about->palette().color(QPalette::Window));
    });
}

void TestAboutWindow::nameLabelFitsItsText()
{
    whileAboutIsOpen([](QDialog *about) {
        auto *label = about->findChild<QLabel *>(QStringLiteral("lblName"));
        QVERIFY(label);
        QCOMPARE(label->geometry().topLeft(), QPoint(8, 80));
        QVERIFY(!label->wordWrap());
        QVERIFY(label->autoFillBackground());

        // One line of its own font, just wide enough for the text: not the
        // 196 x 24 box it started from.
        const QFontMetrics metrics(label->font());
        const int textWidth = metrics.horizontalAdvance(label->text());
        QVERIFY2(label->width() >= textWidth && label->width() <= textWidth + 2,
                 qPrintable(QStringLiteral("width %1 for text %2 px wide")
                                .arg(label->width()).arg(textWidth)));
        QCOMPARE(label->height(), metrics.height());
    });
}

void TestAboutWindow::labelTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("lblName: the program's name") << "lblName" << "Gradomat";
    QTest::newRow("lblVer: the version and its maker")
        << "lblVer" << QStringLiteral("Version 4 \u00A9 the authors");
    QTest::newRow("lblFree: two blanks and the maker's address")
        << "lblFree" << "  info@example.org";
    QTest::newRow("lblHome: release date and home page")
        << "lblHome" << "Friday, 4 December 2026 gradomat.example.org";
}

void TestAboutWindow::labelTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    whileAboutIsOpen([&](QDialog *about) {
        auto *label = about->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    });
}

void TestAboutWindow::releaseDateIsARealDay()
{
    QString home;
    whileAboutIsOpen([&](QDialog *about) {
        home = about->findChild<QLabel *>(QStringLiteral("lblHome"))->text();
    });

    // "Weekday, day month year" and then the address after one blank.
    const QStringList words = home.split(QLatin1Char(' '));
    QCOMPARE(words.size(), 5);
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    const QDate date = english.toDate(words.mid(1, 3).join(QLatin1Char(' ')),
                                      QStringLiteral("d MMMM yyyy"));
    QVERIFY(date.isValid());
    QCOMPARE(words.at(0), english.dayName(date.dayOfWeek()) + QLatin1Char(','));
}

void TestAboutWindow::labelFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("pointSize"); // 0: the window's own font
    QTest::newRow("lblName in the classic face, 13.5 point") << "lblName" << 13.5;
    QTest::newRow("lblVer in the classic face, 12 point") << "lblVer" << 12.0;
    QTest::newRow("lblHome in the window's font") << "lblHome" << 0.0;
    QTest::newRow("lblFree in the window's font") << "lblFree" << 0.0;
}

void TestAboutWindow::labelFonts()
{
    QFETCH(QString, name);
    QFETCH(qreal, pointSize);

    whileAboutIsOpen([&](QDialog *about) {
        QVERIFY(!about->testAttribute(Qt::WA_SetFont));
        auto *label = about->findChild<QLabel *>(name);
        QVERIFY(label);
        const QFont font = label->font();
        if (pointSize == 0) {
            QVERIFY(!label->testAttribute(Qt::WA_SetFont));
            QCOMPARE(font, about->font());
            QCOMPARE(QFontInfo(font).family(), gradomat::ApplicationFontFamily);
            return;
        }
        QCOMPARE(font.family(), gradomat::AboutLineFontFamily);
        // Drawn with that very face, not one the font configuration put in
        // its place.
        QCOMPARE(QFontInfo(font).family(), gradomat::AboutLineFontFamily);
        QCOMPARE(font.styleHint(), QFont::SansSerif);
        QCOMPARE(font.pointSizeF(), pointSize);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic());
        QVERIFY(!font.underline());
        QVERIFY(!font.strikeOut());
    });
}

void TestAboutWindow::takesTheFontOfTheWindowItBelongsTo_data()
{
    QTest::addColumn<bool>("whileOpen");
    QTest::newRow("another application font set before the window opens") << false;
    QTest::newRow("another application font set while the window is open") << true;
}

// A desktop theme may give the application a font of its own. The window's
// font is the main window's, which holds the program's font; the classic
// lines keep theirs whole, not merely their family and size.
void TestAboutWindow::takesTheFontOfTheWindowItBelongsTo()
{
    QFETCH(bool, whileOpen);
    const QFont appFont = QApplication::font();
    QFont own(QStringLiteral("DejaVu Sans"), 7);
    own.setResolveMask(QFont::AllPropertiesResolved);
    m_main->setFont(own);
    QFont themeFont(QStringLiteral("DejaVu Serif"), 24, QFont::Bold, true);
    themeFont.setCapitalization(QFont::AllUppercase);
    themeFont.setLetterSpacing(QFont::PercentageSpacing, 150);

    if (!whileOpen)
        QApplication::setFont(themeFont);
    whileAboutIsOpen([&](QDialog *about) {
        if (whileOpen)
            QApplication::setFont(themeFont);
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblHome"))->font(), own);
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblFree"))->font(), own);
        for (const char *classic : {"lblName", "lblVer"}) {
            const QFont font = about->findChild<QLabel *>(classic)->font();
            QCOMPARE(font.family(), gradomat::AboutLineFontFamily);
            QCOMPARE(font.weight(), QFont::Normal);
            QVERIFY(!font.italic());
            QCOMPARE(font.capitalization(), QFont::MixedCase);
            QCOMPARE(font.letterSpacing(), 0.0);
        }
    });
    QApplication::setFont(appFont);
}

void TestAboutWindow::textsFitTheVisiblePartOfTheirBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");
    QTest::newRow("lblVer on one line") << "lblVer" << 1;
    QTest::newRow("lblHome, date over address") << "lblHome" << 2;
    QTest::newRow("lblFree on one line") << "lblFree" << 1;
}

// The boxes cut off whatever does not fit, so each text must fit whole in the
// faces the program names, or part of a notice would silently vanish.
void TestAboutWindow::textsFitTheVisiblePartOfTheirBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, lines);

    whileAboutIsOpen([&](QDialog *about) {
        auto *label = about->findChild<QLabel *>(name);
        QVERIFY(label);
        const QRect visible = label->geometry() & about->rect();
        const QFontMetrics metrics(label->font());
        const QRect used = metrics.boundingRect(QRect(0, 0, visible.width(), 1000),
                                                int(label->alignment()) | Qt::TextWordWrap,
                                                label->text());
        QVERIFY2(used.width() <= visible.width(),
                 qPrintable(QStringLiteral("%1 px wide, %2 px shown")
                                .arg(used.width()).arg(visible.width())));
        QVERIFY2(used.height() <= visible.height(),
                 qPrintable(QStringLiteral("%1 px high, %2 px shown")
                                .arg(used.height()).arg(visible.height())));
        QCOMPARE(used.height() / metrics.lineSpacing(), lines);
    });
}

void TestAboutWindow::paintsThePictureUnscaledAtTheCorner()
{
    QImage picture = QImage(QStringLiteral(":/about.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(96, 76));
    // Painting copies the pixels as they are; only the file's colour space
    // tag does not come along into the grabbed image.
    picture.setColorSpace(QColorSpace());

    whileAboutIsOpen([&](QDialog *about) {
        const QImage shown = about->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), ClientArea.size());
        QCOMPARE(shown.copy(QRect(QPoint(0, 0), picture.size())), picture);

        // Beyond the picture the window's own background shows.
        const QColor background = about->palette().color(QPalette::Window);
        QVERIFY(picture.pixelColor(0, 0) != background);
        QCOMPARE(shown.pixelColor(96, 40), background);
        QCOMPARE(shown.pixelColor(40, 77), background);
        QCOMPARE(shown.pixelColor(2, 150), background);
    });
}

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
