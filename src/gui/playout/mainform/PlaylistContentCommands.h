#pragma once

// TPlaylistContentCommands: what the on-air window's New, Open and Save menus and the
// playlist windows' content buttons do to a playlist's content: clear it, open a file or
// the default playlist (each after asking whether to save the changes, through the close
// host), save it to its file (through the save dialog when it has none that it can write),
// save it as another file, or as the default playlist after a question. Main thread.

#include "gui/playout/playlistview/PlaylistViewTypes.h"

#include "core/Interface.h"

class IInstanceData;
class IMainFormCloseHost;
class TMainFormPresenter;

class TPlaylistContentCommands {
public:
    TPlaylistContentCommands(
        const Ref<IInstanceData>& iInstance, const TMainFormPresenter& iPresenter);

    void Execute(int iPlaylist, TPlaylistContentCommand iCommand, IMainFormCloseHost& iHost) const;
    // Saves the content (to its file, else through the save dialog).
    void SaveContent(int iPlaylist) const;

private:
    void Open(int iPlaylist) const;
    void SaveAs(int iPlaylist) const;

    Ref<IInstanceData> fInstance;
    const TMainFormPresenter& fPresenter;
};
