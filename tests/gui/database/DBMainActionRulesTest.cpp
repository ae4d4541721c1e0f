// Which actions of the database program's main window each level and situation enables.

#include "gui/database/DBMainActionRules.h"

#include "db/intf/DatabaseTreeIntf.h"

#include <gtest/gtest.h>

#include <string>

using MR = TDBMainActionRules;

namespace {

// The enabled actions as letters in the order of TAction: N new folder, D delete folder,
// I new item, X delete item, S synchronize, T templates, U users, < previous, > next,
// G go to, E playlist export, V save, R playlist delete, A insert, M generate, P import,
// B attributes, L pre-listen, W export view, Y export selection.
std::string MainActionsEnabled(const MR::TState& iState)
{
    static const char letters[] = "NDIXSTU<>GEVRAMPBLWY";
    static_assert(sizeof(letters) - 1 == MR::ActionCount);
    std::string enabled;
    for (int i = 0; i < MR::ActionCount; ++i)
        if (MR::Enabled(MR::TAction(i), iState))
            enabled += letters[i];
    return enabled;
}

MR::TState MainActionState(TDBUserLevel iLevel, int iNode = -1)
{
    MR::TState state;
    state.Level = iLevel;
    state.BrowserNode = iNode;
    return state;
}

} // namespace

TEST(DBMainActionRules, EachLevelEnablesWhatThePartGivesIt)
{
    // The browser's folder focused, the list with rows, nothing of the playlist.
    auto folder = [](TDBUserLevel iLevel) {
        MR::TState state = MainActionState(iLevel, dntFolder);
        state.BrowserFocused = true;
        state.ItemListHasRows = true;
        return state;
    };
    struct TCase {
        const char* Name;
        MR::TState State;
        const char* Expected;
    };
    const TCase cases[] = {
        { "read-only", folder(ulReadOnly), "<>GEW" },
        { "studio", folder(ulStudio), "<>GEW" },
        { "DJ", folder(ulDJ), "<>GEAMPBW" },
        { "VT DJ", folder(ulVTDJ), "<>GEAMPBW" },
        { "folder manager", folder(ulFolderManager), "ND<>GEAMPBW" },
        { "manager", folder(ulManager), "NDISTU<>GEAMPBW" },
        { "administrator", folder(ulAdmin), "NDISTU<>GEAMPBW" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MainActionsEnabled(c.State), c.Expected) << c.Name;
}

TEST(DBMainActionRules, FolderItemAndPlaylistActionsFollowFocusAndRows)
{
    struct TCase {
        const char* Name;
        MR::TState State;
        const char* Expected;
    };
    MR::TState foldersNode = MainActionState(ulAdmin, dntFolders);
    foldersNode.BrowserFocused = true;
    MR::TState folderUnfocused = MainActionState(ulAdmin, dntFolder);
    MR::TState unsorted = MainActionState(ulAdmin, dntUnsorted);
    unsorted.BrowserFocused = true;
    MR::TState artist = MainActionState(ulAdmin, dntArtist);
    artist.BrowserFocused = true;
    MR::TState row = MainActionState(ulManager, dntArtist);
    row.ItemListFocused = true;
    row.ItemListFocusedRow = true;
    row.ItemListHasRows = true;
    row.ItemListHasSelection = true;
    MR::TState rowUnfocused = row;
    rowUnfocused.ItemListFocused = false;
    MR::TState listNoRow = MainActionState(ulManager);
    listNoRow.ItemListFocused = true;
    MR::TState playlist = MainActionState(ulDJ);
    playlist.PlaylistFocused = true;
    playlist.PlaylistFocusedRow = true;
    playlist.PlaylistHasSelection = true;
    playlist.PlaylistModified = true;
    MR::TState playlistReadOnly = playlist;
    playlistReadOnly.Level = ulStudio;
    const TCase cases[] = {
        { "the Folders node", foldersNode, "NSTU<>GEAMPB" },
        { "a folder, the browser not focused", folderUnfocused, "NISTU<>GEAMPB" },
        { "the Unsorted node", unsorted, "ISTU<>GEAMPB" },
        { "an artist", artist, "STU<>GEAMPB" },
        { "a focused, selected row", row, "XSTU<>GEAMPBLWY" },
        { "a selected row, the list not focused", rowUnfocused, "STU<>GEAMPBWY" },
        { "the list focused without a row", listNoRow, "STU<>GEAMPB" },
        { "a modified playlist with a selected row", playlist, "<>GEVRAMPBL" },
        { "the same below the DJ", playlistReadOnly, "<>GEL" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MainActionsEnabled(c.State), c.Expected) << c.Name;
}
