// The base of the sources on the audio library layer, measured on a channel the test pulls
// itself: the set-up's refusal of a missing channel, volume and amplification as one gain,
// the fade-out and its one end message, the level meter; and the marker list's syncs.

#include "BassSourceTestSupport.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BaseBassAudioSource.h"
#include "audio/BassCueData.h"
#include "audio/BassLevelInfo.h"

#include "core/UpdateScope.h"

namespace {

using namespace basssourcetest;

// A source over a constant stream (or over a file that cannot be opened).
class TTestBassSource : public TBaseBassAudioSource {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestBassSource, TBaseBassAudioSource>(
            "TTestBassSource", Attributes());
        return sInfo;
    }
    TTestBassSource(const Ref<IInstanceData>& iInstance, float iValue, std::uint32_t iChannels,
        const QString& iMissingFile = {})
        : TBaseBassAudioSource(iInstance, {}, QStringLiteral("TEST"), {})
        , fStream(iValue, 44100, iChannels, 0)
    {
        if (iMissingFile.isEmpty()) {
            fChannel = fStream.Handle;
        } else {
            audiolib::FreeChannel(fStream.Handle);
            fChannel = audiolib::CreateFileStream(iMissingFile, audiolib::flags::StreamDecode);
        }
        SetupChannel();
    }
    float EffectGain()
    {
        audiolib::TVolumeFXParams params;
        audiolib::GetFXParameters(fAmplificationFX, &params);
        return params.Volume;
    }

private:
    TConstantStream fStream;
};

class BassAudioSourceTest : public ::testing::Test {
protected:
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<TTestBassSource> NewSource(float iValue = 0.5f, std::uint32_t iChannels = 2)
    {
        Ref<TTestBassSource> source(NewObject<TTestBassSource>(Instance(), iValue, iChannels));
        fMessages.Observe(Ref<IAudioSource>(source.get()));
        return source;
    }

    TBassSourceTestInstance fInstance;
    TMessageLog fMessages { fInstance.GetMessageDispatcher() };
};

TEST_F(BassAudioSourceTest, AChannelThatFailedToOpenRaisesTheLayersErrorText)
{
    try {
        NewObject<TTestBassSource>(Instance(), 0.5f, 2u, QStringLiteral("/nonexistent/x.wav"));
        FAIL() << "no exception";
    } catch (const EBassAudio& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("can't open the file (BASS error 2)"));
    }
}

TEST_F(BassAudioSourceTest, VolumeAndAmplificationAddUpInOneGain)
{
    struct TCase {
        float Volume, Amplification, Gain;
    };
    for (const TCase c : { TCase { -3, 3, 1.0f }, TCase { 0, 0, 1.0f }, TCase { 6, 0, 1.9952623f },
             TCase { -6, -6, 0.25118864f }, TCase { -999, 0, 0.0f }, TCase { -500, -499, 0.0f },
             TCase { -1000, 1, 0.0f } }) {
        SCOPED_TRACE(testing::Message() << c.Volume << " dB + " << c.Amplification << " dB");
        Ref<TTestBassSource> source = NewSource(0.5f);
        source->SetVolume(c.Volume);
        source->SetAmplification(c.Amplification);
        EXPECT_NEAR(source->EffectGain(), c.Gain, 1e-6);
        const std::vector<float> samples = Pull(source->GetChannel(), 0.01);
        ASSERT_FALSE(samples.empty());
        EXPECT_NEAR(samples.back(), 0.5f * c.Gain, 1e-6);
    }
}

TEST_F(BassAudioSourceTest, AFadeOutSlidesToSilenceAndEndsOnce)
{
    Ref<TTestBassSource> source = NewSource(0.5f);
    source->Start();
    source->FadeOut(2.5);
    EXPECT_TRUE(audiolib::IsSliding(source->GetChannel(), audiolib::TAttribute::Volume));
    const std::vector<float> first = Pull(source->GetChannel(), 1.25);
    EXPECT_NEAR(first.back(), 0.25f, 1e-3) << "half way down after half the time";
    Pull(source->GetChannel(), 1.2);
    audiolib::TRegistry::Instance().DrainSyncs();
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_ENDOFFADE"), 0);
    const std::vector<float> rest = Pull(source->GetChannel(), 0.1);
    EXPECT_EQ(rest.back(), 0.0f);
    ASSERT_TRUE(fMessages.WaitFor("AUDIOSOURCE_ENDOFFADE"));
    EXPECT_FALSE(source->GetIsPlaying());

    // A second fade that replaces a running one: still one end.
    source->Start();
    audiolib::SetAttribute(source->GetChannel(), audiolib::TAttribute::Volume, 1.0f);
    source->FadeOut(2.0);
    Pull(source->GetChannel(), 0.5);
    source->FadeOut(0.5);
    Pull(source->GetChannel(), 3.0);
    audiolib::TRegistry::Instance().DrainSyncs();
    EXPECT_TRUE(testsupport::WaitFor([&] {
        return fMessages.CountOf("AUDIOSOURCE_ENDOFFADE") >= 2;
    })) << fMessages.CountOf("AUDIOSOURCE_ENDOFFADE")
        << " ends of fade";
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_ENDOFFADE"), 2);
}

TEST_F(BassAudioSourceTest, TheMeterReportsThePeakOfEachChannel)
{
    Ref<TTestBassSource> source = NewSource(-0.75f, 2);
    ASSERT_TRUE(source->GetLevelInfo());
    EXPECT_EQ(source->GetLevels(), (std::vector<float> { 0.0f, 0.0f })) << "nothing played yet";
    Pull(source->GetChannel(), 0.05);
    EXPECT_EQ(source->GetLevels(), (std::vector<float> { 0.75f, 0.75f }));

    Ref<TTestBassSource> silent = NewSource(0.0f, 1);
    Pull(silent->GetChannel(), 0.05);
    EXPECT_EQ(silent->GetLevels(), (std::vector<float> { 0.0f }));
}

TEST_F(BassAudioSourceTest, CueDataPlacesOneSyncPerMarkerAndMovesThemWithTheStartPosition)
{
    TConstantStream stream(0.5f, 44100, 2, 0);
    TBassCallbackInfo info;
    Ref<TBassCueData> cueData(NewObject<TBassCueData>(Instance()));
    Ref<IBassCueData> bass(cueData.get());
    Ref<ICueDataItem> early(NewObject<TEOFWarningCueDataItem>(Instance(), 12.5));
    cueData->Add(early);
    bass->SetCallbackInfo(&info);
    bass->SetChannel(stream.Handle);
    auto syncOf = [&](std::int32_t iIndex) {
        return Supports<IBassCueDataItemMetadata>(cueData->GetListItemMetadata(iIndex))->GetSync();
    };
    const std::uint32_t first = syncOf(0);
    EXPECT_NE(first, 0u) << "a marker added before the channel gets its sync with the channel";
    EXPECT_EQ(bass->FindItem(first).get(), early.get());
    EXPECT_FALSE(bass->FindItem(first + 1));

    Ref<ICueDataItem> late(NewObject<TEOFWarningCueDataItem>(Instance(), 70.0));
    cueData->Add(late);
    EXPECT_EQ(syncOf(0), first) << "an unmoved marker keeps its sync";
    const std::uint32_t lateSync = syncOf(1);
    bass->SetStartPos(60);
    EXPECT_NE(syncOf(1), lateSync);
    EXPECT_EQ(syncOf(0), 0u) << "a marker before the channel's start is never reached";
    EXPECT_FALSE(bass->FindItem(lateSync));

    const std::uint32_t moved = syncOf(1);
    cueData->Remove(late);
    EXPECT_FALSE(bass->FindItem(moved));
    EXPECT_FALSE(audiolib::RemoveSync(stream.Handle, moved)) << "the removed marker's sync is gone";
    audiolib::FreeChannel(stream.Handle);
}

} // namespace
