/*
 * Answers which window actions are enabled for a given state record and supplies their captions.
 * Both functions are static and keep nothing between calls, so the arguments alone decide. User
 * levels are compared with >=, so a level passes each check that a lower one passes.
 */
#include "gui/database/DBMainActionRules.h"

#include "db/intf/DatabaseTreeIntf.h"

bool TDBMainActionRules::Enabled(TAction iAction, const TState& iState)
{
    const bool folder = iState.BrowserNode == dntFolder;
    switch (iAction) {
    case maNewFolder:
        return iState.Level >= ulFolderManager && (folder || iState.BrowserNode == dntFolders);
    case maDeleteFolder:
        return iState.Level >= ulFolderManager && iState.BrowserFocused && folder;
    case maNewItem:
        return iState.Level >= ulManager && (folder || iState.BrowserNode == dntUnsorted);
    case maDeleteItem:
        // Both flags are needed: a row can stay focused in a list that no longer has the focus,
        // and then the action is off.
        return iState.Level >= ulManager && iState.ItemListFocused && iState.ItemListFocusedRow;
    case maSynchronize:
    case maManageTemplates:
    case maUsersAndGroups:
        return iState.Level >= ulManager;
    case maPlaylistPrevious:
    case maPlaylistNext:
    case maPlaylistSelect:
    case maPlaylistExport:
        return true;
    case maPlaylistSave:
        return iState.Level >= ulDJ && iState.PlaylistModified;
    case maPlaylistDelete:
        return iState.Level >= ulDJ && iState.PlaylistHasSelection;
    case maPlaylistInsert:
    case maPlaylistGenerate:
    case maPlaylistImport:
    case maPlaylistEditAttributes:
        return iState.Level >= ulDJ;
    case maPreListenStart:
        // Focus and row must come from the same view. A focused item list without a row, next to a
        // playlist row without focus, gives false.
        return (iState.ItemListFocused && iState.ItemListFocusedRow)
            || (iState.PlaylistFocused && iState.PlaylistFocusedRow);
    case maExportView:
        return iState.ItemListHasRows;
    case maExportSelection:
        return iState.ItemListHasSelection;
    }
    // Reached by a value that has no case, so a new action stays disabled until it gets one.
    return false;
}

const char* TDBMainActionRules::Caption(TAction iAction)
{
    // Indexed by TAction, so the order must follow the enum: maPlaylistSelect is 9 and gives "Go
    // To...". An entry left out in the middle would shift all later captions.
    static const char* const kCaptions[ActionCount] = {
        "New Folder",
        "Delete Folder",
        "New Item",
        "Delete Item",
        "Synchronize",
        "Manage Templates...",
        "Users and Groups...",
        "Previous",
        "Next",
        "Go To...",
        "Export",
        "Save",
        "Delete",
        "Insert",
        "Generate",
        "Import",
        "Edit Attributes...",
        "Pre-listen",
        "Export Current View...",
        "Export Selection...",
    };
    return kCaptions[iAction];
}
