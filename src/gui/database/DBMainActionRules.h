#pragma once

// TDBMainActionRules: which actions of the database program's main window are enabled,
// without the widgets, from what the window knows at the moment: the signed-in user's
// level, the browser's focused node and whether it has the focus, the item list's and the
// playlist view's focus and rows, and whether the playlist is modified. The browser, the
// item list and the search box are always enabled and are not listed here.

#include "db/intf/DBTypes.h"

class TDBMainActionRules {
public:
    enum TAction {
        maNewFolder,
        maDeleteFolder,
        maNewItem,
        maDeleteItem,
        maSynchronize,
        maManageTemplates,
        maUsersAndGroups,
        maPlaylistPrevious,
        maPlaylistNext,
        maPlaylistSelect,
        maPlaylistExport,
        maPlaylistSave,
        maPlaylistDelete,
        maPlaylistInsert,
        maPlaylistGenerate,
        maPlaylistImport,
        maPlaylistEditAttributes,
        maPreListenStart,
        maExportView,
        maExportSelection,
    };
    static constexpr int ActionCount = maExportSelection + 1;

    struct TState {
        TDBUserLevel Level = ulReadOnly;
        // The browser's focused node's TDatabaseTreeNodeType; -1 for none.
        int BrowserNode = -1;
        bool BrowserFocused = false;
        bool ItemListFocused = false;
        bool ItemListFocusedRow = false;
        bool ItemListHasRows = false;
        bool ItemListHasSelection = false;
        bool PlaylistFocused = false;
        bool PlaylistFocusedRow = false;
        bool PlaylistHasSelection = false;
        bool PlaylistModified = false;
    };

    static bool Enabled(TAction iAction, const TState& iState);
    // The action's caption, untranslated.
    static const char* Caption(TAction iAction);
};
