#pragma once

// SyncTreeNodesWithList: brings the item nodes under a parent node in line with a list in
// one pass, touching only the nodes that must change (the new order goes to the view as
// one layout change, so scattered changes cost one pass over the rows). The nodes kept are those of
// the longest common subsequence of the node items and the list items (ListDiffLCS of the core:
// common head and tail first); every other item node is removed, and a node is inserted for every
// list item not kept, at its list place. Kept nodes keep their state, selection and focus; a new
// node whose item was selected before is selected, and the one whose item had the focus gets it
// back. When the focused node goes and its item does not come back, the focus moves to the next
// surviving node, else to the previous one, and that node is selected. Metadata is taken from the
// list for every node. A sorted view only removes and adds nodes and leaves their order to its
// sorting. Nodes of other kinds are never touched. The list is read under its read lock. Main
// thread only.

class IBaseList;
class IListTreeView;
struct TListTreeNode;

template <class T> class Ref;

void SyncTreeNodesWithList(
    IListTreeView* iView, TListTreeNode* iParent, const Ref<IBaseList>& iList);
