#include "core/InstanceDataIntf.h"
#include "gui/framework/BaseListTreeView.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/ListTreeSync.h"

#include "core/BaseMessage.h"
#include "core/Exception.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>

TBaseListTreeView::TBaseListTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : QTreeView(iOwner)
    , fInstance(iInstance)
    , fSkinManager(GetSkinManager(iInstance))
    , fListChangeMessage(QStringLiteral("LIST_CHANGE"))
    , fModel(new TListTreeModel(this, this))
{
    setModel(fModel);
    fMessageQueue = new TVCLMessageQueue(fInstance, QStringLiteral("TBaseListTreeView"), false);
    fMessageQueue->SetOnMessage(
        [this](const Ref<IBaseMessage>& iMessage) { HandleListMessage(iMessage); });
    fMessageQueue->SetOnMessageEx([this](const Ref<IBaseMessage>& iMessage, std::int32_t,
                                      bool iIsLast) { HandleListMessageEx(iMessage, iIsLast); });

    // A flat list: no branches, full rows, several selected at once.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAutoScroll(true);
    setDropIndicatorShown(true);
    header()->setVisible(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int iColumn) {
        const bool same = header()->sortIndicatorSection() == iColumn;
        const Qt::SortOrder order = same && header()->sortIndicatorOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
        header()->setSortIndicator(iColumn, order);
        fModel->sort(iColumn, order);
    });
    connect(this, &QTreeView::doubleClicked, this,
        [this](const QModelIndex& iIndex) { emit NodeDoubleClicked(fModel->NodeOf(iIndex)); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& iCurrent) {
            emit FocusChanged(iCurrent.isValid() ? fModel->NodeOf(iCurrent) : nullptr);
        });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { emit SelectionChanged(); });
    CreatePopupMenu();
}

TBaseListTreeView::~TBaseListTreeView()
{
    SetList({});
    delete fMessageQueue;
    fMessageQueue = nullptr;
}

void TBaseListTreeView::SetList(const Ref<IBaseList>& iList)
{
    BeginSync();
    if (fList && fMessageQueue)
        fMessageQueue->EndObserve(Ref<IObservable>(fList.get()));
    fModel->Clear();
    AssignList(iList);
    if (fList && fMessageQueue) {
        fMessageQueue->BeginObserve(Ref<IObservable>(fList.get()));
        SyncWithList();
    }
    EndSync();
}

void TBaseListTreeView::HandleListMessageEx(const Ref<IBaseMessage>& iMessage, bool iIsLast)
{
    if (iMessage->GetMessageType() == fListChangeMessage)
        fSyncPending = true;
    if (iIsLast && fSyncPending) {
        fSyncPending = false;
        SyncWithList();
    }
}

void TBaseListTreeView::SyncWithList()
{
    SyncTreeNodesWithList(this, fModel->Root(), fList);
}

void TBaseListTreeView::BeginSync()
{
    if (fSyncDepth++ == 0)
        setUpdatesEnabled(false);
}

void TBaseListTreeView::EndSync()
{
    if (fSyncDepth == 0 || --fSyncDepth > 0)
        return;
    if (IsSorted())
        fModel->sort(header()->sortIndicatorSection(), header()->sortIndicatorOrder());
    setUpdatesEnabled(true);
}

Ref<IInterface> TBaseListTreeView::GetListItemOfNode(TListTreeNode* iNode)
{
    return iNode ? iNode->Item : Ref<IInterface>();
}

void TBaseListTreeView::InitNodeWithListItem(
    TListTreeNode* iNode, const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
{
    iNode->Kind = TListTreeNode::kItemNode;
    iNode->Item = iItem;
    iNode->Metadata = iMetadata;
}

void TBaseListTreeView::SetMetadata(TListTreeNode* iNode, const Ref<IInterface>& iMetadata)
{
    iNode->Metadata = iMetadata;
}

bool TBaseListTreeView::IsSorted()
{
    return fAutoSort && header()->sortIndicatorSection() >= 0
        && header()->sortIndicatorSection() < fModel->columnCount();
}

bool TBaseListTreeView::IsItemNode(TListTreeNode* iNode)
{
    return iNode && iNode->Kind == TListTreeNode::kItemNode;
}

TListTreeNode* TBaseListTreeView::FocusedNode() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? fModel->NodeOf(current) : nullptr;
}

std::vector<TListTreeNode*> TBaseListTreeView::SelectedNodes() const
{
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
        [](const QModelIndex& iA, const QModelIndex& iB) { return iA.row() < iB.row(); });
    std::vector<TListTreeNode*> result;
    for (const QModelIndex& index : rows)
        if (TListTreeNode* node = fModel->NodeOf(index))
            result.push_back(node);
    return result;
}

Ref<IBaseList> TBaseListTreeView::GetSelection()
{
    if (!fList)
        throw Exception(QStringLiteral("GetSelection: List is nil"));
    Ref<IBaseList> result = fList->CreateEmpty();
    TUpdateScope update(result.get());
    for (TListTreeNode* node : SelectedNodes())
        if (IsItemNode(node))
            result->AddWithMetadata(node->Item, node->Metadata);
    update.End();
    return result;
}

Ref<IBaseList> TBaseListTreeView::DeleteSelected()
{
    Ref<IBaseList> selection = GetSelection();
    Ref<IBaseList> result = fList->CreateEmpty();
    Ref<IBaseList> list;
    for (TListTreeNode* node : SelectedNodes())
        if ((list = GetListOfNode(node)))
            break;
    if (!list)
        return result;
    TUpdateScope update(list.get());
    for (std::int32_t i = 0; i < selection->GetCount(); ++i) {
        const Ref<IInterface> item = selection->GetListItem(i);
        const std::int32_t index = list->IndexOf(item);
        if (index >= 0 && list->Delete(index))
            result->AddWithMetadata(item, selection->GetListItemMetadata(i));
    }
    update.End();
    return result;
}

std::int32_t TBaseListTreeView::GetMinIndex(const Ref<IBaseList>& iItems)
{
    if (!fList)
        return -1;
    TReadScope read(fList.get());
    std::int32_t result = fList->GetCount();
    for (std::int32_t i = 0; iItems && i < iItems->GetCount(); ++i) {
        const std::int32_t index = fList->IndexOf(iItems->GetListItem(i));
        if (index >= 0)
            result = std::min(result, index);
    }
    return result;
}

Ref<IInterface> TBaseListTreeView::FocusedListItem()
{
    TListTreeNode* node = FocusedNode();
    return IsItemNode(node) ? node->Item : Ref<IInterface>();
}

bool TBaseListTreeView::GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode,
    Ref<IBaseList>& oList, std::int32_t& oIndex, TListTreeNode*& oNodeOfList)
{
    oList = fList;
    oNodeOfList = nullptr;
    if (!oList)
        return false;
    TReadScope read(oList.get());
    if (iNode) {
        oIndex = oList->IndexOf(iNode->Item);
        if (oIndex < 0)
            oIndex = oList->GetCount();
    } else {
        oIndex = oList->GetCount();
    }
    if (iMode == dmBelow)
        ++oIndex;
    return true;
}

bool TBaseListTreeView::GetCurrentInsertionPoint(
    Ref<IBaseList>& oList, std::int32_t& oIndex, TListTreeNode*& oNodeOfList)
{
    return GetInsertionPoint(FocusedNode(), dmAbove, oList, oIndex, oNodeOfList);
}

void TBaseListTreeView::DeleteWithConfirmation()
{
    if (fReadOnly || !fList)
        return;
    if (fDeleteConfirmation
        && !AskConfirmation(this, QStringLiteral("Remove selected items?"), false))
        return;
    DeleteSelected();
}

void TBaseListTreeView::CreatePopupMenu()
{
    fPopupMenu = new QMenu(this);
    fMIDelete = fPopupMenu->addAction(_(QStringLiteral("Delete")));
    fMIDelete->setShortcut(QKeySequence::Delete);
    fMIDelete->setShortcutContext(Qt::WidgetShortcut);
    addAction(fMIDelete);
    connect(fMIDelete, &QAction::triggered, this, [this] {
        try {
            DeleteWithConfirmation();
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
        }
    });
}

void TBaseListTreeView::PopupMenuPopup()
{
    fMIDelete->setVisible(!fReadOnly);
    fMIDelete->setEnabled(selectionModel()->hasSelection());
}

void TBaseListTreeView::contextMenuEvent(QContextMenuEvent* iEvent)
{
    PopupMenuPopup();
    fPopupMenu->exec(iEvent->globalPos());
}
