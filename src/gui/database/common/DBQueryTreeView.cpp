/*
 * Shows the records that a database request returns as a flat, sortable table, where column i
 * shows field i of each record. Setting a URL and reloading share one load path: the request runs
 * off the GUI thread, then its reply is read into the rows and sorted while the model is in a
 * reset. Sorting, filtering and adding wrap their change in a reset of their own. Row numbers
 * count the shown rows and go stale with each of these steps, so the selection is carried across
 * by object, or by ID when a reload brings new objects.
 */
#include "gui/database/common/DBQueryTreeView.h"

#include "gui/database/common/DBQueryModel.h"
#include "gui/database/common/DBQueryRows.h"
#include "gui/database/common/DBRequestWait.h"

#include "db/intf/DBAccessIntf.h"

#include "core/DummyProgressIndicator.h"
#include "core/PersistentStorageIntf.h"
#include "core/RefCountedImpl.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// A provider whose indicators do nothing.
class TDummyProgressProvider : public TRefCountedImpl<IProgressIndicatorProvider> {
public:
    Ref<IProgressIndicator> CreateProgressIndicator(const QString&, bool, TAutoClose) override
    {
        return TDummyProgressIndicator::Create();
    }
};

// The rows of a list whose load gives the heap's free memory back to the system.
constexpr int kReleaseMemoryRows = 10000;

void ReleaseFreeHeapMemory()
{
#ifdef __GLIBC__
    // This call belongs to glibc; with other C libraries the function does nothing.
    malloc_trim(0);
#endif
}

} // namespace

TDBQueryTreeView::TDBQueryTreeView(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TDBTreeView(iOwner, iStation, iDBAccess, iInstance)
    , fRows(std::make_unique<TDBQueryRows>())
    , fParameters(CreateStrings())
    , fProgressProvider(new TDummyProgressProvider)
{
    // The model is a child of the view, so Qt deletes it. It refers to the rows object itself,
    // which must therefore stay the same for the view's lifetime; loads refill it instead of
    // replacing it.
    fModel
        = new TDBQueryModel(this, *fRows, [this](const Ref<IPersistentObject>& iRow, int iColumn) {
              return CellText(iRow, iColumn);
          });
    fModel->SetCellRole([this](const Ref<IPersistentObject>& iRow, int iColumn, int iRole) {
        return CellRole(iRow, iColumn, iRole);
    });
    setModel(fModel);
    // A flat list: no branches, full rows, several selected at once.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Qt measures one row and takes its height for all, which keeps long lists quick but rules out
    // rows of differing height.
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    // Column -1 shows no arrow until a sort is chosen. Qt's own sorting stays off; the click
    // handler connected below sorts the rows.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header(), &QHeaderView::sectionClicked, this,
        [this](int iColumn) { HeaderClicked(iColumn); });
}

TDBQueryTreeView::~TDBQueryTreeView() = default;

void TDBQueryTreeView::AddColumn(const QString& iCaption, const QString& iField)
{
    // Field and caption are added together so that their places match. The field comes first,
    // because the caption's model reset may already make the view ask for the new column's text.
    fFields.append(iField);
    QStringList captions = fModel->Captions();
    captions.append(iCaption);
    fModel->SetCaptions(captions);
}

void TDBQueryTreeView::SetURL(const QString& iURL)
{
    SetURLAndParameters(iURL, {});
}

void TDBQueryTreeView::SetURLAndParameters(const QString& iURL, const Ref<IStrings>& iParameters)
{
    clearSelection();
    fURL = iURL;
    // A new list each time, so that a call without parameters does not inherit those of the last
    // URL.
    fParameters = CreateStrings();
    if (iParameters)
        fParameters->Assign(iParameters);
    // Only a new list shows a first screen: a reload keeps what it shows until it is done.
    fShowFirstScreen = true;
    // Also clears the flag when the load throws, so a later Reload does not show a first screen.
    // In that case ContentChanged is not emitted.
    const auto end = qScopeGuard([this] { fShowFirstScreen = false; });
    LoadObjects();
    viewport()->update();
    emit ContentChanged();
}

void TDBQueryTreeView::SetProgressIndicatorProvider(
    const Ref<IProgressIndicatorProvider>& iProvider)
{
    // Null brings back the provider that does nothing, so loading can use the provider without a
    // check.
    fProgressProvider
        = iProvider ? iProvider : Ref<IProgressIndicatorProvider>(new TDummyProgressProvider);
}

int TDBQueryTreeView::RowCount() const
{
    return fRows->Count();
}

Ref<IPersistentObject> TDBQueryTreeView::GetObject(int iRow) const
{
    // A row out of range gives null, and GetDatabaseID turns that into an empty text.
    return iRow >= 0 && iRow < fRows->Count() ? fRows->Row(iRow) : Ref<IPersistentObject>();
}

QString TDBQueryTreeView::GetDatabaseID(int iRow) const
{
    return TDBQueryRows::ID(GetObject(iRow), fIDField);
}

Ref<IPersistentArray> TDBQueryTreeView::GetAllObjects() const
{
    // Rows hidden by the filter are included, so the array can be longer than RowCount.
    const Ref<IPersistentArray> all = CreatePersistentArray();
    for (int i = 0; i < fRows->AllCount(); ++i)
        all->Add(Ref<IPersistentStorage>(fRows->AllRow(i).get()));
    return all;
}

int TDBQueryTreeView::RowOfID(const QString& iID) const
{
    // Rows hidden by the filter are not found. An empty ID matches the first shown row that has no
    // ID.
    for (int i = 0; i < fRows->Count(); ++i)
        if (TDBQueryRows::ID(fRows->Row(i), fIDField) == iID)
            return i;
    return -1;
}

QModelIndex TDBQueryTreeView::IndexOfRow(int iRow) const
{
    return fModel->index(iRow, 0);
}

void TDBQueryTreeView::SetRowFilter(TDBQueryRows::TKeep iKeep, bool iNarrow)
{
    ChangeRows([&] {
        if (iNarrow)
            fRows->NarrowFilter(std::move(iKeep));
        else
            fRows->SetFilter(std::move(iKeep));
    });
}

void TDBQueryTreeView::Resort()
{
    ChangeRows([this] { SortRows(); });
}

void TDBQueryTreeView::RemoveRow(int iRow)
{
    if (iRow < 0 || iRow >= fRows->Count())
        return;
    // Announcing just this row, instead of a reset, lets Qt keep the selection and scroll position
    // of the others. The announcement must come before the rows change.
    fModel->BeginRemove(iRow);
    fRows->Remove(iRow);
    fModel->EndRemove();
}

void TDBQueryTreeView::ReplaceRow(int iRow, const Ref<IPersistentObject>& iObject)
{
    if (iRow < 0 || iRow >= fRows->Count())
        return;
    // The row keeps its place even if its sort key changed; Resort puts it where it belongs.
    fRows->Replace(iRow, iObject);
    fModel->RowChanged(iRow);
}

int TDBQueryTreeView::AddRow(const Ref<IPersistentObject>& iObject)
{
    ChangeRows([&] {
        fRows->Append(iObject);
        SortRows();
    });
    // With a sort column set, sorting also applies the filter, so the result is -1 when the filter
    // hides the new row. Without one the row stays shown at the end.
    return fRows->IndexOf(iObject);
}

void TDBQueryTreeView::ChangeRows(const std::function<void()>& iChange)
{
    // The reset drops the selection and focus, so both are noted first, as object pointers: an
    // object at row 3 may be at row 0 after a sort. The pointers are only compared afterwards, so
    // a change that frees a row does no harm here.
    QSet<const IPersistentObject*> selected;
    for (const int row : SelectedRows())
        selected.insert(fRows->Row(row).get());
    const QModelIndex current = currentIndex();
    const IPersistentObject* focused = current.isValid() && current.row() < fRows->Count()
        ? fRows->Row(current.row()).get()
        : nullptr;
    fModel->BeginReset();
    iChange();
    fModel->EndReset();
    if (selected.isEmpty() && !focused)
        return;
    QItemSelection selection;
    // Selects from the first to the last column, as the view selects whole rows; without columns
    // the end stays at 0.
    const int lastColumn = std::max(int(fFields.size()) - 1, 0);
    int focus = -1;
    for (int i = 0; i < fRows->Count(); ++i) {
        const IPersistentObject* row = fRows->Row(i).get();
        if (selected.contains(row))
            selection.select(fModel->index(i, 0), fModel->index(i, lastColumn));
        if (row == focused)
            focus = i;
    }
    // One call with the whole selection sends one change signal instead of one per row.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the focus without touching the selection just restored.
    if (focus >= 0)
        selectionModel()->setCurrentIndex(fModel->index(focus, 0), QItemSelectionModel::NoUpdate);
}

QList<int> TDBQueryTreeView::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // Qt promises no order for the selected rows, so they are sorted into view order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TDBQueryTreeView::HeaderClicked(int iColumn)
{
    if (iColumn < 0 || iColumn >= fFields.size())
        return;
    // A click on the sorted column turns the order round; any other column starts ascending.
    // Clicking column 2 twice and then column 0 gives ascending, descending, ascending.
    SetSort(iColumn, fSortColumn == iColumn ? !fSortAscending : true);
}

void TDBQueryTreeView::SetSort(int iColumn, bool iAscending)
{
    if (iColumn < 0 || iColumn >= fFields.size())
        return;
    // Both fields must be set before Resort, which reads them. A column not yet added is refused
    // above, so columns have to exist before a sort is set.
    fSortAscending = iAscending;
    fSortColumn = iColumn;
    header()->setSortIndicator(iColumn, fSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    Resort();
}

QString TDBQueryTreeView::CellText(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    return iColumn >= 0 && iColumn < fFields.size()
        ? TDBQueryRows::FieldText(iRow, fFields[iColumn])
        : QString();
}

TDBQueryRows::TSortKey TDBQueryTreeView::SortKey(
    const Ref<IPersistentObject>& iRow, int iColumn) const
{
    TDBQueryRows::TSortKey key;
    // Every column sorts as text here, digit runs by value: "9" comes before "10", but "1.5"
    // before "1.25", because the run 25 is longer than 5. Order by true value needs a key with
    // IsNumber set.
    key.Text = CellText(iRow, iColumn);
    return key;
}

QVariant TDBQueryTreeView::CellRole(const Ref<IPersistentObject>&, int, int) const
{
    return {};
}

void TDBQueryTreeView::ObjectLoaded(const Ref<IPersistentObject>&) { }

Ref<IStrings> TDBQueryTreeView::FirstScreenParameters() const
{
    return {};
}

void TDBQueryTreeView::LoadObjects()
{
    // Open while the rows change; closed (the view shows them) between the first screen
    // and the full answer.
    bool resetting = true;
    fModel->BeginReset();
    // Closes an open reset on each way out, including the early return for an empty URL and an
    // exception. The flag keeps it from ending a reset twice.
    const auto end = qScopeGuard([&] {
        if (resetting)
            fModel->EndReset();
    });
    fRows->Clear();
    if (fURL.isEmpty())
        return;
    // Taken here so that the work off the GUI thread reads no member of the view.
    const Ref<IDBAccess> access = DBAccess();
    const QString url = fURL;
    const QString station = Station();
    const auto get = [&](const Ref<IStrings>& iParameters, IProgressIndicator* iProgress) {
        Ref<IPersistentStorage> reply;
        // The reply is a local filled from the other thread, so this call must not return before
        // the request is done.
        RunRequestOffGuiThread(QStringLiteral("DBQueryTreeView"), [&] {
            reply = access->ProcessRequestForStation(
                QStringLiteral("GET"), url, station, iParameters, {}, iProgress);
        });
        return reply;
    };
    const auto loaded = [this](const Ref<IPersistentObject>& iRow) { ObjectLoaded(iRow); };
    // A first screen of rows shows while the full answer is on its way.
    if (const Ref<IStrings> first = fShowFirstScreen ? FirstScreenParameters() : nullptr) {
        // The records of the first screen come again in the full answer, so ObjectLoaded sees them
        // once per answer. An exception here ends the load before the full request is made.
        fRows->Load(get(first, nullptr), loaded, nullptr);
        SortRows();
        // Ending the reset lets the view paint these rows while the second request runs.
        fModel->EndReset();
        resetting = false;
    }
    const Ref<IProgressIndicator> waiting
        = fProgressProvider->CreateProgressIndicator(_("Loading..."), false, acNever);
    Ref<IPersistentStorage> reply;
    try {
        reply = get(fParameters, waiting.get());
    } catch (...) {
        // A failed request shows no rows.
        if (!resetting) {
            // The first screen is on display, so a new reset must open before its rows go.
            fModel->BeginReset();
            resetting = true;
        }
        fRows->Clear();
        throw;
    }
    if (!resetting) {
        fModel->BeginReset();
        resetting = true;
    }
    // Load appends, so without this the first screen's records would be listed twice.
    fRows->Clear();
    const Ref<IProgressIndicator> loading
        = fProgressProvider->CreateProgressIndicator(_("Loading..."), false, acNever);
    // If the reply is malformed this raises, and the guard above still closes the reset over the
    // rows read so far.
    fRows->Load(reply, loaded, loading.get());
    SortRows();
    // A long list leaves the memory of the request's own work and of the rows before free
    // in the heap: it goes back to the system.
    if (fRows->AllCount() >= kReleaseMemoryRows)
        ReleaseFreeHeapMemory();
}

void TDBQueryTreeView::Reload()
{
    // Everything is noted before the load, since afterwards the old row numbers and objects are
    // gone. IDs are what the old and the new list have in common.
    TDBQueryRows::TMarks marks;
    for (const int row : SelectedRows())
        marks.Selected.insert(GetDatabaseID(row));
    const QModelIndex top = indexAt(QPoint(0, 0));
    marks.HasTop = top.isValid();
    marks.Top = marks.HasTop ? GetDatabaseID(top.row()) : QString();
    const QModelIndex focused = currentIndex();
    marks.HasFocused = focused.isValid();
    marks.Focused = marks.HasFocused ? GetDatabaseID(focused.row()) : QString();

    LoadObjects();

    const TDBQueryRows::TFound found = fRows->Find(marks, fIDField);
    QItemSelection selection;
    const int lastColumn = std::max(int(fFields.size()) - 1, 0);
    for (const int row : found.Selected)
        selection.select(fModel->index(row, 0), fModel->index(row, lastColumn));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The old top row is put back first. Bringing the focus into view afterwards scrolls only if
    // that row is out of sight, so the position mostly survives.
    if (found.Top >= 0)
        scrollTo(fModel->index(found.Top, 0), QAbstractItemView::PositionAtTop);
    int focus = found.Focused;
    // If the focused record is gone or hidden, the first row still selected takes the focus.
    if (focus < 0 && !found.Selected.empty())
        focus = found.Selected.front();
    if (focus >= 0) {
        selectionModel()->setCurrentIndex(fModel->index(focus, 0), QItemSelectionModel::NoUpdate);
        scrollTo(fModel->index(focus, 0), QAbstractItemView::EnsureVisible);
    }
    emit ContentChanged();
}

void TDBQueryTreeView::SortRows()
{
    // Without a chosen column the rows stay in the order of the reply.
    if (fSortColumn < 0)
        return;
    const int column = fSortColumn;
    fRows->Sort(
        [this, column](const Ref<IPersistentObject>& iRow) { return SortKey(iRow, column); },
        fSortAscending);
}
