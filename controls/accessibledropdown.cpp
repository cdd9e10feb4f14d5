#include "accessibledropdown.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QComboBox>
#include <QHash>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>

namespace gradomat {

namespace {

// The list that drops the view down: the view stands in a frame of the
// list's own.
QComboBox *listOf(QWidget *view)
{
    // The search starts at the view and takes the nearest combo box above it; a null view or one
    // outside a combo box gives nullptr.
    for (QWidget *above = view; above; above = above->parentWidget())
        if (auto *list = qobject_cast<QComboBox *>(above))
            return list;
    return nullptr;
}

// One entry of the drop-down, named as the list shows it. Made without an
// index, it is the entry that is nowhere: what a bad row or column finds.
class AccessibleDropDownEntry : public QAccessibleInterface,
                               public QAccessibleTableCellInterface,
                               public QAccessibleActionInterface
{
public:
    AccessibleDropDownEntry(QListView *view, const QModelIndex &index)
        : m_view(view)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_view && m_view->model() && m_index.isValid(); }

    // Made anew: it still answers by its name and list, but is nowhere to
    // be seen, so that no reader takes it for the entry in its place.
    void retire() { m_retired = true; }
    QObject *object() const override { return nullptr; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_view);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : spoken;
        }
        case QAccessible::Description:
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid() || m_retired)
            return {};
        QRect box = m_view->visualRect(m_index);
        if (!box.isNull())
            box.translate(m_view->viewport()->mapTo(m_view, QPoint(0, 0))
                          + m_view->mapToGlobal(QPoint(0, 0)));
        return box;
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QRect shown(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
        // A null rectangle intersects nothing, so an entry without a place counts as invisible, as
        // does one scrolled out of the view.
        if (!shown.intersects(rect()))
            s.invisible = true;
        const QItemSelectionModel *selection = m_view->selectionModel();
        if (selection && selection->isSelected(m_index))
            s.selected = true;
        // Focus here means the current entry of the view, whether or not the view has the keyboard
        // focus.
        if (selection && selection->currentIndex() == m_index)
            s.focused = true;
        if (m_index.flags() & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
        }
        return s;
    }

    // --- Table cell: an entry is one row of one column.
    int columnExtent() const override { return isValid() ? 1 : 0; }
    int rowExtent() const override { return isValid() ? 1 : 0; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    // The number within this one-column table, not the model's: an entry from model column 2 still
    // answers 0.
    int columnIndex() const override { return isValid() ? 0 : -1; }
    int rowIndex() const override { return isValid() ? m_index.row() : -1; }
    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel()
            && m_view->selectionModel()->isSelected(m_index);
    }
    QAccessibleInterface *table() const override { return parent(); }

    // --- Action: a click on an entry chooses it.
    QStringList actionNames() const override
    {
        // What is checked here is what choose() relies on: a valid index and a combo box above the
        // view. doAction asks again at the time of the press, so an entry disabled since it was
        // read does nothing.
        const QComboBox *list = isValid() ? listOf(m_view) : nullptr;
        if (!list || !list->isEnabled() || !(m_index.flags() & Qt::ItemIsEnabled))
            return {};
        return {pressAction()};
    }
    void doAction(const QString &actionName) override
    {
        if (actionNames().contains(actionName))
            choose();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // What a click on the entry in the open list does, as QComboBox does it:
    // the entry becomes the current one (whoever watches may change that
    // again), the list closes, and the current entry is reported chosen.
    void choose()
    {
        // Not checked for null, since doAction gets here only when actionNames() has found the
        // combo box.
        QComboBox *list = listOf(m_view);
        // No member is read after this call: its watchers may change the model, and the list drops
        // its entries when the model changes.
        list->setCurrentIndex(m_index.row());
        list->hidePopup();
        // Read back rather than taken from the entry. If row 4 is pressed and a watcher sets the
        // box back to 2, then 2 is reported; if a watcher leaves nothing current, the index is -1
        // and no signal goes out.
        const int chosen = list->currentIndex();
        if (chosen < 0)
            return;
        emit list->activated(chosen);
        emit list->textActivated(list->itemText(chosen));
    }

    QPointer<QListView> m_view;
    QPersistentModelIndex m_index;
    bool m_retired = false;
};

// The drop-down as a list of its entries, read as Qt reads an item view,
// and a table of one column whose every question by number is checked
// first.
class AccessibleDropDownList : public QAccessibleObject,
                               public QAccessibleTableInterface
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    ,
                               public QAccessibleSelectionInterface
#endif
{
public:
    explicit AccessibleDropDownList(QListView *view)
        : QAccessibleObject(view)
        , m_nowhere(new AccessibleDropDownEntry(view, QModelIndex()))
    {
        // Registering hands the entry over to QAccessible, so it is later deleted by its id and
        // not through the pointer.
        m_nowhereId = QAccessible::registerAccessibleInterface(m_nowhere);
    }
    ~AccessibleDropDownList() override
    {
        // Entries have no QObject whose end would clear them away, so the list removes them
        // itself. Only the ids are used here, not the view, which may already be gone.
        forgetEntries();
        QAccessible::deleteAccessibleInterface(m_nowhereId);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        if (type == QAccessible::SelectionInterface)
            return static_cast<QAccessibleSelectionInterface *>(this);
#endif
        return nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::List; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QListView *shown = view();
        if (!shown->testAttribute(Qt::WA_WState_Visible))
            s.invisible = true;
        if (shown->focusPolicy() != Qt::NoFocus)
            s.focusable = true;
        if (shown->hasFocus())
            s.focused = true;
        if (!shown->isEnabled())
            s.disabled = true;
        return s;
    }

    // Named as the list it drops down from, unless named itself: a reader
    // that comes into the open drop-down says whose entries these are.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return view()->accessibleDescription();
        if (t != QAccessible::Name)
            return {};
        if (!view()->accessibleName().isEmpty())
            return view()->accessibleName();
        const QComboBox *list = listOf(view());
        return list ? list->accessibleName() : QString();
    }

    QRect rect() const override
    {
        if (!view()->isVisible())
            return {};
        return QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size());
    }

    // The list itself, not the frame it drops down in.
    QAccessibleInterface *parent() const override
    {
        // A view with no combo box above it is placed under its plain parent.
        if (QComboBox *list = listOf(view()))
            return QAccessible::queryAccessibleInterface(list);
        return QAccessible::queryAccessibleInterface(view()->parent());
    }

    // The column count is 0 or 1, so this is the row count or nothing: five rows give the children
    // 0 to 4.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface *child(int index) const override
    {
        // A bad child number gives nullptr, unlike a bad cell, for which cellAt returns the
        // invalid entry.
        return isRow(index) && columnCount() > 0 ? entry(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Looks for the very same interface among the entries made so far. The row comes from the
        // entry and not from the hash key, so it is right even after rows have moved. An interface
        // from elsewhere gives -1.
        for (const QAccessible::Id id : std::as_const(m_entries))
            if (QAccessibleInterface *known = QAccessible::accessibleInterface(id); known == child)
                return known->tableCellInterface()->rowIndex();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The reverse of the entry's rect(): with the viewport at (1, 1) and the view at (200,
        // 300), the screen point (201, 341) becomes (0, 40), which indexAt() takes in viewport
        // coordinates.
        const QPoint viewportOffset = view()->viewport()->mapTo(view(), QPoint(0, 0));
        const QModelIndex index = view()->indexAt(view()->mapFromGlobal(QPoint(x, y) - viewportOffset));
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? child(current.row()) : nullptr;
    }

    // --- Table -------------------------------------------------------------
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Never nullptr, because the caller may read the cell without looking; all bad numbers
        // share this one entry.
        if (!isRow(row) || !isColumn(column))
            return m_nowhere;
        return entry(row);
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        // Column 0 stands for the model column the view shows, so with modelColumn() at 2 the
        // header of section 2 is read.
        return isColumn(column) ? model()->headerData(view()->modelColumn(), Qt::Horizontal).toString()
                                : QString();
    }
    QString rowDescription(int row) const override
    {
        return isRow(row) ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int columnCount() const override
    {
        // However many columns the model has, only the shown one counts. A model with none gives
        // 0, and then isColumn() refuses even column 0.
        return model() && model()->columnCount(view()->rootIndex()) > 0 ? 1 : 0;
    }
    int rowCount() const override
    {
        return model() ? model()->rowCount(view()->rootIndex()) : 0;
    }

    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    // Columns are not selectable here, so this stays 0 even with every entry selected.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedCellCount(); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        // The indexes come from the selection and so name existing rows, which entry() requires.
        for (const QModelIndex &index : selectedIndexes())
            cells.append(entry(index.row()));
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex &index : selectedIndexes())
            rows.append(index.row());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        return isRow(row) && view()->selectionModel()
            && view()->selectionModel()->isSelected(indexAt(row));
    }
    // A list of single choice: selecting an entry replaces the selection,
    // and the one selected entry cannot be unselected but by another.
    bool selectRow(int row) override
    {
        if (!isRow(row) || !view()->selectionModel()
            || view()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        // In the other modes the row is added to what is selected already. Either way the current
        // index stays where it is, and the combo box is not told of a choice.
        const auto how = view()->selectionMode() == QAbstractItemView::SingleSelection
            ? QItemSelectionModel::ClearAndSelect
            : QItemSelectionModel::Select;
        view()->selectionModel()->select(indexAt(row), how);
        return true;
    }
    bool unselectRow(int row) override
    {
        // isRowSelected() has also checked the row and the selection model, so both can be used
        // below without another test.
        if (!isRowSelected(row) || view()->selectionMode() == QAbstractItemView::SingleSelection)
            return false;
        view()->selectionModel()->select(indexAt(row), QItemSelectionModel::Deselect);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Entries are made as they are asked for; a changed model makes them
    // anew. Changed data in some rows makes those rows' entries anew, and
    // the old ones stay until the next such change: a reader that still
    // holds one in focus finds it where it was, and does not take the new
    // entry for a focus come from outside the window (Orca 48 then read the
    // window and the list out first). The old ones are nowhere to be seen:
    // a reader that finds two entries of one name, role and place takes
    // them for one and passes over the new one (Orca 43).
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged
            && event->firstRow() >= 0 && event->lastRow() >= event->firstRow())
            renewEntries(event->firstRow(), event->lastRow());
        else
            forgetEntries();
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // --- Selection -----------------------------------------------------------
    int selectedItemCount() const override { return selectedCellCount(); }
    QList<QAccessibleInterface *> selectedItems() const override { return selectedCells(); }
    bool isSelected(QAccessibleInterface *childItem) const override
    {
        const int row = childItem ? indexOfChild(childItem) : -1;
        return row >= 0 && isRowSelected(row);
    }
    bool select(QAccessibleInterface *childItem) override
    {
        const int row = childItem ? indexOfChild(childItem) : -1;
        return row >= 0 && selectRow(row);
    }
    bool unselect(QAccessibleInterface *childItem) override
    {
        const int row = childItem ? indexOfChild(childItem) : -1;
        return row >= 0 && unselectRow(row);
    }
    bool selectAll() override
    {
        view()->selectAll();
        return true;
    }
    bool clear() override
    {
        if (!view()->selectionModel())
            return false;
        view()->selectionModel()->clearSelection();
        return true;
    }
#endif

private:
    QListView *view() const { return static_cast<QListView *>(object()); }
    QAbstractItemModel *model() const { return view()->model(); }

    // Refuses -1 and the most negative int as well as numbers past the end; five rows allow 0 to
    // 4. Without a model the row count is 0 and no row passes, so a caller with a checked row may
    // use model() without a null test.
    bool isRow(qsizetype row) const { return row >= 0 && row < rowCount(); }
    bool isColumn(qsizetype column) const { return column == 0 && columnCount() > 0; }
    QModelIndex indexAt(int row) const
    {
        // Needs a checked row, as neither the row nor the model is tested here.
        return model()->index(row, view()->modelColumn(), view()->rootIndex());
    }

    QModelIndexList selectedIndexes() const
    {
        QModelIndexList shown;
        if (const QItemSelectionModel *selection = view()->selectionModel())
            for (const QModelIndex &index : selection->selectedIndexes())
                if (index.column() == view()->modelColumn() && index.parent() == view()->rootIndex())
                    shown.append(index);
        return shown;
    }

    // The entry of a row the caller has checked, the same one each time. A
    // model changed while no screen reader listened moves its entries.
    QAccessibleInterface *entry(int row) const
    {
        // An entry is reused only while it still stands at the row asked for. Say it was made for
        // row 2 and a row was then inserted above: it now answers 3, so all entries are dropped,
        // since others may have moved too, and a new one is made for row 2.
        if (const auto known = m_entries.constFind(row); known != m_entries.cend()) {
            QAccessibleInterface *found = QAccessible::accessibleInterface(known.value());
            if (found && found->tableCellInterface()->rowIndex() == row)
                return found;
            forgetEntries();
        }
        auto *made = new AccessibleDropDownEntry(view(), indexAt(row));
        m_entries.insert(row, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void forgetEntries() const
    {
        for (const QAccessible::Id id : std::as_const(m_entries))
            QAccessible::deleteAccessibleInterface(id);
        m_entries.clear();
        forgetRetired();
    }

    void renewEntries(int first, int last)
    {
        forgetRetired();
        for (int row = first; row <= last; ++row)
            if (const auto known = m_entries.constFind(row); known != m_entries.cend()) {
                if (auto *old = static_cast<AccessibleDropDownEntry *>(QAccessible::accessibleInterface(known.value())))
                    old->retire();
                m_retired.append(known.value());
                m_entries.erase(known);
            }
    }

    void forgetRetired() const
    {
        for (const QAccessible::Id id : std::as_const(m_retired))
            QAccessible::deleteAccessibleInterface(id);
        m_retired.clear();
    }

    AccessibleDropDownEntry *m_nowhere;
    QAccessible::Id m_nowhereId = 0;
    mutable QHash<int, QAccessible::Id> m_entries;
    // Entries made anew since, kept for the reader that may still hold one.
    mutable QList<QAccessible::Id> m_retired;
};

} // namespace

QAccessibleInterface *accessibleDropDownList(QListView *view)
{
    return new AccessibleDropDownList(view);
}

} // namespace gradomat
