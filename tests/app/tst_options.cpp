// The Options menu: its check marks, the two views, the examples strip, and
// the About command beside it.

#include "windowfixture.h"

#include <QDialog>
#include <QMenuBar>

using namespace gradomat;
using namespace gradomat::testing;

// Drives a freshly opened main window through its Options menu and compares marks, field widths,
// text limits, control positions and window size with fixed expected values. QtTest calls init()
// and cleanup() around each test function and data row, so no choice carries over to the next.
// Menu items are addressed by index: 0 and 1, 3 and 4, 6 and 7 are exclusive pairs, and 2 and 5
// are separators. marks() snapshots the whole menu, while checkView() tests one view and
// overwrites field texts as it does so.
class OptionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Style and font must be in place before the first window is built, since the tests expect
    // exact pixel sizes. If the font is missing, the failure recorded here keeps QtTest from
    // running the test functions.
    void initTestCase() { useProgramFont(); }
    void init() { m_fixture.open(); }
    void cleanup() { m_fixture.close(); }

    void choosingAnItemMarksItAndUnmarksItsPartner_data();
    void choosingAnItemMarksItAndUnmarksItsPartner();
    void separatorsDoNothing();

    void scientificShowsAllScalesInNarrowFields();
    void standardHidesKelvinAndRankineWhichKeepTheirTexts();
    void narrowingKeepsALongerTextWhole();
    void viewsMoveNothing();

    void hidingTheExamplesCutsOffTheirStrip();
    void showingTheExamplesBringsBackTheSelection();
    void keyPressSelectsTheBlankEntryAlsoWhileTheListIsHidden();

    void aboutOpensAModalWindowAndChangesNothing();

private:
    // Positions in the result equal menu indexes, so the separators at 2 and 5 take a place too
    // and must read as unmarked.
    QList<bool> marks()
    {
        QList<bool> result;
        for (int index = 0; index < 8; ++index)
            result.append(m_fixture.option(index)->isChecked());
        return result;
    }
    void checkView(bool scientific);

    WindowFixture m_fixture;
};

void OptionsTest::choosingAnItemMarksItAndUnmarksItsPartner_data()
{
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QList<bool>>("marks");
    using L = QList<int>;
    using M = QList<bool>;
    QTest::newRow("Integer") << L{1} << M{false, true, false, true, false, false, true, false};
    QTest::newRow("Integer, then Floating Point")
        << L{1, 0} << M{true, false, false, true, false, false, true, false};
    QTest::newRow("Floating Point again keeps its mark")
        << L{0} << M{true, false, false, true, false, false, true, false};
    // Triggering a checkable action toggles its mark, so a second choice would clear it unless the
    // window sets it again.
    QTest::newRow("Integer twice keeps its mark")
        << L{1, 1} << M{false, true, false, true, false, false, true, false};
    QTest::newRow("Scientific") << L{4} << M{true, false, false, false, true, false, true, false};
    QTest::newRow("Scientific, then Standard")
        << L{4, 3} << M{true, false, false, true, false, false, true, false};
    QTest::newRow("Standard again keeps its mark")
        << L{3} << M{true, false, false, true, false, false, true, false};
    QTest::newRow("Hide Examples") << L{7} << M{true, false, false, true, false, false, false, true};
    QTest::newRow("Hide Examples twice")
        << L{7, 7} << M{true, false, false, true, false, false, false, true};
    QTest::newRow("Hide, then Show Examples")
        << L{7, 6} << M{true, false, false, true, false, false, true, false};
    // The pairs are independent: choosing 1, 4 and 7 leaves exactly those three marked.
    QTest::newRow("one of each pair")
        << L{1, 4, 7} << M{false, true, false, false, true, false, false, true};
}

void OptionsTest::choosingAnItemMarksItAndUnmarksItsPartner()
{
    QFETCH(QList<int>, chosen);
    QFETCH(QList<bool>, marks);
    for (int index : chosen)
        m_fixture.chooseOption(index);
    // The fetched local variable hides the method of the same name, hence the explicit this.
    QCOMPARE(this->marks(), marks);
}

void OptionsTest::separatorsDoNothing()
{
    const QList<bool> before = marks();
    m_fixture.chooseOption(2);
    m_fixture.chooseOption(5);
    QCOMPARE(marks(), before);
    // Full height with the examples strip shown, so neither separator may act like its neighbour
    // Hide Examples.
    QCOMPARE(m_fixture.clientArea()->height(), 85);
}

// A failed check returns only from this helper; the calling test carries on with the failure
// recorded.
void OptionsTest::checkView(bool scientific)
{
    for (const char *name : {"txtKelv", "txtRank", "lblKelv", "lblRank", "lblCels", "lblFahr"})
        QCOMPARE(m_fixture.control(name)->isVisible(), scientific);
    for (const char *name : {"txtCels", "txtFahr"})
        QVERIFY2(m_fixture.control(name)->isVisible(), name);
    // The Kelvin and Rankine fields take the word captions' place; no letter
    // of a caption may show beside or through them.
    for (const char *name : {"lblCels2", "lblFahr2"})
        QCOMPARE(m_fixture.control(name)->isVisible(), !scientific);
    const int width = scientific ? 57 : 80;
    const int limit = scientific ? 8 : 12;
    // Twenty keys exceed both limits, so the length that remains is the limit itself. Clearing
    // first matters: the 12 sevens left by a Standard check would still be 12 in the Scientific
    // view, where 8 are expected.
    for (const char *name : {"txtCels", "txtFahr"}) {
        QCOMPARE(m_fixture.field(name)->width(), width);
        m_fixture.field(name)->clear();
        m_fixture.type(name, QString(20, '7'));
        QCOMPARE(m_fixture.field(name)->text().size(), limit);
    }
    for (const char *name : {"txtKelv", "txtRank"}) {
        QCOMPARE(m_fixture.field(name)->width(), 57);
        // While hidden, these two fields are neither cleared nor typed into, so a Standard check
        // leaves their texts as they were.
        if (scientific) {
            m_fixture.field(name)->clear();
            m_fixture.type(name, QString(20, '7'));
            QCOMPARE(m_fixture.field(name)->text().size(), 8);
        }
    }
}

void OptionsTest::scientificShowsAllScalesInNarrowFields()
{
    checkView(false);
    m_fixture.chooseOption(MainWindow::ScientificItem);
    checkView(true);
    // Choosing the current view again must not switch back to the other one.
    m_fixture.chooseOption(MainWindow::ScientificItem);
    checkView(true);
}

void OptionsTest::standardHidesKelvinAndRankineWhichKeepTheirTexts()
{
    m_fixture.chooseOption(MainWindow::ScientificItem);
    m_fixture.type("txtKelv", "300");
    m_fixture.pressEnter("txtKelv");
    m_fixture.chooseOption(MainWindow::StandardItem);
    // This overwrites only Celsius and Fahrenheit. The blank example was already selected by the
    // first key of 300, so typing here must not empty the other two fields.
    checkView(false);
    m_fixture.chooseOption(MainWindow::ScientificItem);
    QCOMPARE(m_fixture.field("txtKelv")->text(), QString("300"));
    // 300 K times 1.8 gives 540 °R.
    QCOMPARE(m_fixture.field("txtRank")->text(), QString("540"));
}

void OptionsTest::narrowingKeepsALongerTextWhole()
{
    // Twelve characters fill the Standard limit exactly and exceed the Scientific limit of 8.
    // QLineEdit cuts its text when a shorter maximum length is set, which would leave "-123456."
    // here.
    m_fixture.type("txtCels", "-123456.7891");
    m_fixture.chooseOption(MainWindow::ScientificItem);
    QCOMPARE(m_fixture.field("txtCels")->text(), QString("-123456.7891"));
    // Typing stops until the text is shorter than the new limit.
    m_fixture.type("txtCels", "2");
    QCOMPARE(m_fixture.field("txtCels")->text(), QString("-123456.7891"));
}

void OptionsTest::viewsMoveNothing()
{
    const QSize windowSize = m_fixture.window().size();
    QMap<QString, QPoint> places;
    // The search includes hidden controls, so the Kelvin and Rankine fields are recorded before
    // they are first shown.
    for (QWidget *control : m_fixture.clientArea()->findChildren<QWidget *>())
        places.insert(control->objectName(), control->pos());
    m_fixture.chooseOption(MainWindow::ScientificItem);
    m_fixture.chooseOption(MainWindow::StandardItem);
    m_fixture.chooseOption(MainWindow::ScientificItem);
    for (QWidget *control : m_fixture.clientArea()->findChildren<QWidget *>())
        QCOMPARE(control->pos(), places.value(control->objectName()));
    QCOMPARE(m_fixture.window().size(), windowSize);
}

void OptionsTest::hidingTheExamplesCutsOffTheirStrip()
{
    MainWindow &window = m_fixture.window();
    // Read from the window because it depends on style and font; only the client heights are fixed
    // numbers.
    const int menuBar = window.menuBar()->height();
    m_fixture.chooseOption(MainWindow::HideExamplesItem);
    QCOMPARE(m_fixture.clientArea()->size(), QSize(171, 64));
    QCOMPARE(window.size(), QSize(171, menuBar + 64));
    // Equal minimum and maximum mean the user cannot resize the window, also after it has shrunk.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!m_fixture.examples()->isVisible());
    QCOMPARE(m_fixture.clientArea()->mapToGlobal(QPoint(0, 0)), QPoint(98, 123));

    // Hiding twice must not cut off another 21 pixels: the client height stays 64 and does not
    // become 43.
    m_fixture.chooseOption(MainWindow::HideExamplesItem);
    QCOMPARE(window.size(), QSize(171, menuBar + 64));

    m_fixture.chooseOption(MainWindow::ShowExamplesItem);
    QCOMPARE(m_fixture.clientArea()->size(), QSize(171, 85));
    QCOMPARE(window.size(), QSize(171, menuBar + 85));
    QVERIFY(m_fixture.examples()->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so one more gives the edge, flush with
    // the client area's height.
    QCOMPARE(m_fixture.examples()->geometry().bottom() + 1, 85);
}

void OptionsTest::showingTheExamplesBringsBackTheSelection()
{
    m_fixture.chooseExample(7);
    m_fixture.chooseOption(MainWindow::HideExamplesItem);
    m_fixture.chooseOption(MainWindow::ShowExamplesItem);
    QCOMPARE(m_fixture.examples()->currentText(), QString("Water Boils"));
    // An unchanged count shows that the list was not filled a second time.
    QCOMPARE(m_fixture.examples()->count(), 23);
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"100", "212", "373", "672"}));
}

void OptionsTest::keyPressSelectsTheBlankEntryAlsoWhileTheListIsHidden()
{
    m_fixture.chooseExample(7);
    m_fixture.chooseOption(MainWindow::HideExamplesItem);
    m_fixture.type("txtCels", "5");
    // The blank entry must empty all four fields before the key goes in; the other way round, the
    // 5 would be lost too.
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"5", "", "", ""}));
    m_fixture.chooseOption(MainWindow::ShowExamplesItem);
    QCOMPARE(m_fixture.examples()->currentIndex(), 21);
}

void OptionsTest::aboutOpensAModalWindowAndChangesNothing()
{
    m_fixture.chooseExample(7);
    // A mark other than the default makes a reset by About visible.
    m_fixture.chooseOption(MainWindow::IntegerItem);
    const QList<bool> marksBefore = marks();
    const QSize sizeBefore = m_fixture.window().size();

    QWidget *opened = nullptr;
    bool modal = false;
    // Must be queued before the trigger: a modal window that runs its own event loop holds up the
    // test until this timer closes it. Modality is noted while the window is open, and afterwards
    // the pointer is only compared, not followed.
    QTimer::singleShot(0, this, [&] {
        opened = QApplication::activeModalWidget();
        modal = opened && opened->isModal();
        if (auto *dialog = qobject_cast<QDialog *>(opened))
            dialog->done(0);
        else if (opened)
            opened->close();
    });
    m_fixture.action("mnuAbout")->trigger();

    QVERIFY2(opened && opened != &m_fixture.window(), "About opened no modal window");
    QVERIFY(modal);
    QCOMPARE(marks(), marksBefore);
    QCOMPARE(m_fixture.window().size(), sizeBefore);
    QCOMPARE(m_fixture.examples()->currentIndex(), 7);
    QCOMPARE(m_fixture.fieldTexts(), QStringList({"100", "212", "373", "672"}));
}

QTEST_MAIN(OptionsTest)
#include "tst_options.moc"
