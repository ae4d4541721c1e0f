/*
 * Paints progress bars into off-screen images with a skin that gives each part its own colour,
 * then reads single pixels back to learn which part was drawn where. A table of cases drives the
 * painting from hand-made positions, both directly and buffered. A second test derives those
 * positions from a real playlist item and a source with a settable position, and checks the idle
 * look when either is absent. The last one loads skin colours from key=value lines over the
 * defaults.
 */
#include "../SkinnedWidgetFixture.h"

#include "gui/widgets/ProgressBar.h"
#include "gui/framework/QtColor.h"

#include "audio/BaseAudioSource.h"
#include "playlist/FilePlaylistItem.h"

#include "core/ConfigIntf.h"

#include <QImage>
#include <QPainter>

#include <optional>

namespace {

class ProgressBarTest : public SkinnedWidgetTest { };

// One fixed colour per part of the bar, so that every probed pixel names its part.
TProgressBarSkin ProbeSkin()
{
    TProgressBarSkin skin;
    // Red runs 5, 15, 25 and so on, with green and blue at 0, so no part can be mistaken for the
    // white that fills the images before painting.
    for (int i = 0; i < kProgressBarColorCount; ++i)
        skin.Colors[i] = TColorConfig::Fixed(RGBColor(10 * i + 5, 0, 0));
    return skin;
}

QColor PartColor(TProgressBarColor iPart)
{
    // Must stay the same formula as in ProbeSkin, or PartName finds no match.
    return ToQColor(RGBColor(10 * iPart + 5, 0, 0));
}

QString PartName(const QColor& iColor)
{
    for (int i = 0; i < kProgressBarColorCount; ++i)
        if (PartColor(static_cast<TProgressBarColor>(i)) == iColor)
            return TEnum<TProgressBarColor>::ToKey(static_cast<TProgressBarColor>(i));
    // A colour of no part, such as the untouched background, comes back as "#ffffff", so a failed
    // comparison shows what was really there.
    return iColor.name();
}

// Coordinates count from the bar's top left corner, not the image's; the test adds the offset when
// it reads the pixel.
struct TProbe {
    int X;
    int Y;
    TProgressBarColor Part;
};

struct TBarCase {
    const char* Name;
    double Position;
    double Outro;
    // Cue positions in seconds of ramps 1 to 3, where 0 means that the ramp is not set.
    std::array<double, 3> Ramps;
    TProgressBarOptions Options;
    std::vector<TProbe> Probes;
    // A part that must appear nowhere.
    std::optional<TProgressBarColor> Absent = std::nullopt;
};

// A bar 102 x 10 pixels (inside 100 wide) over an item from cue-in 10 s to its end at
// 110 s, so that one pixel of the main bar is one second past the cue-in.
TEST_F(ProgressBarTest, ProgressBarPaintsItsPartsAtTheirPixels)
{
    // Here the whole bar runs from second 0, not from the cue-in, to the last ramp. With position
    // 20 and ramps at 30 and 50, one second is two pixels: elapsed up to pixel 40, ramp 1 up to
    // 61, then ramp 2. A ramp at 500 is cut to the end at 110, so position 20 gives 20 / 110 of
    // 100 pixels, which is 18.
    const TProgressBarOptions ramp { pboRamp };
    // The ramp gets its own strip above the main bar, with a border row at 5 between them; below
    // it the main bar keeps its scale from the cue-in.
    const TProgressBarOptions split { pboRamp, pboSplit };
    // The bar spans just the stretch from the previous ramp, or from the cue-in, to the next one.
    // Position 40 between ramps at 30 and 50 is halfway, as is position 20 between the cue-in at
    // 10 and ramp 1 at 30, so both change colour after pixel 50.
    const TProgressBarOptions nearest { pboRamp, pboNearestRamp };
    // Pixel 0 and pixel 101 are border, so second 10 + n ends at pixel n: position 60 colours
    // pixels 1 to 50, and an outro at 90 begins at pixel 81. Once the last ramp has passed, the
    // ramp cases fall back to this main bar.
    const TBarCase cases[] = {
        { "half elapsed", 60, 0, {}, {},
            { { 0, 5, pbcBorder }, { 50, 0, pbcBorder }, { 50, 5, pbcElapsed },
                { 51, 5, pbcRemain }, { 100, 5, pbcRemain }, { 101, 5, pbcBorder },
                { 50, 9, pbcBorder } } },
        { "before the cue-in", 5, 0, {}, {}, { { 1, 5, pbcRemain } }, pbcElapsed },
        { "past the end", 500, 0, {}, {}, { { 100, 5, pbcElapsed }, { 101, 5, pbcBorder } } },
        { "outro", 20, 90, {}, {},
            { { 10, 5, pbcElapsed }, { 11, 5, pbcRemain }, { 80, 5, pbcRemain },
                { 81, 5, pbcOutro }, { 100, 5, pbcOutro } } },
        { "outro past the end", 20, 150, {}, {}, { { 100, 5, pbcRemain } }, pbcOutro },
        { "ramp over the whole bar", 20, 0, { 30, 50, 0 }, ramp,
            { { 0, 5, pbcBorder }, { 40, 5, pbcElapsedRamp }, { 41, 5, pbcRamp1 },
                { 61, 5, pbcRamp1 }, { 62, 5, pbcRamp2 }, { 100, 5, pbcRamp2 },
                { 101, 5, pbcBorder }, { 50, 9, pbcBorder } },
            pbcRemain },
        { "ramp split above the main bar", 20, 0, { 30, 50, 0 }, split,
            { { 41, 0, pbcBorder }, { 41, 2, pbcRamp1 }, { 62, 4, pbcRamp2 }, { 41, 5, pbcBorder },
                { 10, 7, pbcElapsed }, { 11, 7, pbcRemain }, { 41, 9, pbcBorder } } },
        { "ramp cue not later than the previous is skipped", 15, 0, { 30, 20, 50 }, ramp,
            { { 30, 5, pbcElapsedRamp }, { 31, 5, pbcRamp1 }, { 61, 5, pbcRamp1 },
                { 62, 5, pbcRamp3 }, { 100, 5, pbcRamp3 } },
            pbcRamp2 },
        { "all ramps passed", 60, 0, { 30, 50, 0 }, ramp, { { 50, 5, pbcElapsed } },
            pbcElapsedRamp },
        { "nearest ramp after ramp 1", 40, 0, { 30, 50, 0 }, nearest,
            { { 50, 5, pbcElapsedRamp }, { 51, 5, pbcRamp2 }, { 100, 5, pbcRamp2 } }, pbcRamp1 },
        { "nearest ramp before ramp 1", 20, 0, { 30, 50, 0 }, nearest,
            { { 50, 5, pbcElapsedRamp }, { 51, 5, pbcRamp1 } }, pbcRamp2 },
        { "nearest ramp, all passed", 60, 0, { 30, 50, 0 }, nearest, { { 50, 5, pbcElapsed } },
            pbcElapsedRamp },
        { "ramp beyond the end ends at the end", 20, 0, { 0, 0, 500 }, ramp,
            { { 18, 5, pbcElapsedRamp }, { 19, 5, pbcRamp3 }, { 100, 5, pbcRamp3 } } },
    };
    const TProgressBarSkin skin = ProbeSkin();
    for (const TBarCase& c : cases) {
        // Both ways of painting have to give the same pixels.
        for (bool buffered : { false, true }) {
            SCOPED_TRACE(std::string(c.Name) + (buffered ? " (buffered)" : ""));
            TProgressBarPositions positions;
            positions.Cueable = true;
            positions.Position = c.Position;
            positions.CueIn = 10;
            positions.Outro = c.Outro;
            positions.DisplayEnd = 110;
            positions.Ramps = c.Ramps;
            // Drawn at an offset into a larger image, to show where the bar lands.
            QImage image(110, 20, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                // The inner block ends the painter before any pixel is read.
                QPainter painter(&image);
                DrawProgressBarPositions(positions, buffered, c.Options, SkinManager().get(), skin,
                    QRect(4, 6, 102, 10), painter);
            }
            // These three pixels lie just outside the bar: left of x = 4, right of its last column
            // 105 and below its last row 15.
            EXPECT_EQ(image.pixelColor(3, 8), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(106, 8), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(50, 16), QColor(Qt::white));
            for (const TProbe& probe : c.Probes)
                EXPECT_EQ(PartName(image.pixelColor(probe.X + 4, probe.Y + 6)),
                    TEnum<TProgressBarColor>::ToKey(probe.Part))
                    << "at " << probe.X << "," << probe.Y;
            if (c.Absent) {
                // Probes look at single points, so the absent part is searched for over all 102 x
                // 10 pixels. ASSERT leaves the test at the first hit instead of reporting up to a
                // thousand.
                for (int y = 6; y < 16; ++y)
                    for (int x = 4; x < 106; ++x) {
                        ASSERT_NE(image.pixelColor(x, y), PartColor(*c.Absent)) << x << "," << y;
                    }
            }
        }
    }
}

// A source whose position the test sets.
class TPositionSource : public TBaseAudioSource {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TPositionSource, TBaseAudioSource>("TPositionSource");
        return sInfo;
    }
    using TBaseAudioSource::TBaseAudioSource;
    TAudioSourceCapabilities GetCapabilities() override { return { ascCueable }; }
    double fPosition = 0;

protected:
    double DoGetPosition() override { return fPosition; }
};

TEST_F(ProgressBarTest, ProgressBarReadsItemAndSourceAndIsIdleWithoutThem)
{
    Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(fInstance.Self()));
    file->SetFilename("/audio/a.wav");
    file->SetDuration(110);
    file->SetCuePosition(ptCueIn, 10);
    file->SetCuePosition(ptOutro, 90);
    // Only the second ramp is set, which shows below that a ramp keeps its place in the array and
    // the unset ones read as 0.
    file->SetCuePosition(ptRamp2, 50);
    Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
    Ref<TPositionSource> source(NewObject<TPositionSource>(fInstance.Self(), item, QString()));
    source->fPosition = 60;

    const TProgressBarPositions p = ProgressBarPositionsOf(item, Ref<IAudioSource>(source.get()));
    EXPECT_TRUE(p.Cueable);
    EXPECT_EQ(p.Position, 60);
    EXPECT_EQ(p.CueIn, 10);
    EXPECT_EQ(p.Outro, 90);
    EXPECT_EQ(p.DisplayEnd, 110);
    EXPECT_EQ(p.Ramps, (std::array<double, 3> { 0, 50, 0 }));

    const TProgressBarSkin skin = ProbeSkin();
    auto paint = [&](const Ref<IPlaylistItem>& iItem, const Ref<IAudioSource>& iSource,
                     const QRect& iRect) {
        QImage image(110, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawProgressBar(
            iItem, fInstance.Self(), iSource, false, {}, SkinManager().get(), skin, iRect, painter);
        // Ended by hand, since the painter would otherwise still be active on the image while it
        // is returned.
        painter.end();
        return image;
    };
    const QRect bar(0, 0, 102, 10);
    EXPECT_EQ(
        PartName(paint(item, Ref<IAudioSource>(source.get()), bar).pixelColor(50, 5)), "Elapsed");
    // Lacking the item or lacking the source is enough for the idle colours.
    for (const QImage& idle :
        { paint({}, Ref<IAudioSource>(source.get()), bar), paint(item, {}, bar) }) {
        EXPECT_EQ(PartName(idle.pixelColor(0, 5)), "IdleBorder");
        EXPECT_EQ(PartName(idle.pixelColor(50, 5)), "Idle");
        EXPECT_EQ(PartName(idle.pixelColor(101, 9)), "IdleBorder");
    }
    // A width of 0 and a negative height must both leave the image untouched.
    for (const QRect& empty : { QRect(5, 5, 0, 4), QRect(5, 5, 4, -1) })
        EXPECT_EQ(paint(item, Ref<IAudioSource>(source.get()), empty).pixelColor(5, 5),
            QColor(Qt::white));
}

TEST_F(ProgressBarTest, ProgressBarSkinLoadsOverItsDefaults)
{
    const TProgressBarSkin defaults = TProgressBarSkin::CreateDefault();
    EXPECT_EQ(defaults.Colors[pbcElapsed], TColorConfig::Skin(scProgressBarElapsed));
    EXPECT_EQ(defaults.Colors[pbcElapsedRamp], TColorConfig::Skin(scProgressBarElapsedRamp));
    // Keys are made of the prefix, the part and "Color". "ElapsedColor" lacks the prefix, so
    // elapsed stays red instead of turning blue, and the empty value for ramp 2 keeps the default.
    const TProgressBarSkin skin = TProgressBarSkin::LoadSkin(
        Values({ "ProgressBarElapsedColor=#FF0000",
            "ProgressBarRamp2Color=", "progressbarOutroColor=#00FF00", "ElapsedColor=#0000FF" }),
        "ProgressBar");
    EXPECT_EQ(SkinManager()->GetEffectiveColor(skin.Colors[pbcElapsed]), RGBColor(255, 0, 0));
    EXPECT_EQ(skin.Colors[pbcRamp2], defaults.Colors[pbcRamp2]);
    EXPECT_EQ(SkinManager()->GetEffectiveColor(skin.Colors[pbcOutro]), RGBColor(0, 255, 0))
        << "keys are read without regard to case";
}

} // namespace
