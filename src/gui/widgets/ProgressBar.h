#pragma once

// The position bar of a playing or cueing item, wherever one is shown (player panels,
// playlist rows, cart players, the progress panel): where the item stands between its
// cue-in and its display end, the outro section, and on request a countdown bar towards
// the next talk-over ramp. Its ten colours come from a TProgressBarSkin, loaded from a
// skin section as prefix + colour key + "Color" ("ProgressBarElapsedColor").
//
// Called on the main thread from paint handlers, on every repaint of every visible bar:
// it allocates nothing but the optional off-screen image of a buffered paint.

#include "gui/framework/ColorConfig.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/EnumRoutines.h"

#include <QRect>

#include <array>

class IAudioSource;
class IInstanceData;
class IPlaylistItem;
class QPainter;

enum TProgressBarColor : std::uint8_t {
    pbcIdle,
    pbcBorder,
    pbcIdleBorder,
    pbcElapsed,
    pbcRemain,
    pbcOutro,
    pbcRamp1,
    pbcRamp2,
    pbcRamp3,
    pbcElapsedRamp,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TProgressBarColor>();
inline constexpr int kProgressBarColorCount = 10;

enum TProgressBarOption : std::uint8_t {
    pboEnabled,
    pboRamp,
    pboSplit,
    pboNearestRamp,
    pboAutoHide,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TProgressBarOption>();
using TProgressBarOptions = TSet<TProgressBarOption>;

struct TProgressBarSkin {
    std::array<TColorConfig, kProgressBarColorCount> Colors;

    // The skin colours of the bar.
    static TProgressBarSkin CreateDefault();
    // The defaults, then every colour of prefix + key + "Color" that is not empty.
    static TProgressBarSkin LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix);
};

// What the bar shows, in seconds from the start of the file; a cue of 0 or less is unset.
struct TProgressBarPositions {
    bool Cueable = false;
    double Position = 0;
    double CueIn = 0;
    double Outro = 0;
    double DisplayEnd = 0;
    std::array<double, 3> Ramps {};
};

// The positions of the item played by the source; not cueable without either of them or
// when one of them is not cueable.
TProgressBarPositions ProgressBarPositionsOf(
    const Ref<IPlaylistItem>& iItem, const Ref<IAudioSource>& iSource);

// Paints into iRect (right and bottom exclusive edges as left + width, top + height); an
// empty rectangle paints nothing. A buffered paint draws off screen first. The instance
// is not used.
void DrawProgressBar(const Ref<IPlaylistItem>& iItem, const Ref<IInstanceData>& iInstance,
    const Ref<IAudioSource>& iSource, bool iBuffered, TProgressBarOptions iOptions,
    ISkinManager* iSkinManager, const TProgressBarSkin& iSkin, const QRect& iRect,
    QPainter& iCanvas);
void DrawProgressBarPositions(const TProgressBarPositions& iPositions, bool iBuffered,
    TProgressBarOptions iOptions, ISkinManager* iSkinManager, const TProgressBarSkin& iSkin,
    const QRect& iRect, QPainter& iCanvas);
