/*
 * Turns the cue positions of an item and the position of its source into a painted bar.
 * ProgressBarPositionsOf gathers the numbers, and DrawProgressBarPositions paints them either
 * directly or through an image. An item that is not cueable gets a plain idle box; otherwise
 * DrawBars lays out an optional ramp countdown and the main bar. All painting goes through
 * TBarCanvas, where later fills cover earlier ones, so the order of the calls decides what is
 * seen.
 */
#include "gui/widgets/ProgressBar.h"

#include "gui/framework/QtColor.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/ConfigIntf.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

template <> const TEnumTypeInfo& EnumTypeInfo<TProgressBarColor>()
{
    // The "pbc" prefix is left out of the keys, so pbcElapsed is read from a skin as "Elapsed"
    // between the caller's prefix and "Color".
    static const TEnumTypeInfo kInfo {
        "TProgressBarColor",
        "pbc",
        { "pbcIdle", "pbcBorder", "pbcIdleBorder", "pbcElapsed", "pbcRemain", "pbcOutro",
            "pbcRamp1", "pbcRamp2", "pbcRamp3", "pbcElapsedRamp" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TProgressBarOption>()
{
    static const TEnumTypeInfo kInfo {
        "TProgressBarOption",
        "pbo",
        { "pboEnabled", "pboRamp", "pboSplit", "pboNearestRamp", "pboAutoHide" },
        { "Enable progress bar", "Show ramp in progress bar", "Split progress bar during ramp",
            "Show only nearest ramp", "Auto-hide when inactive" },
        {},
    };
    return kInfo;
}

namespace {

// Indexed by TProgressBarColor, so the order must follow the enum.
constexpr TSkinColor kDefaultColors[kProgressBarColorCount] = {
    scProgressBarIdle,
    scProgressBarBorder,
    scProgressBarIdleBorder,
    scProgressBarElapsed,
    scProgressBarRemain,
    scProgressBarOutro,
    scProgressBarRamp1,
    scProgressBarRamp2,
    scProgressBarRamp3,
    scProgressBarElapsedRamp,
};

constexpr TProgressBarColor kRampColors[3] = { pbcRamp1, pbcRamp2, pbcRamp3 };

// Drawing in edge coordinates: a box runs from left to right - 1 and top to bottom - 1.
class TBarCanvas {
public:
    TBarCanvas(QPainter& iPainter, ISkinManager* iSkinManager, const TProgressBarSkin& iSkin)
        : fPainter(iPainter)
    {
        // Colours are resolved once per canvas, so the fills that follow need no skin manager.
        for (int i = 0; i < kProgressBarColorCount; ++i)
            fColors[i] = ToQColor(
                iSkinManager ? iSkinManager->GetEffectiveColor(iSkin.Colors[i]) : clNone);
    }
    void Fill(int iLeft, int iTop, int iRight, int iBottom, TProgressBarColor iColor)
    {
        // Empty or reversed spans paint nothing; DrawBars relies on this when a computed left edge
        // lies at or beyond the right one.
        if (iRight > iLeft && iBottom > iTop)
            fPainter.fillRect(QRect(iLeft, iTop, iRight - iLeft, iBottom - iTop), fColors[iColor]);
    }
    // A filled box with a one-pixel frame.
    void Rectangle(const QRect& iBox, TProgressBarColor iPen, TProgressBarColor iBrush)
    {
        // QRect::right() is left + width - 1, so the exclusive edges are worked out from the size
        // instead.
        const int r = iBox.left() + iBox.width();
        const int b = iBox.top() + iBox.height();
        Fill(iBox.left(), iBox.top(), r, b, iPen);
        Fill(iBox.left() + 1, iBox.top() + 1, r - 1, b - 1, iBrush);
    }

private:
    QPainter& fPainter;
    QColor fColors[kProgressBarColorCount];
};

int TruncToPixel(double iValue)
{
    return static_cast<int>(std::trunc(iValue));
}

void DrawBars(
    const TProgressBarPositions& iPos, TProgressBarOptions iOptions, const QRect& R, TBarCanvas& c)
{
    const double p = iPos.Position;
    const double cueIn = iPos.CueIn;
    const double e = iPos.DisplayEnd;
    // An unset outro, or one after the display end, falls on the display end and so leaves no
    // outro section.
    const double o = iPos.Outro > 0 ? std::min(iPos.Outro, e) : e;
    QRect M = R;
    bool drawMain = true;

    if (iOptions.Contains(pboRamp)) {
        double g = 0;
        double base = cueIn;
        TProgressBarColor target = pbcRamp1;
        // Picks the first ramp after the position as the target and the latest ramp already passed
        // as the start. With ramps 3, 8 and 12 at position 5, g is 8, the target colour is
        // pbcRamp2 and base becomes 3.
        if (iOptions.Contains(pboNearestRamp)) {
            double below = -1;
            for (int k = 0; k < 3; ++k) {
                const double r = iPos.Ramps[k];
                if (r <= 0)
                    continue;
                if (r > p && (g <= 0 || r < g)) {
                    g = r;
                    target = kRampColors[k];
                }
                if (r <= p && r > below)
                    below = r;
            }
            if (below > 0)
                base = below;
        } else {
            // Without pboNearestRamp the bar runs to the furthest ramp.
            for (double r : iPos.Ramps)
                g = std::max(g, std::max(r, 0.0));
        }
        g = std::min(g, e);
        // Once the last ramp is reached the countdown disappears and the main bar has the full
        // height again. In nearest mode the test also keeps g - base above 0, since base is either
        // the cue-in or a ramp already passed.
        if (g > p && g > cueIn) {
            QRect A = R;
            if (iOptions.Contains(pboSplit)) {
                // The two boxes share one row, so their frames meet in a single line. At height 20
                // the countdown takes rows 0 to 10 and the main bar rows 10 to 19.
                A.setHeight(R.height() / 2 + 1);
                M = QRect(R.left(), A.top() + A.height() - 1, R.width(),
                    R.top() + R.height() - (A.top() + A.height() - 1));
            } else {
                drawMain = false;
            }
            c.Rectangle(A, pbcBorder, pbcElapsedRamp);
            const int top = A.top() + 1;
            const int right = A.left() + A.width() - 1;
            const int bottom = A.top() + A.height() - 1;
            const int width = A.width();
            if (iOptions.Contains(pboNearestRamp)) {
                // The elapsed part keeps the box's own colour and the target colour covers the
                // rest. With base 3, g 8, p 5 and width 102, x is 2 / 5 * 100 = 40. Before the
                // cue-in the quotient is negative, and the clamp keeps the fill inside the frame.
                const int x = std::max(0, TruncToPixel((p - base) / (g - base) * (width - 2)));
                c.Fill(A.left() + x + 1, top, right, bottom, target);
            } else {
                // Here the scale starts at 0, not at the cue-in. Each ramp fills to the right end
                // and the next one paints over it from its own start. With cue-in 0, p 2, ramps 4,
                // 8, 10 and width 100, the fills start at offsets 21, 41 and 81.
                int left = A.left() + TruncToPixel(p / g * width) + 1;
                double previous = cueIn;
                for (int k = 0; k < 3; ++k) {
                    const double r = iPos.Ramps[k];
                    // Skips unset ramps, duplicates, and ramps not later than the cue-in or the
                    // last one drawn.
                    if (r <= previous)
                        continue;
                    c.Fill(left, top, right, bottom, kRampColors[k]);
                    // Taking the later of r and p makes the next colour start at the position once
                    // ramp r has passed, covering that ramp's fill completely.
                    left = A.left() + TruncToPixel(std::min(std::max(r, p), g) / g * width) + 1;
                    previous = r;
                }
            }
        }
    }

    if (!drawMain)
        return;
    c.Rectangle(M, pbcBorder, pbcElapsed);
    const int left = M.left() + 1;
    const int top = M.top() + 1;
    const int right = M.left() + M.width() - 1;
    const int bottom = M.top() + M.height() - 1;
    const int width = right - left;
    // The layers go remain, outro, elapsed: elapsed must come last so that it also covers the part
    // of the outro already played.
    c.Fill(left, top, right, bottom, pbcRemain);
    // The main bar is measured from the cue-in. With cue-in 2, position 4, outro 10, display end
    // 12 and width 100, the outro starts at offset 80 and elapsed ends at 20.
    const double eRel = e - cueIn;
    const double oRel = o - cueIn;
    const double pRel = p - cueIn;
    // An outro before the cue-in makes the whole bar the outro.
    if (eRel > 0 && eRel > oRel)
        c.Fill(left + std::max(0, TruncToPixel(width * oRel / eRel)), top, right, bottom, pbcOutro);
    // A position before the cue-in draws no elapsed part, and one past the display end fills the
    // bar without leaving the frame.
    if (pRel > 0 && eRel > 0)
        c.Fill(left, top, left + TruncToPixel(std::min(pRel, eRel) / eRel * width), bottom,
            pbcElapsed);
}

} // namespace

TProgressBarSkin TProgressBarSkin::CreateDefault()
{
    TProgressBarSkin skin;
    for (int i = 0; i < kProgressBarColorCount; ++i)
        skin.Colors[i] = TColorConfig::Skin(kDefaultColors[i]);
    return skin;
}

TProgressBarSkin TProgressBarSkin::LoadSkin(
    const Ref<IConfigValues>& iValues, const QString& iPrefix)
{
    TProgressBarSkin skin = CreateDefault();
    if (!iValues)
        return skin;
    for (int i = 0; i < kProgressBarColorCount; ++i) {
        const QString key = iPrefix
            + TEnum<TProgressBarColor>::ToKey(static_cast<TProgressBarColor>(i))
            + QStringLiteral("Color");
        skin.Colors[i].FromString(iValues->ReadString(key, QString()));
    }
    return skin;
}

TProgressBarPositions ProgressBarPositionsOf(
    const Ref<IPlaylistItem>& iItem, const Ref<IAudioSource>& iSource)
{
    TProgressBarPositions result;
    // The early return leaves Cueable false, which the drawing shows as the idle box.
    if (!iItem || !iItem->IsCueable() || !iSource || !iSource->IsCueable())
        return result;
    result.Cueable = true;
    result.Position = iSource->GetPosition();
    result.CueIn = iItem->GetCuePosition(ptCueIn);
    result.Outro = iItem->GetCuePosition(ptOutro);
    result.DisplayEnd = iItem->GetEffectiveDisplayEnd();
    result.Ramps = { iItem->GetCuePosition(ptRamp1), iItem->GetCuePosition(ptRamp2),
        iItem->GetCuePosition(ptRamp3) };
    return result;
}

void DrawProgressBar(const Ref<IPlaylistItem>& iItem, const Ref<IInstanceData>&,
    const Ref<IAudioSource>& iSource, bool iBuffered, TProgressBarOptions iOptions,
    ISkinManager* iSkinManager, const TProgressBarSkin& iSkin, const QRect& iRect,
    QPainter& iCanvas)
{
    // Checked here as well so that an empty rectangle does not query the item and source.
    if (iRect.width() <= 0 || iRect.height() <= 0)
        return;
    DrawProgressBarPositions(ProgressBarPositionsOf(iItem, iSource), iBuffered, iOptions,
        iSkinManager, iSkin, iRect, iCanvas);
}

void DrawProgressBarPositions(const TProgressBarPositions& iPositions, bool iBuffered,
    TProgressBarOptions iOptions, ISkinManager* iSkinManager, const TProgressBarSkin& iSkin,
    const QRect& iRect, QPainter& iCanvas)
{
    if (iRect.width() <= 0 || iRect.height() <= 0)
        return;
    if (!iPositions.Cueable) {
        TBarCanvas(iCanvas, iSkinManager, iSkin).Rectangle(iRect, pbcIdleBorder, pbcIdle);
        return;
    }
    if (!iBuffered) {
        TBarCanvas canvas(iCanvas, iSkinManager, iSkin);
        DrawBars(iPositions, iOptions, iRect, canvas);
        return;
    }
    // A new QImage is uninitialised, so this relies on the boxes of DrawBars filling the whole
    // rectangle. Drawing starts at (0, 0) here, and iRect's offset is applied by drawImage.
    QImage buffer(iRect.size(), QImage::Format_RGB32);
    {
        // The inner block ends this painter before the image is drawn.
        QPainter painter(&buffer);
        TBarCanvas canvas(painter, iSkinManager, iSkin);
        DrawBars(iPositions, iOptions, QRect(QPoint(0, 0), iRect.size()), canvas);
    }
    iCanvas.drawImage(iRect.topLeft(), buffer);
}
