// The auto cue engine on float WAV files with known silence, levels and ends.

#include "PeakTestSupport.h"

#include "audio/BassAutoCueEngine.h"

#include "audio/AudioLibTypes.h"

#include <gtest/gtest.h>

using namespace peaktest;

namespace {

constexpr std::uint32_t kCueRate = 8000;

class AutoCueEngineTest : public ::testing::Test {
protected:
    // Mono: iLead seconds of digital silence, iLoud seconds at 0.5, iQuiet seconds at
    // 0.01 (-40 dBFS), iTail seconds of silence.
    Ref<IFilePlaylistItem> MakeItem(double iLead, double iLoud, double iQuiet, double iTail)
    {
        std::vector<float> samples;
        auto append = [&](double iSeconds, float iValue) {
            samples.insert(samples.end(), static_cast<std::size_t>(iSeconds * kCueRate), iValue);
        };
        append(iLead, 0);
        append(iLoud, 0.5f);
        append(iQuiet, 0.01f);
        append(iTail, 0);
        const QString path = fInstance.fDir.File("cue.wav");
        WriteFloatWav(path, kCueRate, 1, samples);
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TTestFileItem>(fInstance.Self())));
        item->SetFilename(path);
        return item;
    }
    void Set(const QString& iKey, const QString& iValue)
    {
        fInstance.fConfig->WriteString("Quorvane", "AutoCue", iKey, iValue);
    }
    Ref<IAutoCueEngine> Engine()
    {
        return Ref<IAutoCueEngine>(NewObject<TBassAutoCueEngine>(fInstance.Self()));
    }

    TPeakInstance fInstance;
};

TEST_F(AutoCueEngineTest, FindsCueInFadeOutAndCueOutWithTheDefaults)
{
    Ref<IFilePlaylistItem> item = MakeItem(1, 6, 2, 1);
    Engine()->PerformAutoCue(Ref<IPlaylistItem>(item));
    EXPECT_NEAR(item->GetCuePosition(ptCueIn), 1.0, 0.01);
    // The fade-out after the last sample above -20 dBFS, the cue-out after the last one
    // that is not silent.
    EXPECT_NEAR(item->GetCuePosition(ptFadeOut), 7.0, 0.001);
    EXPECT_NEAR(item->GetCuePosition(ptCueOut), 9.0, 0.001);
}

TEST_F(AutoCueEngineTest, MaxFadeLengthBringsTheCueOutCloserToTheFadeOut)
{
    Set("MaxFadeLength", "3");
    Ref<IFilePlaylistItem> item = MakeItem(0, 200, 8, 2);
    Engine()->PerformAutoCue(Ref<IPlaylistItem>(item));
    EXPECT_NEAR(item->GetCuePosition(ptFadeOut), 200.0, 0.001);
    EXPECT_NEAR(item->GetCuePosition(ptCueOut), 203.0, 0.001);
}

TEST_F(AutoCueEngineTest, SwitchesThresholdsAndSelectionDecideWhatIsSet)
{
    Ref<IFilePlaylistItem> item = MakeItem(1, 6, 2, 1);
    item->SetCuePosition(ptFadeOut, 4);
    item->SetCuePosition(ptCueOut, 5);

    // Only the cue-in asked for: the others stay.
    Engine()->PerformAutoCueSelective(Ref<IPlaylistItem>(item), { ptCueIn }, false);
    EXPECT_NEAR(item->GetCuePosition(ptCueIn), 1.0, 0.01);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 4);

    // A switched-off type is cleared, unless forced.
    Set("FadeOutEnabled", "off");
    Engine()->PerformAutoCue(Ref<IPlaylistItem>(item));
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 0);
    EXPECT_NEAR(item->GetCuePosition(ptCueOut), 9.0, 0.001);
    Engine()->PerformAutoCueSelective(Ref<IPlaylistItem>(item), { ptFadeOut }, true);
    EXPECT_NEAR(item->GetCuePosition(ptFadeOut), 7.0, 0.001);

    // "-6,5" reads as -6 dB (0.501): the 0.5 of the music never exceeds it.
    Set("FadeOutEnabled", "on");
    Set("FadeOutThreshold", "-6,5");
    Engine()->PerformAutoCue(Ref<IPlaylistItem>(item));
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 0);
    Set("FadeOutThreshold", "-7");
    Engine()->PerformAutoCue(Ref<IPlaylistItem>(item));
    EXPECT_NEAR(item->GetCuePosition(ptFadeOut), 7.0, 0.001);
}

TEST_F(AutoCueEngineTest, AFileThatCannotBeOpenedRaisesAndChangesNothing)
{
    Ref<IFilePlaylistItem> item = MakeItem(1, 1, 0, 0);
    item->SetFilename(fInstance.fDir.File("missing.wav"));
    item->SetCuePosition(ptCueIn, 0.5);
    EXPECT_THROW(Engine()->PerformAutoCue(Ref<IPlaylistItem>(item)), EBassAudio);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), 0.5);

    // Only silence: every point requested is 0.
    Ref<IFilePlaylistItem> silent = MakeItem(2, 0, 0, 0);
    silent->SetCuePosition(ptCueOut, 1);
    Engine()->PerformAutoCue(Ref<IPlaylistItem>(silent));
    EXPECT_DOUBLE_EQ(silent->GetCuePosition(ptCueIn), 0);
    EXPECT_DOUBLE_EQ(silent->GetCuePosition(ptCueOut), 0);
}

} // namespace
