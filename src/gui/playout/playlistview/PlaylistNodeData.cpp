#include "gui/playout/playlistview/PlaylistNodeData.h"

#include "playlist/PlaylistIntf.h"

TPlaylistNodeData::TPlaylistNodeData() = default;

TPlaylistNodeData::~TPlaylistNodeData()
{
    if (OnFree)
        OnFree(*this);
}
