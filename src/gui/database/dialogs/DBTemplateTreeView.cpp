/*
 * Fills, paints and edits the grid of a template's positions on top of TSerializableListTreeView.
 * The constructor reads the station's data and the user's level once; AssignList then takes the
 * template, and EndSync prepares the item descriptions, the gap rows and the row heights. NodeText
 * and NodeRoleData answer from each node's metadata and from fCells. Edits of the source column go
 * through the delegate straight into the position, while palette drops go to the owner's handler
 * with an insert index. Both depend on fCanEdit.
 */
#include "gui/database/dialogs/DBTemplateTreeView.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/DBSelectFolderForm.h"

#include "gui/framework/ColorConfig.h"
#include "gui/framework/ColorContrast.h"
#include "gui/framework/DatabaseIcons.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/ListGapRows.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"
#include "db/intf/FolderTreeNode.h"
#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"
#include "core/UpdateObjectIntf.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMimeData>

// The editors of the source cell: the folder of a random position, the sub-playlist of a
// sub-playlist position; what the user chose goes into the position when editing ends.
class TDBTemplateSourceDelegate : public QStyledItemDelegate {
public:
    explicit TDBTemplateSourceDelegate(TDBTemplateTreeView* iView)
        : QStyledItemDelegate(iView)
        , fView(iView)
    {
    }

    // Returns null for a position that is neither a sub-playlist nor a random one, and the view
    // then opens no editor. NodeEditable admits the same two kinds, so a new editable kind has to
    // be added in both places and in setModelData.
    QWidget* createEditor(
        QWidget* iParent, const QStyleOptionViewItem&, const QModelIndex& iIndex) const override
    {
        const Ref<IDBTemplateItem> item = fView->GetItemOfNode(fView->Model()->NodeOf(iIndex));
        if (const auto sub = Supports<ISubPlaylistDBTemplateItem>(item)) {
            auto* box = new QComboBox(iParent);
            box->setObjectName(QStringLiteral("cbSubPlaylistEdit"));
            box->setMaxVisibleItems(24);
            // setModelData stores the box's row as the sub-playlist index, so the rows have to
            // keep the order of the station's list.
            FillSubPlaylistComboBox(fView->fCells.SubPlaylists, box, sub->GetSubPlaylist());
            return box;
        }
        if (const auto random = Supports<IBaseRandomDBTemplateItem>(item)) {
            auto* panel = new QWidget(iParent);
            panel->setObjectName(QStringLiteral("pnlFolderEdit"));
            // Without a filled background the cell's painted text would show through the panel.
            panel->setAutoFillBackground(true);
            // The property carries the chosen folder until editing ends, when setModelData reads
            // it. It starts with the present folder, so closing the editor without a choice writes
            // the same folder back.
            panel->setProperty("folder", random->GetFolder());
            auto* layout = new QHBoxLayout(panel);
            layout->setContentsMargins(2, 0, 0, 0);
            layout->setSpacing(2);
            auto* name = new QLabel(fView->fFolders->NameOfID(random->GetFolder()), panel);
            name->setObjectName(QStringLiteral("lblFolder"));
            auto* pick = new QToolButton(panel);
            pick->setObjectName(QStringLiteral("btnFolder"));
            pick->setText(QStringLiteral("..."));
            pick->setFixedWidth(21);
            layout->addWidget(name, 1);
            layout->addWidget(pick);
            TDBTemplateTreeView* view = fView;
            // The panel is the connection's context object, so the handler, which uses the panel
            // and its label, is disconnected when the editor is destroyed.
            QObject::connect(pick, &QToolButton::clicked, panel, [view, panel, name] {
                TDBSelectFolderForm select(view, panel->property("folder").toString(),
                    *view->fFolders, view->fDBAccess, view->Instance());
                // Cancelling, or choosing no folder, keeps the one already held by the panel.
                if (!select.ShowModal() || select.SelectedFolder().isEmpty())
                    return;
                panel->setProperty("folder", select.SelectedFolder());
                name->setText(view->fFolders->NameOfID(select.SelectedFolder()));
            });
            // The view gives the focus to the editor widget; the proxy passes it on to the button,
            // so the keyboard can open the folder dialog.
            panel->setFocusProxy(pick);
            return panel;
        }
        return nullptr;
    }
    // Empty because createEditor has already filled the editor. The base version would write the
    // model's edit text into the editor, and again on later data changes, which could replace what
    // the user just chose.
    void setEditorData(QWidget*, const QModelIndex&) const override { }
    // Writes into the position itself and leaves the model's setData unused. The position is
    // looked up from the index again, and the editor's class tells which of the two kinds is being
    // edited.
    void setModelData(
        QWidget* iEditor, QAbstractItemModel*, const QModelIndex& iIndex) const override
    {
        const Ref<IDBTemplateItem> item = fView->GetItemOfNode(fView->Model()->NodeOf(iIndex));
        if (auto* box = qobject_cast<QComboBox*>(iEditor)) {
            // An index of -1 means that nothing is selected in the box; the position then keeps
            // its sub-playlist.
            if (const auto sub = Supports<ISubPlaylistDBTemplateItem>(item);
                sub && box->currentIndex() >= 0)
                sub->SetSubPlaylist(box->currentIndex());
        } else if (const auto random = Supports<IBaseRandomDBTemplateItem>(item)) {
            random->SetFolder(iEditor->property("folder").toString());
        }
    }
    void updateEditorGeometry(
        QWidget* iEditor, const QStyleOptionViewItem& iOption, const QModelIndex&) const override
    {
        // Rows grow with the position's length, so an hour makes a cell 360 pixels high. The
        // folder panel is capped at 25 pixels and stays at the cell's top, while the box gets at
        // least its own preferred height even in a row of 24 pixels.
        QRect rect = iOption.rect;
        if (qobject_cast<QComboBox*>(iEditor))
            rect.setHeight(std::max(rect.height(), iEditor->sizeHint().height()));
        else
            rect.setHeight(std::min(rect.height(), 21 + 4));
        iEditor->setGeometry(rect);
    }

private:
    TDBTemplateTreeView* fView;
};

TDBTemplateTreeView::TDBTemplateTreeView(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance)
    : TSerializableListTreeView(iOwner, iInstance)
    , fDBAccess(iDatabase)
    , fStation(iStation)
{
    setObjectName(QStringLiteral("vstTemplate"));
    QString adConfig;
    Ref<IPersistentArray> folders;
    if (fDBAccess) {
        const Ref<IDBAccess> access = fDBAccess;
        try {
            // The lambda fills local variables and members by reference, and they are used right
            // after the call, so the request has to be finished when the call returns. The level
            // is read last: if an earlier read throws, fCanEdit stays false and the grid opens
            // read-only with whatever had arrived.
            RunRequestOffGuiThread(QStringLiteral("Template grid"), [&] {
                folders = access->GetFolders(QString());
                fCells.SubPlaylists = access->GetSubPlaylists();
                adConfig = access->GetStationConfigValue(
                    iStation, QStringLiteral("AdvertisingConfig"), QString());
                if (const Ref<IDBPermissions> permissions = access->GetPermissions())
                    fCanEdit = permissions->GetUserLevel() >= ulManager;
            });
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
        }
    }
    // Without folders a lone root stands in, so fFolders is never null afterwards; the delegate
    // dereferences it without a test.
    fFolders = folders ? BuildFolderTree(folders, true)
                       : std::make_unique<TDBFolderTreeNode>(TDBFolderTreeNode::kRootID, QString());
    fAdConfig = std::make_unique<TDBAdvertisingConfig>(iInstance, adConfig);
    // fCells only borrows both objects. Whoever replaces fFolders or fAdConfig later must set
    // these pointers again.
    fCells.Folders = fFolders.get();
    fCells.AdConfig = fAdConfig.get();
    // The function keeps its own reference to the database access and does not depend on the view.
    fCells.DescribeItem = [access = fDBAccess](const QString& iID) {
        QString text;
        RunRequestOffGuiThread(
            QStringLiteral("Template grid"), [&] { text = DescribeItemID(access, iID); });
        return text;
    };
    fTimingImages = CreateTimingImageList();
    SetReadOnly(!fCanEdit);
    // With uniform heights Qt would measure one row and use its height for all of them, and the
    // lengths would no longer show.
    setUniformRowHeights(false);
    setRootIsDecorated(false);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setIconSize(QSize(16, 16));
    // A click on an editable source cell opens its editor.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    // The view does not take ownership of a column's delegate; the delegate is deleted because the
    // view is its parent.
    setItemDelegateForColumn(TDBTemplateGridCells::colSource, new TDBTemplateSourceDelegate(this));
    Model()->SetColumns(
        { _("#"), _("Time"), _("Duration"), _("Type"), _("Folder/Item/Block"), _("Filter") });
    // The source column takes the spare width instead of the last one, so its 200 pixels below are
    // only a starting value.
    header()->setStretchLastSection(false);
    // The time column holds the timing's icon beside the time.
    const int widths[TDBTemplateGridCells::kColumnCount] = { 30, 100, 80, 170, 200, 150 };
    for (int column = 0; column < TDBTemplateGridCells::kColumnCount; ++column)
        header()->resizeSection(column, widths[column]);
    header()->setSectionResizeMode(TDBTemplateGridCells::colSource, QHeaderView::Stretch);
}

// Defined here because the header only declares the folder tree and the advertising configuration,
// and unique_ptr needs the complete types to delete them.
TDBTemplateTreeView::~TDBTemplateTreeView() = default;

void TDBTemplateTreeView::AssignList(const Ref<IBaseList>& iList)
{
    TSerializableListTreeView::AssignList(iList);
    // Null when the list is not a template; the number column is then blank and CompareNodes
    // treats all rows as equal.
    fTemplate = Supports<IDBTemplate>(iList);
}

Ref<IDBTemplateItem> TDBTemplateTreeView::GetItemOfNode(TListTreeNode* iNode)
{
    return iNode ? Supports<IDBTemplateItem>(iNode->Item) : Ref<IDBTemplateItem>();
}

// Each step prepares the next: SourceText is called only to fill its cache, with its result
// dropped, then the gap rows are matched to the present gaps, and the layout comes last because it
// asks for the height of every row, the gap rows included.
void TDBTemplateTreeView::EndSync()
{
    // The library is asked here, never while a cell paints.
    for (const auto& node : Model()->Root()->Children)
        if (const Ref<IDBTemplateItem> item = GetItemOfNode(node.get());
            item && Supports<ISpecificDBTemplateItem>(item))
            fCells.SourceText(item);
    UpdateUnderrunRows();
    TSerializableListTreeView::EndSync();
    // The heights follow the lengths.
    doItemsLayout();
}

void TDBTemplateTreeView::UpdateUnderrunRows()
{
    SyncGapRows(*Model(), kUnderrunNode, [](TListTreeNode* iNode) {
        // A gap row belongs to a node only when its underrun is above zero; a node without
        // metadata gets none.
        const auto metadata = Supports<IDBTemplateItemMetadata>(iNode->Metadata);
        return metadata && metadata->GetCalculatedDuration(tidtUnderrun) > 0;
    });
}

// An underrun row takes its figures from the metadata on its own node, so it needs an item and
// metadata just as a position row does, or it stays blank. With an offset of 1800 and an underrun
// of 120 it shows "00:28:00" and "00:02:00".
QString TDBTemplateTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    const Ref<IDBTemplateItem> item = GetItemOfNode(iNode);
    const auto metadata = Supports<IDBTemplateItemMetadata>(iNode->Metadata);
    if (!item || !metadata)
        return {};
    const double offset = metadata->GetCalculatedDuration(tidtOffset);
    if (iNode->Kind == kUnderrunNode) {
        const double underrun = metadata->GetCalculatedDuration(tidtUnderrun);
        switch (iColumn) {
        case TDBTemplateGridCells::colTime:
            return TDBTemplateGridCells::UnderrunTimeText(offset, underrun);
        case TDBTemplateGridCells::colDuration:
            return TDBTemplateGridCells::DurationText(underrun);
        case TDBTemplateGridCells::colType:
            return _("Underrun");
        default:
            return {};
        }
    }
    switch (iColumn) {
    case TDBTemplateGridCells::colNumber:
        // Counted from one for the user: the template's index 0 shows as 1.
        return fTemplate ? QString::number(fTemplate->IndexOf(iNode->Item) + 1) : QString();
    case TDBTemplateGridCells::colTime:
        return TDBTemplateGridCells::TimeText(
            offset, metadata->GetStatusFlags().Contains(tisfOverflow));
    case TDBTemplateGridCells::colDuration:
        return TDBTemplateGridCells::DurationText(metadata->GetCalculatedDuration(tidtDuration));
    case TDBTemplateGridCells::colType:
        if (const auto update = Supports<IUpdateObject>(item))
            return update->GetObjectClassDescription();
        return {};
    case TDBTemplateGridCells::colSource:
        return fCells.SourceText(item);
    case TDBTemplateGridCells::colFilter:
        return TDBTemplateGridCells::FilterText(item);
    default:
        return {};
    }
}

QVariant TDBTemplateTreeView::NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole)
{
    const auto metadata = Supports<IDBTemplateItemMetadata>(iNode->Metadata);
    const bool underrun = iNode->Kind == kUnderrunNode;
    switch (iRole) {
    case Qt::SizeHintRole: {
        if (!metadata)
            return {};
        // A gap row is as high as the gap and a position row as its length: 1200 seconds give 120
        // pixels, a gap of 60 seconds the minimum of 24.
        const double seconds
            = metadata->GetCalculatedDuration(underrun ? tidtUnderrun : tidtDuration);
        return QSize(-1, TDBTemplateGridCells::RowHeight(seconds));
    }
    case Qt::TextAlignmentRole:
        return iColumn == TDBTemplateGridCells::colNumber
            ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DecorationRole:
        if (iColumn != TDBTemplateGridCells::colTime)
            return {};
        if (underrun)
            return DatabaseIcon(diUnderrun);
        // value() gives an empty icon for a timing beyond the image list, where operator[] would
        // be out of range.
        if (const Ref<IDBTemplateItem> item = GetItemOfNode(iNode))
            return fTimingImages.value(static_cast<int>(item->GetTiming()));
        return {};
    case Qt::BackgroundRole:
        // An invalid colour becomes an empty variant, which leaves the view's normal background in
        // place.
        if (const QColor background = RowColor(iNode); background.isValid())
            return background;
        return {};
    case Qt::ForegroundRole: {
        // The text colour is derived from the same fill as the background, so it stays readable on
        // any kind's colour.
        const QColor background = RowColor(iNode);
        QColor text = background.isValid() ? ReadableTextColor(background)
                                           : palette().color(QPalette::Text);
        // Shown disabled for those who may only look.
        if (!fCanEdit)
            text.setAlphaF(0.55);
        return text;
    }
    default:
        return {};
    }
}

QColor TDBTemplateTreeView::RowColor(TListTreeNode* iNode)
{
    // Tested before the item's colour, so a gap row is red whatever its node's item would give.
    if (iNode->Kind == kUnderrunNode)
        return QColor(Qt::red);
    const auto update = Supports<IUpdateObject>(iNode->Item);
    const QString color = update ? update->GetObjectClassColor() : QString();
    if (color.isEmpty() || !fSkinManager)
        return {};
    const TColor effective
        = fSkinManager->GetEffectiveColor(TColorConfig::NewFromString(color, {}));
    // clNone has no Qt counterpart here and is passed on as the invalid colour, which both colour
    // roles read as "no fill".
    return effective == clNone ? QColor() : ::ToQColor(effective);
}

bool TDBTemplateTreeView::NodeEditable(TListTreeNode* iNode, int iColumn)
{
    // Gap rows are excluded by their node kind, since only a real position can take the edited
    // value.
    if (!fCanEdit || iColumn != TDBTemplateGridCells::colSource
        || iNode->Kind != TListTreeNode::kItemNode)
        return false;
    const Ref<IDBTemplateItem> item = GetItemOfNode(iNode);
    return Supports<IBaseRandomDBTemplateItem>(item) || Supports<ISubPlaylistDBTemplateItem>(item);
}

int TDBTemplateTreeView::CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int)
{
    // The grid keeps the template's order.
    return fTemplate ? fTemplate->IndexOf(iA->Item) - fTemplate->IndexOf(iB->Item) : 0;
}

// Gives -1 when there is no row under the pointer or the base class finds no insertion point; the
// drop handler receives that value unchanged.
std::int32_t TDBTemplateTreeView::PaletteInsertIndex(const QPoint& iPosition)
{
    const QModelIndex index = indexAt(iPosition);
    // The pointer may be over any column, so the node is looked up through the row's first cell.
    TListTreeNode* node = index.isValid() ? Model()->NodeOf(index.siblingAtColumn(0)) : nullptr;
    Ref<IBaseList> list;
    std::int32_t position = -1;
    TListTreeNode* nodeOfList = nullptr;
    if (!node || !GetInsertionPoint(node, dmAbove, list, position, nodeOfList))
        return -1;
    return position;
}

// Palette drags are answered completely here and never reach the base class, which handles the
// other drags. The drag has to be accepted at this point for move and drop events to follow.
void TDBTemplateTreeView::dragEnterEvent(QDragEnterEvent* iEvent)
{
    if (iEvent->mimeData()->hasFormat(PaletteMimeType)) {
        if (fCanEdit && fList)
            iEvent->acceptProposedAction();
        else
            iEvent->ignore();
        return;
    }
    TSerializableListTreeView::dragEnterEvent(iEvent);
}

void TDBTemplateTreeView::dragMoveEvent(QDragMoveEvent* iEvent)
{
    if (iEvent->mimeData()->hasFormat(PaletteMimeType)) {
        AnswerCopyDrag(iEvent, fCanEdit && fList);
        return;
    }
    TSerializableListTreeView::dragMoveEvent(iEvent);
}

void TDBTemplateTreeView::dropEvent(QDropEvent* iEvent)
{
    if (!iEvent->mimeData()->hasFormat(PaletteMimeType)) {
        TSerializableListTreeView::dropEvent(iEvent);
        return;
    }
    bool ok = false;
    // The payload is the kind as decimal text, so "3" gives 3; text that is not a number clears ok
    // and the drop is refused.
    const int kind = QString::fromUtf8(iEvent->mimeData()->data(PaletteMimeType)).toInt(&ok);
    if (!ok || !fCanEdit || !fList || !fOnPaletteDrop) {
        iEvent->ignore();
        return;
    }
    // Qt's event dispatch does not support exceptions passing through it, so one from the handler
    // is logged and ends here.
    try {
        fOnPaletteDrop(kind, PaletteInsertIndex(iEvent->position().toPoint()));
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
    // Reported as a copy, so the drag's source has no reason to remove what was dragged, as it
    // might after a move.
    iEvent->setDropAction(Qt::CopyAction);
    iEvent->accept();
}
