#pragma once

// TDBBrowserRules: what the library browser's nodes mean for the item list beside it and
// for the items dropped on them, without the widget. The node data is that of the
// library's tree fill (app/LibraryTreeFill.h).
// - ItemFilter: the parameters of the item list's request while the node has the focus;
//   none (HasList false) for nodes that list nothing, whose focus empties the list.
// - AcceptsItems / ItemDrop: rows of the item list dropped onto a node: onto a folder
//   (from the folder manager's level) filed there, moved there from the focused folder or
//   moved out of every other folder; onto "Unsorted" (the same level) taken out of every
//   folder; onto an item type (from the manager's level) given that type. Dropping onto
//   the focused node is refused: the list already shows it.

#include "db/intf/DBTypes.h"
#include "db/intf/DatabaseTreeIntf.h"

#include <QString>
#include <QStringList>

class TDBBrowserRules {
public:
    struct TFilter {
        bool HasList = false;
        // name=value lines ("artist=" for an empty artist).
        QStringList Parameters;
    };
    static TFilter ItemFilter(const TDatabaseNodeData& iNode, bool iRecursiveFolders);

    struct TItemDrop {
        QString Path;
        // name=value lines and bare flags.
        QStringList Parameters;
        // The dropped rows no longer belong to the list shown.
        bool RowsLeave = false;
    };
    // iFocused null: no node has the focus.
    static bool AcceptsItems(
        const TDatabaseNodeData& iTarget, const TDatabaseNodeData* iFocused, TDBUserLevel iLevel);
    // Raises "Invalid node type" for a node that takes no items at the level.
    static TItemDrop ItemDrop(const TDatabaseNodeData& iTarget, const TDatabaseNodeData* iFocused,
        bool iCopy, TDBUserLevel iLevel);

    // The folder's in-place rename.
    static bool CanRename(const TDatabaseNodeData& iNode, TDBUserLevel iLevel);
};
