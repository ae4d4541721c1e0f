#pragma once

// TObservableListTreeView: a list tree view that also follows changes of the items
// themselves: "LIST_ITEMCHANGE" repaints the nodes of the changed items (ItemChanged),
// "LIST_METADATACHANGE" reaches ItemListChanged. Changed objects are found in the list by
// their object ID under the list's read lock; objects no longer in it are ignored. Main
// thread only.

#include "gui/framework/BaseListTreeView.h"

class TObservableListTreeView : public TBaseListTreeView {
    Q_OBJECT
public:
    using TBaseListTreeView::TBaseListTreeView;

protected:
    void AssignList(const Ref<IBaseList>& iList) override;
    void HandleListMessage(const Ref<IBaseMessage>& iMessage) override;
    // Repaints the node and its children.
    virtual void ItemChanged(const Ref<IInterface>& iItem, TListTreeNode* iNode);
    // Nothing here.
    virtual void ItemListChanged(const Ref<IInterface>& iItem, TListTreeNode* iNode) { }

    Ref<IObservableList> fObservableList;
    QString fListItemChangeMessage = QStringLiteral("LIST_ITEMCHANGE");
    QString fMetadataChangeMessage = QStringLiteral("LIST_METADATACHANGE");
};
