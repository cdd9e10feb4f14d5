// The program's font against a desktop theme that sets another one for the
// application: the window, its menus, its list, its message box and the About
// window keep the program's font, and every caption keeps to its box.

#include "aboutwindow.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

// As unlike the program's font as a theme's can be: another family, four
// times the size, bold, italic, spaced out and in capitals.
QFont themeFont()
{
    QFont font(QStringLiteral("DejaVu Serif"), 32, QFont::Bold, true);
    font.setLetterSpacing(QFont::PercentageSpacing, 150);
    font.setCapitalization(QFont::AllUppercase);
    font.setStretch(QFont::Expanded);
    return font;
}

// Sets the font as a platform theme does: for the application and for the
// kinds of control it names one for.
void setThemeFont(const QFont &font)
{
    QApplication::setFont(font);
    for (const char *className : {"QMenu", "QMenuBar", "QLabel", "QLineEdit", "QComboBox",
                                  "QAbstractItemView", "QMessageBox", "QDialog"})
        QApplication::setFont(font, className);
}

// Every way a widget's font or one of its texts breaks the window, one line
// each, so that a failure names the control.
class FontFaults
{
public:
    void checkFont(const QWidget *widget, const QFont &expected)
    {
        if (widget->font() != expected)
            m_faults << QStringLiteral("%1 %2: %3").arg(widget->metaObject()->className(),
                                                         widget->objectName(),
                                                         widget->font().toString());
    }

    // A label's one line of text within its box.
    void checkFits(const QLabel *label)
    {
        const QFontMetrics metrics(label->font());
        const int width = metrics.horizontalAdvance(label->text());
        const int height = textLineHeight(QFontMetricsF(label->font()));
        if (width > label->width() || height > label->height())
            m_faults << QStringLiteral("%1 \"%2\" is %3 x %4 px in its %5 x %6 box")
                            .arg(label->objectName(), label->text())
                            .arg(width)
                            .arg(height)
                            .arg(label->width())
                            .arg(label->height());
    }

    bool none() const { return m_faults.isEmpty(); }
    QByteArray report() const { return m_faults.join(QLatin1Char('\n')).toUtf8(); }

private:
    QStringList m_faults;
};

} // namespace

class ApplicationFontTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void windowKeepsTheProgramFont_data();
    void windowKeepsTheProgramFont();
    void menusAndTheListKeepTheProgramFont();
    void messageBoxKeepsTheProgramFont();
    void aboutWindowKeepsItsFonts();

private:
    void openUnderThemeFont(bool themeFontFirst);

    WindowFixture m_fixture;
    // Where the labels stand when the program's font is all there is.
    QMap<QString, QRect> m_labelBoxes;
    QSize m_windowSize;
};

void ApplicationFontTest::initTestCase()
{
    useProgramFont();
    QVERIFY2(QFontInfo(themeFont()).family() != ApplicationFontFamily,
             "the theme's font falls back to the program's own");
    m_fixture.open();
    m_fixture.chooseOption(MainWindow::ScientificItem);
    for (const QLabel *label : m_fixture.window().findChildren<QLabel *>())
        m_labelBoxes.insert(label->objectName(), label->geometry());
    m_windowSize = m_fixture.window().size();
    m_fixture.close();
}

void ApplicationFontTest::cleanup()
{
    m_fixture.close();
    applyApplicationFont();
}

// A theme sets its font before the window is built when the theme is there
// at start, and after it when the user changes the font or the theme while
// the program runs.
void ApplicationFontTest::openUnderThemeFont(bool themeFontFirst)
{
    if (themeFontFirst)
        setThemeFont(themeFont());
    m_fixture.open();
    if (!themeFontFirst)
        setThemeFont(themeFont());
    QCoreApplication::processEvents();
}

void ApplicationFontTest::windowKeepsTheProgramFont_data()
{
    QTest::addColumn<bool>("themeFontFirst");
    QTest::newRow("a theme's font set before the window is built") << true;
    QTest::newRow("a theme's font set while the window is open") << false;
}

void ApplicationFontTest::windowKeepsTheProgramFont()
{
    QFETCH(bool, themeFontFirst);
    openUnderThemeFont(themeFontFirst);
    m_fixture.chooseOption(MainWindow::ScientificItem);

    FontFaults faults;
    for (const QWidget *widget : m_fixture.window().findChildren<QWidget *>()) {
        if (widget->window() == &m_fixture.window())
            faults.checkFont(widget, applicationFont());
    }
    // The symbols size themselves to their text, so they must have been
    // sized in the program's font, not merely show it now.
    for (const QLabel *label : m_fixture.window().findChildren<QLabel *>()) {
        faults.checkFits(label);
        QCOMPARE(label->geometry(), m_labelBoxes.value(label->objectName()));
    }
    QVERIFY2(faults.none(), faults.report().constData());

    // File, Options and About all stand on the menu bar, none in an
    // overflow menu.
    QMenuBar *menuBar = m_fixture.window().menuBar();
    const auto overflow = menuBar->findChildren<QToolButton *>();
    for (const QToolButton *button : overflow)
        QVERIFY2(!button->isVisible(), "the menu bar shows its overflow button");
    for (QAction *action : menuBar->actions()) {
        const QRect item = menuBar->actionGeometry(action);
        QVERIFY2(!item.isEmpty() && menuBar->rect().contains(item), qPrintable(action->text()));
    }
    QCOMPARE(m_fixture.window().size(), m_windowSize);
}

void ApplicationFontTest::menusAndTheListKeepTheProgramFont()
{
    openUnderThemeFont(false);

    // Each is a window of its own and is looked at as it is shown.
    FontFaults faults;
    for (QMenu *menu : m_fixture.window().menuBar()->findChildren<QMenu *>()) {
        menu->popup(m_fixture.window().mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        faults.checkFont(menu, applicationFont());
        menu->hide();
    }
    QComboBox *examples = m_fixture.examples();
    examples->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(examples->view()->window()));
    faults.checkFont(examples->view(), applicationFont());
    examples->hidePopup();
    QVERIFY2(faults.none(), faults.report().constData());
}

void ApplicationFontTest::messageBoxKeepsTheProgramFont()
{
    openUnderThemeFont(false);

    FontFaults faults;
    QTimer::singleShot(0, this, [&faults] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const QLabel *label : box->findChildren<QLabel *>())
            faults.checkFont(label, applicationFont());
        box->accept();
    });
    m_fixture.type(QStringLiteral("txtCels"), QStringLiteral("x"));
    m_fixture.pressEnter(QStringLiteral("txtCels"));
    QVERIFY2(faults.none(), faults.report().constData());
}

// The two classic fonts keep all their own properties, and their own face; the
// rest of the window shows the program's font, and every line keeps to its
// box.
void ApplicationFontTest::aboutWindowKeepsItsFonts()
{
    openUnderThemeFont(false);

    QStringList faults;
    bool opened = false;
    QTimer::singleShot(0, this, [&] {
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!about)
            return;
        opened = true;
        for (const QLabel *label : about->findChildren<QLabel *>()) {
            const QFont font = label->font();
            const bool classic = label->objectName() == QLatin1String("lblName")
                                 || label->objectName() == QLatin1String("lblVer");
            if (classic ? font.family() != AboutLineFontFamily
                              || QFontInfo(font).family() != AboutLineFontFamily || font.bold()
                              || font.italic() || font.capitalization() != QFont::MixedCase
                              || font.letterSpacing() != 0 || font.stretch() != QFont::AnyStretch
                        : font != applicationFont())
                faults << label->objectName() + QStringLiteral(": ") + font.toString()
                              + QStringLiteral(", drawn in ") + QFontInfo(font).family();
            const QRect visible = label->geometry() & about->rect();
            const QRect used = label->fontMetrics().boundingRect(
                QRect(QPoint(0, 0), QSize(visible.width(), 1000)),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
            if (used.width() > visible.width() || used.height() > visible.height())
                faults << label->objectName() + QStringLiteral(" is cut");
        }
        about->close();
    });
    m_fixture.action(QStringLiteral("mnuAbout"))->trigger();
    QVERIFY(opened);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(ApplicationFontTest)
#include "tst_applicationfont.moc"
