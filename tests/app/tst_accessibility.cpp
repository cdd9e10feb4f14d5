// What a screen reader learns from the window: the announcements of results,
// examples and options, the state of every Options item, the name of every
// list entry, the texts of the About window, how a field's text reads out,
// and where the keyboard focus goes back to. Qt hands every accessibility event to an update handler;
// this test puts its own in place of the platform's bridge and records them.

#include "notificationlines.h"
#include "textpieces.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <QLineEdit>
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
    // A text change as "+5@0" (inserted) or "-98.6@0" (removed).
    QString textChange;
    // A notification: what Orca 43 puts on the braille line as it shows.
    QString brailled;
    // What a reader tells objects apart by.
    QAccessible::Id id = 0;
};

QList<RecordedEvent> recorded;

// The characters two texts have in common, counted as a reader counts them
// when it judges whether a description only repeats a name: the longest run
// they share, then the same on either side of it.
qsizetype sharedCharacters(QStringView a, QStringView b)
{
    qsizetype bestA = 0, bestB = 0, bestLength = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        for (qsizetype j = 0; j < b.size(); ++j) {
            qsizetype length = 0;
            while (i + length < a.size() && j + length < b.size() && a[i + length] == b[j + length])
                ++length;
            if (length > bestLength) {
                bestA = i;
                bestB = j;
                bestLength = length;
            }
        }
    if (bestLength == 0)
        return 0;
    return bestLength + sharedCharacters(a.left(bestA), b.left(bestB))
        + sharedCharacters(a.mid(bestA + bestLength), b.mid(bestB + bestLength));
}

// How alike a name and a description read, from 0 to 1; Orca 48 leaves out a
// description at 0.7 or more.
double likeness(const QString &name, const QString &description)
{
    const QString a = name.toLower(), b = description.toLower();
    return 2.0 * double(sharedCharacters(a, b)) / double(a.size() + b.size());
}

void recordEvent(QAccessibleEvent *event)
{
    RecordedEvent entry{event->type(), event->object(), QAccessible::NoRole, {}, {}, {}, {}, 0};
    // A destroyed object's interface is not asked: the object is already
    // torn down to a plain QObject, and newer Qt's interfaces read it anyway.
    if (event->type() == QAccessible::ObjectDestroyed) {
        recorded.append(entry);
        return;
    }
    if (QAccessibleInterface *iface = event->accessibleInterface()) {
        entry.role = iface->role();
        entry.name = iface->text(QAccessible::Name);
        entry.id = QAccessible::uniqueId(iface);
        // A notification is read by its name and its labels.
        if (entry.role == QAccessible::Notification) {
            entry.name = spokenOf(iface);
            entry.brailled = brailledOf(iface);
        }
        // A part that is no object of its own stands for the object it is
        // part of.
        if (!entry.object && iface->parent())
            entry.object = iface->parent()->object();
    }
    if (event->type() == QAccessible::StateChanged)
        entry.changedStates = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    if (event->type() == QAccessible::TextInserted) {
        const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        entry.textChange = QStringLiteral("+%1@%2").arg(inserted->textInserted()).arg(inserted->changePosition());
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        entry.textChange = QStringLiteral("-%1@%2").arg(removed->textRemoved()).arg(removed->changePosition());
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto *updated = static_cast<QAccessibleTextUpdateEvent *>(event);
        entry.textChange = QStringLiteral("-%1+%2@%3")
                               .arg(updated->textRemoved(), updated->textInserted())
                               .arg(updated->changePosition());
    }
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

// The same notifications as they reach the braille line.
QStringList notificationsBrailled()
{
    QStringList lines;
    for (const RecordedEvent &event : recorded)
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
            lines << event.brailled;
    return lines;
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

    // First: the program's first fields are made while a screen reader
    // already listens, as when the user starts the program.

    void announcements_data();
    void announcements();

    void optionItemsSayTheirStateAndPair_data();
    void optionItemsSayTheirStateAndPair();
    void choosingAnOptionReportsBothMarks();

    void everyListEntryHasAName();
    void closedListTellsTheEntryThenItsValues_data();
    void closedListTellsTheEntryThenItsValues();
    void openListTellsEveryStep_data();
    void openListTellsEveryStep();

    void optionsMenuIsNamedAsItOpens();
    void typingOverASelectionTellsOnlyTheTyping_data();
    void typingOverASelectionTellsOnlyTheTyping();
    void aboutWindowTellsHowItCloses();

    void aboutWindowTextsAreReadOut();

    void focusMovesReportNoSelectionOfTheirOwn_data();
    void focusMovesReportNoSelectionOfTheirOwn();
    void assistiveEditsCountAsTyping();

    void focusReturnsAfterTheAboutWindow_data();
    void focusReturnsAfterTheAboutWindow();
    void focusReturnsToCelsiusAfterTheMessageBox();
    void invalidNumberBoxReadsItsMessageWithOk();

private:
    // Steps written as words, so that a table row reads as what the user
    // does: "type txtCels 37", "enter txtCels", "option 4", "example 7" (set
    // by the program, as a test's starting point), "list Down" (a key in
    // the closed list).
    void perform(const QString &step);
    // The examples list, showing entry `shown`, with the keyboard focus
    // come to it by Tab; nullptr if the focus did not come.
    QComboBox *focusExamplesShowing(int shown);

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

QComboBox *AccessibilityTest::focusExamplesShowing(int shown)
{
    QComboBox *list = m_fixture.examples();
    m_fixture.chooseExample(shown);
    list->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([list] { return list->hasFocus(); }) ? list : nullptr;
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
    // On the braille line too, each in full.
    QCOMPARE(notificationsBrailled(), announced);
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
    const QStringList pairs{"either Floating Point or Integer", "either Floating Point or Integer", "",
                            "either Standard or Scientific", "either Standard or Scientific", "",
                            "either Show Examples or Hide Examples",
                            "either Show Examples or Hide Examples"};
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
        // Read out, not dropped as a repetition of the name (below 0.7 once
        // rounded to two places).
        QVERIFY2(likeness(names[index], pairs[index]) < 0.69,
                 qPrintable(QStringLiteral("%1: %2").arg(row).arg(likeness(names[index], pairs[index]))));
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

void AccessibilityTest::closedListTellsTheEntryThenItsValues_data()
{
    QTest::addColumn<int>("shown"); // the entry the list shows first
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("told");
    using K = QList<int>;
    using S = QStringList;
    const QString absoluteZero = "announced -273 Celsius, -460 Fahrenheit";

    QTest::newRow("Down from the blank face: the first example")
        << 21 << K{Qt::Key_Down} << S{"focus Absolute Zero", absoluteZero};
    QTest::newRow("Down, Down: each entry, then its values")
        << 0 << K{Qt::Key_Down, Qt::Key_Down}
        << S{"focus Helium Freezes", "announced -271 Celsius, -456 Fahrenheit", "focus Oxygen Freezes",
             "announced -183 Celsius, -297 Fahrenheit"};
    QTest::newRow("Up") << 1 << K{Qt::Key_Up} << S{"focus Absolute Zero", absoluteZero};
    QTest::newRow("End: the entry that leads back shows Absolute Zero")
        << 5 << K{Qt::Key_End} << S{"focus Absolute Zero", absoluteZero};
    QTest::newRow("the letter w: the next entry that begins with it")
        << 0 << K{Qt::Key_W} << S{"focus Water Freezes", "announced 0 Celsius, 32 Fahrenheit"};
    // A reader passes over a focus on what it already holds in focus: the
    // list, which is named after the entry it shows, takes the focus then.
    QTest::newRow("End, then Home onto the same entry: the list, then the values again")
        << 5 << K{Qt::Key_End, Qt::Key_Home}
        << S{"focus Absolute Zero", absoluteZero, "focus the list", absoluteZero};
    // End leads back to the entry shown: chosen once, told once, by the list.
    QTest::newRow("Up, then End back onto the same entry")
        << 1 << K{Qt::Key_Up, Qt::Key_End}
        << S{"focus Absolute Zero", absoluteZero, "focus the list", absoluteZero};
    QTest::newRow("Home on the entry shown, just after coming to the list")
        << 0 << K{Qt::Key_Home} << S{"focus Absolute Zero", absoluteZero};
    QTest::newRow("the blank entry: by its screen-reader name")
        << 20 << K{Qt::Key_Down} << S{"focus Blank, empties the fields", "announced Celsius empty, Fahrenheit empty"};
}

// Keys in the closed list: a reader hears the entry the list now shows, by
// its name, then what it wrote into the fields.
void AccessibilityTest::closedListTellsTheEntryThenItsValues()
{
    QFETCH(int, shown);
    QFETCH(QList<int>, keys);
    QComboBox *list = focusExamplesShowing(shown);
    QVERIFY(list);
    recorded.clear();
    for (int key : keys)
        QTest::keyClick(list, Qt::Key(key));
    QVERIFY(!list->view()->isVisible());

    // A reader presents only the last of focus changes that come together.
    QStringList told;
    for (const RecordedEvent &event : recorded) {
        if (event.type == QAccessible::Focus) {
            if (!told.isEmpty() && told.last().startsWith("focus "))
                told.removeLast();
            told << "focus " + (event.object == list ? QStringLiteral("the list") : event.name);
        } else if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification) {
            told << "announced " + event.name;
        }
    }
    QTEST(told, "told");
}

void AccessibilityTest::openListTellsEveryStep_data()
{
    QTest::addColumn<int>("shown"); // the entry the list shows as it opens
    QTest::addColumn<QList<int>>("keys"); // after Alt+Down
    QTest::addColumn<QStringList>("told"); // where the focus ends as it opens, then each key's focus moves
    using K = QList<int>;
    using S = QStringList;
    const QString opened = "ends on %1";

    QTest::newRow("Down, Up: each entry as the focus comes to it")
        << 5 << K{Qt::Key_Down, Qt::Key_Up}
        << S{opened.arg("Butter Melts"), "Blood Temperature", "Butter Melts"};
    QTest::newRow("from the blank entry, Down, Down: the last entry, then once more")
        << 21 << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
        << S{opened.arg("Blank, empties the fields"), "Blank, shows Absolute Zero",
             "Blank, shows Absolute Zero", "Blank, empties the fields"};
    QTest::newRow("Up on the first entry: the first entry again")
        << 0 << K{Qt::Key_Up} << S{opened.arg("Absolute Zero"), "Absolute Zero"};
    QTest::newRow("Home on the first entry, End, End: each key heard")
        << 0 << K{Qt::Key_Home, Qt::Key_End, Qt::Key_End}
        << S{opened.arg("Absolute Zero"), "Absolute Zero", "Blank, shows Absolute Zero",
             "Blank, shows Absolute Zero"};
    QTest::newRow("Page Down to the last entry, then Page Down on it: the last entry again")
        << 21 << K{Qt::Key_PageDown, Qt::Key_PageDown}
        << S{opened.arg("Blank, empties the fields"), "Blank, shows Absolute Zero",
             "Blank, shows Absolute Zero"};
}

// Every key in the open drop-down is heard and brailled. A reader presents a
// focus that comes to another object and passes over one on the object it
// holds in focus ("passed over" here); the last focus of a key is the one it
// holds. So opening ends on the entry in focus (not on the drop-down, which
// Orca 43 reads as "list" alone), and each key, also one that
// leaves the entry where it was, ends on the entry in focus as an object the
// reader does not hold yet.
void AccessibilityTest::openListTellsEveryStep()
{
    QFETCH(int, shown);
    QFETCH(QList<int>, keys);
    QComboBox *list = focusExamplesShowing(shown);
    QVERIFY(list);
    QStringList told;
    QAccessible::Id held = 0;
    auto focusMoves = [&] {
        QStringList moves;
        for (const RecordedEvent &event : recorded) {
            if (event.type != QAccessible::Focus)
                continue;
            QString move = event.object == list           ? QStringLiteral("the list")
                           : event.role == QAccessible::List ? QStringLiteral("the drop-down")
                                                             : event.name;
            if (event.id == held)
                move += QStringLiteral(" (passed over)");
            held = event.id;
            moves << move;
        }
        recorded.clear();
        return moves;
    };
    recorded.clear();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->view()->isVisible());
    QCoreApplication::processEvents();
    // Qt 6.4 tells the entry's focus before the drop-down's, Qt 6.8 the
    // drop-down's alone: either way the focus must end on the entry.
    const QStringList opening = focusMoves();
    told << "ends on " + (opening.isEmpty() ? QStringLiteral("nothing") : opening.last());
    for (int key : keys) {
        QTest::keyClick(list->view(), Qt::Key(key));
        QCoreApplication::processEvents();
        told << focusMoves().join(QStringLiteral(", "));
    }
    QVERIFY(list->view()->isVisible());
    QTEST(told, "told");
}

// Alt+O: a reader hears the menu's name as it opens, then its first item
// with its state and pair, as every other item.
void AccessibilityTest::optionsMenuIsNamedAsItOpens()
{
    QLineEdit *fahrenheit = m_fixture.field("txtFahr");
    fahrenheit->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), fahrenheit);
    recorded.clear();
    QTest::keyClick(fahrenheit, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QMenu *menu = m_fixture.control<QMenu>(QStringLiteral("mnuOptions"));
    QCOMPARE(QApplication::activePopupWidget(), menu);

    QStringList focused;
    for (const RecordedEvent &event : recorded)
        if (event.type == QAccessible::Focus)
            focused << QStringLiteral("%1 %2").arg(event.name).arg(event.role, 0, 16);
    const QString menuRole = QString::number(QAccessible::PopupMenu, 16);
    const QString radioRole = QString::number(QAccessible::RadioButton, 16);
    // After the menu bar's own item, which Qt focuses first.
    QCOMPARE(focused.mid(focused.size() - 2), (QStringList{"Options " + menuRole, "Floating Point " + radioRole}));

    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(menu)->focusChild();
    QVERIFY(first);
    QCOMPARE(first->text(QAccessible::Name), "Floating Point");
    QCOMPARE(first->text(QAccessible::Description), "either Floating Point or Integer");
    QVERIFY(first->state().checked);
    QVERIFY(first->state().focused);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void AccessibilityTest::typingOverASelectionTellsOnlyTheTyping_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("5 over the whole 98.6") << "txtFahr" << "5" << "5";
    QTest::newRow("a minus over the whole 98.6") << "txtFahr" << "-" << "-";
    QTest::newRow("4 over the whole 37 the user typed") << "txtCels" << "4" << "4";
}

// Tabbing in selects the field's whole text, and a typed character takes its
// place. A reader told of the selected text's deletion first says
// "Selection deleted", told of the selection's end "Text unselected": the
// typed character comes first, the old text goes one character at a time,
// and the selection's end is not reported.
void AccessibilityTest::typingOverASelectionTellsOnlyTheTyping()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    m_fixture.type("txtCels", "37");
    m_fixture.pressEnter("txtCels");
    QLineEdit *edited = m_fixture.field(field);
    const QString old = edited->text();
    // Tabbed into from the other field, which selects the whole text.
    QLineEdit *other = m_fixture.field(field == "txtFahr" ? "txtCels" : "txtFahr");
    other->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), other);
    if (field == "txtFahr")
        QTest::keyClick(other, Qt::Key_Tab);
    else
        QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), edited);
    QCOMPARE(edited->selectedText(), old);

    recorded.clear();
    QTest::keyClicks(edited, typed);
    QTEST(edited->text(), "after");
    QCOMPARE(edited->cursorPosition(), int(typed.size()));
    QVERIFY(!edited->hasSelectedText());

    QStringList changes;
    for (const RecordedEvent &event : recorded) {
        if (event.object != edited)
            continue;
        QVERIFY2(event.type != QAccessible::TextSelectionChanged, "the selection's end is reported");
        if (!event.textChange.isEmpty())
            changes << event.textChange;
    }
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.first(), QStringLiteral("+%1@0").arg(typed));
    QVERIFY2(!changes.contains(QStringLiteral("-%1@%2").arg(old).arg(typed.size())),
             qPrintable(changes.join(u' ')));
    for (const QString &change : changes.mid(1))
        QVERIFY2(change.size() == 4 && change.startsWith(u'-'), qPrintable(changes.join(u' ')));
    // One step of undo takes the whole edit back, as for QLineEdit's own,
    // and one step of redo makes it again.
    QTest::keySequence(edited, QKeySequence::Undo);
    QCOMPARE(edited->text(), old);
    QTest::keySequence(edited, QKeySequence::Redo);
    QTEST(edited->text(), "after");
    QTest::keySequence(edited, QKeySequence::Undo);
    QCOMPARE(edited->text(), old);
}

// The About window reacts to no key; a reader hears, as it opens, how it
// closes, as part of the window's name.
void AccessibilityTest::aboutWindowTellsHowItCloses()
{
    QString name;
    QString description;
    QString title;
    bool keptOpen = false;
    QStringList namesTold;
    recorded.clear();
    QTimer::singleShot(0, this, [&] {
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(about);
        for (const RecordedEvent &event : recorded)
            if (event.type == QAccessible::NameChanged && event.object == about)
                namesTold << event.name;
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(about);
        name = window->text(QAccessible::Name);
        description = window->text(QAccessible::Description);
        title = about->windowTitle();
        QTest::keyClick(about, Qt::Key_Return);
        QTest::keyClick(about, Qt::Key_Escape);
        keptOpen = about->isVisible();
        about->close();
    });
    m_fixture.action(QStringLiteral("mnuAbout"))->trigger();
    QCOMPARE(name, "About, Alt+F4 closes");
    // No description: a reader would sum the window up by it, not by its
    // labels. The caption still reads "About".
    QCOMPARE(description, QString());
    QCOMPARE(title, "About");
    QVERIFY(keptOpen);
    // Every name the window reports while it is made is the whole one: a
    // reader that gets to a name change after the window has come up
    // (Orca 48) reads the window out again for any other name.
    QVERIFY(!namesTold.isEmpty());
    for (const QString &told : std::as_const(namesTold))
        QCOMPARE(told, "About, Alt+F4 closes");
}

void AccessibilityTest::focusMovesReportNoSelectionOfTheirOwn_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    QTest::newRow("Tab from Celsius to Fahrenheit") << "txtCels" << int(Qt::Key_Tab) << 0 << "txtFahr";
    QTest::newRow("Shift+Tab from Fahrenheit to Celsius")
        << "txtFahr" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "txtCels";
}

// Tabbing selects the whole text of the field reached, and the field left
// loses its selection. A screen reader reads the selection with the focus;
// told of the two changes as well, it speaks them besides ("Text
// unselected" for the field the user has left). The user's own selecting
// is still heard.
void AccessibilityTest::focusMovesReportNoSelectionOfTheirOwn()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    m_fixture.type("txtCels", "37");
    m_fixture.pressEnter("txtCels");
    QLineEdit *left = m_fixture.field(from);
    QLineEdit *reached = m_fixture.field(to);
    left->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), left);
    left->selectAll(); // as tabbing in left it

    recorded.clear();
    QTest::keyClick(left, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(QApplication::focusWidget(), reached);
    QCOMPARE(lastFocused(), reached);
    for (const RecordedEvent &event : recorded)
        QVERIFY2(event.type != QAccessible::TextSelectionChanged && event.type != QAccessible::TextCaretMoved,
                 qPrintable(QStringLiteral("event %1 from %2")
                                .arg(event.type, 0, 16)
                                .arg(event.object ? event.object->objectName() : QString())));
    // What the reader finds with the focus: the whole text selected, the
    // caret at its start; the field left shows no selection.
    int start = -2;
    int end = -2;
    textOf(reached)->selection(0, &start, &end);
    QCOMPARE(piece(reached->text(), start, end), piece(reached->text(), 0, int(reached->text().size())));
    QCOMPARE(textOf(reached)->cursorPosition(), 0);
    QVERIFY(!left->hasSelectedText());
    QCOMPARE(textOf(left)->selectionCount(), 0);

    QTest::keyClick(reached, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(std::any_of(recorded.cbegin(), recorded.cend(), [&](const RecordedEvent &event) {
        return event.type == QAccessible::TextSelectionChanged && event.object == reached;
    }));
}

// A screen reader or a dictation tool that writes into a field is held to
// what the user may type: one line, within the field's typing limit.
void AccessibilityTest::assistiveEditsCountAsTyping()
{
    QLineEdit *celsius = m_fixture.field("txtCels");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(celsius);
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    QVERIFY(editable);
    editable->insertText(0, "37\n12");
    QCOMPARE(celsius->text(), "37");
    editable->insertText(2, QString(200, u'9'));
    QCOMPARE(celsius->text(), "37");
    editable->replaceText(0, 1, "-4");
    QCOMPARE(celsius->text(), "-47");
    editable->deleteText(1, 3);
    QCOMPARE(celsius->text(), "-");
    QCOMPARE(iface->text(QAccessible::Value), "-");
    QVERIFY(iface->state().editable);
    QVERIFY(iface->state().selectableText);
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

    // Closes the About window once it is open. The timer is this function's
    // own, like what it writes: a test that ends early stops it, so it never
    // writes into a finished call.
    bool opened = false;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!about)
            return;
        closer.stop();
        opened = true;
        recorded.clear();
        about->close(); // as its close box does
    });
    closer.start();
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
    // Nothing else has the focus on the way back, the menu bar least.
    for (const RecordedEvent &event : recorded)
        QVERIFY2(event.type != QAccessible::Focus || event.object == control,
                 qPrintable(QStringLiteral("focus on %1 (role %2)").arg(event.name).arg(event.role, 0, 16)));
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




// What a reader makes of the invalid-number box as it opens with the focus
// on OK (its one button): it speaks the box's free texts (its labels that label nothing),
// then the focused button by its labels and name, and puts that button's
// line on the braille display. The message is said once, with OK, and
// stands on the braille line.
void AccessibilityTest::invalidNumberBoxReadsItsMessageWithOk()
{
    QStringList freeTexts, okLine;
    // Looks at the box before the fixture's closer (installed earlier, so
    // asked later) closes it.
    struct Looker : QObject
    {
        std::function<void(QMessageBox *)> look;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (auto *box = qobject_cast<QMessageBox *>(watched); box && event->type() == QEvent::Show)
                QTimer::singleShot(0, box, [this, box] { look(box); });
            return false;
        }
    } looker;
    looker.look = [&](QMessageBox *box) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
        // The box's showing labels without a relation, as they are spoken
        // after the box's title.
        QList<QAccessibleInterface *> todo{face};
        while (!todo.isEmpty()) {
            QAccessibleInterface *at = todo.takeFirst();
            for (int i = 0; i < at->childCount(); ++i)
                if (QAccessibleInterface *child = at->child(i); child && !child->state().invisible)
                    todo << child;
            if (at->role() == QAccessible::StaticText && !at->state().invisible && at->relations().isEmpty())
                freeTexts << at->text(QAccessible::Name);
        }
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        QVERIFY(ok);
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(ok);
        for (const auto &[label, relation] : button->relations(QAccessible::Label))
            okLine << label->text(QAccessible::Name);
        okLine << button->text(QAccessible::Name);
    };
    qApp->installEventFilter(&looker);
    m_fixture.type("txtCels", "abc");
    m_fixture.pressEnter("txtCels");
    qApp->removeEventFilter(&looker);
    QCOMPARE(freeTexts, QStringList());
    QCOMPARE(okLine, (QStringList{"Invalid number, use digits 0-9", "OK"}));
    // The box still shows its message as before, and nothing more.
    QCOMPARE(m_boxes.shown.last().text, "Invalid number, use digits 0-9");
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
