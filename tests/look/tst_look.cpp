// The main window and the About window as the user sees them, in each state
// that matters, under a light and a dark desktop palette, compared with the
// reference pictures under references/.
//
// The windows are drawn offscreen with the program's font and the Fusion
// style, so the pictures do not depend on the desktop the tests run on. They
// leave out the text caret, which each release of the toolkit may draw a
// little differently; where it stands, the window tests check. On a
// mismatch the actual picture and a picture of the differences are written
// into the build folder and their paths printed. After a change of the look
// made on purpose, `cmake --build build --target redraw-references` (or
// GRADOMAT_REDRAW_REFERENCES=1) draws the references anew: look at every one
// before committing it.

#include "aboutwindow.h"
#include "windowfixture.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTestEventList>

#include <cmath>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

// The raster engine blends with different instructions on different
// processors, and their rounding may differ by a step or two; any larger
// difference of a channel counts. Everything else is compared exactly.
constexpr int ChannelTolerance = 2;

// One state of the windows. A row is drawn under both palettes unless it
// says otherwise.
struct State
{
    const char *sentence;
    const char *picture;
    QList<int> options = {};
    int example = -1;
    QString field = {};
    QTestEventList keys = {};
    // The application font while the window is built, and one a platform
    // theme sets once it is open; empty for the program's own font.
    QString fontAtStart = {};
    QString fontAfterStart = {};
    qreal scale = 1;
    bool aboutWindow = false;
    bool darkToo = true;
};

// The Fusion style with a text caret no pixel wide, which leaves the caret
// unpainted at a whole scale; everything else it draws as Fusion does. The
// fields take it as their own style: the application's stays Fusion itself,
// which the window looks for by name.
class NoCaretStyle : public QProxyStyle
{
public:
    NoCaretStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QTestEventList typedThenEnter(const QString &text)
{
    QTestEventList keys;
    keys.addKeyClicks(text);
    keys.addKeyClick(Qt::Key_Return);
    return keys;
}

QPalette lightPalette()
{
    return QApplication::style()->standardPalette();
}

// Where the focused field's caret would stand in the picture of shown, in the
// picture's pixels, when the toolkit paints a caret there in spite of
// NoCaretStyle: on a screen scaled by a fraction it draws a hairline whatever
// width the style asks for. Those few pixels are not compared. Empty where
// no caret is painted.
QRect caretArea(QWidget *shown, qreal scale)
{
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (scale == std::trunc(scale) || !field || !shown->isAncestorOf(field))
        return {};
    const QRect area = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRectF inWindow(field->mapTo(shown, area.topLeft()), area.size());
    const QRectF inPicture(inWindow.topLeft() * scale, inWindow.size() * scale);
    // Two pixels more all round for the line's soft edges and its ends, which
    // releases place a little differently.
    return inPicture.toAlignedRect().adjusted(-2, -2, 2, 2);
}

// The widget as it is painted, at the given scale of the screen.
QImage pictureOf(QWidget *widget, qreal scale)
{
    if (scale == 1)
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage picture(widget->size() * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::black);
    widget->render(&picture);
    return picture;
}

bool channelsAgree(QRgb one, QRgb other)
{
    return std::abs(qRed(one) - qRed(other)) <= ChannelTolerance
        && std::abs(qGreen(one) - qGreen(other)) <= ChannelTolerance
        && std::abs(qBlue(one) - qBlue(other)) <= ChannelTolerance;
}

// The reference, faded, with every differing pixel in red and the area left
// out of the comparison in grey. Returns how many pixels differ.
int drawDifferences(const QImage &actual, const QImage &reference, const QRect &notCompared,
                    QImage *differences)
{
    *differences = reference.convertToFormat(QImage::Format_RGB32);
    QPainter fade(differences);
    fade.fillRect(differences->rect(), QColor(255, 255, 255, 192));
    fade.fillRect(notCompared, Qt::gray);
    fade.end();
    int count = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            if (notCompared.contains(x, y))
                continue;
            if (!channelsAgree(actual.pixel(x, y), reference.pixel(x, y))) {
                differences->setPixel(x, y, qRgb(255, 0, 0));
                ++count;
            }
        }
    }
    return count;
}

} // namespace

class LookTest : public QObject
{
    Q_OBJECT

public:
    // As main() does before the application exists, for the run under a
    // font resolution without Qt's scaling.
    static void initMain() { keepDesignFontResolution(); }

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void windowsLookAsDrawn_data();
    void windowsLookAsDrawn();
    void sameWindowUnderTheUsersStyle_data();
    void sameWindowUnderTheUsersStyle();
    void usersPaletteOutlivesTheProgramsStyle_data();
    void usersPaletteOutlivesTheProgramsStyle();

private:
    void compareWithReference(const QImage &actual, const QString &name,
                              const QRect &notCompared);

    WindowFixture m_fixture;
    NoCaretStyle m_noCaretStyle;
};

void LookTest::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Held still rather than blinking, so that the hairline a fractional
    // scale still paints is in every picture, whatever the moment.
    QApplication::setCursorFlashTime(0);
    useProgramFontAtTheScreensResolution();
    useProgramFont();
    QVERIFY2(QFontDatabase::families().contains(AboutLineFontFamily),
             qPrintable(AboutLineFontFamily
                        + " is not installed; install the Debian package fonts-dejavu-core."));
}

void LookTest::cleanup()
{
    m_fixture.close();
    applyProgramStyle();
    applyApplicationFont();
    QApplication::setPalette(lightPalette());
}

void LookTest::windowsLookAsDrawn_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<int>("example");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("fontAtStart");
    QTest::addColumn<QString>("fontAfterStart");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("aboutWindow");

    const QList<State> states = {
        {.sentence = "at start", .picture = "start"},
        {.sentence = "Water Boils chosen", .picture = "water-boils", .example = 7},
        {.sentence = "Fahrenheit 100 Enter shows 37.77 from its first character",
         .picture = "long-result-standard",
         .field = "txtFahr",
         .keys = typedThenEnter("100")},
        {.sentence = "Rankine 100 Enter in the Scientific view shows every result from its start",
         .picture = "long-result-scientific",
         .options = {MainWindow::ScientificItem},
         .field = "txtRank",
         .keys = typedThenEnter("100")},
        {.sentence = "Integer results of Celsius -17.5 in the Scientific view",
         .picture = "integer-scientific",
         .options = {MainWindow::IntegerItem, MainWindow::ScientificItem},
         .field = "txtCels",
         .keys = typedThenEnter("-17.5")},
        {.sentence = "examples hidden with Blood Temperature chosen",
         .picture = "examples-hidden",
         .options = {MainWindow::HideExamplesItem},
         .example = 6},
        {.sentence = "the About window", .picture = "about", .aboutWindow = true},
        // Where the program's font is missing, a wider one stands in; the
        // end of "Fahrenheit" must not show beside the Rankine field.
        {.sentence = "Scientific view in a font wider than the program's",
         .picture = "wider-font-scientific",
         .options = {MainWindow::ScientificItem},
         .fontAtStart = "DejaVu Sans,9",
         .darkToo = false},
        // No letter of a caption may shine through the soft edges of the
        // Kelvin and Rankine fields on a screen scaled by a fraction.
        {.sentence = "Scientific view on a screen scaled by 1.5",
         .picture = "scaled-scientific",
         .options = {MainWindow::ScientificItem},
         .example = 7,
         .scale = 1.5,
         .darkToo = false},
        // On a screen scaled by 2 the pictures are the ones drawn for it,
        // not the natural ones enlarged; scaled by a fraction, the finer
        // ones shrunk smoothly, with no pixel of a picture wider than its
        // neighbours. Either way they cover what they cover unscaled.
        {.sentence = "at start on a screen scaled by 1.25",
         .picture = "scaled-1.25-start",
         .scale = 1.25,
         .darkToo = false},
        {.sentence = "at start on a screen scaled by 1.75",
         .picture = "scaled-1.75-start",
         .scale = 1.75,
         .darkToo = false},
        {.sentence = "at start on a screen scaled by 2", .picture = "scaled-2-start", .scale = 2},
        {.sentence = "at start on a screen scaled by 3",
         .picture = "scaled-3-start",
         .scale = 3,
         .darkToo = false},
        {.sentence = "the About window on a screen scaled by 1.25",
         .picture = "scaled-1.25-about",
         .scale = 1.25,
         .aboutWindow = true,
         .darkToo = false},
        {.sentence = "the About window on a screen scaled by 1.75",
         .picture = "scaled-1.75-about",
         .scale = 1.75,
         .aboutWindow = true,
         .darkToo = false},
        {.sentence = "the About window on a screen scaled by 2",
         .picture = "scaled-2-about",
         .scale = 2,
         .aboutWindow = true},
        // A platform theme may set another application font while the
        // window is open; the window keeps its own and looks the same.
        {.sentence = "a theme font set after start does not change the window",
         .picture = "long-result-scientific",
         .options = {MainWindow::ScientificItem},
         .field = "txtRank",
         .keys = typedThenEnter("100"),
         .fontAfterStart = "DejaVu Sans,11"},
    };
    for (const State &state : states) {
        for (const bool dark : {false, true}) {
            if (dark && !state.darkToo)
                continue;
            const QString palette = dark ? QStringLiteral("dark") : QStringLiteral("light");
            const QString row = QStringLiteral("%1, %2 palette").arg(state.sentence, palette);
            QTest::newRow(qPrintable(row))
                << QStringLiteral("%1-%2").arg(QLatin1String(state.picture), palette) << dark
                << state.options << state.example << state.field << state.keys
                << state.fontAtStart << state.fontAfterStart << state.scale << state.aboutWindow;
        }
    }
}

void LookTest::windowsLookAsDrawn()
{
    QFETCH(QString, picture);
    QFETCH(bool, dark);
    QFETCH(QList<int>, options);
    QFETCH(int, example);
    QFETCH(QString, field);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, fontAtStart);
    QFETCH(QString, fontAfterStart);
    QFETCH(qreal, scale);
    QFETCH(bool, aboutWindow);

    const auto fontFrom = [](const QString &description) {
        QFont font;
        font.fromString(description);
        return font;
    };
    // The program's own face missing: another one is the program's font.
    if (!fontAtStart.isEmpty())
        applyApplicationFont(fontFrom(fontAtStart));
    QApplication::setPalette(dark ? darkDesktopPalette() : lightPalette());
    m_fixture.open();
    for (QLineEdit *field : m_fixture.window().findChildren<QLineEdit *>())
        field->setStyle(&m_noCaretStyle);

    for (int index : options)
        m_fixture.chooseOption(index);
    if (example >= 0)
        m_fixture.chooseExample(example);
    if (!field.isEmpty()) {
        m_fixture.field(field)->setFocus();
        keys.simulate(m_fixture.field(field));
    }
    if (!fontAfterStart.isEmpty())
        QApplication::setFont(fontFrom(fontAfterStart));

    QWidget *shown = &m_fixture.window();
    if (aboutWindow) {
        // Built as the About command builds it, but not modal: the test
        // goes on while it is open. The main window deletes it.
        auto *about = new AboutWindow(shown);
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        shown = about;
    }
    QApplication::processEvents();
    compareWithReference(pictureOf(shown, scale), picture, caretArea(shown, scale));
}

// The styles Debian users commonly choose for Qt programs, by the name a
// user gives QT_STYLE_OVERRIDE or a theme tool, and the package with it.
QList<std::pair<QString, QString>> usersStyles()
{
    return {
        {"Windows", "Qt itself"},
        {"Breeze", "kde-style-breeze (Qt 6, Debian 13 on)"},
        {"Adwaita", "adwaita-qt6"},
        {"Adwaita-Dark", "adwaita-qt6"},
        {"Adwaita-HighContrast", "adwaita-qt6"},
        {"Adwaita-HighContrastInverse", "adwaita-qt6"},
        {"kvantum", "qt6-style-kvantum"},
        {"kvantum-dark", "qt6-style-kvantum"},
        {"qt6ct-style", "qt6ct"},
    };
}

void LookTest::sameWindowUnderTheUsersStyle_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("package");
    QTest::addColumn<bool>("dark");

    for (const auto &[style, package] : usersStyles()) {
        for (const bool dark : {false, true}) {
            const QString row = QStringLiteral("the user chose %1, %2 palette")
                                    .arg(style, dark ? QStringLiteral("dark") : QStringLiteral("light"));
            QTest::newRow(qPrintable(row)) << style << package << dark;
        }
    }
}

// Whatever style the user chose for Qt programs, the program draws with its
// own, so the window opens at its fixed size and looks as on a desktop
// without a Qt theme, pixel for pixel, under a light and a dark palette.
void LookTest::sameWindowUnderTheUsersStyle()
{
    QFETCH(QString, style);
    QFETCH(QString, package);
    QFETCH(bool, dark);
    if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QSKIP(qPrintable(QStringLiteral("The style %1 is not installed here (Debian package %2).")
                             .arg(style, package)));

    // The user's style, as Qt sets it at start, then the program's, as main()
    // sets it.
    QApplication::setStyle(QStyleFactory::create(style));
    QVERIFY(QApplication::style()->name().compare(style, Qt::CaseInsensitive) == 0);
    applyProgramStyle();
    QApplication::setPalette(dark ? darkDesktopPalette() : lightPalette());
    m_fixture.open();
    for (QLineEdit *field : m_fixture.window().findChildren<QLineEdit *>())
        field->setStyle(&m_noCaretStyle);
    QApplication::processEvents();

    QCOMPARE(m_fixture.window().size(), QSize(171, 103));
    const QString picture = dark ? QStringLiteral("start-dark") : QStringLiteral("start-light");
    compareWithReference(pictureOf(&m_fixture.window(), 1), picture, {});
}

void LookTest::usersPaletteOutlivesTheProgramsStyle_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("package");
    QTest::addColumn<bool>("desktopPalette");

    QList<std::pair<QString, QString>> styles = usersStyles();
    styles.prepend({"Fusion", "Qt itself"});
    for (const auto &[style, package] : styles) {
        QTest::newRow(qPrintable(QStringLiteral("the user chose %1 and its own palette").arg(style)))
            << style << package << false;
        QTest::newRow(qPrintable(QStringLiteral("the user chose %1 under a desktop's dark palette").arg(style)))
            << style << package << true;
    }
}

// The palette the user's choice paints a Qt program with, whether it comes
// from the desktop (a platform theme, an application palette) or only with
// the style itself (Adwaita-Dark's dark one), is in force before the program
// sets its own style, as at start, and still in force after: the menu bar is
// painted in it. The fields keep their black on white.
void LookTest::usersPaletteOutlivesTheProgramsStyle()
{
    QFETCH(QString, style);
    QFETCH(QString, package);
    QFETCH(bool, desktopPalette);
    if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QSKIP(qPrintable(QStringLiteral("The style %1 is not installed here (Debian package %2).")
                             .arg(style, package)));

    // As Qt starts a program for that user: no palette of the application's
    // own, the user's style, then the desktop's palette where it has one.
    QApplication::setPalette(QPalette());
    QApplication::setStyle(QStyleFactory::create(style));
    if (desktopPalette)
        QApplication::setPalette(darkDesktopPalette());
    const QPalette users = QApplication::palette();

    applyProgramStyle();
    QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = QPalette::ColorRole(role);
            QVERIFY2(QApplication::palette().color(group, colourRole) == users.color(group, colourRole),
                     qPrintable(QStringLiteral("role %1 of group %2 is %3, the user's %4")
                                    .arg(role).arg(int(group))
                                    .arg(QApplication::palette().color(group, colourRole).name(),
                                         users.color(group, colourRole).name())));
        }

    m_fixture.open();
    QApplication::processEvents();
    QCOMPARE(m_fixture.window().size(), QSize(171, 103));
    const QImage picture = pictureOf(&m_fixture.window(), 1);
    // The bar's empty right end, and inside the Celsius field.
    const QColor bar = picture.pixelColor(160, 8);
    QVERIFY2(bar == users.color(QPalette::Window),
             qPrintable(QStringLiteral("the menu bar is %1, the user's window colour %2")
                            .arg(bar.name(), users.color(QPalette::Window).name())));
    const QPoint inField = m_fixture.field(QStringLiteral("txtCels"))->mapTo(&m_fixture.window(), QPoint(40, 4));
    QCOMPARE(picture.pixelColor(inField).name(), QStringLiteral("#ffffff"));
}

void LookTest::compareWithReference(const QImage &actual, const QString &name,
                                    const QRect &notCompared)
{
    const QString referencePath = QDir(QStringLiteral(GRADOMAT_REFERENCES)).filePath(name + ".png");
    if (qEnvironmentVariableIsSet("GRADOMAT_REDRAW_REFERENCES")) {
        QVERIFY2(actual.save(referencePath), qPrintable("cannot write " + referencePath));
        qInfo("Drew %s", qPrintable(referencePath));
        return;
    }

    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!reference.isNull(),
             qPrintable("No reference picture " + referencePath
                        + "; build the target redraw-references to draw it."));

    QImage differences;
    int differing = 0;
    if (actual.size() == reference.size())
        differing = drawDifferences(actual, reference, notCompared, &differences);
    if (actual.size() == reference.size() && differing == 0)
        return;

    const QDir mismatches(QStringLiteral(GRADOMAT_MISMATCHES));
    QVERIFY(mismatches.mkpath(QStringLiteral(".")));
    const QString actualPath = mismatches.filePath(name + "-actual.png");
    const QString differencesPath = mismatches.filePath(name + "-differences.png");
    QVERIFY(actual.save(actualPath));
    QString report;
    if (differences.isNull()) {
        report = QStringLiteral("The picture is %1x%2, the reference %3x%4.\n  actual: %5")
                     .arg(actual.width())
                     .arg(actual.height())
                     .arg(reference.width())
                     .arg(reference.height())
                     .arg(actualPath);
    } else {
        QVERIFY(differences.save(differencesPath));
        report = QStringLiteral("%1 pixels differ from the reference by more than %2 in a "
                                "channel.\n  actual: %3\n  differences (red): %4")
                     .arg(differing)
                     .arg(ChannelTolerance)
                     .arg(actualPath, differencesPath);
    }
    QFAIL(qPrintable(report + "\n  reference: " + referencePath));
}

QTEST_MAIN(LookTest)
#include "tst_look.moc"
