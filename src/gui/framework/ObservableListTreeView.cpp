#include "gui/framework/ObservableListTreeView.h"

#include "core/BaseMessage.h"
#include "core/UpdateScope.h"

void TObservableListTreeView::AssignList(const Ref<IBaseList>& iList)
{
    TBaseListTreeView::AssignList(iList);
    fObservableList = Supports<IObservableList>(iList);
}

void TObservableListTreeView::HandleListMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseListTreeView::HandleListMessage(iMessage);
    if (!fObservableList)
        return;
    const QString type = iMessage->GetMessageType();
    const bool itemChange = type == fListItemChangeMessage;
    if (!itemChange && type != fMetadataChangeMessage)
        return;
    Ref<IObjectsChangeMessage> changes = Supports<IObjectsChangeMessage>(iMessage);
    if (!changes)
        return;
    TReadScope read(fObservableList.get());
    for (const TObjectChanges& change : changes->GetChanges()) {
        Ref<IObservable> object = fObservableList->FindByID(change.ObjectID);
        if (!object)
            continue;
        for (const auto& child : Model()->Root()->Children) {
            Ref<IInterface> item = child->Item;
            if (!item)
                continue;
            // Items are compared by identity through their IObservable face.
            if (Supports<IObservable>(item).get() != object.get())
                continue;
            if (itemChange)
                ItemChanged(item, child.get());
            else
                ItemListChanged(item, child.get());
            break;
        }
    }
}

void TObservableListTreeView::ItemChanged(const Ref<IInterface>& iItem, TListTreeNode* iNode)
{
    Model()->NodeChanged(iNode);
}
