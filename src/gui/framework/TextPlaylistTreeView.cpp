/*
 * Shows a playlist as a tree: its items as top-level rows, on request with underrun rows in front
 * of them and with the contents of containers and regions below. Rows follow the list through
 * nested BeginSync and EndSync pairs; SyncWithList fills the child rows, and the outermost EndSync
 * settles underrun rows and the number column. Painting reads NodeText and NodeRoleData, with
 * formatted and laid-out texts kept in the node's data. Dropped files and foreign items go into a
 * list, at a place GetInsertionPoint can work out, and not straight into the rows.
 */
#include "gui/framework/TextPlaylistTreeView.h"

#include "gui/framework/ListGapRows.h"

#include "gui/framework/TextCellDelegate.h"
#include "gui/framework/TextPlaylistCells.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/ColorContrast.h"
#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/ListTreeSync.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/QtColor.h"

#include "gui/framework/TreeHeader.h"

#include "playlist/intf/ItemFactoryRoutines.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "app/ModuleIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/FactoryIntf.h"
#include "core/StringsAdapter.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QStyle>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The number column's width when the numbers are short.
constexpr int kMinNumberColumnWidth = 24;

// The number of a region row; for an item row the
// time and duration texts last shown with the values they were made of, so a repaint
// formats only what changed.
struct TTextPlaylistNodeData : TListTreeNodeData {
    // Counted from 1; 0 means that the row is no region row.
    std::uint8_t Region = 0;
    // NaN equals nothing, itself included, so the first comparison in NodeText fails and the text
    // is made.
    double TimeValue = std::numeric_limits<double>::quiet_NaN();
    QString TimeText;
    double Duration = std::numeric_limits<double>::quiet_NaN();
    QString DurationText;
    // The row's cells as last painted.
    TTextCellDelegate::TRowTexts Texts;
};

// The cast is unchecked: whatever this view stores as a node's Data must be a
// TTextPlaylistNodeData. Null for a row that has no data yet, so callers that dereference the
// result rely on region rows getting theirs when they are inserted.
TTextPlaylistNodeData* TextNodeData(TListTreeNode* iNode)
{
    return iNode ? static_cast<TTextPlaylistNodeData*>(iNode->Data.get()) : nullptr;
}

// Creates the data at first use, so item rows that are not shown need none. iNode must not be
// null.
TTextPlaylistNodeData& ItemNodeData(TListTreeNode* iNode)
{
    if (!iNode->Data)
        iNode->Data = std::make_unique<TTextPlaylistNodeData>();
    return *static_cast<TTextPlaylistNodeData*>(iNode->Data.get());
}

const QString kTextViewPreferences = QStringLiteral("preferences");

} // namespace

TTextPlaylistTreeView::TTextPlaylistTreeView(
    QWidget* iOwner, const QString& iColumnConfigSection, const Ref<IInstanceData>& iInstance)
    : TSerializableListTreeView(iOwner, iInstance)
    , fColumnConfigSection(iColumnConfigSection)
    , fPlaylistOptions { poDragSource, poDragDestination, poSorting }
{
    Init();
}

// The delegated constructor has finished Init by the time SetList runs, so columns, options and
// delegate are in place when the first rows arrive.
TTextPlaylistTreeView::TTextPlaylistTreeView(QWidget* iOwner, const Ref<IPlaylist>& iPlaylist,
    const QString& iColumnConfigSection, const Ref<IInstanceData>& iInstance)
    : TTextPlaylistTreeView(iOwner, iColumnConfigSection, iInstance)
{
    SetList(Ref<IBaseList>(iPlaylist.get()));
}

void TTextPlaylistTreeView::Init()
{
    fListChangeMessage = QStringLiteral("PLAYLIST_CHANGE");
    fListItemChangeMessage = QStringLiteral("PLAYLIST_ITEMCHANGE");
    fMetadataChangeMessage = QStringLiteral("PLAYLIST_METADATACHANGE");
    fRegions = fInstance->GetRegionNames();
    AddMenuEntries();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    auto* delegate = new TTextCellDelegate(this);
    // The root and indexes without a node give null, and the delegate then uses its shared cache.
    // The pointer leads into the node's data, so the laid-out texts go away with the row.
    delegate->SetRowTexts([this](const QModelIndex& iIndex) -> TTextCellDelegate::TRowTexts* {
        TListTreeNode* node = Model()->NodeOf(iIndex);
        return node && node != Model()->Root() ? &ItemNodeData(node).Texts : nullptr;
    });
    setItemDelegate(delegate);
    // The columns must exist before LoadTreeHeader, which puts the user's stored layout over the
    // default widths and visibility set here.
    CreateColumns();
    if (!fColumnConfigSection.isEmpty())
        if (const Ref<IConfiguration> config = fInstance->GetConfig())
            LoadTreeHeader(config, kTextViewPreferences, fColumnConfigSection, header(), QString());
    // clNone means that a type has no colour of its own; this stays so when there is no GUI
    // module.
    fItemTypeColors.fill(clNone);
    if (const Ref<IModuleList> modules = fInstance->GetModules())
        fCoreGUIModule = Supports<ICoreGUIModule>(modules->Find(ICoreGUIModule::IID, false));
    if (fCoreGUIModule) {
        fItemTypeColors = fCoreGUIModule->GetItemTypeColors();
        // Paired with EndObserve in the destructor. HandleListMessage receives the module's colour
        // changes through this queue.
        fMessageQueue->BeginObserve(Ref<IObservable>(fCoreGUIModule.get()));
    }
    fClockFormat = QStringLiteral("tt");
    if (const Ref<IConfiguration> config = fInstance->GetConfig())
        fClockFormat = config->ReadString(QStringLiteral("gui"), QStringLiteral("General"),
            QStringLiteral("ClockFormat"), fClockFormat);
    // SetPlaylistOptions acts partly on differences between old and new options. Storing the
    // opposite of the wanted set first makes each of the seven bits differ: for 0000111 wanted,
    // 1111000 is stored. An option beyond the seventh bit needs a wider mask.
    const TTextPlaylistTreeViewOptions options = fPlaylistOptions;
    // Every option's switch runs once.
    fPlaylistOptions = TTextPlaylistTreeViewOptions::FromBits(~options.Bits() & 0x7F);
    SetPlaylistOptions(options);
    // Double-clicking needs both edit options and a writable view. The menu entry is less strict:
    // it also opens the dialog in a read-only view, and the dialog is told so.
    connect(this, &TBaseListTreeView::NodeDoubleClicked, this, [this](TListTreeNode* iNode) {
        if (iNode && !fReadOnly && fPlaylistOptions.Contains(poEditItem)
            && fPlaylistOptions.Contains(poEditItemOnDblClick))
            PopupPropertiesClick();
    });
}

TTextPlaylistTreeView::~TTextPlaylistTreeView()
{
    if (fCoreGUIModule && fMessageQueue)
        fMessageQueue->EndObserve(Ref<IObservable>(fCoreGUIModule.get()));
    // Uses the same section and name as Init, so the next view with this section starts with the
    // layout left here. An empty section means that the layout is neither loaded nor saved.
    if (!fColumnConfigSection.isEmpty())
        if (const Ref<IConfiguration> config = fInstance->GetConfig())
            SaveTreeHeader(config, kTextViewPreferences, fColumnConfigSection, header(), QString());
}

void TTextPlaylistTreeView::CreateColumns()
{
    // The captions stand in the order of the column constants, and so do the widths below; a new
    // column has to be put at the same place in both and counted in kTextPlaylistColumnCount.
    Model()->SetColumns(
        { _(QStringLiteral("#")), _(QStringLiteral("Time")), _(QStringLiteral("ID")),
            _(QStringLiteral("Ext. ID")), _(QStringLiteral("Title")), _(QStringLiteral("Artist")),
            _(QStringLiteral("Duration")), _(QStringLiteral("Filename")) });
    const int widths[kTextPlaylistColumnCount]
        = { kMinNumberColumnWidth, 64, 100, 100, 200, 200, 54, 200 };
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < kTextPlaylistColumnCount; ++column)
        header()->resizeSection(column, widths[column]);
    // Hides ID, Ext. ID and Filename at first; they keep their widths for when they are shown.
    UseColumns(GetDefaultVisibleColumns());
}

TTextPlaylistTreeViewColumns TTextPlaylistTreeView::GetDefaultVisibleColumns()
{
    return { colNumber, colTime, colTitle, colArtist, colDuration };
}

void TTextPlaylistTreeView::UseColumns(TTextPlaylistTreeViewColumns iColumns)
{
    for (int column = 0; column < kTextPlaylistColumnCount; ++column)
        header()->setSectionHidden(
            column, !iColumns.Contains(static_cast<TTextPlaylistTreeViewColumn>(column)));
    // Hiding or showing the artist column also changes the title cells, since TitleOf adds the
    // artist when its column is hidden.
    viewport()->update();
}

bool TTextPlaylistTreeView::IsColumnVisible(TTextPlaylistTreeViewColumn iColumn) const
{
    return !header()->isSectionHidden(iColumn);
}

void TTextPlaylistTreeView::SetPlaylistOptions(TTextPlaylistTreeViewOptions iValue)
{
    const TTextPlaylistTreeViewOptions old = fPlaylistOptions;
    // Stored before the switches below, because FitNumberColumn, SyncWithList and EndSync read the
    // new options from the field.
    fPlaylistOptions = iValue;
    // Rows stay in list order until a header click sorts them.
    if (!iValue.Contains(poSorting) || !old.Contains(poSorting))
        header()->setSortIndicator(-1, Qt::AscendingOrder);
    header()->setSortIndicatorShown(iValue.Contains(poSorting));
    header()->setSectionsClickable(iValue.Contains(poSorting));
    setAcceptDrops(iValue.Contains(poDragDestination));
    viewport()->setAcceptDrops(iValue.Contains(poDragDestination));
    setDragEnabled(iValue.Contains(poDragSource));
    const bool expand = iValue.Contains(poExpandContainers);
    if (expand != old.Contains(poExpandContainers)) {
        setRootIsDecorated(expand);
        setItemsExpandable(expand);
        FitNumberColumn();
        // Child rows are filled inside a sync of their own and unfolded after it. Without a list
        // there is nothing to fill; the rows come with the sync after a list is set.
        if (expand && fList) {
            BeginSync();
            SyncWithList();
            EndSync();
            expandAll();
        } else if (!expand) {
            DeleteChildRows();
        }
    }
    if (iValue.Contains(poUnderruns) != old.Contains(poUnderruns) && fList) {
        // The empty pair is enough: the outermost EndSync adds or removes the underrun rows by the
        // new option. Within a sync already running, that is left to its own EndSync.
        BeginSync();
        EndSync();
    }
}

// Goes through the top-level rows only; deeper rows go with their parents.
void TTextPlaylistTreeView::DeleteChildRows()
{
    TListTreeNode* root = Model()->Root();
    for (const auto& child : root->Children)
        if (!child->Children.empty())
            Model()->RemoveNodes(child.get(), 0, static_cast<int>(child->Children.size()));
}

QString TTextPlaylistTreeView::TitleOf(const Ref<IPlaylistItem>& iItem) const
{
    // The leading :: picks the free function; without it the name would mean this method.
    return ::TitleOf(iItem, IsColumnVisible(colArtist));
}

// Looks at the row's item and not at its kind: an underrun row gives the item behind it and a
// region row gives its container. Callers that mean item rows only must test Kind themselves.
Ref<IPlaylistItem> TTextPlaylistTreeView::PlaylistItemOfNode(TListTreeNode* iNode) const
{
    return iNode ? Supports<IPlaylistItem>(iNode->Item) : Ref<IPlaylistItem>();
}

void TTextPlaylistTreeView::AssignList(const Ref<IBaseList>& iList)
{
    // The index maps raw pointers of the old list to places, so it must not outlive that list. A
    // count of -1 equals no real count and makes the next ListIndexOf build the index again.
    fListIndex.clear();
    fListIndexCount = -1;
    TSerializableListTreeView::AssignList(iList);
    // Null when the list is no playlist; fList then still works, while error check and GetVTItems
    // do nothing.
    fPlaylist = Supports<IPlaylist>(iList);
}

// Every call needs its EndSync. The depth is counted here as well so that EndSync can tell the
// outermost pair from nested ones.
void TTextPlaylistTreeView::BeginSync()
{
    ++fOwnSyncDepth;
    TSerializableListTreeView::BeginSync();
}

void TTextPlaylistTreeView::EndSync()
{
    // Runs before the base class ends its sync, so the underrun rows change as part of the same
    // sync. At depth 2 the rows are left alone; the depth falls to 1 and the outer EndSync does
    // the work once, with the item rows complete.
    if (fOwnSyncDepth == 1 && fPlaylistOptions.Contains(poUnderruns))
        UpdateUnderrunRows();
    else if (fOwnSyncDepth == 1)
        for (int row = static_cast<int>(Model()->Root()->Children.size()) - 1; row >= 0; --row)
            if (Model()->Root()->Children[static_cast<std::size_t>(row)]->Kind == kUnderrunNode)
                Model()->RemoveNodes(Model()->Root(), row, 1);
    if (fOwnSyncDepth > 0)
        --fOwnSyncDepth;
    TSerializableListTreeView::EndSync();
    // The column is fitted last because its width depends on the final number of rows.
    if (fOwnSyncDepth == 0) {
        FitNumberColumn();
        viewport()->update();
    }
}

void TTextPlaylistTreeView::FitNumberColumn()
{
    // The widest number the rows can show (one per row at most), in the view's digits with
    // the cell's margins, so that no number is cut short; the first column also holds the
    // branch lines when containers expand. A wider column (the user's) is kept.
    int digits = 1;
    // Counts decimal digits: 9 rows leave 1, 10 rows give 2, and 250 rows pass through 250 and 25
    // to give 3. Underrun rows are counted too, which can make the column wider than needed but
    // not too narrow.
    for (std::size_t rows = Model()->Root()->Children.size(); rows >= 10; rows /= 10)
        ++digits;
    // The same margin as in TTextCellDelegate::paint, which takes it off both sides of the cell.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int width = std::max(kMinNumberColumnWidth,
        fontMetrics().horizontalAdvance(QString(digits, u'0')) + 2 * margin + 2);
    if (fPlaylistOptions.Contains(poExpandContainers))
        width += 2 * indentation();
    if (header()->sectionSize(colNumber) < width)
        header()->resizeSection(colNumber, width);
}

void TTextPlaylistTreeView::UpdateUnderrunRows()
{
    // The first function tells whether an item has an underrun in front of it; without metadata it
    // has none. The second gives a row its data, in the type that TextNodeData and ItemNodeData
    // cast to.
    SyncGapRows(
        *Model(), kUnderrunNode,
        [](TListTreeNode* iNode) {
            const Ref<IPlaylistItemMetadata> metadata
                = Supports<IPlaylistItemMetadata>(iNode->Metadata);
            return metadata && metadata->GetCalculatedDuration(cdtUnderrun) > 0;
        },
        [](TListTreeNode* iNode) { iNode->Data = std::make_unique<TTextPlaylistNodeData>(); });
}

void TTextPlaylistTreeView::SyncWithList()
{
    // The base class goes first: it brings the top-level rows in line, and their containers are
    // expanded after that.
    TSerializableListTreeView::SyncWithList();
    if (fPlaylistOptions.Contains(poExpandContainers)) {
        ExpandContainerNodes(Model()->Root());
        // Rows added to a QTreeView start folded, so they are unfolded after the child rows are
        // in.
        expandAll();
    }
}

// Works from the outside in: a row's children are brought in line with its list, then the same is
// done for those children. Called with the root it reaches containers at any depth.
void TTextPlaylistTreeView::ExpandContainerNodes(TListTreeNode* iParent)
{
    std::vector<TListTreeNode*> rows;
    for (const auto& child : iParent->Children)
        if (child->Kind == TListTreeNode::kItemNode)
            rows.push_back(child.get());
    for (TListTreeNode* row : rows) {
        if (const Ref<IContainerLikePlaylistItem> container
            = Supports<IContainerLikePlaylistItem>(row->Item)) {
            SyncTreeNodesWithList(this, row, Ref<IBaseList>(container->GetPlaylist().get()));
            ExpandContainerNodes(row);
            // An item that is a container is treated as one only; region rows are not tried for
            // it.
            continue;
        }
        const Ref<IRegionContainerPlaylistItem> regions
            = Supports<IRegionContainerPlaylistItem>(row->Item);
        if (!regions)
            continue;
        // Region rows are inserted once and stay, whether their regions have content or not; later
        // syncs change only the rows below them.
        if (row->Children.empty() && fRegions && fRegions->GetCount() > 0) {
            // The region number is kept in 8 bits and starts at 1, so 255 is the highest that
            // fits.
            const int count = std::min(fRegions->GetCount(), 255);
            const std::vector<TListTreeNode*> added = Model()->InsertNodes(row, 0, count);
            for (int i = 0; i < count; ++i) {
                added[static_cast<std::size_t>(i)]->Kind = kRegionNode;
                // The region row carries its container's item, by which NodeText, GetListOfNode
                // and GetInsertionPoint reach the region's content.
                added[static_cast<std::size_t>(i)]->Item = row->Item;
                auto regionData = std::make_unique<TTextPlaylistNodeData>();
                // Entry 0 of the region names is region 1; NodeText takes the 1 off again.
                regionData->Region = static_cast<std::uint8_t>(i + 1);
                added[static_cast<std::size_t>(i)]->Data = std::move(regionData);
            }
        }
        for (const auto& regionRow : row->Children) {
            if (regionRow->Kind != kRegionNode)
                continue;
            const std::uint8_t region = TextNodeData(regionRow.get())->Region;
            // Content is fetched only when there is some. A region that has lost its content loses
            // its rows but keeps its own row.
            if (regions->HasContent(region)) {
                SyncTreeNodesWithList(
                    this, regionRow.get(), Ref<IBaseList>(regions->GetContent(region).get()));
                ExpandContainerNodes(regionRow.get());
            } else if (!regionRow->Children.empty()) {
                Model()->RemoveNodes(
                    regionRow.get(), 0, static_cast<int>(regionRow->Children.size()));
            }
        }
    }
}

// The list that holds the row's item, found by the row's parent: fList for top-level rows, also
// for null and the root, else the list of the container or region above. Raises when the parent is
// neither.
Ref<IBaseList> TTextPlaylistTreeView::GetListOfNode(TListTreeNode* iNode)
{
    TListTreeNode* parent = iNode ? iNode->Parent : nullptr;
    if (!parent || parent == Model()->Root())
        return fList;
    if (parent->Kind == TListTreeNode::kItemNode)
        if (const Ref<IContainerLikePlaylistItem> container
            = Supports<IContainerLikePlaylistItem>(parent->Item))
            return Ref<IBaseList>(container->GetPlaylist().get());
    if (parent->Kind == kRegionNode)
        if (const Ref<IRegionContainerPlaylistItem> regions
            = Supports<IRegionContainerPlaylistItem>(parent->Item))
            return Ref<IBaseList>(regions->GetContent(TextNodeData(parent)->Region).get());
    throw Exception(QStringLiteral("Invalid parent."));
}

// A handler set in fOnGetTimeValue replaces the standard rule entirely; kTimeUnknown stands when
// it sets no value.
double TTextPlaylistTreeView::ItemTimeValue(
    const Ref<IPlaylistItem>& iItem, const Ref<IInterface>& iMetadata)
{
    if (fOnGetTimeValue) {
        double value = kTimeUnknown;
        fOnGetTimeValue(this, iItem, value);
        return value;
    }
    return TopLevelTimeValue(iItem, Supports<IPlaylistItemMetadata>(iMetadata));
}

// Climbs to the top-level row and adds starts on the way back. For a container at 10:00:00, its
// region row passes 10:00:00 on unchanged, and an item starting 0:03:30 into that region gets
// 10:03:30.
double TTextPlaylistTreeView::GetTimeValue(TListTreeNode* iNode)
{
    if (!iNode || iNode == Model()->Root())
        return kTimeUnknown;
    if (iNode->Parent == Model()->Root()) {
        if (iNode->Kind != TListTreeNode::kItemNode)
            return kTimeUnknown;
        return ItemTimeValue(PlaylistItemOfNode(iNode), iNode->Metadata);
    }
    double value = GetTimeValue(iNode->Parent);
    // A negative value is a marker and no time, so nothing is added to it: rows below an excluded
    // or unknown container show the container's marker.
    if (value >= 0 && iNode->Kind == TListTreeNode::kItemNode) {
        const Ref<IPlaylistItemMetadata> metadata
            = Supports<IPlaylistItemMetadata>(iNode->Metadata);
        const double start = metadata ? metadata->GetStartTime(sttCalculated) : -1;
        value = start < 0 ? kTimeUnknown : value + start;
    }
    return value;
}

// Answers from a map of item pointers to places, so that painting the numbers need not search the
// list for each row. An entry is trusted only after the list is seen to hold the item there: when
// an item has moved from place 5 to 2, the check at 5 fails and the map is built again, once for
// the rows that follow. fList must not be null.
std::int32_t TTextPlaylistTreeView::ListIndexOf(const Ref<IInterface>& iItem)
{
    const std::int32_t count = fList->GetCount();
    const auto holds = [&](std::int32_t iIndex) {
        return iIndex < count && fList->GetListItem(iIndex).get() == iItem.get();
    };
    auto found = fListIndex.constFind(iItem.get());
    if (found != fListIndex.cend() && holds(*found))
        return *found;
    // A wrong place or a list of another length: the list changed since the index was made.
    if (found != fListIndex.cend() || fListIndexCount != count) {
        fListIndex.clear();
        fListIndexCount = count;
        fListIndex.reserve(count);
        // From the end, so that an item held twice maps to its first place.
        for (std::int32_t i = count - 1; i >= 0; --i)
            fListIndex.insert(fList->GetListItem(i).get(), i);
        found = fListIndex.constFind(iItem.get());
        if (found != fListIndex.cend() && holds(*found))
            return *found;
    }
    // Reached when the map has no valid place for the item although the length is unchanged, as
    // after one item was replaced by another; the list itself then has the last word.
    return fList->IndexOf(iItem);
}

QString TTextPlaylistTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    if (!iNode)
        return {};
    switch (iNode->Kind) {
    case TListTreeNode::kItemNode: {
        const Ref<IPlaylistItem> item = PlaylistItemOfNode(iNode);
        if (!item)
            return {};
        // The number is the place in the list and not the row on screen, so it stays with its item
        // when the view is sorted. Child rows have none.
        if (iColumn == colNumber)
            return iNode->Parent == Model()->Root() && fList
                ? QString::number(ListIndexOf(iNode->Item) + 1)
                : QString();
        if (iColumn == colTime) {
            TTextPlaylistNodeData& cache = ItemNodeData(iNode);
            const double time = GetTimeValue(iNode);
            // The text depends on the clock format too, but only the time is compared: code that
            // changes fClockFormat after rows were shown must reset TimeValue as well.
            if (!(time == cache.TimeValue)) {
                cache.TimeText = TimeCellText(time, fClockFormat);
                cache.TimeValue = time;
            }
            return cache.TimeText;
        }
        if (iColumn == colDuration) {
            TTextPlaylistNodeData& cache = ItemNodeData(iNode);
            const double duration = item->GetEffectivePlaybackDuration();
            if (!(duration == cache.Duration)) {
                cache.DurationText = TextPlaylistDuration(duration);
                cache.Duration = duration;
            }
            return cache.DurationText;
        }
        // Number and time were answered above, so the empty number and kTimeUnknown passed here
        // are not used.
        return ItemCellText(
            iColumn, item, QString(), kTimeUnknown, fClockFormat, IsColumnVisible(colArtist));
    }
    case kUnderrunNode:
        return UnderrunCellText(iColumn, Supports<IPlaylistItemMetadata>(iNode->Metadata));
    case kRegionNode: {
        const std::uint8_t region = TextNodeData(iNode)->Region;
        // The number of region names is tested again because the row may be older than the present
        // list of names.
        if (iColumn == colTitle)
            return fRegions && region <= fRegions->GetCount() ? fRegions->GetItem(region - 1)
                                                              : QString();
        if (iColumn == colDuration) {
            const Ref<IRegionContainerPlaylistItem> regions
                = Supports<IRegionContainerPlaylistItem>(iNode->Item);
            if (regions && regions->HasContent(region))
                return TextPlaylistDuration(regions->GetContent(region)->GetDuration());
            return TextPlaylistDuration(0);
        }
        return {};
    }
    default:
        return {};
    }
}

int TTextPlaylistTreeView::CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int iColumn)
{
    // An underrun row sorts with the item it stands in front of, just before it; ties go
    // by list order, so the order is total and a sort keeps every underrun row in place.
    auto sortable = [](TListTreeNode* iNode) {
        return iNode->Kind == TListTreeNode::kItemNode || iNode->Kind == kUnderrunNode;
    };
    // Region rows compare as equal to everything, so a sort has no ground to move them against
    // each other.
    if (!sortable(iA) || !sortable(iB))
        return 0;
    const Ref<IPlaylistItem> a = PlaylistItemOfNode(iA);
    const Ref<IPlaylistItem> b = PlaylistItemOfNode(iB);
    if (!a || !b)
        return 0;
    auto numeric = [](double iX, double iY) { return iX < iY ? -1 : (iX > iY ? 1 : 0); };
    int order = 0;
    switch (iColumn) {
    // List order is the number's order, so the tie rule below does the whole work.
    case colNumber:
        break;
    case colTime:
        // Markers are compared as plain numbers; being negative, they come before the real times.
        order = numeric(ItemTimeValue(a, iA->Metadata), ItemTimeValue(b, iB->Metadata));
        break;
    case colDuration:
        order = numeric(a->GetDuration(), b->GetDuration());
        break;
    default: {
        const bool artist = IsColumnVisible(colArtist);
        // Compares the texts as shown: with the artist column hidden, titles are compared with the
        // artist added.
        order = CompareTextNatural(
            ItemCellText(iColumn, a, QString(), kTimeUnknown, fClockFormat, artist),
            ItemCellText(iColumn, b, QString(), kTimeUnknown, fClockFormat, artist));
        break;
    }
    }
    if (order == 0 && fList)
        order = numeric(fList->IndexOf(iA->Item), fList->IndexOf(iB->Item));
    // An underrun row and the item behind it share one item and so tie up to here; the row's kind
    // then puts the underrun first.
    if (order == 0 && iA->Kind != iB->Kind)
        order = iA->Kind == kUnderrunNode ? -1 : 1;
    return order;
}

QVariant TTextPlaylistTreeView::NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole)
{
    if (iRole == Qt::TextAlignmentRole)
        return iColumn == colNumber || iColumn == colDuration
            ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
            : QVariant();
    if (iRole != Qt::BackgroundRole && iRole != Qt::ForegroundRole)
        return {};
    TColor color = clNone;
    if (iNode->Kind == kUnderrunNode) {
        color = 255;
    } else if (iNode->Kind == TListTreeNode::kItemNode) {
        if (const Ref<IPlaylistItem> item = PlaylistItemOfNode(iNode)) {
            // The item's own colour wins; the colour of its type is used when it has none. The
            // type is checked against the table's range before it serves as an index.
            color = item->GetColor();
            const int type = static_cast<int>(item->GetItemType());
            if (color == clNone && type >= 0 && type < kPlaylistItemTypeCount)
                color = fItemTypeColors[static_cast<std::size_t>(type)];
        }
    }
    if (color == clNone)
        return {};
    const QColor background = ToQColor(color);
    // The text colour is derived from the background, so both roles come from one colour. Without
    // a colour both are empty and the view's palette applies.
    return iRole == Qt::BackgroundRole ? QVariant(background)
                                       : QVariant(ReadableTextColor(background));
}

void TTextPlaylistTreeView::HandleListMessage(const Ref<IBaseMessage>& iMessage)
{
    TSerializableListTreeView::HandleListMessage(iMessage);
    // Other objects may send CHANGE too, so the sender must be the GUI module. The data count is
    // tested before the first value is read as a set of flags.
    if (fCoreGUIModule && iMessage->GetMessageType() == QLatin1String("CHANGE")
        && iMessage->GetSender() == fCoreGUIModule->GetObjectID() && iMessage->GetDataCount() > 0
        && (iMessage->GetData(0).toUInt() & ICoreGUIModule::ITEMTYPECOLORS_CHANGED)) {
        fItemTypeColors = fCoreGUIModule->GetItemTypeColors();
        // Repainting is enough, as NodeRoleData looks the colours up anew; no row changes.
        viewport()->update();
    }
}

void TTextPlaylistTreeView::ItemChanged(const Ref<IInterface>& iItem, TListTreeNode* iNode)
{
    // The underrun row in front of an item carries the item too.
    TListTreeNode* node = iNode;
    if (node && node->Kind == kUnderrunNode) {
        const int row = Model()->RowOf(node);
        const auto& siblings = node->Parent->Children;
        // The item's own row stands right behind its underrun row and is reported as changed here;
        // the underrun row itself is left to the base class.
        if (row >= 0 && row + 1 < static_cast<int>(siblings.size()))
            Model()->NodeChanged(siblings[static_cast<std::size_t>(row + 1)].get());
    }
    TSerializableListTreeView::ItemChanged(iItem, iNode);
    // A changed container may hold other items than its child rows show, so a new sync is marked
    // as due.
    if (Supports<IContainerLikePlaylistItem>(iItem)
        || Supports<IRegionContainerPlaylistItem>(iItem))
        fSyncPending = true;
}

// New items go in front of the focused row's item, or to the end without a focused row. -1 means
// no place: there is no list, or the focus is on a child row, whose item belongs to another list.
std::int32_t TTextPlaylistTreeView::GetInsertIndex()
{
    if (!fList)
        return -1;
    TListTreeNode* node = FocusedNode();
    // Held to the end of the method, so that the count or index is read from a list that does not
    // change meanwhile.
    TReadScope read(fList.get());
    if (!node)
        return fList->GetCount();
    if (node->Parent != Model()->Root())
        return -1;
    return fList->IndexOf(node->Item);
}

namespace {

// The nearest item row before (iStep -1) or after (+1) the node among its siblings.
TListTreeNode* TextItemNeighbour(TListTreeNode* iNode, int iStep)
{
    const auto& siblings = iNode->Parent->Children;
    int row = -1;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == iNode)
            row = static_cast<int>(i);
    // With the rows item A, underrun, item B, a step of -1 from B passes the underrun row and
    // gives A. The test of row keeps a node that was not found from starting at the first sibling.
    // Null when no item row lies that way.
    for (int i = row + iStep; row >= 0 && i >= 0 && i < static_cast<int>(siblings.size());
         i += iStep)
        if (siblings[static_cast<std::size_t>(i)]->Kind == TListTreeNode::kItemNode)
            return siblings[static_cast<std::size_t>(i)].get();
    return nullptr;
}

// A new playlist of the focused item and its neighbour, empty when the focus is on no item row or
// there is no neighbour. The neighbour is taken from the rows, so in a sorted view it is the one
// on screen and not the next in the list.
Ref<IPlaylist> TextFocusedPair(
    const Ref<IInstanceData>& iInstance, TListTreeNode* iFocused, int iStep)
{
    Ref<IPlaylist> result = iInstance->GetFactory()->CreatePlaylist();
    if (!iFocused || iFocused->Kind != TListTreeNode::kItemNode)
        return result;
    TListTreeNode* neighbour = TextItemNeighbour(iFocused, iStep);
    if (!neighbour)
        return result;
    // Puts the upper row first for either direction.
    TListTreeNode* first = iStep < 0 ? neighbour : iFocused;
    TListTreeNode* second = iStep < 0 ? iFocused : neighbour;
    TUpdateScope update(result.get());
    result->AddWithMetadata(first->Item, first->Metadata);
    result->AddWithMetadata(second->Item, second->Metadata);
    update.End();
    return result;
}

} // namespace

Ref<IPlaylist> TTextPlaylistTreeView::GetFocusedAndPrevious()
{
    return TextFocusedPair(fInstance, FocusedNode(), -1);
}

Ref<IPlaylist> TTextPlaylistTreeView::GetFocusedAndNext()
{
    return TextFocusedPair(fInstance, FocusedNode(), 1);
}

// The top-level item of the focused row and the one after it in the playlist. Unlike
// TextFocusedPair this follows list order, whatever the sorting. oItemB stays null for the last
// item, and both are null without focus or playlist.
void TTextPlaylistTreeView::GetVTItems(Ref<IPlaylistItem>& oItemA, Ref<IPlaylistItem>& oItemB)
{
    oItemA = nullptr;
    oItemB = nullptr;
    TListTreeNode* node = FocusedNode();
    if (!node || !fPlaylist)
        return;
    // From a row inside a container, climbs to the container's own top-level row, since only
    // top-level items are in fPlaylist.
    while (node->Parent && node->Parent != Model()->Root())
        node = node->Parent;
    TReadScope read(fPlaylist.get());
    const std::int32_t index = fPlaylist->IndexOf(node->Item);
    if (index < 0)
        return;
    oItemA = fPlaylist->GetItem(index);
    if (index + 1 < fPlaylist->GetCount())
        oItemB = fPlaylist->GetItem(index + 1);
}

// Translates a row and a drop mode into a list and an index; oNodeOfList is the row of the item
// that owns the list, null for the top list. The outputs hold a usable place only when the result
// is true.
bool TTextPlaylistTreeView::GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode,
    Ref<IBaseList>& oList, std::int32_t& oIndex, TListTreeNode*& oNodeOfList)
{
    oList = nullptr;
    oIndex = 0;
    oNodeOfList = nullptr;
    if (!fList)
        return false;
    // A drop on no row appends to the top list.
    if (!iNode || iNode == Model()->Root()) {
        oList = fList;
        oIndex = fList->GetCount();
        return true;
    }
    switch (iNode->Kind) {
    case TListTreeNode::kItemNode: {
        // Dropping on a container adds to its end, but only while containers are expanded;
        // otherwise the drop counts as one at the container's own place.
        if (iMode == dmOnNode && fPlaylistOptions.Contains(poExpandContainers))
            if (const Ref<IContainerLikePlaylistItem> container
                = Supports<IContainerLikePlaylistItem>(iNode->Item)) {
                oList = Ref<IBaseList>(container->GetPlaylist().get());
                oIndex = oList->GetCount();
                oNodeOfList = iNode;
                return true;
            }
        TListTreeNode* parent = iNode->Parent;
        if (parent == Model()->Root()) {
            oList = fList;
        } else if (parent->Kind == TListTreeNode::kItemNode) {
            if (const Ref<IContainerLikePlaylistItem> container
                = Supports<IContainerLikePlaylistItem>(parent->Item))
                oList = Ref<IBaseList>(container->GetPlaylist().get());
            oNodeOfList = parent;
        } else if (parent->Kind == kRegionNode) {
            if (const Ref<IRegionContainerPlaylistItem> regions
                = Supports<IRegionContainerPlaylistItem>(parent->Item))
                oList = Ref<IBaseList>(regions->GetContent(TextNodeData(parent)->Region).get());
            // The region row's parent is the container, and that is the row of the item owning the
            // list.
            oNodeOfList = parent->Parent;
        }
        if (!oList)
            return false;
        TReadScope read(oList.get());
        oIndex = oList->IndexOf(iNode->Item);
        if (oIndex < 0)
            oIndex = oList->GetCount();
        // For an item at index 3, a drop below it gives 4; the other modes give 3, in front of it.
        if (iMode == dmBelow)
            ++oIndex;
        return true;
    }
    case kRegionNode: {
        // Region rows stand for fixed places, so nothing can be put in front of one; on or below
        // it, the drop goes to the end of the region.
        if (iMode != dmOnNode && iMode != dmBelow)
            return false;
        const Ref<IRegionContainerPlaylistItem> regions
            = Supports<IRegionContainerPlaylistItem>(iNode->Item);
        if (!regions)
            return false;
        oList = Ref<IBaseList>(regions->GetContent(TextNodeData(iNode)->Region).get());
        oIndex = oList->GetCount();
        oNodeOfList = iNode->Parent;
        return true;
    }
    case kUnderrunNode: {
        oList = fList;
        TReadScope read(fList.get());
        // The underrun row carries the item behind it, so whatever the mode, the new items land in
        // front of that item, where the gap is.
        oIndex = fList->IndexOf(iNode->Item);
        if (oIndex < 0)
            oIndex = fList->GetCount();
        return true;
    }
    default:
        return false;
    }
}

bool TTextPlaylistTreeView::RunPropertiesDialog(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    return EditPlaylistItemWindows().EditModalFor(this, fInstance, iItem, iMetadata, fReadOnly);
}

void TTextPlaylistTreeView::PopupPropertiesClick()
{
    TListTreeNode* node = FocusedNode();
    if (!node || node->Kind != TListTreeNode::kItemNode)
        return;
    const Ref<IPlaylistItem> item = PlaylistItemOfNode(node);
    if (!item)
        return;
    BeforeEditItem(item);
    // The hash is taken before the dialog and compared after it, so AfterEditItem learns whether
    // the item really changed, apart from whether the dialog was confirmed.
    const QString hash = item->GetHash();
    const bool ok = RunPropertiesDialog(item, Supports<IPlaylistItemMetadata>(node->Metadata));
    AfterEditItem(item, ok, item->GetHash() != hash);
}

void TTextPlaylistTreeView::AddMenuEntries()
{
    QMenu* menu = PopupMenu();
    menu->addSeparator();
    fMIErrorCheck = menu->addAction(_(QStringLiteral("Check playlist for errors")));
    connect(fMIErrorCheck, &QAction::triggered, this, [this] {
        if (fPlaylist)
            RunPlaylistErrorCheck(fInstance, fPlaylist);
    });
    menu->addSeparator();
    fMIProperties = menu->addAction(_(QStringLiteral("Properties")));
    menu->setDefaultAction(fMIProperties);
    connect(fMIProperties, &QAction::triggered, this, [this] {
        // An exception must not leave a slot through Qt's signal delivery, so it ends here as a
        // warning.
        try {
            PopupPropertiesClick();
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
        }
    });
}

void TTextPlaylistTreeView::PopupMenuPopup()
{
    // The base class sets the entries' state first; the lines below only add cases in which
    // pasting is possible, and would be overwritten if they ran earlier.
    TSerializableListTreeView::PopupMenuPopup();
    if (fList && !fReadOnly && HasClipboardFiles())
        fMIPaste->setEnabled(true);
    if (fList && !fReadOnly
        && IsClipboardFormatPresent(QString::fromLatin1(kPlaylistClipboardFormat)))
        fMIPaste->setEnabled(true);
    fMIErrorCheck->setEnabled(fList && fList->GetCount() > 0);
    // Read-only views keep this entry, since RunPropertiesDialog passes fReadOnly on to the
    // dialog.
    fMIProperties->setEnabled(fList && FocusedNode() && fPlaylistOptions.Contains(poEditItem));
}

void TTextPlaylistTreeView::WriteListToClipboard(const Ref<ISerializableList>& iList)
{
    if (const Ref<IPlaylist> playlist = Supports<IPlaylist>(iList))
        CopyPlaylistToClipboard(fInstance, playlist);
    else
        TSerializableListTreeView::WriteListToClipboard(iList);
}

// Playlist data comes first; copied files are imported only when there is no such data or it holds
// no items. The result is null when the clipboard offers neither.
Ref<ISerializableList> TTextPlaylistTreeView::ReadListFromClipboard()
{
    if (!fList)
        return {};
    Ref<IPlaylist> result;
    if (IsClipboardFormatPresent(QString::fromLatin1(kPlaylistClipboardFormat)))
        result = ReadPlaylistFromClipboard(fInstance);
    if ((!result || result->GetCount() == 0) && HasClipboardFiles()) {
        const Ref<IStrings> files = CreateStrings();
        for (const QString& file : ReadClipboardFiles())
            files->Add(file);
        result = InsertFilesIntoPlaylist(
            fInstance, files, fInstance->GetFactory()->GetDefaultImportTasks());
    }
    return Ref<ISerializableList>(result.get());
}

void TTextPlaylistTreeView::InsertForeignItems(const Ref<IBaseList>& iTarget, std::int32_t iIndex,
    Qt::KeyboardModifiers iShift, const Ref<ISerializableList>& iItems)
{
    const Ref<IPlaylist> items = Supports<IPlaylist>(iItems);
    // Holding Shift packs the items into one new container, which is inserted as a single item.
    // Without Shift, or when the items are no playlist, they go in one by one as the base class
    // does it.
    if (!(iShift & Qt::ShiftModifier) || !items) {
        TSerializableListTreeView::InsertForeignItems(iTarget, iIndex, iShift, iItems);
        return;
    }
    const Ref<IPlaylistItem> container = CreateContainerItem(fInstance, items, true);
    const Ref<IPlaylist> target = Supports<IPlaylist>(iTarget);
    if (container && target)
        target->Insert(iIndex, Ref<IInterface>(container.get()));
}

void TTextPlaylistTreeView::keyboardSearch(const QString& iSearch)
{
    // Rows are matched by their item's title, whatever column has the focus.
    if (iSearch.isEmpty())
        return;
    const auto& children = Model()->Root()->Children;
    const int count = static_cast<int>(children.size());
    const TListTreeNode* focused = FocusedNode();
    int start = 0;
    for (int row = 0; row < count; ++row)
        if (children[static_cast<std::size_t>(row)].get() == focused)
            start = row;
    // Starts at the focused row itself and wraps round: with 5 rows and row 3 focused it tries 3,
    // 4, 0, 1, 2. A focused row that still matches therefore keeps the focus. An empty tree skips
    // the loop, so count is not 0 in the division.
    for (int i = 0; i < count; ++i) {
        TListTreeNode* node = children[static_cast<std::size_t>((start + i) % count)].get();
        const Ref<IPlaylistItem> item
            = node->Kind == TListTreeNode::kItemNode ? PlaylistItemOfNode(node) : nullptr;
        // Compares the bare title, without the artist that the title cell may show, and looks at
        // top-level item rows only.
        if (item && item->GetTitle().startsWith(iSearch, Qt::CaseInsensitive)) {
            const QModelIndex index = Model()->IndexOf(node);
            selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(index);
            return;
        }
    }
}

bool TTextPlaylistTreeView::IsForeignFileDrop(const QMimeData* iData) const
{
    // Drags from the program's own lists carry TListDragMimeData and are left to the base class,
    // even when they have URLs.
    return iData && !qobject_cast<const TListDragMimeData*>(iData) && iData->hasUrls();
}

// Qt sends move and drop events only after the enter event was accepted, so files have to be let
// in here already.
void TTextPlaylistTreeView::dragEnterEvent(QDragEnterEvent* iEvent)
{
    if (IsForeignFileDrop(iEvent->mimeData())) {
        if (!fReadOnly && fList)
            iEvent->acceptProposedAction();
        else
            iEvent->ignore();
        return;
    }
    TSerializableListTreeView::dragEnterEvent(iEvent);
}

void TTextPlaylistTreeView::dragMoveEvent(QDragMoveEvent* iEvent)
{
    if (IsForeignFileDrop(iEvent->mimeData())) {
        AnswerCopyDrag(iEvent, !fReadOnly && fList);
        return;
    }
    TSerializableListTreeView::dragMoveEvent(iEvent);
}

void TTextPlaylistTreeView::dropEvent(QDropEvent* iEvent)
{
    if (!IsForeignFileDrop(iEvent->mimeData())) {
        TSerializableListTreeView::dropEvent(iEvent);
        return;
    }
    if (fReadOnly || !fList) {
        iEvent->ignore();
        return;
    }
    // Importing can raise, and an exception must not pass through Qt's event handling; the drop is
    // then refused.
    try {
        TDropMode mode = dmNowhere;
        TListTreeNode* target = DropTarget(iEvent->position().toPoint(), mode);
        InsertFiles(InsertDroppedFiles(fInstance, iEvent->mimeData(),
                        fInstance->GetFactory()->GetDefaultImportTasks()),
            target, mode);
        // Reported as a copy even if the source proposed a move, since a source may delete its
        // files after a move.
        iEvent->setDropAction(Qt::CopyAction);
        iEvent->accept();
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
        iEvent->ignore();
    }
}

void TTextPlaylistTreeView::InsertFiles(
    const Ref<IPlaylist>& iFiles, TListTreeNode* iTarget, TDropMode iMode)
{
    Ref<IBaseList> list;
    std::int32_t index = 0;
    TListTreeNode* nodeOfList = nullptr;
    if (!iFiles || iFiles->GetCount() == 0
        || !GetInsertionPoint(iTarget, iMode, list, index, nodeOfList))
        return;
    list->InsertList(index, Ref<IBaseList>(iFiles.get()), true);
    // Told after the insertion, with the list and the first new index, as the items are in the
    // list only then.
    ItemsInserted(list, index);
}
