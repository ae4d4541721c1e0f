#include "gui/database/common/DBQueryTreeView.h"

#include "gui/database/common/DBQueryModel.h"
#include "gui/database/common/DBQueryRows.h"
#include "gui/database/common/DBRequestWait.h"

#include "db/DBAccessIntf.h"

#include "core/DummyProgressIndicator.h"
#include "core/PersistentStorageIntf.h"
#include "core/RefCountedImpl.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

// A provider whose indicators do nothing.
class TDummyProgressProvider : public TRefCountedImpl<IProgressIndicatorProvider> {
public:
    Ref<IProgressIndicator> CreateProgressIndicator(const QString&, bool, TAutoClose) override
    {
        return TDummyProgressIndicator::Create();
    }
};

QString FieldText(const Ref<IPersistentObject>& iRow, const QString& iField)
{
    return iRow ? TDBQueryRows::ValueText(iRow->FindValue(iField)) : QString();
}

} // namespace

TDBQueryTreeView::TDBQueryTreeView(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TDBTreeView(iOwner, iStation, iDBAccess, iInstance)
    , fRows(std::make_unique<TDBQueryRows>())
    , fProgressProvider(new TDummyProgressProvider)
{
    fModel
        = new TDBQueryModel(this, *fRows, [this](const Ref<IPersistentObject>& iRow, int iColumn) {
              return CellText(iRow, iColumn);
          });
    setModel(fModel);
    // A flat list: no branches, full rows, several selected at once.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header(), &QHeaderView::sectionClicked, this,
        [this](int iColumn) { HeaderClicked(iColumn); });
}

TDBQueryTreeView::~TDBQueryTreeView() = default;

void TDBQueryTreeView::AddColumn(const QString& iCaption, const QString& iField)
{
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
    fParameters = CreateStrings();
    if (iParameters)
        fParameters->Assign(iParameters);
    LoadObjects();
    viewport()->update();
    emit ContentChanged();
}

void TDBQueryTreeView::SetProgressIndicatorProvider(
    const Ref<IProgressIndicatorProvider>& iProvider)
{
    fProgressProvider
        = iProvider ? iProvider : Ref<IProgressIndicatorProvider>(new TDummyProgressProvider);
}

int TDBQueryTreeView::RowCount() const
{
    return fRows->Count();
}

Ref<IPersistentObject> TDBQueryTreeView::GetObject(int iRow) const
{
    return iRow >= 0 && iRow < fRows->Count() ? fRows->Row(iRow) : Ref<IPersistentObject>();
}

QString TDBQueryTreeView::GetDatabaseID(int iRow) const
{
    return TDBQueryRows::ID(GetObject(iRow), fIDField);
}

Ref<IPersistentArray> TDBQueryTreeView::GetAllObjects() const
{
    const Ref<IPersistentArray> all = CreatePersistentArray();
    for (int i = 0; i < fRows->Count(); ++i)
        all->Add(Ref<IPersistentStorage>(fRows->Row(i).get()));
    return all;
}

QList<int> TDBQueryTreeView::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TDBQueryTreeView::HeaderClicked(int iColumn)
{
    if (iColumn < 0 || iColumn >= fFields.size())
        return;
    SetSort(iColumn, fSortColumn == iColumn ? !fSortAscending : true);
}

void TDBQueryTreeView::SetSort(int iColumn, bool iAscending)
{
    if (iColumn < 0 || iColumn >= fFields.size())
        return;
    fSortAscending = iAscending;
    fSortColumn = iColumn;
    header()->setSortIndicator(iColumn, fSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    fModel->BeginReset();
    SortRows();
    fModel->EndReset();
}

QString TDBQueryTreeView::SortText(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    return CellText(iRow, iColumn);
}

QString TDBQueryTreeView::CellText(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    return iColumn >= 0 && iColumn < fFields.size() ? FieldText(iRow, fFields[iColumn]) : QString();
}

void TDBQueryTreeView::ObjectLoaded(const Ref<IPersistentObject>&) { }

void TDBQueryTreeView::LoadObjects()
{
    fModel->BeginReset();
    struct TEnd {
        TDBQueryModel* Model;
        ~TEnd() { Model->EndReset(); }
    } end { fModel };
    fRows->Clear();
    if (fURL.isEmpty())
        return;
    const Ref<IProgressIndicator> waiting
        = fProgressProvider->CreateProgressIndicator(_("Loading..."), false, acNever);
    Ref<IPersistentStorage> reply;
    const Ref<IDBAccess> access = DBAccess();
    const QString url = fURL;
    const QString station = Station();
    const Ref<IStrings> parameters = fParameters;
    RunRequestOffGuiThread(QStringLiteral("DBQueryTreeView"), [&] {
        reply = access->ProcessRequestForStation(
            QStringLiteral("GET"), url, station, parameters, {}, waiting.get());
    });
    const Ref<IProgressIndicator> loading
        = fProgressProvider->CreateProgressIndicator(_("Loading..."), false, acNever);
    fRows->Load(
        reply, [this](const Ref<IPersistentObject>& iRow) { ObjectLoaded(iRow); }, loading.get());
    SortRows();
}

void TDBQueryTreeView::Reload()
{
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
    if (found.Top >= 0)
        scrollTo(fModel->index(found.Top, 0), QAbstractItemView::PositionAtTop);
    int focus = found.Focused;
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
    if (fSortColumn < 0)
        return;
    const int column = fSortColumn;
    fRows->Sort(
        [this, column](const Ref<IPersistentObject>& iRow) { return SortText(iRow, column); },
        fSortAscending);
}
