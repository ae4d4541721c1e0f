// A region container played on a device set with two regions, each region on a device of
// its own whose output a manual clock drives: every region's output carries the content
// the region mapping gives it, told apart by the frequency of its tone.

#include "BassSourceTestSupport.h"

#include "audio/BassMultiAudioSource.h"
#include "audio/StandInPlaybackDevice.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/RegionContainerPlaylistItem.h"
#include "support/ReadAheadFill.h"

#include "audio/intf/PlaybackDeviceSet.h"

#include "platform/audiolib/Clock.h"

#include <QProcess>

namespace {

using namespace basssourcetest;

constexpr std::uint32_t kRegionRate = 44100;

// A device whose timelines play on one manual-clock output.
class TManualOutputDevice : public TStandInPlaybackDevice {
public:
    TManualOutputDevice(const Ref<IInstanceData>& iInstance, const QString& iID)
        : TStandInPlaybackDevice(iInstance, iID)
        , fOutput(iInstance, kRegionRate, 2)
        , fInstance(&iInstance)
    {
    }
    Ref<IAudioSource> BuildMultiSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, TAudioPurpose iPurpose,
        bool iFailsafe) override
    {
        return Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassMultiAudioSource>(
            *fInstance, iItem, GetID(), iItems, iRegions, fOutput.fMixer, iPurpose, iFailsafe)));
    }

    TManualOutput fOutput;

private:
    // The stand-in's own handle, which outlives the device.
    const Ref<IInstanceData>* fInstance;
};

class RegionContainerPlaybackTest : public ::testing::Test {
protected:
    // The container's own clock, the layer's, stands still: only the outputs' manual clocks
    // move its content, however long a loaded machine takes to play one output after the
    // other (on the real clock the container would end after its 4 s of wall time, cutting
    // the second output short).
    RegionContainerPlaybackTest()
    {
        audiolib::SetClock(std::make_shared<audiolib::TManualClock>());
        InstallItemAudioCreators();
    }
    ~RegionContainerPlaybackTest() override
    {
        ItemAudioCreators() = TItemAudioCreators();
        audiolib::SetClock(nullptr);
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // A file item of a stereo sine tone of amplitude 0.25.
    Ref<IPlaylistItem> Tone(const QString& iTitle, int iHertz, double iSeconds)
    {
        const QString path = fDir.File(iTitle + QStringLiteral(".wav"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
            { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                QStringLiteral("aevalsrc=0.25*sin(2*PI*%1*t)|0.25*sin(2*PI*%1*t):s=%2:d=%3")
                    .arg(iHertz)
                    .arg(kRegionRate)
                    .arg(iSeconds),
                "-c:a", "pcm_f32le", path });
        EXPECT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(path);
        file->SetTitle(iTitle);
        file->SetDuration(iSeconds);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // The frequency of the left channel over the sounding frames (from upward zero
    // crossings), and its peak.
    static std::pair<double, float> Measure(const std::vector<float>& iSounding)
    {
        const std::size_t frames = iSounding.size() / 2;
        std::size_t crossings = 0;
        float peak = 0;
        for (std::size_t f = 1; f < frames; ++f) {
            crossings += iSounding[(f - 1) * 2] < 0 && iSounding[f * 2] >= 0 ? 1 : 0;
            peak = std::max(peak, std::abs(iSounding[f * 2]));
        }
        return { frames > 0 ? double(crossings) * kRegionRate / double(frames) : 0, peak };
    }

    testsupport::TempDir fDir;
    TBassRegionsTestInstance fInstance;
};

TEST_F(RegionContainerPlaybackTest, EachRegionsOutputCarriesItsOwnContent)
{
    Ref<TStandInPlaybackDevice> main(new TStandInPlaybackDevice(Instance(), "MAIN"));
    Ref<TManualOutputDevice> north(new TManualOutputDevice(Instance(), "NORTH"));
    Ref<TManualOutputDevice> south(new TManualOutputDevice(Instance(), "SOUTH"));
    TPlaybackDeviceSet devices;
    devices.Device = Ref<IPlaybackDevice>(main.get());
    for (std::size_t r = 1; r < devices.RegionDevices.size(); ++r)
        devices.RegionDevices[r] = devices.Device;
    devices.RegionDevices[1] = Ref<IPlaybackDevice>(north.get());
    devices.RegionDevices[2] = Ref<IPlaybackDevice>(south.get());

    Ref<IRegionContainerPlaylistItem> regions(static_cast<IRegionContainerPlaylistItem*>(
        NewObject<TRegionContainerPlaylistItem>(Instance())));
    regions->GetContent(1)->Add(Tone("North", 440, 4));
    regions->GetContent(2)->Add(Tone("South", 1000, 4));
    // Without active regions nothing is laid out.
    EXPECT_EQ(
        ExceptionText([&] { regions->BuildSource(devices, apOnAir); }), "Container is empty.");

    fInstance.fActiveRegions = 2;
    fInstance.fMapping[1] = 1;
    fInstance.fMapping[2] = 2;
    struct TCase {
        const char* Name;
        std::uint8_t South; // the content region that output region 2 plays
        double SouthHertz;
    };
    for (const TCase& c : { TCase { "own content", 2, 1000 }, TCase { "mapped to 1", 1, 440 } }) {
        SCOPED_TRACE(c.Name);
        fInstance.fMapping[2] = c.South;
        north->fOutput.Output.clear();
        south->fOutput.Output.clear();
        Ref<IAudioSource> source = regions->BuildSource(devices, apOnAir);
        // The files' readers fill their rings, as a real device's time would let them.
        ASSERT_TRUE(testsupport::ReadAheadFilled(2));
        source->Start();
        ASSERT_EQ(north->fOutput.Play(2 * kRegionRate), 2 * kRegionRate);
        ASSERT_EQ(south->fOutput.Play(2 * kRegionRate), 2 * kRegionRate);
        source->Stop();

        const auto [northHertz, northPeak] = Measure(north->fOutput.Sounding());
        const auto [southHertz, southPeak] = Measure(south->fOutput.Sounding());
        EXPECT_NEAR(northHertz, 440, 440 * 0.01);
        EXPECT_NEAR(southHertz, c.SouthHertz, c.SouthHertz * 0.01);
        // Each tone at its own level, nothing of the other region mixed in.
        EXPECT_NEAR(northPeak, 0.25f, 0.001f);
        EXPECT_NEAR(southPeak, 0.25f, 0.001f);
    }
}

} // namespace
