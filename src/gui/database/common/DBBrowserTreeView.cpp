/*
 * Turns what the user does in the tree into requests to the database, changes of the model and a
 * filter on the item list. Expanding a node fills it through the model, and a change of the
 * current index runs FocusChanged, which records the focused node and filters the list. Edits and
 * drops first send their request off the GUI thread and touch the tree or list after it returns,
 * so an exception leaves both as they were. Slots and event handlers catch exceptions and pass
 * them to Failed, while NewFolder and DeleteFolder let theirs through to the caller.
 */
#include "gui/database/common/DBBrowserTreeView.h"

#include "gui/database/common/DBBrowserRules.h"
#include "gui/database/common/DBBrowserTreeModel.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/common/DBRequestWait.h"

#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"
#include "app/LibraryTreeFill.h"

#include "playlist/intf/PlaylistIntf.h"

#include "app/DatabaseIntf.h"
#include "app/StandardAttributeServices.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMimeData>

namespace {

using TNode = TDBBrowserTreeModel::TNode;

// Marks a drag as a folder of this tree. The data is the folder's ID, but a drop goes by fDragged
// and checks just that the format is present.
const QString kFolderFormat = QStringLiteral("application/x-quorvane-dbfolder");

Ref<IStrings> LinesOf(const QStringList& iLines)
{
    const Ref<IStrings> lines = CreateStrings();
    for (const QString& line : iLines)
        lines->Add(line);
    return lines;
}

// A request body with a single string, such as Name = "Jazz" for Rename or Parent = "root" for
// MoveFolder.
Ref<IPersistentStorage> ObjectWith(const QString& iName, const QString& iValue)
{
    const Ref<IPersistentObject> object = CreatePersistentObject();
    object->SetString(iName, iValue);
    return Ref<IPersistentStorage>(object.get());
}

// Without an instance or access the matching attribute source stays null.
std::unique_ptr<TLibraryTreeFill> FillOf(const Ref<IDBAccess>& iAccess, const QString& iStation,
    const Ref<IInstanceData>& iInstance, bool iAdvertising)
{
    TLibraryTreeFill::TOptions options;
    options.Station = iStation;
    options.Library = true;
    options.Advertising = iAdvertising;
    options.Attributes = iInstance ? GetAllStandardAttributes(iInstance) : nullptr;
    options.MoreAttributes = iAccess ? iAccess->GetStandardAttributes() : nullptr;
    return std::make_unique<TLibraryTreeFill>(iAccess, options);
}

} // namespace

TDBBrowserTreeView::TDBBrowserTreeView(QWidget* iOwner, TDBItemTreeView* iItemTreeView,
    const QString& iStation, const Ref<IDBAccess>& iAccess, const Ref<IInstanceData>& iInstance,
    bool iAdvertising)
    : TDBTreeView(iOwner, iStation, iAccess, iInstance)
    , fItemTreeView(iItemTreeView)
{
    // The view is the model's QObject parent and deletes it, so the raw pointer needs no delete
    // here.
    fModel = new TDBBrowserTreeModel(FillOf(iAccess, iStation, iInstance, iAdvertising),
        iAccess ? iAccess->GetDatabaseCaption() : QString(), this);
    fModel->SetRename(
        [this](TNode& ioNode, const QString& iCaption) { return Rename(ioNode.Data, iCaption); });
    setModel(fModel);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    header()->setStretchLastSection(true);
    connect(this, &QTreeView::expanded, this, &TDBBrowserTreeView::Expanded);
    connect(this, &QTreeView::collapsed, this, &TDBBrowserTreeView::Collapsed);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& iCurrent) { FocusChanged(iCurrent); });
}

TDBBrowserTreeView::~TDBBrowserTreeView() = default;

// Asked once and then kept in fUserLevel, so later calls from drag moves cost no lookup. Without
// access or permissions the level is ulReadOnly, and that is kept too.
TDBUserLevel TDBBrowserTreeView::UserLevel() const
{
    if (!fUserLevel) {
        const Ref<IDBPermissions> permissions
            = DBAccess() ? DBAccess()->GetPermissions() : Ref<IDBPermissions>();
        fUserLevel = permissions ? permissions->GetUserLevel() : ulReadOnly;
    }
    return *fUserLevel;
}

void TDBBrowserTreeView::Failed(const std::exception& iError)
{
    const QString message = QString::fromUtf8(iError.what());
    emit RequestFailed(message);
    ShowErrorBox(this, message);
}

// Points into the model's node, so it must not be held across a Fill, Clear or Remove that drops
// that node.
const TDatabaseNodeData* TDBBrowserTreeView::FocusedData() const
{
    const TNode* node = fModel->NodeOf(currentIndex());
    return node ? &node->Data : nullptr;
}

// Also runs inside expand() calls made by the code, before they return; NewFolder relies on this
// to find the children right afterwards.
void TDBBrowserTreeView::Expanded(const QModelIndex& iIndex)
{
    TNode* node = fModel->NodeOf(iIndex);
    // A date group keeps what it found when it was collapsed.
    if (!node || (node->Data.NodeType == dntDateGroup && !node->Children.empty()))
        return;
    try {
        fModel->Fill(iIndex);
    } catch (const std::exception& e) {
        // Collapsing runs Collapsed, which makes an ordinary node expect children again, so the
        // user can expand it for another try.
        collapse(iIndex);
        Failed(e);
    }
}

// Moving the focus out runs FocusChanged, so the item list then shows what belongs to the
// collapsed node. Date groups are left alone, which is what lets Expanded reuse their children.
void TDBBrowserTreeView::Collapsed(const QModelIndex& iIndex)
{
    TNode* node = fModel->NodeOf(iIndex);
    if (!node || node->Data.NodeType == dntDateGroup)
        return;
    // The focus inside goes to the collapsed node.
    if (TDBBrowserTreeModel::Within(fModel->NodeOf(currentIndex()), node)
        && currentIndex() != iIndex)
        setCurrentIndex(iIndex);
    // Only after the focus has left the subtree, as the nodes below are dropped here.
    fModel->Clear(iIndex);
    fModel->SetExpectChildren(*node, true);
}

// All focus fields are emptied first, so going from an attribute value to a folder leaves no old
// attribute behind. Without a node the type becomes -1 and the item list keeps its present filter.
void TDBBrowserTreeView::FocusChanged(const QModelIndex& iCurrent)
{
    fFocusedFolder.clear();
    fFocusedAttribute.clear();
    fFocusedAttributeValue.clear();
    const TNode* node = fModel->NodeOf(iCurrent);
    if (!node) {
        fFocusedNodeType = -1;
        fFocusedID.clear();
        return;
    }
    const TDatabaseNodeData& focused = node->Data;
    switch (focused.NodeType) {
    case dntFolder:
        fFocusedFolder = focused.Data;
        break;
    case dntAttribute:
        // An attribute node gives its caption here, while value and date group nodes carry their
        // attribute in Data; a value node has the value itself in Data2.
        fFocusedAttribute = focused.Caption;
        break;
    case dntAttributeValue:
        fFocusedAttribute = focused.Data;
        fFocusedAttributeValue = focused.Data2;
        break;
    case dntDateGroup:
        fFocusedAttribute = focused.Data;
        break;
    default:
        break;
    }
    fFocusedNodeType = focused.NodeType;
    fFocusedID = focused.Data;
    if (!fItemTreeView)
        return;
    const TDBBrowserRules::TFilter filter = TDBBrowserRules::ItemFilter(focused, fRecursiveFolders);
    // This runs from a signal, and Qt does not support exceptions leaving a slot, so a failing
    // list is reported here.
    try {
        if (filter.HasList)
            fItemTreeView->SetItemFilter(LinesOf(filter.Parameters));
        else
            fItemTreeView->SetURL(QString());
    } catch (const std::exception& e) {
        Failed(e);
    }
}

// Only a focused folder is listed again at once; with other nodes the new value takes effect at
// the next focus change.
void TDBBrowserTreeView::SetRecursiveFolders(bool iValue)
{
    if (iValue == fRecursiveFolders)
        return;
    fRecursiveFolders = iValue;
    if (const TDatabaseNodeData* focused = FocusedData(); focused && focused->NodeType == dntFolder)
        FocusChanged(currentIndex());
}

// Called by the model through SetRename. The node is not changed here; true tells the model that
// the server has taken the caption. Trimming serves the test for blanks alone: "   " is refused,
// but " Jazz " is sent with its spaces.
bool TDBBrowserTreeView::Rename(TDatabaseNodeData& ioNode, const QString& iCaption)
{
    if (!TDBBrowserRules::CanRename(ioNode, UserLevel()) || iCaption.trimmed().isEmpty())
        return false;
    try {
        const Ref<IDBAccess> access = DBAccess();
        const QString path = QStringLiteral("/folders/") + ioNode.Data;
        const QString station = Station();
        const Ref<IPersistentStorage> upload = ObjectWith(QStringLiteral("Name"), iCaption);
        // Path, station and body are built beforehand, so the request's thread reads neither the
        // node nor the view. The lambda may capture locals by reference because the call returns
        // after the request is done.
        RunRequestOffGuiThread(QStringLiteral("DBBrowserTree"), [&] {
            access->ProcessRequestForStation(
                QStringLiteral("PUT"), path, station, {}, upload, nullptr);
        });
    } catch (const std::exception& e) {
        Failed(e);
        return false;
    }
    return true;
}

void TDBBrowserTreeView::NewFolder()
{
    TNode* focused = fModel->NodeOf(currentIndex());
    TNode* parent = nullptr;
    QString parentID;
    if (focused && focused->Data.NodeType == dntFolder) {
        parent = focused;
        parentID = focused->Data.Data;
    } else {
        // The "Folders" node, filled when it is not yet.
        TNode& root = fModel->Root();
        // expand runs Expanded, which fills the root before the search below. If that fails, the
        // error has been shown, no "Folders" node is found and the method returns without a
        // request.
        if (root.Children.empty())
            expand(fModel->IndexOf(&root));
        for (const auto& child : root.Children)
            if (child->Data.NodeType == dntFolders)
                parent = child.get();
        // The ID that stands for the top level in requests; MoveFolder sends the same word.
        parentID = QStringLiteral("root");
    }
    if (!parent)
        return;
    const QString name = _("New Folder");
    QString id;
    const Ref<IDBAccess> access = DBAccess();
    RunRequestOffGuiThread(
        QStringLiteral("DBBrowserTree"), [&] { id = access->CreateFolder(name, parentID); });
    // The server now holds a child below this parent, so a folder that was empty until now needs
    // its expander.
    fModel->SetExpectChildren(*parent, true);
    const QModelIndex parentIndex = fModel->IndexOf(parent);
    TNode* made = nullptr;
    // An open parent gets the one new node, which keeps its other children and their expanded
    // state. A closed one is expanded instead, and the fill brings the new folder along, to be
    // found by its ID.
    if (isExpanded(parentIndex)) {
        TDatabaseNodeData folder;
        folder.NodeType = dntFolder;
        folder.Caption = name;
        folder.Data = id;
        // Before "Unsorted", which closes the top level.
        int row = -1;
        // With the children Jazz, Rock and "Unsorted" the row becomes 2, between Rock and
        // "Unsorted". Without an "Unsorted" node it stays -1 and the folder goes last.
        for (int i = 0; i < int(parent->Children.size()); ++i)
            if (parent->Children[std::size_t(i)]->Data.NodeType == dntUnsorted)
                row = i;
        made = fModel->Insert(*parent, row, folder);
    } else {
        expand(parentIndex);
        made = TDBBrowserTreeModel::ChildWithData(*parent, id);
    }
    // Also reached when the fill failed, since Expanded shows that error itself and does not
    // throw.
    if (!made)
        throw EMessage(_("The new folder is not listed"));
    const QModelIndex index = fModel->IndexOf(made);
    setCurrentIndex(index);
    scrollTo(index);
    // The folder already exists under its default name, so cancelling the edit keeps it as "New
    // Folder"; a committed name goes through Rename.
    edit(index);
}

void TDBBrowserTreeView::DeleteFolder()
{
    TNode* node = fModel->NodeOf(currentIndex());
    // With an empty ID the path below would be just "/folders/", naming no folder.
    if (!node || node->Data.NodeType != dntFolder || node->Data.Data.isEmpty() || !node->Parent)
        return;
    const Ref<IDBAccess> access = DBAccess();
    const QString path = QStringLiteral("/folders/") + node->Data.Data;
    const QString station = Station();
    RunRequestOffGuiThread(QStringLiteral("DBBrowserTree"), [&] {
        access->ProcessRequestForStation(QStringLiteral("DELETE"), path, station, {}, {}, nullptr);
    });
    const QModelIndex index = fModel->IndexOf(node);
    QModelIndex next = index.siblingAtRow(index.row() + 1);
    if (!next.isValid())
        next = index.siblingAtRow(index.row() - 1);
    if (!next.isValid())
        next = index.parent();
    // Removing the node shifts the rows after it: with row 2 deleted, the sibling at row 3 moves
    // to row 2. The persistent index follows that shift, where a plain one would still say 3.
    QPersistentModelIndex keep(next);
    fModel->Remove(*node);
    setCurrentIndex(keep);
    selectionModel()->select(keep, QItemSelectionModel::ClearAndSelect);
}

// Replaces Qt's own drag without calling it, so the base class does not remove the dragged row
// after a move; the tree is changed by MoveFolder alone.
void TDBBrowserTreeView::startDrag(Qt::DropActions)
{
    const QModelIndex index = currentIndex();
    const TNode* node = fModel->NodeOf(index);
    // Only folders move.
    if (!node || node->Data.NodeType != dntFolder)
        return;
    // Set for the whole of exec, which returns when the drag has ended, so dropEvent can still
    // read it. It is persistent because rows may change while the drag runs.
    fDragged = index;
    auto* mime = new QMimeData;
    mime->setData(kFolderFormat, node->Data.Data.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    fDragged = QPersistentModelIndex();
}

// Asked by both dragMoveEvent and dropEvent, so what is offered during the drag is judged by the
// same rules as the drop. oTarget is set even when the answer is dkNone.
TDBBrowserTreeView::TDropKind TDBBrowserTreeView::DropKind(
    const QDropEvent* iEvent, QModelIndex& oTarget) const
{
    oTarget = indexAt(iEvent->position().toPoint());
    const TNode* target = fModel->NodeOf(oTarget);
    if (!target)
        return dkNone;
    const QMimeData* mime = iEvent->mimeData();
    // The source must be this very view, because fDragged knows nothing of a folder dragged from
    // another tree.
    if (iEvent->source() == this && mime && mime->hasFormat(kFolderFormat))
        return CanMoveFolder(fDragged, oTarget) ? dkFolder : dkNone;
    const auto* list = qobject_cast<const TListDragMimeData*>(mime);
    // Only rows of the list this tree filters are taken, as DropItems reads the IDs from that
    // list's selection and not from the drag's data.
    if (fItemTreeView && list && list->Source() == fItemTreeView
        && TDBBrowserRules::AcceptsItems(target->Data, FocusedData(), UserLevel()))
        return dkItems;
    return dkNone;
}

void TDBBrowserTreeView::dragEnterEvent(QDragEnterEvent* iEvent)
{
    // The place decides (dragMoveEvent); the drag may enter.
    iEvent->acceptProposedAction();
}

void TDBBrowserTreeView::dragMoveEvent(QDragMoveEvent* iEvent)
{
    QModelIndex target;
    if (DropKind(iEvent, target) == dkNone) {
        iEvent->ignore();
        return;
    }
    iEvent->setDropAction(Qt::CopyAction);
    iEvent->accept();
}

void TDBBrowserTreeView::dropEvent(QDropEvent* iEvent)
{
    QModelIndex target;
    const TDropKind kind = DropKind(iEvent, target);
    if (kind == dkNone) {
        iEvent->ignore();
        return;
    }
    // Reported as a copy even if rows are to leave the list; DropItems removes those itself once
    // the request is done.
    iEvent->setDropAction(Qt::CopyAction);
    iEvent->accept();
    try {
        if (kind == dkFolder)
            MoveFolder(fDragged, target);
        else
            DropItems(target, iEvent->modifiers().testFlag(Qt::ControlModifier));
    } catch (const std::exception& e) {
        Failed(e);
    }
}

// With A containing B and B containing C, B is refused on A (its parent), on B and on C (its own
// subtree), while C may go onto A.
bool TDBBrowserTreeView::CanMoveFolder(const QModelIndex& iFolder, const QModelIndex& iTarget) const
{
    const TNode* dragged = fModel->NodeOf(iFolder);
    const TNode* target = fModel->NodeOf(iTarget);
    if (!dragged || !target || dragged->Data.NodeType != dntFolder || target == dragged
        || target == dragged->Parent || TDBBrowserTreeModel::Within(target, dragged))
        return false;
    if (target->Data.NodeType != dntFolders && target->Data.NodeType != dntFolder)
        return false;
    // Moving a folder is the folder manager's, as the server holds it too.
    return UserLevel() >= ulFolderManager;
}

bool TDBBrowserTreeView::MoveFolder(const QModelIndex& iFolder, const QModelIndex& iTarget)
{
    // Checked again because the method is public and can be called without a drag.
    if (!CanMoveFolder(iFolder, iTarget))
        return false;
    TNode* dragged = fModel->NodeOf(iFolder);
    TNode* target = fModel->NodeOf(iTarget);
    const Ref<IDBAccess> access = DBAccess();
    const QString path = QStringLiteral("/folders/") + dragged->Data.Data;
    const QString station = Station();
    const Ref<IPersistentStorage> upload = ObjectWith(QStringLiteral("Parent"),
        target->Data.NodeType == dntFolders ? QStringLiteral("root") : target->Data.Data);
    RunRequestOffGuiThread(QStringLiteral("DBBrowserTree"), [&] {
        access->ProcessRequestForStation(QStringLiteral("PUT"), path, station, {}, upload, nullptr);
    });
    // A closed target does not get the node, as expanding it asks for its children anyway. dragged
    // is gone after Remove; target is still valid because CanMoveFolder has ruled out a target
    // inside the dragged subtree.
    if (!isExpanded(iTarget)) {
        fModel->Remove(*dragged);
        fModel->SetExpectChildren(*target, true);
        return true;
    }
    // Finds the place by caption, ignoring case, and ahead of "Unsorted". Among Blues, Jazz, Rock
    // and "Unsorted", "folk" gets row 1 and "Zydeco" row 3. A folder with an equal caption stays
    // before the moved one.
    int row = -1;
    for (int i = 0; i < int(target->Children.size()); ++i) {
        const TNode& child = *target->Children[std::size_t(i)];
        if (child.Data.NodeType == dntUnsorted
            || child.Data.Caption.compare(dragged->Data.Caption, Qt::CaseInsensitive) > 0) {
            row = i;
            break;
        }
    }
    fModel->Move(*dragged, *target, row);
    return true;
}

// iCopy is true while Ctrl is held; ItemDrop turns it, the target and the focused node into the
// request's path and parameters and decides whether the rows leave the list.
void TDBBrowserTreeView::DropItems(const QModelIndex& iTarget, bool iCopy)
{
    const TNode* target = fModel->NodeOf(iTarget);
    if (!target || !fItemTreeView)
        return;
    const TDBBrowserRules::TItemDrop drop
        = TDBBrowserRules::ItemDrop(target->Data, FocusedData(), iCopy, UserLevel());
    const Ref<IPersistentArray> ids = CreatePersistentArray();
    // The selection is read here, before the request starts, so its thread does not touch the list
    // widget.
    for (const QString& id : fItemTreeView->GetSelectedIDs()->ToStringArray())
        ids->AddString(id);
    const Ref<IDBAccess> access = DBAccess();
    const QString station = Station();
    const Ref<IStrings> parameters = LinesOf(drop.Parameters);
    RunRequestOffGuiThread(QStringLiteral("DBBrowserTree"), [&] {
        access->ProcessRequestForStation(QStringLiteral("POST"), drop.Path, station, parameters,
            Ref<IPersistentStorage>(ids.get()), nullptr);
    });
    // Not reached when the request throws, so the rows stay listed after a failure.
    if (drop.RowsLeave)
        fItemTreeView->DeleteSelectedRows();
}
