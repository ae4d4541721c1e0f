// A timeline of items played as one source: the multiplexer's schedule (the sample at
// which an entry joins, a restart in the middle), the volume envelopes it builds from
// cue positions, fail-safe silence, and the container source on a manual-clock device
// (sub-item logging across a pause, looping), and how a container builds its sources on
// the devices of its regions. The test signals are files made by ffmpeg whose sample
// values tell which file and which position of it is playing.

#include "BassSourceTestSupport.h"

#include "audio/BassMixer.h"
#include "audio/BassMultiAudioSource.h"
#include "audio/BassStreamMultiplexer.h"
#include "audio/BassURLFileAudioSource.h"
#include "audio/StandInPlaybackDevice.h"
#include "playlist/AggregatedPlaylistItem.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/MultiPlaylist.h"
#include "support/MemorySystemLog.h"
#include "support/ReadAheadFill.h"

#include "audio/intf/PlaybackDeviceSet.h"

#include <QProcess>

namespace {

using namespace basssourcetest;

constexpr std::uint32_t kMultiRate = 44100;

// Two regions of one timeline: a test aggregated item whose layout it is given.
class TTimelineItem : public TAggregatedPlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTimelineItem, TAggregatedPlaylistItem>("TTimelineItem", Attributes());
        return sInfo;
    }
    using TAggregatedPlaylistItem::TAggregatedPlaylistItem;
    Ref<IMultiPlaylist> fLayout;

protected:
    Ref<IMultiPlaylist> BuildMultiPlaylist(const Ref<IPlaylist>&, std::int32_t& oErrors) override
    {
        oErrors = 0;
        Ref<IMultiPlaylist> copy(
            static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance)));
        copy->AddMultiPlaylist(fLayout, 0, false, 0, 0, {});
        for (std::int32_t i = 0; i < copy->GetCount(); ++i)
            copy->GetMultiMetadata(i)->SetRegion(fLayout->GetMultiMetadata(i)->GetRegion());
        return copy;
    }
};

// A stand-in device that counts the regions it was asked to play.
class TCountingDevice : public TStandInPlaybackDevice {
public:
    using TStandInPlaybackDevice::TStandInPlaybackDevice;
    Ref<IAudioSource> BuildMultiSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, TAudioPurpose iPurpose,
        bool iFailsafe) override
    {
        fRegions.push_back(SetOfByteMin(iRegions));
        fEntryCounts.push_back(iItems->GetCount());
        return TStandInPlaybackDevice::BuildMultiSource(
            iItem, iItems, iRegions, iPurpose, iFailsafe);
    }
    std::vector<int> fRegions;
    std::vector<int> fEntryCounts;
};

class MultiAudioSourceTest : public ::testing::Test {
protected:
    MultiAudioSourceTest()
    {
        InstallItemAudioCreators();
        fInstance.UseSystemLog(&fLog);
    }
    ~MultiAudioSourceTest() override
    {
        for (const audiolib::THandle mixer : fMixers)
            audiolib::FreeChannel(mixer);
        ItemAudioCreators() = TItemAudioCreators();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // A stereo float WAV file of iSeconds whose samples are the expression of t.
    QString MakeFile(const QString& iExpression, double iSeconds)
    {
        const QString path = fDir.File(QStringLiteral("signal%1.wav").arg(fFileCount++));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
            { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                QStringLiteral("aevalsrc=%1|%1:s=%2:d=%3")
                    .arg(iExpression)
                    .arg(kMultiRate)
                    .arg(iSeconds),
                "-c:a", "pcm_f32le", path });
        EXPECT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) << path.toStdString();
        return path;
    }
    Ref<IPlaylistItem> Item(const QString& iPath, const QString& iTitle, double iDuration,
        std::initializer_list<std::pair<TCuePositionType, double>> iCues = {})
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(iPath);
        file->SetTitle(iTitle);
        file->SetDuration(iDuration);
        for (const auto& [type, position] : iCues)
            file->SetCuePosition(type, position);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    Ref<IMultiPlaylist> Timeline(
        std::initializer_list<std::tuple<Ref<IPlaylistItem>, double, int>> iEntries)
    {
        Ref<IMultiPlaylist> multi(
            static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(Instance())));
        for (const auto& [item, offset, region] : iEntries)
            multi->AddItem(item, offset, false, static_cast<std::uint8_t>(region), 0, {});
        return multi;
    }
    // The source of a container's timeline (region 0) on a manual-clock output.
    Ref<TBassMultiAudioSource> ContainerSource(
        const Ref<TContainerPlaylistItem>& iContainer, TManualOutput& iOutput)
    {
        Ref<IPlaylistItem> self(static_cast<IPlaylistItem*>(iContainer.get()));
        std::int32_t errors = 0;
        TSetOfByte regions;
        regions.set(0);
        return Ref<TBassMultiAudioSource>(
            NewObject<TBassMultiAudioSource>(Instance(), self, QStringLiteral("TEST"),
                iContainer->GetMultiPlaylist({}, errors), regions, iOutput.fMixer, apOnAir, false));
    }
    // A decoding mixer that the test pulls itself, frame-exactly.
    Ref<IBassMixer> NewMixer()
    {
        fMixers.push_back(audiolib::CreateMixerStream(kMultiRate, 2,
            audiolib::mixer::End | audiolib::flags::StreamDecode | audiolib::flags::SampleFloat));
        return Ref<IBassMixer>(NewObject<TBassMixer>(Instance(), fMixers.back(), 1));
    }
    Ref<TBassStreamMultiplexer> NewMultiplexer(const Ref<IBassMixer>& iMixer,
        const Ref<IMultiPlaylist>& iItems, bool iFailsafe = false, int iRegion = -1)
    {
        TSetOfByte regions;
        if (iRegion < 0)
            regions.set();
        else
            regions.set(static_cast<std::size_t>(iRegion));
        return Ref<TBassStreamMultiplexer>(NewObject<TBassStreamMultiplexer>(
            Instance(), iMixer, iItems, regions, apOnAir, iFailsafe, Ref<IMutex>()));
    }
    static float At(const std::vector<float>& iSamples, double iSeconds)
    {
        const std::size_t frame = static_cast<std::size_t>(std::llround(iSeconds * kMultiRate));
        return frame * 2 < iSamples.size() ? iSamples[frame * 2] : -1.0f;
    }
    // Plays until iFrames frames of iSource sounded, or 500 blocks came out short. After a
    // short block the next waits until what the source posted has been handled (a loop
    // begins again once its queue has seen the end) and the readers are ahead (a busy
    // machine may hold them up for a while of device time).
    std::uint64_t PlaySounding(
        TManualOutput& ioOutput, const Ref<TBassMultiAudioSource>& iSource, std::uint64_t iFrames)
    {
        std::uint64_t sounding = 0;
        for (int quiet = 0; sounding < iFrames && quiet < 500;) {
            const std::size_t before = ioOutput.Output.size();
            ioOutput.PlayDevice(std::min<std::uint64_t>(512, iFrames - sounding));
            std::uint64_t added = 0;
            for (std::size_t i = before; i < ioOutput.Output.size(); i += 2)
                added += ioOutput.Output[i] != 0.0f;
            if (added < (ioOutput.Output.size() - before) / 2) {
                ++quiet;
                Settle(iSource);
                EXPECT_TRUE(testsupport::ReadAheadFilled(0));
            }
            sounding += added;
        }
        return sounding;
    }
    // The files' readers of the container's three items have filled their rings.
    static void LetReadersFill() { ASSERT_TRUE(testsupport::ReadAheadFilled(3)); }
    // Waits until everything the source posted so far has been handled: the mixer's
    // syncs, then the multiplexer's queue (which turns them into item events), then the
    // source's own.
    void Settle(const Ref<TBassMultiAudioSource>& iSource)
    {
        audiolib::TRegistry::Instance().DrainSyncs();
        EXPECT_TRUE(testsupport::PassQueues(fInstance.GetMessageDispatcher(),
            { Ref<IInterface>(static_cast<IUpdateObject*>(&iSource->Multiplexer())),
                Ref<IInterface>(static_cast<IAudioSource*>(iSource.get())) }));
    }

    testsupport::TempDir fDir;
    int fFileCount = 0;
    TMemorySystemLog fLog;
    TBassSourceTestInstance fInstance;
    TMessageLog fMessages { fInstance.GetMessageDispatcher() };
    std::vector<audiolib::THandle> fMixers;
};

TEST_F(MultiAudioSourceTest, AnEntryJoinsSampleExactlyAtItsOffsetAndARestartCutsIn)
{
    Ref<IPlaylistItem> a = Item(MakeFile("0.1", 12), "A", 12);
    Ref<IPlaylistItem> b = Item(MakeFile("0.5+t/100", 20), "B", 20, { { ptCueIn, 1 } });
    Ref<IPlaylistItem> regional = Item(fDir.File("missing.wav"), "Regional", 7);
    Ref<IBassMixer> mixer = NewMixer();
    Ref<TBassStreamMultiplexer> mux = NewMultiplexer(
        mixer, Timeline({ { a, 0, 0 }, { b, 10, 0 }, { regional, 0, 5 } }), false, 0);
    EXPECT_DOUBLE_EQ(mux->GetDuration(), 30);
    // Outside the regions asked for: not opened, its duration kept.
    EXPECT_EQ(mux->GetItemInfo(2).Channel, 0u);
    EXPECT_DOUBLE_EQ(mux->GetItemInfo(2).Duration, 7);

    const std::vector<float> mix = Pull(mixer->GetChannel(), 11.5);
    const std::size_t join = 11 * kMultiRate;
    EXPECT_NEAR(mix[(join - 1) * 2], 0.1f, 1e-6);
    EXPECT_NEAR(mix[join * 2], 0.1f + 0.51f, 1e-5);
    EXPECT_NEAR(mix[(join + 4410) * 2], 0.1f + 0.511f, 1e-5);

    // At 12 s A is over and B plays at once from its position 2 s.
    mux->ResetAllChannels(12);
    const std::vector<float> restarted = Pull(mixer->GetChannel(), 0.5);
    EXPECT_NEAR(restarted[0], 0.52f, 1e-5);
    EXPECT_NEAR(At(restarted, 0.1), 0.521f, 1e-5);
    // After the end of the timeline nothing is added.
    mux->ResetAllChannels(40);
    for (const float sample : Pull(mixer->GetChannel(), 0.5))
        ASSERT_EQ(sample, 0.0f);
}

struct TEnvelopeCase {
    const char* Name;
    std::vector<std::pair<TCuePositionType, double>> Cues;
    double Length; // of the mix, seconds
    std::vector<std::pair<double, float>> Expected; // timeline second, output value
};

TEST_F(MultiAudioSourceTest, EnvelopesFollowTheCuePositions)
{
    const QString dc = MakeFile("0.5", 10);
    const TEnvelopeCase cases[] = {
        { "fade-in after the cue-in", { { ptCueIn, 2 }, { ptFadeIn, 5 } }, 10,
            { { 1.9, 0.0f }, { 2.0, 0.0f }, { 3.5, 0.25f }, { 5.0, 0.5f }, { 8.0, 0.5f } } },
        // The fade runs over the default fade duration of 2 s; the item stops at its end.
        { "fade-out", { { ptFadeOut, 6 } }, 8,
            { { 5.0, 0.5f }, { 6.0, 0.5f }, { 7.0, 0.25f }, { 7.9, 0.025f } } },
        { "fade-out beyond the end", { { ptFadeOut, 12 } }, 10, { { 9.0, 0.5f }, { 9.9, 0.5f } } },
    };
    for (const TEnvelopeCase& c : cases) {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(dc);
        file->SetDuration(10);
        for (const auto& [type, position] : c.Cues)
            file->SetCuePosition(type, position);
        Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
        Ref<IBassMixer> mixer = NewMixer();
        Ref<TBassStreamMultiplexer> mux = NewMultiplexer(mixer, Timeline({ { item, 0, 0 } }));
        const std::vector<float> mix = Pull(mixer->GetChannel(), 11);
        EXPECT_NEAR(double(mix.size()) / 2 / kMultiRate, c.Length, 1e-3) << c.Name;
        for (const auto& [second, value] : c.Expected)
            EXPECT_NEAR(At(mix, second), value, 1e-3) << c.Name << " at " << second;
    }
}

TEST_F(MultiAudioSourceTest, FailSafeFillsAMissingFileWithSilenceOfItsLength)
{
    Ref<IPlaylistItem> missing = Item(fDir.File("gone.wav"), "Gone", 4);
    Ref<IPlaylistItem> next = Item(MakeFile("0.2", 3), "Next", 3);
    Ref<IMultiPlaylist> timeline = Timeline({ { missing, 0, 0 }, { next, 4, 0 } });
    EXPECT_TRUE(ExceptionText([&] {
        NewMultiplexer(NewMixer(), timeline);
    }).startsWith("Cannot handle item"));

    Ref<IBassMixer> mixer = NewMixer();
    Ref<TBassStreamMultiplexer> mux = NewMultiplexer(mixer, timeline, true);
    EXPECT_NEAR(mux->GetItemInfo(0).Duration, 4, 1e-3);
    EXPECT_EQ(fLog.Count(lcWarning, "Playing silence instead."), 1);
    const std::vector<float> mix = Pull(mixer->GetChannel(), 5);
    EXPECT_EQ(At(mix, 3.99), 0.0f);
    EXPECT_NEAR(At(mix, 4.0), 0.2f, 1e-6);
}

TEST_F(MultiAudioSourceTest, TheContainerSourceLogsSubItemsAcrossAPauseAndLoops)
{
    TManualOutput output(Instance(), kMultiRate, 2);
    Ref<TContainerPlaylistItem> container(NewObject<TContainerPlaylistItem>(Instance()));
    Ref<IPlaylistItem> a = Item(MakeFile("0.1", 2), "A", 2);
    Ref<IPlaylistItem> b = Item(MakeFile("0.2", 2), "B", 2);
    Ref<IPlaylistItem> c = Item(MakeFile("0.3", 2), "C", 2);
    for (const Ref<IPlaylistItem>& item : { a, b, c })
        container->GetPlaylist()->Add(item);
    Ref<TBassMultiAudioSource> source = ContainerSource(container, output);
    fMessages.Observe(Ref<IAudioSource>(source.get()));
    EXPECT_DOUBLE_EQ(source->GetDuration(), 6);
    EXPECT_DOUBLE_EQ(source->FindNextOffset(0, 0.5), 1.5);
    source->SetOptions({ asoLogging });
    // The device's clock runs far ahead of real time: the files' readers get the time a
    // real device would give them before their items join.
    LetReadersFill();
    source->Start();
    ASSERT_EQ(PlaySounding(output, source, 3 * kMultiRate), 3 * kMultiRate);
    Settle(source);
    EXPECT_EQ(source->GetDynamicTitle(), "B");
    source->Pause();
    source->Start();
    // A reader held up on a busy machine may shift an item by a few device blocks; the
    // three items still sound in order.
    ASSERT_GE(PlaySounding(output, source, 3 * kMultiRate), 3 * kMultiRate - 4 * 1024);
    Settle(source);
    const std::vector<float> sound = output.Sounding();
    EXPECT_NEAR(At(sound, 1.0), 0.1f, 1e-6);
    EXPECT_NEAR(At(sound, 3.0), 0.2f, 1e-6);
    EXPECT_NEAR(At(sound, 5.0), 0.3f, 1e-6);
    // The pause ended B's entry; the resume began a new one.
    QStringList logged;
    for (const TRecordingLogger::TEntry& entry : fInstance.fLogger->Entries())
        logged << entry.Title;
    EXPECT_EQ(logged.count("A"), 1);
    EXPECT_EQ(logged.count("B"), 2);
    EXPECT_EQ(logged.count("C"), 1);

    // Looping starts the timeline again at its end instead of ending.
    source->Stop();
    Settle(source);
    // The first run may have reached its end and reported it.
    const int endsBefore = fMessages.CountOf("AUDIOSOURCE_EOF");
    source->SetOptions({ asoLoop });
    LetReadersFill();
    source->Start();
    ASSERT_EQ(PlaySounding(output, source, 6 * kMultiRate), 6 * kMultiRate);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        output.PlayDevice(512);
        return output.Output.size() >= 2 && output.Output.back() > 0.05f
            && source->GetPosition() < 1;
    }));
    Settle(source);
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_EOF"), endsBefore);
    source->Stop();
}

// A container armed to enter at a frame of the item on air enters there with its first
// sub-item, as a file does; a start that the mixer took up and that is then withdrawn
// leaves the timeline where it was armed, so that the container starts again from its
// beginning.
TEST_F(MultiAudioSourceTest, AnArmedContainerEntersAtItsFrameAndAWithdrawnOneFromItsStart)
{
    TManualOutput output(Instance(), kMultiRate, 2);
    const QString leaderPath = MakeFile("0.1", 2);
    Ref<TBassURLFileAudioSource> leader(NewObject<TBassURLFileAudioSource>(Instance(),
        Item(leaderPath, "Leader", 2), QStringLiteral("TEST"), output.fMixer, leaderPath));
    Ref<TContainerPlaylistItem> container(NewObject<TContainerPlaylistItem>(Instance()));
    container->GetPlaylist()->Add(Item(MakeFile("0.5+t/100", 2), "A", 2));
    Ref<TBassMultiAudioSource> source = ContainerSource(container, output);
    const std::uint64_t lead = kMultiRate / 10;
    output.PlayDevice(lead);
    leader->Start();
    const std::int64_t entry = std::llround(0.3 * kMultiRate);
    ASSERT_TRUE(source->ScheduleStart(output.fMixer->GetChannel(), leader->GetChannel(),
        audiolib::Seconds2Bytes(leader->GetChannel(), 0.3)));
    ASSERT_TRUE(testsupport::ReadAheadFilled(2));
    for (int n = 0; n < 5; ++n)
        output.PlayDevice(kMultiRate / 10);
    const std::vector<float>& out = output.Output;
    const std::size_t at = (lead + static_cast<std::size_t>(entry)) * 2;
    EXPECT_NEAR(out[at - 2], 0.1f, 1e-6) << "the leader alone before the frame";
    EXPECT_NEAR(out[at], 0.6f, 1e-5) << "the container from the frame";
    EXPECT_NEAR(out[at + 4410 * 2], 0.601f, 1e-5);
    ASSERT_TRUE(source->IsScheduledStartTakenUp());

    source->CancelScheduledStart();
    EXPECT_NEAR(source->GetPosition(), 0, 1e-9);
    const std::size_t restart = out.size();
    source->Start();
    ASSERT_TRUE(testsupport::ReadAheadFilled(2));
    output.PlayDevice(kMultiRate / 10);
    EXPECT_NEAR(output.Output[restart], 0.6f, 1e-5) << "again from the first frame";
    EXPECT_NEAR(output.Output[restart + 2205 * 2], 0.6005f, 1e-5);
    source->Stop();
    leader->Stop();
}

TEST_F(MultiAudioSourceTest, AContainerBuildsOneSourcePerRegionOnTheRegionsDevices)
{
    Ref<TCountingDevice> main(new TCountingDevice(Instance(), QStringLiteral("MAIN")));
    Ref<TCountingDevice> second(new TCountingDevice(Instance(), QStringLiteral("SECOND")));
    TPlaybackDeviceSet devices;
    devices.Device = Ref<IPlaybackDevice>(main.get());
    for (std::size_t r = 1; r < devices.RegionDevices.size(); ++r)
        devices.RegionDevices[r] = devices.Device;
    devices.RegionDevices[2] = Ref<IPlaybackDevice>(second.get());

    Ref<TTimelineItem> timeline(NewObject<TTimelineItem>(Instance()));
    timeline->fLayout
        = Timeline({ { Item("/a.wav", "A", 10), 0, 0 }, { Item("/b.wav", "B", 30), 5, 2 } });
    Ref<IAudioSource> source = timeline->BuildSource(devices, apOnAir);
    EXPECT_EQ(main->fRegions, std::vector<int> { 0 });
    EXPECT_EQ(second->fRegions, std::vector<int> { 2 });
    EXPECT_DOUBLE_EQ(source->GetDuration(), 35);
    EXPECT_DOUBLE_EQ(timeline->GetDuration(), 35);
    EXPECT_FALSE(source->GetOptions().Contains(asoWarning));

    // A plain container in region 0: the region source itself.
    Ref<TContainerPlaylistItem> container(NewObject<TContainerPlaylistItem>(Instance()));
    Ref<IPlaylistItem> broken = Item("ram:", "Broken", 5);
    container->GetPlaylist()->Add(broken);
    container->GetPlaylist()->Add(Item("/c.wav", "C", 20));
    // Without the fail-safe option the content's error leaves the container as it was.
    EXPECT_EQ(
        ExceptionText([&] { container->BuildSource(devices, apOnAir); }), "No RAM data for ram:");
    container->SetOptions({ pioFailsafeContainerPlayback });
    source = container->BuildSource(devices, apOnAir);
    EXPECT_EQ(source->GetRegion(), 0);
    EXPECT_TRUE(source->GetOptions().Contains(asoWarning));
    // The layout played leaves the broken item out; the item's layout still describes the
    // whole content.
    EXPECT_EQ(main->fEntryCounts.back(), 1);
    EXPECT_DOUBLE_EQ(container->GetDuration(), 25);
    EXPECT_EQ(fLog.Count(lcWarning, "Error opening"), 1);

    Ref<TContainerPlaylistItem> allMissing(NewObject<TContainerPlaylistItem>(Instance()));
    allMissing->SetOptions({ pioFailsafeContainerPlayback });
    allMissing->GetPlaylist()->Add(Item("ram:", "Broken", 5));
    EXPECT_EQ(
        ExceptionText([&] { allMissing->BuildSource(devices, apOnAir); }), "Container is empty.");
}

} // namespace
