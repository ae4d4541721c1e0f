/*
 * Adds database knowledge to the plain playlist tree: which icon, font and colour a cell gets, and
 * when an edit marks an item as customized. NodeRoleData answers the view's questions; for icons
 * it goes through CellIcon, which asks CellDatabaseIcon first and falls back to timing and item
 * type icons. AfterEditItem and ItemsInserted let the base class work first and then set the
 * customized flag that CellDatabaseIcon reads. Ownership rests on the database's unique ID, which
 * the constructor reads once.
 */
#include "gui/database/common/DBTextPlaylistTreeView.h"

#include "gui/framework/EnumImageList.h"
#include "gui/framework/ListTreeModel.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistTypes.h"

#include "core/EnumRoutines.h"
#include "core/Translate.h"

#include <QAction>
#include <QFont>

#include <algorithm>

namespace {

const Ref<IPlaylistItem> DBViewItemOf(TListTreeNode* iNode)
{
    // Gives null for a null node as well as for a node without a playlist item, so callers test
    // only the result.
    return iNode ? Supports<IPlaylistItem>(iNode->Item) : nullptr;
}

// Whether iList is the content of the container (or of one of the regions) of the node's
// item.
bool DBViewHoldsList(TListTreeNode* iNode, const IBaseList* iList)
{
    // The lists are compared by identity, not by content; the cast brings both sides to the same
    // interface pointer type. An item that is a container is decided here and its regions aren't
    // tried.
    if (const Ref<IContainerLikePlaylistItem> container
        = Supports<IContainerLikePlaylistItem>(iNode->Item))
        return static_cast<const IBaseList*>(container->GetPlaylist().get()) == iList;
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would never
    // end. Each region is asked for its content only after HasContent confirms it.
    if (const Ref<IRegionContainerPlaylistItem> regions
        = Supports<IRegionContainerPlaylistItem>(iNode->Item))
        for (int region = 1; region <= 255; ++region)
            if (regions->HasContent(static_cast<std::uint8_t>(region))
                && static_cast<const IBaseList*>(
                       regions->GetContent(static_cast<std::uint8_t>(region)).get())
                    == iList)
                return true;
    return false;
}

// The node below iParent whose item holds iList.
TListTreeNode* DBViewNodeHoldingList(TListTreeNode* iParent, const IBaseList* iList)
{
    // Searches depth first, testing a node before its descendants. Nodes of other kinds can't
    // match, but their children are still searched. Null means that no node below iParent holds
    // the list.
    for (const auto& child : iParent->Children) {
        if (child->Kind == TListTreeNode::kItemNode && DBViewHoldsList(child.get(), iList))
            return child.get();
        if (TListTreeNode* inner = DBViewNodeHoldingList(child.get(), iList))
            return inner;
    }
    return nullptr;
}

} // namespace

TDBTextPlaylistTreeView::TDBTextPlaylistTreeView(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const QString& iColumnConfigSection,
    const Ref<IDBAccess>& iDatabase)
    : TTextPlaylistTreeView(iOwner, iColumnConfigSection, iInstance)
    , fDatabase(iDatabase)
    , fDatabaseUniqueID(iDatabase ? iDatabase->GetDatabaseUniqueID() : QString())
{
    setObjectName(QStringLiteral("DBTextPlaylistTreeView"));
    // The branches and expand marks are drawn in the title column instead of the first one.
    setTreePosition(colTitle);
    SetPlaylistOptions({ poDragSource, poDragDestination, poEditItem, poEditItemOnDblClick,
        poUnderruns, poExpandContainers });
    // The plain view's double click, unless the owner set its own.
    disconnect(this, &TBaseListTreeView::NodeDoubleClicked, this, nullptr);
    // Connected only after the disconnect above, which would otherwise remove this connection too.
    // The handler is looked up at each double click, so SetOnNodeDoubleClick can be called at any
    // later time.
    connect(this, &TBaseListTreeView::NodeDoubleClicked, this, [this](TListTreeNode* iNode) {
        if (fOnNodeDoubleClick) {
            fOnNodeDoubleClick(iNode);
            return;
        }
        // Without a handler the properties open only for an actual row, in a view that isn't
        // read-only and has both edit options set.
        if (iNode && !ReadOnly() && fPlaylistOptions.Contains(poEditItem)
            && fPlaylistOptions.Contains(poEditItemOnDblClick))
            PopupPropertiesClick();
    });
    if (fMIProperties)
        fMIProperties->setText(_("Customize Properties..."));
    // Room for the icons beside the numbers and times (a wider stored width stays).
    const int icon = iconSize().width() > 0 ? iconSize().width() : 16;
    // With 16 pixel icons the column gets at least the width of four digits plus 32 pixels.
    setColumnWidth(colNumber,
        std::max(columnWidth(colNumber),
            fontMetrics().horizontalAdvance(QStringLiteral("0000")) + icon + 16));
    setColumnWidth(colTime,
        std::max(columnWidth(colTime),
            fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + icon + 20));
}

TDBTextPlaylistTreeView::~TDBTextPlaylistTreeView() = default;

bool TDBTextPlaylistTreeView::IsOwnItem(const Ref<IPlaylistItem>& iItem) const
{
    // Without a database the ID is empty and no item counts as own, not even one whose own
    // database reference is empty too.
    return iItem && !fDatabaseUniqueID.isEmpty() && iItem->GetDatabase() == fDatabaseUniqueID;
}

bool TDBTextPlaylistTreeView::HistoryState(TListTreeNode* iNode) const
{
    // A node without this metadata, or no node at all, counts as not played.
    const Ref<IPersistentPlaylistItemMetadata> metadata
        = iNode ? Supports<IPersistentPlaylistItemMetadata>(iNode->Metadata) : nullptr;
    return metadata && IsHistoryState(metadata->GetState());
}

// The result -1 sends CellIcon on to its own choice of timing or type icon, so each early return
// here also decides whether that choice is made.
int TDBTextPlaylistTreeView::CellDatabaseIcon(TListTreeNode* iNode, int iColumn)
{
    if (!iNode)
        return -1;
    if (iNode->Kind == kUnderrunNode) {
        if (iColumn == colTime)
            return diUnderrun;
        return iColumn == colTitle ? diEmpty : -1;
    }
    const Ref<IPlaylistItem> item = DBViewItemOf(iNode);
    if (iNode->Kind != TListTreeNode::kItemNode || !item)
        return -1;
    // Ownership and padding are shown only for rows directly below the root; items inside
    // containers get diEmpty in both columns.
    const bool topLevel = iNode->Parent == Model()->Root();
    if (iColumn == colNumber || iColumn == colTime) {
        if (!topLevel)
            return diEmpty;
        // Foreign is tested before customized, so a customized item from elsewhere still shows as
        // foreign.
        if (iColumn == colNumber)
            return !IsOwnItem(item) ? diForeignItem
                                    : (item->GetCustomized() ? diCustomizedItem : diOriginalItem);
        // Padding takes the place of the timing icon: an item with padding 0 gives -1, and
        // CellIcon then shows its timing.
        return item->GetPadding() > 0 ? diPadding : -1;
    }
    if (iColumn == colTitle) {
        const Ref<IPersistentPlaylistItemMetadata> metadata
            = Supports<IPersistentPlaylistItemMetadata>(iNode->Metadata);
        // Applies at any depth. In other states the cell falls through to -1 and shows the item
        // type.
        if (metadata && metadata->GetState() == pisPlayed)
            return diPlayed;
        if (metadata && metadata->GetState() == pisSkipped)
            return diSkipped;
    }
    return -1;
}

QIcon TDBTextPlaylistTreeView::CellIcon(TListTreeNode* iNode, int iColumn)
{
    const int icon = CellDatabaseIcon(iNode, iColumn);
    if (icon >= 0)
        return DatabaseIcon(static_cast<TDatabaseIcon>(icon));
    const Ref<IPlaylistItem> item = DBViewItemOf(iNode);
    if (!item || iNode->Kind != TListTreeNode::kItemNode)
        return QIcon();
    // The icon name is built from the enum key in lower case, so renaming a TTiming key also
    // changes the icon that is looked up. The same holds for the item types below.
    if (iColumn == colTime && iNode->Parent == Model()->Root())
        return FindIcon(
            QStringLiteral("timing\\") + TEnum<TTiming>::ToKey(item->GetTiming()).toLower());
    if (iColumn == colTitle)
        return FindIcon(QStringLiteral("itemtype\\")
            + TEnum<TPlaylistItemType>::ToKey(item->GetItemType()).toLower());
    return QIcon();
}

QVariant TDBTextPlaylistTreeView::NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole)
{
    switch (iRole) {
    case Qt::DecorationRole: {
        const QIcon icon = CellIcon(iNode, iColumn);
        // An empty variant tells the view that the cell has no decoration at all.
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::FontRole:
        // Hard and soft timing make the time bold, on a copy of the view's font. Other cells get
        // no font of their own, and the base class isn't asked for one.
        if (iColumn == colTime && iNode->Kind == TListTreeNode::kItemNode)
            if (const Ref<IPlaylistItem> item = DBViewItemOf(iNode);
                item && (item->GetTiming() == timHard || item->GetTiming() == timSoft)) {
                QFont bold = font();
                bold.setBold(true);
                return bold;
            }
        return {};
    case Qt::ForegroundRole:
        // Only played and skipped items are decided here; other rows leave the switch and take the
        // base class's colour.
        if (iNode->Kind == TListTreeNode::kItemNode && HistoryState(iNode))
            return QColor(Qt::gray);
        break;
    default:
        break;
    }
    return TTextPlaylistTreeView::NodeRoleData(iNode, iColumn, iRole);
}

void TDBTextPlaylistTreeView::AfterEditItem(
    const Ref<IPlaylistItem>& iItem, bool iOk, bool iHashChanged)
{
    TTextPlaylistTreeView::AfterEditItem(iItem, iOk, iHashChanged);
    // A cancelled dialog, or one that left the item's hash as it was, doesn't mark the item, and
    // neither does an edit of an item from elsewhere.
    if (iOk && iHashChanged && IsOwnItem(iItem))
        iItem->SetCustomized(true);
}

void TDBTextPlaylistTreeView::ItemsInserted(const Ref<IBaseList>& iList, std::int32_t iPosition)
{
    TTextPlaylistTreeView::ItemsInserted(iList, iPosition);
    // Items put straight into the playlist change no container, so nothing is marked for them.
    if (!iList || !Model() || iList.get() == static_cast<IBaseList*>(fPlaylist.get()))
        return;
    // Climbs from the container that took the items to its top-level row, since only that row
    // shows the customized icon. For a list in C, inside B, inside A at the top level, A is marked
    // and B and C aren't.
    TListTreeNode* node = DBViewNodeHoldingList(Model()->Root(), iList.get());
    while (node && node->Parent && node->Parent != Model()->Root())
        node = node->Parent;
    // When no node holds the list, node is null, DBViewItemOf returns null and nothing is marked.
    if (const Ref<IPlaylistItem> item = DBViewItemOf(node))
        item->SetCustomized(true);
}
