// The level meter without a widget: how its state moves on an injected clock, and which
// boxes it paints in which colour, checked as layout data.

#include "core/InstanceDataIntf.h"
#include "gui/widgets/PeakmeterDrawing.h"
#include "gui/widgets/PeakmeterState.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassLevelInfo.h"

#include "app/IniFileConfiguration.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/InterfacedObject.h"
#include "support/InstanceStub.h"
#include "support/TestSupport.h"

#include "platform/audiolib/AudioLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct TBox {
    QRect Rect;
    TPeakmeterColor Color;
};

// A source whose levels the test sets; it raises while Broken.
class TFixedLevels : public TInterfacedObject, public ILevelInfo {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<ILevelInfo>(this, iIID, oObject);
    }
    std::vector<float> GetLevels() override
    {
        if (Broken)
            throw Exception(QStringLiteral("device gone"));
        return Levels;
    }
    std::vector<float> Levels;
    bool Broken = false;
};

// A meter's state driven tick by tick on its own clock, 50 ms apart from 1000 ms on.
class TMeter {
public:
    TMeter(std::vector<float> iLevels) { Source->Levels = std::move(iLevels); }
    void Tick(int iCount = 1)
    {
        for (int i = 0; i < iCount; ++i) {
            State.Update(Source.get(), Now);
            Now += 50;
        }
    }
    // The boxes of the last tick (the clock has moved on by 50 ms since).
    std::vector<TBox> Boxes(const QRect& iRect, TPeakmeterOrientation iOrientation = poHorizontal,
        TPeakmeterOptions iOptions = { pmoVisible, pmoOverloadIndicator }) const
    {
        std::vector<TBox> boxes;
        PeakmeterBoxes(iRect, iOrientation, Skin, iOptions, Settings, State, Now - 50,
            [&](const QRect& iBox, TPeakmeterColor iColor) {
                boxes.push_back({ iBox, iColor });
            });
        return boxes;
    }

    Ref<TFixedLevels> Source { new TFixedLevels };
    TPeakmeterState State;
    TPeakmeterSkin Skin = TPeakmeterSkin::CreateDefault();
    TPeakmeterSettings Settings;
    std::int64_t Now = 1000;
};

// One channel in a horizontal meter 204 x 10: a bar 200 pixels long, which with the
// clipping box has (200 - 4 - 2) / 2 = 97 segments.
const QRect kOneBar(0, 0, 204, 10);
constexpr int kSegments = 97;

// The segments of a one-channel meter with the box: background, box, then the segments.
std::vector<TPeakmeterColor> SegmentColors(const std::vector<TBox>& iBoxes)
{
    std::vector<TPeakmeterColor> colors;
    for (std::size_t i = 2; i < iBoxes.size(); ++i)
        colors.push_back(iBoxes[i].Color);
    return colors;
}

int Lit(const std::vector<TPeakmeterColor>& iColors)
{
    return static_cast<int>(std::count_if(
        iColors.begin(), iColors.end(), [](TPeakmeterColor c) { return c != pcInactive; }));
}

TEST(PeakmeterTest, FullScaleLightsEverySegmentAndTheLastShowsOverload)
{
    TMeter meter({ 1.0f });
    meter.Tick(2);
    const std::vector<TBox> boxes = meter.Boxes(kOneBar);
    ASSERT_EQ(boxes.size(), 2u + kSegments);
    EXPECT_EQ(boxes[0].Color, pcBackground);
    EXPECT_EQ(boxes[0].Rect, kOneBar);
    EXPECT_EQ(boxes[1].Color, pcInactive) << "0 dB is not above 0 dB: the box stays unlit";
    EXPECT_EQ(boxes[1].Rect, QRect(198, 2, 4, 6));
    const std::vector<TPeakmeterColor> colors = SegmentColors(boxes);
    EXPECT_EQ(Lit(colors), kSegments);
    EXPECT_EQ(colors.back(), pcOverload);
    EXPECT_EQ(colors[kSegments - 2], pcHeadroom);
    EXPECT_EQ(colors.front(), pcActive);
    // The zones: active below -6 dB, headroom from -6 dB to below 0 dB.
    for (int i = 1; i <= kSegments; ++i) {
        const double s = MeterPositionToDB(0, double(i) / kSegments);
        const TPeakmeterColor want = s >= 0 ? pcOverload : s < -6 ? pcActive : pcHeadroom;
        EXPECT_EQ(colors[i - 1], want) << "segment " << i << " at " << s << " dB";
    }
    // Segment i starts at the bar's left edge + (i - 1) x 2 and paints one pixel.
    EXPECT_EQ(boxes[2].Rect, QRect(2, 2, 1, 6));
    EXPECT_EQ(boxes.back().Rect, QRect(2 + 96 * 2, 2, 1, 6));
}

TEST(PeakmeterTest, TheFirstTickOnlyStampsTheTime)
{
    TMeter meter({ 1.0f, 0.5f });
    meter.Tick();
    ASSERT_EQ(meter.State.ChannelInfo.size(), 2u);
    EXPECT_EQ(meter.State.ChannelInfo[0].DrawLevel, -999);
    EXPECT_EQ(meter.State.LastUpdate, 1000);
    meter.Tick();
    EXPECT_FLOAT_EQ(meter.State.ChannelInfo[1].DrawLevel, FactorToDB(0.5f));
}

TEST(PeakmeterTest, SilenceFallsAtThirteenAndAThirdDBPerSecond)
{
    TMeter meter({ 1.0f });
    meter.Tick(2);
    meter.Source->Levels = { 0.0f };
    meter.Tick(30); // 1.5 s
    EXPECT_NEAR(meter.State.ChannelInfo[0].DrawLevel, -20.0f, 1e-3);
    // Drawn at -20 dB: half-way along the scale of a bar of 100 segments (no box).
    std::vector<TPeakmeterColor> colors;
    for (const TBox& box : meter.Boxes(QRect(0, 0, 204, 10), poHorizontal, { pmoVisible }))
        colors.push_back(box.Color);
    colors.erase(colors.begin());
    ASSERT_EQ(colors.size(), 100u);
    EXPECT_NE(colors[48], pcInactive) << "segment 49";
    EXPECT_EQ(colors[50], pcInactive) << "segment 51";
    meter.Tick(15); // 0.75 s more
    EXPECT_NEAR(meter.State.ChannelInfo[0].DrawLevel, -30.0f, 1e-3);
    meter.Tick(20 * 80);
    EXPECT_EQ(meter.State.ChannelInfo[0].DrawLevel, -999) << "it stops at silence";
}

TEST(PeakmeterTest, LevelsAreCappedAtTenDB)
{
    TMeter meter({ 10.0f, std::nanf(""), -0.5f });
    meter.Tick(2);
    EXPECT_EQ(meter.State.ChannelInfo[0].DrawLevel, 10.0f) << "+20 dB is drawn as +10 dB";
    EXPECT_EQ(meter.State.ChannelInfo[1].DrawLevel, -999) << "NaN counts as silence";
    EXPECT_EQ(meter.State.ChannelInfo[2].DrawLevel, -999);
}

TEST(PeakmeterTest, TheClippingBoxStaysLitForASecondAfterTheLastOverload)
{
    TMeter meter({ 1.5f });
    meter.Tick(2);
    const std::int64_t overload = meter.Now - 50;
    EXPECT_EQ(meter.State.ChannelInfo[0].LastOverload, overload);
    meter.Source->Levels = { 0.5f };
    const struct {
        std::int64_t After;
        TPeakmeterColor Box;
    } cases[] = { { 0, pcClip }, { 999, pcClip }, { 1000, pcClip }, { 1001, pcInactive } };
    for (const auto& c : cases) {
        std::vector<TBox> boxes;
        PeakmeterBoxes(kOneBar, poHorizontal, meter.Skin, { pmoOverloadIndicator }, meter.Settings,
            meter.State, overload + c.After, [&](const QRect& iBox, TPeakmeterColor iColor) {
                boxes.push_back({ iBox, iColor });
            });
        EXPECT_EQ(boxes[1].Color, c.Box) << c.After << " ms after";
    }
    // A clock that starts early: "never" is no overload.
    TMeter early({ 0.5f });
    early.Now = 10;
    early.Tick(2);
    EXPECT_EQ(early.Boxes(kOneBar)[1].Color, pcInactive);
}

TEST(PeakmeterTest, MutedDrawsSilenceWhileTheLevelsAreTracked)
{
    TMeter meter({ 1.5f });
    meter.State.Muted = true;
    meter.Tick(2);
    std::vector<TBox> boxes = meter.Boxes(kOneBar);
    EXPECT_EQ(boxes[1].Color, pcInactive);
    EXPECT_EQ(Lit(SegmentColors(boxes)), 0);
    meter.State.Muted = false;
    boxes = meter.Boxes(kOneBar);
    EXPECT_EQ(boxes[1].Color, pcClip);
    EXPECT_EQ(Lit(SegmentColors(boxes)), kSegments);
}

TEST(PeakmeterTest, SegmentCountsAndChannelBars)
{
    const TPeakmeterSkin skin = TPeakmeterSkin::CreateDefault();
    EXPECT_EQ(PeakmeterSegmentCount(200, skin, { pmoOverloadIndicator }), 97);
    EXPECT_EQ(PeakmeterSegmentCount(200, skin, {}), 100);
    EXPECT_EQ(PeakmeterSegmentCount(5, skin, { pmoOverloadIndicator }), 0);

    // Two channels in a horizontal meter 20 pixels high: (20 - 4 - 2) / 2 = 7 each.
    TMeter meter({ 1.0f, 1.0f });
    meter.Tick(2);
    std::vector<QRect> clipBoxes;
    for (const TBox& box : meter.Boxes(QRect(0, 0, 204, 20)))
        if (box.Rect.width() == 4)
            clipBoxes.push_back(box.Rect);
    EXPECT_EQ(clipBoxes, (std::vector<QRect> { QRect(198, 2, 4, 7), QRect(198, 11, 4, 7) }));

    // Vertical: bars side by side, the box at the top, segments growing up from the bottom.
    const std::vector<TBox> vertical = meter.Boxes(QRect(0, 0, 20, 204), poVertical);
    EXPECT_EQ(vertical[1].Rect, QRect(2, 2, 7, 4));
    EXPECT_EQ(vertical[2].Rect, QRect(2, 201, 7, 1)) << "the first segment ends at the bottom";
    EXPECT_EQ(vertical[3].Rect, QRect(2, 199, 7, 1));
    EXPECT_EQ(vertical[2 + kSegments].Rect, QRect(11, 2, 7, 4)) << "the second channel's box";

    // A pitch below one pixel draws no segments rather than dividing by it.
    meter.Skin.Dimensions[pdTotalWidth] = 0;
    EXPECT_EQ(meter.Boxes(QRect(0, 0, 204, 20)).size(), 3u) << "the background and two boxes";
}

TEST(PeakmeterTest, ChannelsFollowTheSource)
{
    TMeter meter({ 1.0f, 0.5f });
    meter.Tick(2);
    meter.Source->Levels = { 0.1f };
    meter.Tick();
    ASSERT_EQ(meter.State.ChannelInfo.size(), 1u);
    EXPECT_NEAR(meter.State.ChannelInfo[0].DrawLevel, -0.6667f, 1e-3) << "keeps its values";

    // A source that raises reports no channels: the empty background, until it recovers.
    meter.Source->Broken = true;
    meter.Tick();
    const std::vector<TBox> boxes = meter.Boxes(kOneBar);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Color, pcEmptyBackground);
    meter.Source->Broken = false;
    meter.Tick(2);
    EXPECT_EQ(meter.State.ChannelInfo.size(), 1u);
    EXPECT_NEAR(meter.State.ChannelInfo[0].DrawLevel, -20.0f, 1e-3);
}

// The zones come from the main configuration; "1,5" is read as the old locale wrote it.
TEST(PeakmeterTest, TheConfiguredZonesColourTheSegments)
{
    testsupport::TempDir dir;
    Ref<TIniFileConfiguration> config = TIniFileConfiguration::Create(dir.Path());
    TInstanceStub<> instance;
    instance.UseConfig(config.get());
    const QString section = QStringLiteral("Peakmeter");
    config->WriteString(kQuorvaneCategory, section, QStringLiteral("Overload"), "-1,5");
    config->WriteString(kQuorvaneCategory, section, QStringLiteral("Headroom"), "-20");
    TMeter meter({ 1.0f });
    meter.Settings = TPeakmeterSettings::Create(&instance);
    EXPECT_EQ(meter.Settings.OverloadThreshold, -1.5f);
    EXPECT_EQ(meter.Settings.BottomEnd, -40.0f);
    meter.Tick(2);
    const std::vector<TPeakmeterColor> colors = SegmentColors(meter.Boxes(kOneBar));
    for (int i = 1; i <= kSegments; ++i) {
        const float s = float(MeterPositionToDB(0, double(i) / kSegments));
        const TPeakmeterColor want = s >= -1.5f ? pcOverload : s < -20 ? pcActive : pcHeadroom;
        EXPECT_EQ(colors[i - 1], want) << "segment " << i << " at " << s << " dB";
    }
    EXPECT_EQ(TPeakmeterSettings::Create({}).Headroom, -6.0f) << "no instance: the defaults";
}

TEST(PeakmeterTest, LoadSkinReadsFullValueNames)
{
    Ref<IConfigValues> values = CreateConfigValues();
    values->Add(QStringLiteral("PeakmeterpcActiveColor=#102030"));
    values->Add(QStringLiteral("PeakmeterpdTotalWidth=3"));
    values->Add(QStringLiteral("PeakmeterpcClipColor="));
    const TPeakmeterSkin skin = TPeakmeterSkin::LoadSkin(values, QStringLiteral("Peakmeter"));
    EXPECT_EQ(skin.Colors[pcActive], TColorConfig::Fixed(RGBColor(0x10, 0x20, 0x30)));
    EXPECT_EQ(skin.Colors[pcClip], TColorConfig::Skin(scPeakmeterClip));
    EXPECT_EQ(skin.Dimension(pdTotalWidth), 3);
    EXPECT_EQ(skin.Dimension(pdClipWidth), 4);
}

// The audio layer's meter on a real decoding channel: the DSP writes each channel's peak
// into its cell as the channel is pulled, and the meter's poll reads the cells.
TEST(PeakmeterTest, ReadsTheLevelCellsOfTheAudioLayer)
{
    using namespace audiolib;
    TInstanceStub<> instance;
    constexpr int rate = 8000;
    const THandle channel = CreatePushStream(rate, 2, flags::StreamDecode | flags::SampleFloat);
    ASSERT_NE(channel, 0u);
    Ref<TBassLevelInfo> levels(NewObject<TBassLevelInfo>(&instance, channel, -999));
    // A sine at -12 dB on the left, silence on the right.
    const float amplitude = DBToFactor(-12);
    std::vector<float> samples(rate / 10 * 2, 0.0f);
    for (std::size_t f = 0; f < samples.size() / 2; ++f)
        samples[f * 2] = amplitude * float(std::sin(2 * std::numbers::pi * 1000 * f / rate));
    PushData(channel, samples.data(), static_cast<std::uint32_t>(samples.size() * 4));
    std::vector<float> buffer(samples.size());
    ASSERT_EQ(ReadData(channel, buffer.data(), static_cast<std::uint32_t>(buffer.size() * 4)),
        static_cast<std::int32_t>(buffer.size() * 4));

    TPeakmeterState state;
    state.Update(levels.get(), 1000);
    state.Update(levels.get(), 1050);
    ASSERT_EQ(state.ChannelInfo.size(), 2u);
    EXPECT_NEAR(state.ChannelInfo[0].DrawLevel, -12.0f, 0.05f);
    EXPECT_EQ(state.ChannelInfo[1].DrawLevel, -999);
    levels = nullptr;
    FreeChannel(channel);
}

} // namespace
