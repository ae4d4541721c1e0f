#include "gui/playout/playlistview/PlaylistNodeData.h"

#include "playlist/PlaylistItemIntf.h"

TPlaylistNodeData::TPlaylistNodeData() = default;

TPlaylistNodeData::~TPlaylistNodeData()
{
    if (OnFree)
        OnFree(*this);
}
