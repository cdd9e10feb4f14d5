// What a screen reader learns from the window: the announcements of results,
// examples and options, the state of every Options item, the name of every
// list entry, the texts of the About window, and where the keyboard focus
// goes back to. Qt hands every accessibility event to an update handler;
// this test puts its own in place of the platform's bridge and records them.

#include "windowfixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

// One accessibility event as the bridge would have passed it on.
struct RecordedEvent
{
    QAccessible::Event type;
    QObject *object;
    QAccessible::Role role;
    QString name;
    QAccessible::State changedStates;
};

QList<RecordedEvent> recorded;

void recordEvent(QAccessibleEvent *event)
{
    RecordedEvent entry{event->type(), event->object(), QAccessible::NoRole, {}, {}};
    // A destroyed object's interface is not asked: the object is already
    // torn down to a plain QObject, and newer Qt's interfaces read it anyway.
    if (event->type() == QAccessible::ObjectDestroyed) {
        recorded.append(entry);
        return;
    }
    if (QAccessibleInterface *iface = event->accessibleInterface()) {
        entry.role = iface->role();
        entry.name = iface->text(QAccessible::Name);
    }
    if (event->type() == QAccessible::StateChanged)
        entry.changedStates = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    recorded.append(entry);
}

// What the window announced: each notification that appeared, by its text.
QStringList notificationsShown()
{
    QStringList spoken;
    for (const RecordedEvent &event : recorded)
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
            spoken << event.name;
    return spoken;
}

QObject *lastFocused()
{
    QObject *focused = nullptr;
    for (const RecordedEvent &event : recorded)
        if (event.type == QAccessible::Focus)
            focused = event.object;
    return focused;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { m_fixture.close(); }

    void announcements_data();
    void announcements();

    void optionItemsSayTheirStateAndPair_data();
    void optionItemsSayTheirStateAndPair();
    void choosingAnOptionReportsBothMarks();

    void everyListEntryHasAName();

    void aboutWindowTextsAreReadOut();

    void focusReturnsAfterTheAboutWindow_data();
    void focusReturnsAfterTheAboutWindow();
    void focusReturnsToCelsiusAfterTheMessageBox();

private:
    // Steps written as words, so that a table row reads as what the user
    // does: "type txtCels 37", "enter txtCels", "option 4", "example 7" (set
    // by the program, as a test's starting point), "list Down" (a key in
    // the closed list).
    void perform(const QString &step);

    WindowFixture m_fixture;
    MessageBoxCloser m_boxes;
};

void AccessibilityTest::initTestCase()
{
    useProgramFont();
    QAccessible::installUpdateHandler(recordEvent);
    // As a screen reader's arrival does: widgets report changes only while
    // accessibility is active.
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void AccessibilityTest::init()
{
    m_fixture.open();
    recorded.clear();
}

void AccessibilityTest::perform(const QString &step)
{
    const QStringList words = step.split(u' ');
    if (words[0] == u"type") {
        m_fixture.type(words[1], words[2]);
    } else if (words[0] == u"enter") {
        m_fixture.pressEnter(words[1]);
    } else if (words[0] == u"option") {
        m_fixture.chooseOption(words[1].toInt());
    } else if (words[0] == u"example") {
        m_fixture.chooseExample(words[1].toInt());
    } else if (words[0] == u"list") {
        m_fixture.examples()->setFocus();
        const Qt::Key key = words[1] == u"Down" ? Qt::Key_Down
                            : words[1] == u"Up" ? Qt::Key_Up
                                                : Qt::Key_End;
        QTest::keyClick(m_fixture.examples(), key);
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

void AccessibilityTest::announcements_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("announced");
    using S = QStringList;

    QTest::newRow("37 and Enter in Celsius: the Fahrenheit result")
        << S{} << S{"type txtCels 37", "enter txtCels"} << S{"98.6 Fahrenheit"};
    QTest::newRow("212 and Enter in Fahrenheit: the Celsius result")
        << S{} << S{"type txtFahr 212", "enter txtFahr"} << S{"100 Celsius"};
    QTest::newRow("typing alone announces nothing")
        << S{} << S{"type txtCels 37"} << S{};
    QTest::newRow("Scientific view: every other field, in the fields' order")
        << S{"option 4"} << S{"type txtCels 37", "enter txtCels"}
        << S{"98.6 Fahrenheit, 310 Kelvin, 558.6 Rankine"};
    QTest::newRow("Enter in Kelvin: the three others")
        << S{"option 4"} << S{"type txtKelv 0", "enter txtKelv"}
        << S{"-273 Celsius, -460 Fahrenheit, 0 Rankine"};
    QTest::newRow("Integer rounding of the typed field is announced too")
        << S{"option 1"} << S{"type txtCels 37.7", "enter txtCels"}
        << S{"37 Celsius, 99 Fahrenheit"};
    QTest::newRow("not a number: only the message box")
        << S{} << S{"type txtCels abc", "enter txtCels"} << S{};
    QTest::newRow("Down in the list: the first example's values on show")
        << S{} << S{"list Down"} << S{"-273 Celsius, -460 Fahrenheit"};
    QTest::newRow("an example in the Scientific view: all four")
        << S{"option 4", "example 6"} << S{"list Down"}
        << S{"100 Celsius, 212 Fahrenheit, 373 Kelvin, 672 Rankine"};
    QTest::newRow("the blank entry: the fields are empty")
        << S{"example 20"} << S{"list Down"} << S{"Celsius empty, Fahrenheit empty"};
    QTest::newRow("the entry that leads back: the first example, once")
        << S{} << S{"list End"} << S{"-273 Celsius, -460 Fahrenheit"};
    QTest::newRow("the first key after an example empties the fields silently")
        << S{"example 7"} << S{"type txtCels 5"} << S{};
    QTest::newRow("Floating Point") << S{"option 1"} << S{"option 0"} << S{"Floating Point results"};
    QTest::newRow("Integer") << S{} << S{"option 1"} << S{"Integer results"};
    QTest::newRow("Standard")
        << S{"option 4"} << S{"option 3"} << S{"Standard view: Celsius and Fahrenheit"};
    QTest::newRow("Scientific")
        << S{} << S{"option 4"} << S{"Scientific view: Celsius, Fahrenheit, Kelvin and Rankine"};
    QTest::newRow("Show Examples") << S{"option 7"} << S{"option 6"} << S{"Examples shown"};
    QTest::newRow("Hide Examples") << S{} << S{"option 7"} << S{"Examples hidden"};
    QTest::newRow("the separators") << S{} << S{"option 2", "option 5"} << S{};
}

void AccessibilityTest::announcements()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, announced);
    for (const QString &step : before)
        perform(step);
    recorded.clear();
    for (const QString &step : steps)
        perform(step);
    QCOMPARE(notificationsShown(), announced);
    // Each new text is reported as a new name before it shows.
    qsizetype renamed = 0;
    for (qsizetype i = 1; i < recorded.size(); ++i)
        if (recorded[i].type == QAccessible::ObjectShow && recorded[i].role == QAccessible::Notification
            && recorded[i - 1].type == QAccessible::NameChanged
            && recorded[i - 1].object == recorded[i].object)
            ++renamed;
    QCOMPARE(renamed, announced.size());
}

void AccessibilityTest::optionItemsSayTheirStateAndPair_data()
{
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QList<bool>>("checked");
    using L = QList<int>;
    using M = QList<bool>;
    QTest::newRow("at start") << L{} << M{true, false, true, false, true, false};
    QTest::newRow("Integer, Scientific, Hide Examples")
        << L{1, 4, 7} << M{false, true, false, true, false, true};
    QTest::newRow("and back") << L{1, 4, 7, 0, 3, 6} << M{true, false, true, false, true, false};
}

// Read through the Options menu as a screen reader walks it.
void AccessibilityTest::optionItemsSayTheirStateAndPair()
{
    QFETCH(QList<int>, chosen);
    QFETCH(QList<bool>, checked);
    for (int index : chosen)
        m_fixture.chooseOption(index);

    QMenu *menu = m_fixture.control<QMenu>(QStringLiteral("mnuOptions"));
    QAccessibleInterface *menuInterface = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(menuInterface);
    QCOMPARE(menuInterface->childCount(), 8);
    const QStringList names{"Floating Point", "Integer", "", "Standard", "Scientific", "",
                            "Show Examples", "Hide Examples"};
    const QStringList pairs{"Floating Point or Integer", "Floating Point or Integer", "",
                            "Standard or Scientific", "Standard or Scientific", "",
                            "Show Examples or Hide Examples", "Show Examples or Hide Examples"};
    int item = 0;
    for (int index = 0; index < 8; ++index) {
        QAccessibleInterface *child = menuInterface->child(index);
        QVERIFY(child);
        // A reader asks for the item's place in its menu, and takes an item
        // without one for gone.
        QCOMPARE(menuInterface->indexOfChild(child), index);
        if (names[index].isEmpty()) {
            QCOMPARE(child->role(), QAccessible::Separator);
            continue;
        }
        const QString row = names[index];
        QCOMPARE(child->text(QAccessible::Name), names[index]);
        QCOMPARE(child->text(QAccessible::Description), pairs[index]);
        // A radio button: its state is read both ways, chosen or not.
        QCOMPARE(child->role(), QAccessible::RadioButton);
        QVERIFY2(child->state().checkable, qPrintable(row));
        QCOMPARE(bool(child->state().checked), checked[item]);
        QCOMPARE(child->parent()->object(), menu);
        ++item;
    }
    // The menu bar's item that opens the menu stays a menu item.
    QAccessibleInterface *opener = QAccessible::queryAccessibleInterface(menu->menuAction());
    QVERIFY(!opener || opener->role() == QAccessible::MenuItem);
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_fixture.window().menuBar());
    QCOMPARE(bar->child(1)->role(), QAccessible::MenuItem);
    QCOMPARE(bar->child(1)->text(QAccessible::Name), QString("Options"));
    // The marks on the screen are still plain check marks of checkable items.
    QCOMPARE(m_fixture.option(0)->actionGroup(), nullptr);
}

void AccessibilityTest::choosingAnOptionReportsBothMarks()
{
    m_fixture.chooseOption(MainWindow::ScientificItem);
    QList<QObject *> changed;
    for (const RecordedEvent &event : recorded)
        if (event.type == QAccessible::StateChanged && event.changedStates.checked)
            changed << event.object;
    QCOMPARE(changed, (QList<QObject *>{m_fixture.option(MainWindow::ScientificItem),
                                         m_fixture.option(MainWindow::StandardItem)}));
}

void AccessibilityTest::everyListEntryHasAName()
{
    QComboBox *list = m_fixture.examples();
    QAccessibleInterface *entries = QAccessible::queryAccessibleInterface(list->view());
    QVERIFY(entries);
    QCOMPARE(entries->childCount(), 23);
    const QStringList blankNames{"Blank, empties the fields", "Blank, shows Absolute Zero"};
    for (int row = 0; row < 23; ++row) {
        const QString name = entries->child(row)->text(QAccessible::Name);
        if (row < 21) {
            QCOMPARE(name, list->itemText(row));
        } else {
            QCOMPARE(name, blankNames[row - 21]);
            QCOMPARE(list->itemText(row), QString()); // and still shows nothing
        }
    }
}

// A screen reader sums up a dialog from its labels' names, and skips the
// ones of fewer than three words.
void AccessibilityTest::aboutWindowTextsAreReadOut()
{
    QMap<QString, QString> names;
    QTimer::singleShot(0, this, [&] {
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(about);
        for (QLabel *label : about->findChildren<QLabel *>())
            names[label->objectName()] =
                QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        about->close();
    });
    m_fixture.action(QStringLiteral("mnuAbout"))->trigger();

    const QMap<QString, QString> expected{
        {"lblName", "Program name: Gradomat"},
        {"lblVer", QStringLiteral("Version 4 \u00A9 the authors")},
        {"lblFree", "E-mail address: info@example.org"},
        {"lblHome", "Friday, 4 December 2026 gradomat.example.org"},
    };
    QCOMPARE(names, expected);
    for (const QString &name : expected)
        QVERIFY2(name.split(u' ', Qt::SkipEmptyParts).size() >= 3, qPrintable(name));
}

void AccessibilityTest::focusReturnsAfterTheAboutWindow_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("throughOptions");
    QTest::newRow("Alt+A from Celsius") << "txtCels" << false;
    QTest::newRow("Alt+A from Fahrenheit") << "txtFahr" << false;
    QTest::newRow("Alt+A from the examples list") << "ComboBox" << false;
    QTest::newRow("Options menu, Right to About, Enter, from Celsius") << "txtCels" << true;
    QTest::newRow("Options menu, Right to About, Enter, from the list") << "ComboBox" << true;
}

// Opened by keys, as a keyboard user does. Walking from the Options menu to
// About gives the menu bar the keyboard focus on the way.
void AccessibilityTest::focusReturnsAfterTheAboutWindow()
{
    QFETCH(QString, focused);
    QFETCH(bool, throughOptions);
    QWidget *control = m_fixture.control(focused);
    control->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);

    bool opened = false;
    QTimer::singleShot(0, this, [&] {
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        opened = about != nullptr;
        recorded.clear();
        if (about)
            about->close(); // as its close box does
    });
    if (throughOptions) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    }
    QVERIFY(opened);
    // The window manager makes the main window active again.
    m_fixture.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture.window()));
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QCOMPARE(lastFocused(), control);
}

void AccessibilityTest::focusReturnsToCelsiusAfterTheMessageBox()
{
    const qsizetype boxes = m_boxes.shown.size();
    m_fixture.type("txtCels", "abc");
    m_fixture.pressEnter("txtCels");
    QCOMPARE(m_boxes.shown.size(), boxes + 1);
    m_fixture.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture.window()));
    QTRY_COMPARE(QApplication::focusWidget(), m_fixture.field("txtCels"));
    QCOMPARE(lastFocused(), m_fixture.field("txtCels"));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
