#pragma once

// The gap rows of a list view: one row of kind iKind just before every item row of the
// root for which iHasGap holds, showing that item (the row shares its item and metadata);
// a gap row whose item no longer has a gap goes, one that is missing is made (iInit, when
// given, prepares a new row). Main thread only.

#include <functional>

class TListTreeModel;
struct TListTreeNode;

void SyncGapRows(TListTreeModel& iModel, int iKind,
    const std::function<bool(TListTreeNode* iItemNode)>& iHasGap,
    const std::function<void(TListTreeNode* iGapNode)>& iInit = {});
