/*
 * Runs the OnFree handler, when set, while the row's members still exist.
 */
#include "gui/playout/playlistview/PlaylistNodeData.h"

#include "playlist/intf/PlaylistItemIntf.h"

TPlaylistNodeData::TPlaylistNodeData() = default;

TPlaylistNodeData::~TPlaylistNodeData()
{
    if (OnFree)
        OnFree(*this);
}
