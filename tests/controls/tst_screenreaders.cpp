// Which face each control shows screen readers: the program's own for the
// controls of this folder, and for what Qt makes for them, from the moment
// they exist, whatever is done to them first; Qt's own for everything else.

#include "announcer.h"
#include "entryfield.h"
#include "focusedwheelcombobox.h"
#include "listeningreader.h"
#include "menubarcommand.h"
#include "pairmenu.h"

#include <QAbstractItemView>
#include <QMenuBar>
#include <QSignalSpy>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

QAccessibleInterface *faceOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Presses an item's action as a reader does; true when the action ran
// before the call returned.
bool ranWithinTheCall(QAccessibleInterface *item)
{
    QSignalSpy triggered(qobject_cast<QAction *>(item->object()), &QAction::triggered);
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const bool atOnce = !triggered.isEmpty();
    if (!QTest::qWaitFor([&] { return !triggered.isEmpty(); }))
        qWarning("the action never ran");
    return atOnce;
}

} // namespace

class ScreenReadersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before any control exists: a reader already listens as the program
    // makes its first controls, as when the user starts it.
    void initTestCase() { listenAsAScreenReader(); }

    void controlsShowTheirFacesFromTheStart();
    void everythingElseKeepsQtsFace();
};

// Made in the window's order, the fields first, and each named, filled and
// paired at once, which a listening reader hears of (and so asks for the
// face) before anything else happens.
void ScreenReadersTest::controlsShowTheirFacesFromTheStart()
{
    QWidget window;
    auto *field = new EntryField(QStringLiteral("txtTest"), QStringLiteral("Test"), &window);
    auto *list = new FocusedWheelComboBox(&window);
    list->setAccessibleName(QStringLiteral("Examples"));
    list->addItems({QStringLiteral("Absolute Zero"), QStringLiteral("Helium Freezes")});
    auto *bar = new QMenuBar(&window);
    auto *menu = new PairMenu(QStringLiteral("&Options"), bar);
    bar->addMenu(menu);
    QAction *first = menu->addAction(QStringLiteral("&Floating Point"));
    QAction *second = menu->addAction(QStringLiteral("&Integer"));
    menu->addPair(first, second);
    auto *about = new MenuBarCommand(QStringLiteral("&About"), bar);
    bar->addAction(about);
    auto *announcer = new Announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The field holds what a tool writes to what the user may type.
    faceOf(field)->editableTextInterface()->insertText(0, QStringLiteral("37\n12"));
    QCOMPARE(field->text(), "37");

    // The drop-down answers a bad row with an entry that is nowhere.
    QAccessibleInterface *box = faceOf(list);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QAccessibleInterface *nowhere = box->child(0)->tableInterface()->cellAt(-1, 0);
    QVERIFY(nowhere);
    QVERIFY(!nowhere->isValid());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(box->text(QAccessible::Name), "Examples");
#endif

    // The items of a pair are radio buttons, found in their menu.
    QAccessibleInterface *options = faceOf(menu);
    QCOMPARE(options->childCount(), 2);
    QCOMPARE(options->child(1)->role(), QAccessible::RadioButton);
    QCOMPARE(options->indexOfChild(options->child(1)), 1);
    QCOMPARE(options->child(1)->text(QAccessible::Description), "either Floating Point or Integer");

    // The command answers before it runs.
    QAccessibleInterface *commands = faceOf(bar);
    QCOMPARE(commands->child(1)->object(), about);
    QVERIFY(!ranWithinTheCall(commands->child(1)));

    QCOMPARE(faceOf(announcer)->role(), QAccessible::Notification);
}

void ScreenReadersTest::everythingElseKeepsQtsFace()
{
    QWidget window;
    auto *bar = new QMenuBar(&window);
    auto *pairs = new PairMenu(QStringLiteral("&Options"), bar);
    bar->addMenu(pairs);
    pairs->addPair(pairs->addAction(QStringLiteral("Hot")), pairs->addAction(QStringLiteral("Cold")));
    auto *plainMenu = new QMenu(QStringLiteral("&Plain"), bar);
    bar->addMenu(plainMenu);
    QAction *checkable = plainMenu->addAction(QStringLiteral("Checked"));
    checkable->setCheckable(true);
    // A command of the program's, but in a menu rather than on the bar.
    auto *inMenu = new MenuBarCommand(QStringLiteral("&Elsewhere"), plainMenu);
    plainMenu->addAction(inMenu);
    auto *plainList = new QComboBox(&window);
    plainList->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The menu bar's item that opens a menu of pairs is none of its items.
    QAccessibleInterface *openers = faceOf(bar);
    QCOMPARE(openers->child(0)->object(), pairs->menuAction());
    QCOMPARE(openers->child(0)->role(), QAccessible::MenuItem);
    QAccessibleInterface *plainItems = faceOf(plainMenu);
    QCOMPARE(plainItems->child(0)->object(), checkable);
    QVERIFY(plainItems->child(0)->role() != QAccessible::RadioButton);
    QCOMPARE(plainItems->child(1)->object(), inMenu);
    QVERIFY(ranWithinTheCall(plainItems->child(1)));
    // Qt's entry of a drop-down selects itself by its action; the
    // program's chooses as a click does, by "Press".
    QAccessibleActionInterface *entry = faceOf(plainList->view())->child(0)->actionInterface();
    QVERIFY(!entry || !entry->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

QTEST_MAIN(ScreenReadersTest)
#include "tst_screenreaders.moc"
