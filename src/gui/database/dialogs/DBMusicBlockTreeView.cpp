/*
 * Shows the entries of a music block and takes folder drops. When a list change ends, EndSync
 * first reads the missing titles of specific items into a cache, and NodeText then builds the cell
 * texts from that cache. The path delegate asks ShownText for the version of a text that fits its
 * cell. A folder drop changes nothing here itself: it is turned into a list index and handed to
 * the callback set by SetDragSourceTreeView, which has to be set for such drops to work.
 */
#include "gui/database/dialogs/DBMusicBlockTreeView.h"

#include "gui/database/dialogs/DBFolderDragTree.h"
#include "gui/database/dialogs/DBMusicBlockCells.h"

#include "gui/database/common/DBRequestWait.h"

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "db/intf/DBAccessIntf.h"

#include "core/Translate.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Draws the "Folder/Item" cells with their paths shortened from the left to the cell.
class TDBMusicBlockPathDelegate : public QStyledItemDelegate {
public:
    explicit TDBMusicBlockPathDelegate(TDBMusicBlockTreeView* iView)
        : QStyledItemDelegate(iView)
        , fView(iView)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* ioOption, const QModelIndex& iIndex) const override
    {
        // The base call has to come first: it fills in the full text and the font metrics, and
        // would overwrite a text set before it.
        QStyledItemDelegate::initStyleOption(ioOption, iIndex);
        const QStyle* style = ioOption->widget ? ioOption->widget->style() : nullptr;
        const int margin = style
            ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ioOption->widget)
            : 0;
        // The style leaves the focus margin plus one pixel free on both sides of a text. With a
        // margin of 2, a cell 200 pixels wide has 200 - 2 * 3 = 194 pixels for the path.
        ioOption->text = fView->ShownText(
            iIndex, ioOption->rect.width() - 2 * (margin + 1), ioOption->fontMetrics);
    }

private:
    TDBMusicBlockTreeView* fView;
};

} // namespace

TDBMusicBlockTreeView::TDBMusicBlockTreeView(QWidget* iOwner, const TDBFolderTreeNode* iFolders,
    const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance)
    : TSerializableListTreeView(iOwner, iInstance)
    , fDBAccess(iDatabase)
    , fFolders(iFolders)
{
    setObjectName(QStringLiteral("vstMusicBlock"));
    // The captions must stay in the order of the TDBMusicBlockCells column numbers, which the
    // header calls below and NodeText use as indexes.
    Model()->SetColumns({ _("#"), _("Folder/Item"), _("Filter") });
    header()->setVisible(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    // The path column takes the width left over by the others; with the last section not
    // stretched, "Filter" keeps its own width.
    header()->setSectionResizeMode(TDBMusicBlockCells::colFolderItem, QHeaderView::Stretch);
    header()->resizeSection(TDBMusicBlockCells::colPosition, 30);
    header()->resizeSection(TDBMusicBlockCells::colFilter, 150);
    // The view doesn't take ownership of a column's delegate; the delegate is freed because the
    // view is its parent.
    setItemDelegateForColumn(
        TDBMusicBlockCells::colFolderItem, new TDBMusicBlockPathDelegate(this));
    setAcceptDrops(true);
}

TDBMusicBlockTreeView::~TDBMusicBlockTreeView() = default;

// Null for a node that is no item node and for an item that isn't a music block entry, so callers
// have to check.
Ref<IDBMusicBlockConfigItem> TDBMusicBlockTreeView::GetItemOfNode(TListTreeNode* iNode)
{
    return IsItemNode(iNode) ? Supports<IDBMusicBlockConfigItem>(iNode->Item)
                             : Ref<IDBMusicBlockConfigItem>();
}

void TDBMusicBlockTreeView::SetDragSourceTreeView(
    QWidget* iTree, std::function<void(const QString& iFolder, std::int32_t iIndex)> iDropped)
{
    fDragSourceTreeView = iTree;
    fFolderDropped = std::move(iDropped);
}

void TDBMusicBlockTreeView::AssignList(const Ref<IBaseList>& iList)
{
    TSerializableListTreeView::AssignList(iList);
    // Null when the list is no music block; EndSync then looks for no titles.
    fBlockConfig = Supports<IDBMusicBlockConfig>(iList);
}

void TDBMusicBlockTreeView::EndSync()
{
    // The names of specific items not seen before, in one wait off the main thread.
    if (fBlockConfig && fDBAccess && !fFetching) {
        QStringList missing;
        // Each ID is asked for once: entries with the items A, B and A, where B is already cached,
        // leave only A in the list.
        for (std::int32_t i = 0; i < fBlockConfig->GetCount(); ++i)
            if (const Ref<IDBMusicBlockConfigItem> entry = fBlockConfig->GetItem(i); entry
                && entry->GetMode() == imSpecificItem && !entry->GetItem().isEmpty()
                && !fIDAndTitleCache.contains(entry->GetItem())
                && !missing.contains(entry->GetItem()))
                missing << entry->GetItem();
        if (!missing.isEmpty()) {
            fFetching = true;
            QHash<QString, QString> found;
            try {
                // The locals are captured by reference, which works only because the call waits
                // for the request to finish. The results go into a local hash, so the cache itself
                // is touched only outside the request. The database reference is captured by value
                // and held by the request itself.
                RunRequestOffGuiThread(QStringLiteral("MusicBlockTitles"), [&, access = fDBAccess] {
                    for (const QString& id : std::as_const(missing))
                        found.insert(id, DescribeItemID(access, id));
                });
            } catch (...) {
                // Without this reset a failed request would keep every later EndSync from reading
                // titles.
                fFetching = false;
                throw;
            }
            fFetching = false;
            fIDAndTitleCache.insert(found);
        }
    }
    TSerializableListTreeView::EndSync();
}

QString TDBMusicBlockTreeView::DescribeItem(const QString& iItemID) const
{
    // An item without a cached title is shown by its ID.
    return fIDAndTitleCache.value(iItemID, iItemID);
}

QString TDBMusicBlockTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    if (!IsItemNode(iNode))
        return {};
    // DescribeItem only looks into the cache, so naming an item here starts no database request.
    return TDBMusicBlockCells::Text(GetItemOfNode(iNode), iColumn, Model()->RowOf(iNode), fFolders,
        [this](const QString& iID) { return DescribeItem(iID); });
}

QVariant TDBMusicBlockTreeView::NodeRoleData(TListTreeNode*, int iColumn, int iRole)
{
    if (iRole == Qt::TextAlignmentRole && iColumn == TDBMusicBlockCells::colPosition)
        return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QString TDBMusicBlockTreeView::ShownText(
    const QModelIndex& iIndex, int iWidth, const QFontMetrics& iMetrics)
{
    const QString text = iIndex.data().toString();
    const Ref<IDBMusicBlockConfigItem> entry = GetItemOfNode(Model()->NodeOf(iIndex));
    // Only folder paths are shortened from the left, which keeps the innermost folder in sight.
    // Titles are returned whole and left to the view's usual eliding.
    if (!entry || entry->GetMode() != imFolder)
        return text;
    return TDBMusicBlockCells::ElideLeft(
        text, [&](const QString& iShown) { return iMetrics.horizontalAdvance(iShown) <= iWidth; });
}

namespace {

// Folders come from the dialog's own tree (a drag of another window's tree is no entry).
bool IsMusicBlockFolderDrop(const QDropEvent* iEvent, const QWidget* iSource)
{
    // Qt reports no source widget for a drag that began in another application; such a drag is
    // judged by its folder ID alone.
    const QObject* source = iEvent->source();
    return !TDBFolderDragTree::FolderDragID(iEvent->mimeData()).isEmpty()
        && (!source || source == iSource);
}

} // namespace

void TDBMusicBlockTreeView::dragEnterEvent(QDragEnterEvent* iEvent)
{
    if (IsMusicBlockFolderDrop(iEvent, fDragSourceTreeView) && !fReadOnly) {
        iEvent->acceptProposedAction();
        return;
    }
    TSerializableListTreeView::dragEnterEvent(iEvent);
}

void TDBMusicBlockTreeView::dragMoveEvent(QDragMoveEvent* iEvent)
{
    if (IsMusicBlockFolderDrop(iEvent, fDragSourceTreeView) && !fReadOnly) {
        // Copy tells the drag's source that the folder stays where it is. accept() is used because
        // acceptProposedAction() would set the action back to the proposed one.
        iEvent->setDropAction(Qt::CopyAction);
        iEvent->accept();
        return;
    }
    TSerializableListTreeView::dragMoveEvent(iEvent);
}

void TDBMusicBlockTreeView::dropEvent(QDropEvent* iEvent)
{
    const QString folder = TDBFolderDragTree::FolderDragID(iEvent->mimeData());
    // The same condition as in dragEnterEvent and dragMoveEvent; the three have to agree, or a
    // drop would be offered and then handled by other rules.
    if (!IsMusicBlockFolderDrop(iEvent, fDragSourceTreeView) || fReadOnly) {
        TSerializableListTreeView::dropEvent(iEvent);
        return;
    }
    TDropMode mode = dmNowhere;
    TListTreeNode* target = DropTarget(iEvent->position().toPoint(), mode);
    Ref<IBaseList> list;
    std::int32_t index = 0;
    TListTreeNode* nodeOfList = nullptr;
    // Without a callback or an insertion point the drop is refused and the list stays as it is.
    // Only the index is passed on, so the callback must insert into the list shown here.
    if (!fFolderDropped || !GetInsertionPoint(target, mode, list, index, nodeOfList)) {
        iEvent->ignore();
        return;
    }
    fFolderDropped(folder, index);
    iEvent->setDropAction(Qt::CopyAction);
    iEvent->accept();
}
