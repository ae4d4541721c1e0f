#pragma once

// TDBTransitionRuleListTreeView: the list of a template's transition rules, in the order
// the scheduler tries them, with the columns "#", "Item 1", "Item 2" and "Folder"
// (TDBTransitionRuleCells). It reads the library's folders once, when it is made, and
// names each rule's folder from them. Main thread only.

#include "gui/framework/SerializableListTreeView.h"

class IDBAccess;
class IStrings;

class TDBTransitionRuleListTreeView : public TSerializableListTreeView {
    Q_OBJECT
public:
    TDBTransitionRuleListTreeView(
        QWidget* iOwner, const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance);
    ~TDBTransitionRuleListTreeView() override;

    // One line "ID=Name" per folder, depth first.
    const Ref<IStrings>& Folders() const { return fFolders; }

protected:
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
    QVariant NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole) override;

private:
    Ref<IDBAccess> fDBAccess;
    Ref<IStrings> fFolders;
};
