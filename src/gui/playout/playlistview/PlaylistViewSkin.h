#pragma once

// TPlaylistViewSkin: the view-wide settings of the playlist view's skin (columns, text
// areas, overlay, separators, background and grid lines) and the value list they are read
// from: the built-in defaults (the text resource PLAYBACKTREEVIEWSKIN), then, with a skin
// manager, the skin sections "Playlist" and "Playlist<n>" with their mode variants merged
// over them (a line of a section replaces the line of its key, compared without regard to
// case, and moves to the end, where it outranks the defaults among conditional entries).
// The per-row properties in the same list are the conditional skin lists' to read
// (NodeSkinLists.h). A plain value type; main thread.

#include "gui/playout/playlistview/PlaylistViewSkinTypes.h"

#include "gui/framework/ColorConfig.h"
#include "gui/framework/TreeColors.h"
#include "gui/widgets/PeakmeterSkin.h"
#include "gui/widgets/ProgressBar.h"

#include "core/FontData.h"
#include "core/Interface.h"

#include <QString>

#include <array>
#include <vector>

class IConfigValues;
class ISkinManager;

struct TLayoutColumnInfo {
    int Width = 100;
    int Padding = 4;
    TLayoutColumnAlignment Alignment = lcaCenter;
};

struct TLayoutAreaInfo {
    // -1: the area starts at the left edge of the Title column.
    int MarginLeft = 0;
    int MarginRight = 0;
};

class TPlaylistViewSkin {
public:
    TPlaylistViewSkin();

    // The built-in defaults as the program carries them (CR LF lines).
    static QByteArray DefaultResource();
    // The value list of the playlist with index iPlaylistIndex (from 0): the defaults, with
    // the skin sections over them when there is a skin manager.
    static Ref<IConfigValues> BuildValues(ISkinManager* iSkinManager, int iPlaylistIndex);

    // Reads every view-wide key of the list; absent keys keep the current values (grid
    // lines, selection hiding and the overlay box only ever switch one way).
    // iPlayerState: the view shows player states (a wider Player column).
    void Load(const Ref<IConfigValues>& iValues, ISkinManager* iSkinManager, bool iPlayerState);

    std::array<TLayoutColumnInfo, kLayoutColumnCount> ColumnInfo;
    std::vector<TLayoutColumn> ColumnOrder;
    TLayoutColumns VisibleColumns;
    TLayoutColumn AutoSizeColumn = lcTitle;
    std::array<TLayoutAreaInfo, kLayoutAreaCount> AreaInfo;
    std::array<QString, kLayoutColumnCount> CustomColumnMapping;
    bool SkinDebugMode = false;
    TColor SelectedFontColor = 0xFFFFFF;
    QString TitleSeparator = QString(QChar(0x00B7));
    QString ContentSeparator = QStringLiteral(", ");
    TProgressBarSkin ProgressBarSkin;
    // The meters of the Peakmeter column (keys "Peakmeter" + colour or dimension key).
    TPeakmeterSkin PeakmeterSkin;
    // The view's background, resolved for the current mode.
    TColor BackgroundColor = 0xFFFFFF;
    // The drop mark and the grid lines; a skin may set any of the tree colours.
    TTreeColors TreeColors = [] {
        TTreeColors colors;
        colors.GridLineColor = 0xC0C0C0;
        return colors;
    }();
    bool SolidGridLines = false;
    bool GridLines = true;
    bool VertGridLines = false;
    bool HideSelection = false;
    TFontData OverlayFont;
    TColor OverlayBackgroundColor = clNone;
    bool OverlayBackgroundColorSet = false;
    TColor OverlayOutlineColor = 0xFFFFFF;
    int OverlayOutlineWidth = 2;
    QString OverlayPosition = QStringLiteral("C");
    int OverlayPaddingX = 0;
    int OverlayPaddingY = 0;
};
