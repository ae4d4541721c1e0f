#include "gui/framework/SerializableListTreeView.h"

#include "gui/framework/GUIDSupport.h"
#include "gui/framework/ListDragMimeData.h"

#include "core/Exception.h"
#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>

TSerializableListTreeView::TSerializableListTreeView(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TObservableListTreeView(iOwner, iInstance)
{
    CreateClipboardEntries();
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void TSerializableListTreeView::AssignList(const Ref<IBaseList>& iList)
{
    TObservableListTreeView::AssignList(iList);
    fSerializableList = Supports<ISerializableList>(iList);
    fClipboardFormat = fSerializableList ? fSerializableList->GetClipboardFormatName() : QString();
}

void TSerializableListTreeView::CreateClipboardEntries()
{
    auto add = [this](const char* iText, QKeySequence::StandardKey iKey,
                   void (TSerializableListTreeView::*iWork)()) {
        auto* action = new QAction(_(QString::fromLatin1(iText)), this);
        action->setShortcut(iKey);
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
        PopupMenu()->insertAction(fMIDelete, action);
        connect(action, &QAction::triggered, this, [this, iWork] {
            try {
                (this->*iWork)();
            } catch (const std::exception& e) {
                qWarning("%s", e.what());
            }
        });
        return action;
    };
    fMICopy = add("Copy", QKeySequence::Copy, &TSerializableListTreeView::Copy);
    fMICut = add("Cut", QKeySequence::Cut, &TSerializableListTreeView::Cut);
    fMIPaste = add("Paste", QKeySequence::Paste, &TSerializableListTreeView::Paste);
    PopupMenu()->insertSeparator(fMIDelete);
}

void TSerializableListTreeView::PopupMenuPopup()
{
    TObservableListTreeView::PopupMenuPopup();
    if (!fMICopy)
        return;
    const bool canCopy = selectionModel()->hasSelection() && !fClipboardFormat.isEmpty();
    fMICopy->setEnabled(canCopy);
    fMICut->setEnabled(canCopy);
    fMICut->setVisible(!fReadOnly);
    fMIPaste->setVisible(!fReadOnly);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    fMIPaste->setEnabled(
        !fReadOnly && !fClipboardFormat.isEmpty() && mime && mime->hasFormat(fClipboardFormat));
}

QMimeData* TSerializableListTreeView::MakeMimeData(const Ref<ISerializableList>& iList)
{
    auto* mime = new TListDragMimeData(this);
    const QString xml = iList->GetXML(true);
    if (!fClipboardFormat.isEmpty())
        mime->setData(fClipboardFormat, xml.toUtf8());
    mime->setText(xml);
    return mime;
}

void TSerializableListTreeView::WriteListToClipboard(const Ref<ISerializableList>& iList)
{
    QApplication::clipboard()->setMimeData(MakeMimeData(iList));
}

Ref<ISerializableList> TSerializableListTreeView::ReadListFromClipboard()
{
    if (!fList)
        return {};
    Ref<ISerializableList> result = Supports<ISerializableList>(fList->CreateEmpty());
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (result && mime && !fClipboardFormat.isEmpty() && mime->hasFormat(fClipboardFormat)) {
        Ref<ISXMLDocument> document
            = CreateXMLDocFromXML(QString::fromUtf8(mime->data(fClipboardFormat)));
        result->LoadFromXML(document->GetDocumentElement());
    }
    return result;
}

void TSerializableListTreeView::Copy()
{
    Ref<ISerializableList> selection = Supports<ISerializableList>(GetSelection());
    if (selection && selection->GetCount() > 0)
        WriteListToClipboard(selection);
}

void TSerializableListTreeView::Cut()
{
    if (fReadOnly)
        return;
    Ref<ISerializableList> removed = Supports<ISerializableList>(DeleteSelected());
    if (removed && removed->GetCount() > 0)
        WriteListToClipboard(removed);
}

void TSerializableListTreeView::Paste()
{
    if (!fReadOnly)
        InsertAtCurrentPoint(Ref<IBaseList>(ReadListFromClipboard().get()));
}

bool TSerializableListTreeView::InsertAtCurrentPoint(const Ref<IBaseList>& iItems)
{
    Ref<IBaseList> target;
    std::int32_t index = 0;
    TListTreeNode* nodeOfList = nullptr;
    if (fReadOnly || !iItems || iItems->GetCount() == 0
        || !GetCurrentInsertionPoint(target, index, nodeOfList) || !target)
        return false;
    target->InsertList(index, iItems, true);
    ItemsInserted(target, index);
    return true;
}

bool TSerializableListTreeView::HasDragData(const TGUID& iGUID)
{
    return SupportsGUID(fList.get(), iGUID);
}

Ref<ISerializableList> TSerializableListTreeView::GetDragData(const TGUID& iGUID)
{
    if (!SupportsGUID(fList.get(), iGUID))
        throw Exception(QStringLiteral("Invalid drag data requested"));
    return Supports<ISerializableList>(GetSelection());
}

int TSerializableListTreeView::GetDragDataLevel(const Ref<IInterface>& iParentList)
{
    const std::vector<TListTreeNode*> selected = SelectedNodes();
    if (selected.empty())
        return -1;
    int level = 0;
    for (TListTreeNode* node = selected.front(); node && node != Model()->Root();
         node = node->Parent, ++level) {
        Ref<IBaseList> list = GetListOfNode(node);
        if (list && static_cast<IInterface*>(list.get()) == iParentList.get())
            return level;
    }
    return -1;
}

bool TSerializableListTreeView::CanStartDrag()
{
    return !SelectedNodes().empty();
}

QMimeData* TSerializableListTreeView::CreateDragData()
{
    if (!CanStartDrag() || !fSerializableList)
        return nullptr;
    return MakeMimeData(Supports<ISerializableList>(GetSelection()));
}

TListTreeNode* TSerializableListTreeView::DropTarget(const QPoint& iPosition, TDropMode& oMode)
{
    const QModelIndex index = indexAt(iPosition);
    if (!index.isValid()) {
        oMode = dmNowhere;
        return nullptr;
    }
    const QRect rect = visualRect(index);
    oMode = iPosition.y() < rect.top() + rect.height() / 2 ? dmAbove : dmBelow;
    return Model()->NodeOf(index.siblingAtColumn(0));
}

bool TSerializableListTreeView::CanDrop(const QMimeData* iData, const QPoint& iPosition)
{
    const auto* mime = qobject_cast<const TListDragMimeData*>(iData);
    if (fReadOnly || !mime || !mime->Source())
        return false;
    if (mime->Source() == this) {
        TDropMode mode = dmNowhere;
        // Onto the selection itself (or below a selected node) is no move.
        for (TListTreeNode* node = DropTarget(iPosition, mode); node && node != Model()->Root();
             node = node->Parent) {
            const QModelIndex index = Model()->IndexOf(node);
            if (selectionModel()->isRowSelected(index.row(), index.parent()))
                return false;
        }
        return true;
    }
    auto* source = dynamic_cast<ISerializableListDragSource*>(mime->Source());
    return AcceptsForeignDrops() && source && fSerializableList
        && source->HasDragData(fSerializableList->GetGUID());
}

bool TSerializableListTreeView::Drop(const QMimeData* iData, const QPoint& iPosition)
{
    if (fReadOnly || !fList || !CanDrop(iData, iPosition))
        return false;
    const auto* mime = qobject_cast<const TListDragMimeData*>(iData);
    TDropMode mode = dmNowhere;
    TListTreeNode* target = DropTarget(iPosition, mode);
    if (mime->Source() == this) {
        InternalDrop(target, mode);
        return true;
    }
    auto* source = dynamic_cast<ISerializableListDragSource*>(mime->Source());
    Ref<ISerializableList> items = source->GetDragData(fSerializableList->GetGUID());
    Ref<IBaseList> list;
    std::int32_t index = 0;
    TListTreeNode* nodeOfList = nullptr;
    if (!items || !GetInsertionPoint(target, mode, list, index, nodeOfList))
        return false;
    InsertForeignItems(list, index, QApplication::keyboardModifiers(), items);
    ItemsInserted(list, index);
    return true;
}

void TSerializableListTreeView::InternalDrop(TListTreeNode* iTarget, TDropMode iMode)
{
    Ref<IBaseList> list;
    std::int32_t index = 0;
    TListTreeNode* nodeOfList = nullptr;
    if (!GetInsertionPoint(iTarget, iMode, list, index, nodeOfList))
        return;
    TUpdateScope update(list.get());
    const std::int32_t count = list->GetCount();
    const Ref<IInterface> at
        = index >= 0 && index < count ? list->GetListItem(index) : Ref<IInterface>();
    const Ref<IInterface> before
        = index > 0 && index < count - 1 ? list->GetListItem(index - 1) : Ref<IInterface>();
    Ref<IBaseList> removed = DeleteSelected();
    std::int32_t position = list->GetCount();
    if (at && list->Contains(at))
        position = list->IndexOf(at);
    else if (before && list->Contains(before))
        position = list->IndexOf(before) + 1;
    list->InsertList(position, removed, true);
    update.End();
    ItemsInserted(list, position);
}

void TSerializableListTreeView::InsertForeignItems(const Ref<IBaseList>& iTarget,
    std::int32_t iIndex, Qt::KeyboardModifiers, const Ref<ISerializableList>& iItems)
{
    Ref<ISerializableList> clones = iItems->CloneList();
    iTarget->InsertList(iIndex, Ref<IBaseList>(clones.get()), true);
}

void TSerializableListTreeView::startDrag(Qt::DropActions)
{
    QMimeData* mime = CreateDragData();
    if (!mime)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // The lists do the moving: the source's view only follows its list.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void TSerializableListTreeView::dragEnterEvent(QDragEnterEvent* iEvent)
{
    if (qobject_cast<const TListDragMimeData*>(iEvent->mimeData()) && !fReadOnly)
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}

void TSerializableListTreeView::AnswerCopyDrag(QDragMoveEvent* iEvent, bool iAccept)
{
    if (iAccept) {
        iEvent->setDropAction(Qt::CopyAction);
        iEvent->accept();
    } else {
        iEvent->ignore();
    }
}

void TSerializableListTreeView::dragMoveEvent(QDragMoveEvent* iEvent)
{
    AnswerCopyDrag(iEvent, CanDrop(iEvent->mimeData(), iEvent->position().toPoint()));
}

void TSerializableListTreeView::dropEvent(QDropEvent* iEvent)
{
    bool done = false;
    try {
        done = Drop(iEvent->mimeData(), iEvent->position().toPoint());
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
    if (done) {
        iEvent->setDropAction(Qt::IgnoreAction);
        iEvent->accept();
    } else {
        iEvent->ignore();
    }
}
