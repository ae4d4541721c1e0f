#pragma once

// TPlaylistNodeData: what the playlist view keeps per row beside the row's node: the kind
// of row, its item and metadata in the playlist, the display state worked out from the
// metadata and the players, and the caches painting needs (resolved skin, layout, content
// and comment texts, the icon picture, the album art handed over by the worker). Main
// thread only.

#include "gui/playout/playlistview/PlaylistViewSkinTypes.h"

#include "gui/framework/ListTreeModel.h"
#include "gui/widgets/PeakmeterState.h"

#include "playout/PlayerControlIntf.h"

#include "core/CoreTypes.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class IPlaylistItem;
class IPlaylistItemMetadata;

struct TPlaylistNodeData : public TListTreeNodeData {
    // Called when the node is freed (the view forgets the row).
    using TFreeHandler = std::function<void(TPlaylistNodeData&)>;

    TPlaylistNodeData();
    ~TPlaylistNodeData() override;
    TPlaylistNodeData(const TPlaylistNodeData&) = delete;
    TPlaylistNodeData& operator=(const TPlaylistNodeData&) = delete;

    TListTreeNode* Node = nullptr;
    TPlaylistNodeType NodeType = ntItem;
    bool Marked = false;
    // State and InPlayer are up to date.
    bool CacheValid = false;
    Ref<IPlaylistItem> Item;
    Ref<IPlaylistItemMetadata> Metadata;
    // The object ID the row is registered under (item rows).
    TObjectID ItemID = 0;
    TPlayerState State = psEmpty;
    std::int32_t InPlayer = -1;
    bool CanExpand = false;
    bool Expanded = false;
    // Where the icons were drawn last, relative to the row (hit tests).
    QRect IconRect;
    QRect ExpandIconRect;
    QRect LinkIconRect;
    TNodeSkin SkinCache;
    bool SkinCacheValid = false;
    // Whether the skin was resolved for an odd place of the list (rows alternate).
    bool SkinOddPlace = false;
    TNodeLayout LayoutCache;
    bool LayoutCacheValid = false;
    int LayoutCacheLastWidth = -1;
    // The meter of the Peakmeter column while the row plays.
    TPeakmeterState Peakmeter;
    bool AlbumArtProcessed = false;
    bool AlbumArtFound = false;
    QString AlbumArtMimeType;
    QByteArray AlbumArtData;
    bool IconCacheValid = false;
    QImage IconCacheImage;
    bool IconCacheImageOK = false;
    bool DataCacheValid = false;
    QString DataCacheContent;
    QString DataCacheComment;
    // The row's measured height; 0 until it is measured.
    int Height = 0;
    bool HeightMeasured = false;
    // Row number and top in the view's geometry (see TPlaylistRows).
    int Row = -1;
    int Top = 0;

    TFreeHandler OnFree;
};
