#pragma once

// TDBItemMenuRules: which entries of the item list's context menu are offered, without
// the widget, from what the list knows at the moment the menu pops up: the signed-in
// user's level and general permissions, how many rows are selected, the first selected
// row's "Class", whether the advertising module is there and whether the selected file is
// a local file.

#include "db/intf/DBTypes.h"

#include <QString>

class TDBItemMenuRules {
public:
    // In menu order.
    enum TEntry {
        meCopy,
        meDuplicateItem,
        meShowInExplorer,
        meExportAudioFiles,
        meExportAudioFilesQMD,
        meEditAudioFile,
        meReplaceDummyByFile,
        meReplaceFileByFile,
        meReplaceFileByDummy,
        meCreateCampaign,
        meMassEditItem,
        meEditItem,
    };
    static constexpr int EntryCount = meEditItem + 1;

    struct TState {
        TDBUserLevel Level = ulReadOnly;
        TDBGeneralPermissions Permissions;
        int SelectedRows = 0;
        // The "Class" of the first selected row ("File", "Dummy", "Error"...).
        QString FirstClass;
        bool HasAdvertising = false;
        // The one selected file is a local file (not an address, a file of the database
        // server, a memory file or empty).
        bool FirstIsLocalFile = false;
    };

    static bool Offered(TEntry iEntry, const TState& iState);
    // The entry's caption, untranslated.
    static const char* Caption(TEntry iEntry);
    // A separator stands before the entry.
    static bool SeparatorBefore(TEntry iEntry);
};
