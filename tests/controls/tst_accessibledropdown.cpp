// The drop-down of the examples' kind of list as a screen reader meets it,
// on a bare list: its entries are named as for readers and chosen as by a
// click, and any row or column an assistive tool asks for, however bad,
// answers without harm.

#include "exampleslist.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <climits>

using namespace gradomat;
using namespace gradomat::testing;

class AccessibleDropDownTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_window.reset(); }

    void entriesAreNamedForReaders();
    void entriesChooseAsAClick_data();
    void entriesChooseAsAClick();
    void choosingOneEntryReplacesTheSelection();
    void changedDataMakesEntriesAnewAndKeepsTheOldOnesAWhile_data();
    void changedDataMakesEntriesAnewAndKeepsTheOldOnesAWhile();
    void badIndexesFindAnEntryThatIsNowhere_data();
    void badIndexesFindAnEntryThatIsNowhere();

private:
    QAccessibleInterface *drop() { return QAccessible::queryAccessibleInterface(m_list->view()); }

    std::unique_ptr<ExamplesListWindow> m_window;
    FocusedWheelComboBox *m_list = nullptr;
};

void AccessibleDropDownTest::init()
{
    m_window = std::make_unique<ExamplesListWindow>();
    m_list = m_window->list;
    QVERIFY(m_window->open());
    m_list->setItemData(6, QStringLiteral("37 Celsius"), Qt::AccessibleDescriptionRole);
}

void AccessibleDropDownTest::entriesAreNamedForReaders()
{
    QAccessibleInterface *entries = drop();
    QCOMPARE(entries->role(), QAccessible::List);
    // Named as the list it drops down from, whatever entry is chosen.
    QCOMPARE(entries->text(QAccessible::Name), "Examples");
    m_list->setCurrentIndex(7);
    QCOMPARE(entries->text(QAccessible::Name), "Examples");
    QCOMPARE(entries->childCount(), 23);
    QCOMPARE(entries->child(0)->text(QAccessible::Name), "Absolute Zero");
    QCOMPARE(entries->child(0)->role(), QAccessible::ListItem);
    QCOMPARE(entries->child(6)->text(QAccessible::Description), "37 Celsius");
    // Heard, not seen: a blank entry by its name for readers.
    QCOMPARE(entries->child(21)->text(QAccessible::Name), "Blank, empties the fields");
    QCOMPARE(entries->child(22)->text(QAccessible::Name), "Blank, shows Absolute Zero");
    QCOMPARE(entries->child(3)->parent(), entries);
    QCOMPARE(entries->indexOfChild(entries->child(3)), 3);
    // The same entry each time it is asked for.
    QCOMPARE(entries->child(3), entries->child(3));
    QCOMPARE(entries->parent()->object(), m_list);
}

void AccessibleDropDownTest::entriesChooseAsAClick_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("open");
    QTest::newRow("Blood Temperature, in the closed list") << 6 << false;
    QTest::newRow("a blank entry, in the closed list") << 21 << false;
    QTest::newRow("Helium Freezes, in the open list") << 1 << true;
}

// The entry becomes the one shown, the list closes, and the choice is
// reported once, as after a click on the entry.
void AccessibleDropDownTest::entriesChooseAsAClick()
{
    QFETCH(int, entry);
    QFETCH(bool, open);
    m_list->setCurrentIndex(3);
    if (open) {
        m_list->showPopup();
        QTRY_VERIFY(m_list->view()->isVisible());
    }
    QSignalSpy chosen(m_list, &QComboBox::activated);
    QSignalSpy chosenText(m_list, &QComboBox::textActivated);
    QAccessibleActionInterface *actions = drop()->child(entry)->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    actions->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(m_list->currentIndex(), entry);
    QTRY_VERIFY(!m_list->view()->isVisible());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toInt(), entry);
    QCOMPARE(chosenText.first().first().toString(), m_list->itemText(entry));

    // A disabled list offers nothing, and does nothing when asked.
    m_list->setEnabled(false);
    QVERIFY(actions->actionNames().isEmpty());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(chosen.size(), 1);
}

// A list of single choice: the one selected entry cannot be unselected but
// by another.
void AccessibleDropDownTest::choosingOneEntryReplacesTheSelection()
{
    QAccessibleTableInterface *table = drop()->tableInterface();
    QVERIFY(table->selectRow(3));
    QVERIFY(table->selectRow(5));
    QCOMPARE(table->selectedRows(), QList<int>{5});
    QCOMPARE(table->selectedCellCount(), 1);
    QVERIFY(drop()->child(5)->state().selected);
    QVERIFY(!table->unselectRow(5));
    QVERIFY(table->isRowSelected(5));
    QCOMPARE(m_list->currentIndex(), -1); // selecting chooses nothing
}

void AccessibleDropDownTest::changedDataMakesEntriesAnewAndKeepsTheOldOnesAWhile_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("one row") << 3 << 3;
    QTest::newRow("three rows, the one watched among them") << 2 << 4;
}

// A change of data in some rows makes their entries anew: a reader meets
// another object for the row, which it presents when it gets the focus. The
// old entry still answers by its name and list, but is nowhere to be seen,
// until the next such change, since the reader may hold it in focus; entries
// of other rows stay as they were.
void AccessibleDropDownTest::changedDataMakesEntriesAnewAndKeepsTheOldOnesAWhile()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QAccessibleInterface *entries = drop();
    QAccessibleInterface *old = entries->child(3);
    QAccessibleInterface *other = entries->child(6);
    const QAccessible::Id oldId = QAccessible::uniqueId(old);
    auto changeData = [&](int from, int to) {
        QAccessibleTableModelChangeEvent changed(m_list->view(), QAccessibleTableModelChangeEvent::DataChanged);
        changed.setFirstRow(from);
        changed.setLastRow(to);
        changed.setFirstColumn(0);
        changed.setLastColumn(0);
        // What Qt hands the face of a changed table while a reader listens.
        entries->tableInterface()->modelChange(&changed);
    };
    changeData(first, last);
    QCOMPARE(QAccessible::accessibleInterface(oldId), old);
    QVERIFY(old->isValid());
    QCOMPARE(old->text(QAccessible::Name), "Entry 3");
    QCOMPARE(old->parent(), entries);
    // ...but nowhere, so that it is not taken for the new one.
    QVERIFY(old->rect().isEmpty());
    QVERIFY(old->state().invisible);
    QAccessibleInterface *renewed = entries->child(3);
    QVERIFY(!renewed->rect().isEmpty());
    const QAccessible::Id renewedId = QAccessible::uniqueId(renewed);
    QVERIFY(renewedId != oldId);
    QCOMPARE(renewed->text(QAccessible::Name), "Entry 3");
    QCOMPARE(renewed->tableCellInterface()->rowIndex(), 3);
    QCOMPARE(entries->child(6), other);
    // The next change lets the old one go.
    changeData(3, 3);
    QCOMPARE(QAccessible::accessibleInterface(oldId), nullptr);
    QVERIFY(QAccessible::uniqueId(entries->child(3)) != renewedId);
}

void AccessibleDropDownTest::badIndexesFindAnEntryThatIsNowhere_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("row -1") << -1 << 0;
    QTest::newRow("row -5, column -5") << -5 << -5;
    QTest::newRow("the most negative row") << INT_MIN << 0;
    QTest::newRow("the most negative column") << 0 << INT_MIN;
    QTest::newRow("column -1") << 0 << -1;
    QTest::newRow("the row after the last") << 23 << 0;
    QTest::newRow("a second column") << 0 << 1;
    QTest::newRow("the largest row and column") << INT_MAX << INT_MAX;
}

// An assistive tool asks the list's table by row and column; Qt's own
// bridge then reads the extent and selection of the cell it gets back
// without looking whether there is one. A bad index gets a cell that is
// nowhere, and every other question about it answers nothing.
void AccessibleDropDownTest::badIndexesFindAnEntryThatIsNowhere()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QAccessibleInterface *list = drop();
    QVERIFY(list);
    QAccessibleTableInterface *table = list->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 23);
    QCOMPARE(table->columnCount(), 1);

    QAccessibleInterface *cell = table->cellAt(row, column);
    QVERIFY(cell);
    QVERIFY(!cell->isValid());
    QAccessibleTableCellInterface *place = cell->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowExtent(), 0);
    QCOMPARE(place->columnExtent(), 0);
    QCOMPARE(place->rowIndex(), -1);
    QCOMPARE(place->columnIndex(), -1);
    QVERIFY(!place->isSelected());
    QCOMPARE(cell->text(QAccessible::Name), QString());
    QCOMPARE(list->indexOfChild(cell), -1);
    QVERIFY(!cell->actionInterface() || cell->actionInterface()->actionNames().isEmpty());

    if (row < 0 || row >= 23) {
        QVERIFY(!table->isRowSelected(row));
        QVERIFY(!table->selectRow(row));
        QVERIFY(!table->unselectRow(row));
        QCOMPARE(table->rowDescription(row), QString());
        QCOMPARE(list->child(row), nullptr);
    }
    if (column != 0) {
        QVERIFY(!table->isColumnSelected(column));
        QVERIFY(!table->selectColumn(column));
        QVERIFY(!table->unselectColumn(column));
        QCOMPARE(table->columnDescription(column), QString());
    }

    // A good index still finds its entry, whole.
    QAccessibleInterface *blood = table->cellAt(6, 0);
    QVERIFY(blood && blood->isValid());
    QCOMPARE(blood->text(QAccessible::Name), QString("Blood Temperature"));
    QCOMPARE(blood->tableCellInterface()->rowExtent(), 1);
    QCOMPARE(blood->tableCellInterface()->rowIndex(), 6);
    QCOMPARE(list->indexOfChild(blood), 6);
    QCOMPARE(list->child(6), blood);
    QCOMPARE(m_list->currentIndex(), -1); // no question chose anything
}

QTEST_MAIN(AccessibleDropDownTest)
#include "tst_accessibledropdown.moc"
