/*
 * Shows the items of a database as a list on top of TDBQueryTreeView, which holds the rows and
 * reloads them. TDBItemColumns supplies texts and sort keys through the overridden hooks, and each
 * search text becomes a new TDBItemTextFilter handed to the base as its row filter. Single rows
 * are updated, added or removed here without a full reload; as row numbers change with a removal
 * or a sort, rows are found by ID or object. Row colours come from the loaded data and a cached
 * table of type colours, which a message from the GUI module refreshes.
 */
#include "gui/database/common/DBItemTreeView.h"

#include "gui/database/common/DBItemColumns.h"
#include "gui/database/common/DBItemTextFilter.h"
#include "gui/database/common/DBRequestWait.h"

#include "gui/framework/CoreGUIModuleIntf.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/QtColor.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"

#include "playlist/intf/PlaylistIntf.h"

#include "app/StandardAttributeServices.h"

#include "core/BaseMessage.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QHeaderView>
#include <QMimeData>

namespace {

// The merged list: the instance's attributes, then those of the database not yet in it.
Ref<IStandardAttributeList> AttributesOf(
    const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess)
{
    Ref<IStandardAttributeList> all = iInstance ? GetAllStandardAttributes(iInstance) : nullptr;
    const Ref<IStandardAttributeList> own = iAccess ? iAccess->GetStandardAttributes() : nullptr;
    if (!all)
        return own;
    if (own)
        all->Merge(own);
    return all;
}

// Black or white, whichever reads on the fill.
QColor TextOn(const QColor& iFill)
{
    // Green weighs most, as it does for the eye: pure green gives 0.7152 and black text, pure red
    // 0.2126 and white, pure blue 0.0722 and white.
    const double luminance
        = 0.2126 * iFill.redF() + 0.7152 * iFill.greenF() + 0.0722 * iFill.blueF();
    return luminance > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

TDBItemTreeView::TDBItemTreeView(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iAccess, const Ref<IInstanceData>& iInstance)
    : TDBQueryTreeView(iOwner, iStation, iAccess, iInstance)
{
    SetIDField(QStringLiteral("DatabaseID"));
    const Ref<IDBAccess> access = iAccess;
    fColumns = std::make_unique<TDBItemColumns>(
        AttributesOf(iInstance, iAccess),
        [access](const QString& iFilename) {
            return access ? access->AdjustSingleFilenameForward(iFilename) : iFilename;
        },
        iAccess ? iAccess->GetDatabaseID() : QString());
    // Without the GUI module the table stays at clNone, and rows without a colour of their own get
    // no fill.
    fItemTypeColors.fill(clNone);
    if (const Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : nullptr)
        fCoreGUIModule = Supports<ICoreGUIModule>(modules->Find(ICoreGUIModule::IID, false));
    if (fCoreGUIModule) {
        const TPlaylistItemTypeColorArray colors = fCoreGUIModule->GetItemTypeColors();
        std::copy(colors.begin(), colors.end(), fItemTypeColors.begin());
        // The destructor ends this observation under the same condition; the two must stay paired,
        // or messages could go to a destroyed view.
        MessageQueue().BeginObserve(Supports<IObservable>(fCoreGUIModule));
    }
    for (const TDBItemColumns::TColumn& column : fColumns->Columns())
        AddColumn(column.Caption, column.Field);
    // A second pass, because a header section can be sized or hidden only once its column exists.
    for (int i = 0; i < fColumns->Count(); ++i) {
        const TDBItemColumns::TColumn& column = fColumns->Columns()[std::size_t(i)];
        header()->resizeSection(i, column.Width);
        setColumnHidden(i, column.Hidden);
    }
    SetSort(TDBItemColumns::kTitleColumn, true);
    // The search text is still empty; installing the filter now lets rows build their kept texts
    // from the first load on.
    ApplyTextFilter(false);
    fMenu = new QMenu(this);
    for (int i = 0; i < TDBItemMenuRules::EntryCount; ++i) {
        const auto entry = TDBItemMenuRules::TEntry(i);
        if (TDBItemMenuRules::SeparatorBefore(entry))
            fMenu->addSeparator();
        QAction* action = fMenu->addAction(_(TDBItemMenuRules::Caption(entry)));
        // The handler is looked up when the entry is triggered, so SetMenuHandler may come later;
        // an entry without one does nothing.
        connect(action, &QAction::triggered, this, [this, entry] {
            if (fMenuHandlers[entry])
                fMenuHandlers[entry](*this);
        });
        fMenuEntries[entry] = action;
    }
    // With Qt::WidgetShortcut the key works only while this view has the focus, which is why the
    // action is added to the view as well as to the menu.
    fMenuEntries[TDBItemMenuRules::meCopy]->setShortcut(QKeySequence::Copy);
    fMenuEntries[TDBItemMenuRules::meCopy]->setShortcutContext(Qt::WidgetShortcut);
    addAction(fMenuEntries[TDBItemMenuRules::meCopy]);
    fMenu->setDefaultAction(fMenuEntries[TDBItemMenuRules::meEditItem]);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

TDBItemTreeView::~TDBItemTreeView()
{
    if (fCoreGUIModule)
        MessageQueue().EndObserve(Supports<IObservable>(fCoreGUIModule));
}

// Works on a copy, so the caller's list is left alone; a null filter sends just "sorted". A
// "sorted" value the caller gave is overridden.
void TDBItemTreeView::SetItemFilter(const Ref<IStrings>& iFilter)
{
    const Ref<IStrings> filter = CreateStrings();
    if (iFilter)
        filter->Assign(iFilter);
    filter->SetValue(QStringLiteral("sorted"), QStringLiteral("false"));
    SetURLAndParameters(QStringLiteral("/items"), filter);
}

void TDBItemTreeView::SetTextFilter(const QString& iText, TDatabaseSearchFields iFields)
{
    fTextFilter = iText;
    fTextFilterFields = iFields;
    ApplyTextFilter(true);
}

void TDBItemTreeView::ApplyTextFilter(bool iMayNarrow)
{
    // Shared because the lambda below keeps the filter after this method returns. The filter
    // refers to *fColumns without owning it.
    auto filter
        = std::make_shared<const TDBItemTextFilter>(*fColumns, fTextFilter, fTextFilterFields);
    // A text that extends the one before looks only at the rows that one keeps.
    const bool narrow = iMayNarrow && fTextFilterShown && filter->Narrows(*fTextFilterShown);
    // Replaced only after narrow was computed from the former filter. Typing "ab" and then "abc"
    // narrows; going back to "ab", or typing after an empty text, looks at all rows again.
    fTextFilterShown = filter->IsEmpty() ? nullptr : filter;
    // An empty filter keeps every row and makes the texts the rows keep for the filter, as
    // they load too: the first key typed then finds them made.
    SetRowFilter([filter](const Ref<IPersistentObject>& iRow,
                     QString& ioKept) { return filter->Keeps(iRow, ioKept); },
        narrow);
}

void TDBItemTreeView::SetShowItemColors(TShowItemColors iValue)
{
    fShowItemColors = iValue;
    viewport()->update();
}

QString TDBItemTreeView::CellText(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    return fColumns->CellText(iRow, iColumn);
}

TDBQueryRows::TSortKey TDBItemTreeView::SortKey(
    const Ref<IPersistentObject>& iRow, int iColumn) const
{
    return fColumns->SortKey(iRow, iColumn);
}

// Decides in this order: no fill when colours are off or the column is not the one to colour, then
// the row's own "Color", then the colour of its type.
TColor TDBItemTreeView::RowColor(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    if (fShowItemColors == sicOff)
        return clNone;
    if (fShowItemColors == sicFirstColumn) {
        // Found by position on screen, not by column number: if the sections stand as 2, 0, 1 and
        // 2 is hidden, column 0 is the coloured one.
        int leftmost = -1;
        for (int visual = 0; visual < header()->count() && leftmost < 0; ++visual)
            if (const int logical = header()->logicalIndex(visual); !isColumnHidden(logical))
                leftmost = logical;
        if (iColumn != leftmost)
            return clNone;
    }
    const QString color = iRow->FindString(QStringLiteral("Color"), QString());
    if (!color.isEmpty()) {
        // A text that is no colour, or one that reads as clNone, gives white; a row with a "Color"
        // does not fall back to its type's colour.
        const TColor fill = StrToColorDef(color, RGBColor(255, 255, 255));
        return fill == clNone ? RGBColor(255, 255, 255) : fill;
    }
    const int type = TEnum<TPlaylistItemType>::FromKey(
        iRow->FindString(QStringLiteral("Type"), QString()), pitUnknown);
    return type >= 0 && type < int(fItemTypeColors.size()) ? fItemTypeColors[std::size_t(type)]
                                                           : clNone;
}

QVariant TDBItemTreeView::CellRole(const Ref<IPersistentObject>& iRow, int iColumn, int iRole) const
{
    switch (iRole) {
    case Qt::TextAlignmentRole:
        if (iColumn >= 0 && iColumn < fColumns->Count()
            && fColumns->Columns()[std::size_t(iColumn)].RightAligned)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The text colour is derived from the fill, so a cell without a fill leaves both to the
        // default drawing.
        const TColor fill = RowColor(iRow, iColumn);
        if (fill == clNone)
            return {};
        const QColor color = ToQColor(ResolveSystemColor(fill));
        return iRole == Qt::BackgroundRole ? QVariant(color) : QVariant(TextOn(color));
    }
    default:
        return {};
    }
}

void TDBItemTreeView::ObjectLoaded(const Ref<IPersistentObject>& iRow)
{
    if (const Ref<IFactory> factory = Instance() ? Instance()->GetFactory() : nullptr)
        TDBItemColumns::CompleteRow(iRow, *factory);
}

// Gives the parameters of a smaller request for the top of the list, or null when there is to be
// none. A limit of 50 gives null; no limit, 0 or 5000 gives a copy of the parameters with the
// limit 100.
Ref<IStrings> TDBItemTreeView::FirstScreenParameters() const
{
    // More than a screen holds.
    constexpr int kFirstScreenRows = 100;
    if (URL() != QLatin1String("/items") || Parameters()->IndexOfName(QStringLiteral("id")) >= 0)
        return {};
    // A limit of 0 asks for every row; a limit within the first screen is that screen.
    if (Parameters()->IndexOfName(QStringLiteral("limit")) >= 0) {
        const int limit = Parameters()->GetValue(QStringLiteral("limit")).toInt();
        if (limit > 0 && limit <= kFirstScreenRows)
            return {};
    }
    const Ref<IStrings> first = CreateStrings();
    first->Assign(Parameters());
    first->SetValue(QStringLiteral("limit"), QString::number(kFirstScreenRows));
    return first;
}

void TDBItemTreeView::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    // Only a change sent by the observed module counts, and then only with the item colour bit in
    // its first value; the count is checked before that value is read.
    if (!fCoreGUIModule || iMessage->GetMessageType() != QLatin1String("CHANGE")
        || iMessage->GetSender() != fCoreGUIModule->GetObjectID())
        return;
    if (iMessage->GetDataCount() < 1
        || !(iMessage->GetData(0).toUInt() & ICoreGUIModule::ITEMTYPECOLORS_CHANGED))
        return;
    const TPlaylistItemTypeColorArray colors = fCoreGUIModule->GetItemTypeColors();
    std::copy(colors.begin(), colors.end(), fItemTypeColors.begin());
    viewport()->update();
}

// Fetches the one item anew with the list's own parameters plus its ID, so that the reply tells
// whether it still belongs in the list. An item without a database ID is ignored.
void TDBItemTreeView::UpdateItem(const Ref<IPlaylistItem>& iItem)
{
    const QString id = iItem ? iItem->GetDatabaseID() : QString();
    if (id.isEmpty())
        return;
    const int row = RowOfID(id);
    if (row < 0) {
        ApplyTextFilter(false);
        return;
    }
    const Ref<IStrings> parameters = CreateStrings();
    parameters->Assign(Parameters());
    parameters->SetValue(QStringLiteral("id"), id);
    Ref<IPersistentStorage> reply;
    // Read here so that the work run off the GUI thread does not call into the view. The lambda
    // refers to these locals and reply is used right after, so the call has to last until the
    // request is done.
    const Ref<IDBAccess> access = DBAccess();
    const QString url = URL();
    const QString station = Station();
    RunRequestOffGuiThread(QStringLiteral("DBItemTreeView"), [&] {
        reply = access->ProcessRequestForStation(
            QStringLiteral("GET"), url, station, parameters, {}, nullptr);
    });
    const Ref<IPersistentArray> array = reply ? reply->AsArray() : Ref<IPersistentArray>();
    if (!array || array->GetCount() == 0) {
        // No longer in the list's filter.
        RemoveRow(row);
        return;
    }
    const Ref<IPersistentStorage> first = array->GetItem(0);
    const Ref<IPersistentObject> object = first ? first->AsObject() : Ref<IPersistentObject>();
    if (!object)
        return;
    // Completed before it goes into the list, as sorting and filtering read its fields.
    ObjectLoaded(object);
    ReplaceRow(row, object);
    Resort();
    ApplyTextFilter(false);
    // Sorting and filtering may have moved or hidden the row, so its old number is stale; the
    // object is looked up instead, and a hidden one is not scrolled to.
    if (const int shown = Rows().IndexOf(object); shown >= 0)
        scrollTo(IndexOfRow(shown));
}

void TDBItemTreeView::AddItem(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return;
    const int row = AddRow(TDBItemColumns::RowOfItem(iItem));
    if (row < 0)
        return;
    const QModelIndex index = IndexOfRow(row);
    scrollTo(index);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Selects the rows of those IDs that are in the list after the reload and skips the others. If
// none is found, the selection stays as the reload left it.
void TDBItemTreeView::ReloadAndSelect(const QStringList& iIDs)
{
    Reload();
    bool first = true;
    QItemSelection selection;
    for (const QString& id : iIDs) {
        const int row = RowOfID(id);
        if (row < 0)
            continue;
        if (first) {
            clearSelection();
            // NoUpdate moves the current row without selecting it; the rows are selected together
            // at the end.
            selectionModel()->setCurrentIndex(IndexOfRow(row), QItemSelectionModel::NoUpdate);
            scrollTo(IndexOfRow(row));
            first = false;
        }
        selection.select(IndexOfRow(row), IndexOfRow(row));
    }
    selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

Ref<IStrings> TDBItemTreeView::GetSelectedIDs() const
{
    const Ref<IStrings> ids = CreateStrings();
    for (const int row : SelectedRows())
        ids->Add(GetDatabaseID(row));
    return ids;
}

Ref<IPlaylist> TDBItemTreeView::GetSelection(IProgressIndicator* iProgress) const
{
    return DBAccess()->CreatePlaylistItemMulti(GetSelectedIDs()->ToStringArray(), true, iProgress);
}

double TDBItemTreeView::GetSelectionEffectiveDuration() const
{
    double total = 0;
    for (const int row : SelectedRows())
        total += GetObject(row)->FindNumber(QStringLiteral("EffectiveDuration"), 0);
    return total;
}

Ref<IPersistentArray> TDBItemTreeView::GetAllItemData() const
{
    return GetAllObjects();
}

Ref<IPersistentArray> TDBItemTreeView::GetSelectedItemData() const
{
    const Ref<IPersistentArray> selected = CreatePersistentArray();
    for (const int row : SelectedRows())
        selected->Add(Ref<IPersistentStorage>(GetObject(row).get()));
    return selected;
}

void TDBItemTreeView::DeleteSelectedRows()
{
    // Goes from the last to the first, since a removal shifts the rows after it: with 2 and 5
    // selected, removing 2 first would turn 5 into 4. This counts on SelectedRows giving ascending
    // numbers.
    const QList<int> rows = SelectedRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        RemoveRow(*it);
}

void TDBItemTreeView::RemoveItemRow(const QString& iID)
{
    // Removes every row with this ID; each removal changes the numbers, so the search starts over
    // until none is found.
    for (int row = RowOfID(iID); row >= 0; row = RowOfID(iID))
        RemoveRow(row);
}

bool TDBItemTreeView::HasDragData(const TGUID& iGUID)
{
    return iGUID == IPlaylist::IID;
}

Ref<ISerializableList> TDBItemTreeView::GetDragData(const TGUID& iGUID)
{
    if (!HasDragData(iGUID))
        throw EMessage(QStringLiteral("Invalid data type"));
    return Ref<ISerializableList>(GetSelection(nullptr).get());
}

int TDBItemTreeView::GetDragDataLevel(const Ref<IInterface>&)
{
    return -1;
}

void TDBItemTreeView::startDrag(Qt::DropActions)
{
    if (SelectedRows().isEmpty())
        return;
    ExecPlaylistDrag(this, this, Instance());
}

// Qt gives a null source() when the drag comes from another program. Without a handler in
// fOnDropFiles no files are accepted.
bool TDBItemTreeView::AcceptsFiles(const QDropEvent* iEvent) const
{
    // Drags between the program's own views keep the tree's own handling.
    return fOnDropFiles && !iEvent->source() && iEvent->mimeData() && iEvent->mimeData()->hasUrls();
}

void TDBItemTreeView::dragEnterEvent(QDragEnterEvent* iEvent)
{
    // An entering drag is a move onto the first place.
    dragMoveEvent(iEvent);
}

void TDBItemTreeView::dragMoveEvent(QDragMoveEvent* iEvent)
{
    if (AcceptsFiles(iEvent)) {
        // Copy is set whatever the source proposed, so that a proposed move does not lead it to
        // delete its files.
        iEvent->setDropAction(Qt::CopyAction);
        iEvent->accept();
        return;
    }
    iEvent->ignore();
}

void TDBItemTreeView::dropEvent(QDropEvent* iEvent)
{
    if (!AcceptsFiles(iEvent)) {
        iEvent->ignore();
        return;
    }
    const QStringList files = GetDroppedFileNames(iEvent->mimeData())->ToStringArray();
    iEvent->setDropAction(Qt::CopyAction);
    iEvent->accept();
    if (!files.isEmpty())
        fOnDropFiles(files);
}

void TDBItemTreeView::SetMenuHandler(TDBItemMenuRules::TEntry iEntry, TMenuHandler iHandler)
{
    fMenuHandlers[iEntry] = std::move(iHandler);
}

TDBItemMenuRules::TState TDBItemTreeView::MenuState() const
{
    TDBItemMenuRules::TState state;
    if (const Ref<IDBPermissions> permissions
        = DBAccess() ? DBAccess()->GetPermissions() : nullptr) {
        state.Level = permissions->GetUserLevel();
        state.Permissions = permissions->GetGeneralPermissions();
    }
    const QList<int> rows = SelectedRows();
    state.SelectedRows = int(rows.size());
    state.HasAdvertising = fHasAdvertising;
    if (!rows.isEmpty()) {
        // However many rows are selected, the first alone decides FirstClass and FirstIsLocalFile.
        const Ref<IPersistentObject> row = GetObject(rows.first());
        state.FirstClass = row ? row->FindString(QStringLiteral("Class"), QString()) : QString();
        const QString stored
            = row ? row->FindString(QStringLiteral("Filename"), QString()) : QString();
        const QString name = DBAccess() ? DBAccess()->AdjustSingleFilenameForward(stored) : stored;
        // Only the form of the name is judged, the file is not looked for: a name with "://", one
        // such as "RAM:1" or an empty one is not local.
        state.FirstIsLocalFile = !name.isEmpty() && !name.contains(QLatin1String("://"))
            && !name.startsWith(QLatin1String("dbserver:"), Qt::CaseInsensitive)
            && !name.startsWith(QLatin1String("ram:"), Qt::CaseInsensitive);
    }
    return state;
}

void TDBItemTreeView::contextMenuEvent(QContextMenuEvent* iEvent)
{
    const TDBItemMenuRules::TState state = MenuState();
    // Every entry is set again at each opening, so one hidden last time comes back when the state
    // allows it. popup returns at once; the chosen entry's handler runs later from its action.
    for (int i = 0; i < TDBItemMenuRules::EntryCount; ++i)
        fMenuEntries[std::size_t(i)]->setVisible(
            TDBItemMenuRules::Offered(TDBItemMenuRules::TEntry(i), state));
    fMenu->popup(iEvent->globalPos());
    iEvent->accept();
}
