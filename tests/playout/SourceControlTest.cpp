// The source controls on real file sources played by a manual-clock device, with tone
// files made by the test: the play-state transitions with their start and stop hooks (PFL
// counts), the end-of-file warning and its reference point, fades capped at the end of the
// source (measured in the output), the hooks of the on-air and PFL controls, the time
// correction round midnight and the change flags of one update.

#include "audio/BassSourceTestSupport.h"

#include "core/InstanceDataIntf.h"
#include "playout/SourceControl.h"

#include "playlist/MultiPlaylist.h"
#include "playlist/SilencePlaylistItem.h"
#include "support/FactoryStub.h"

#include "audio/BassURLFileAudioSource.h"
#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/InfiniteSilencePlaylistItem.h"
#include "playlist/ItemAudioCreators.h"
#include "support/PlaybackDeviceStub.h"
#include "support/QueueBarrier.h"
#include "support/ReadAheadFill.h"

#include "core/InterfacedObject.h"
#include "audio/intf/PlaybackDeviceSet.h"

#include <QProcess>

#include <atomic>
#include <cmath>
#include <functional>

namespace {

using basssourcetest::TManualOutput;
using sourcetest::TMessageLog;

// Shared by the tone files and the manual output, so that seconds of file and frames of output
// convert with one factor: 1.5 s is 66150 frames in both.
constexpr std::uint32_t kControlRate = 44100;
constexpr double kFileSeconds = 3.0;
// TDateTime counts in days, so a second is 1/86400 of its unit.
constexpr double kOneSecond = 1.0 / 86400.0;

// An instance that counts PFL playbacks and keeps its time correction.
class TControlTestInstance : public basssourcetest::TBassSourceTestInstance {
public:
    std::int32_t IncPFLCount() override { return ++fPFLCount; }
    // The count stops at 0, so a surplus decrement from 0 leaves no trace. A test that has to
    // notice one starts from a higher count, as the destruction test does with 5.
    std::int32_t DecPFLCount() override { return fPFLCount > 0 ? --fPFLCount : 0; }
    std::int32_t GetPFLCount() override { return fPFLCount; }
    std::int32_t IncExtPFLCount() override { return ++fExtPFLCount; }
    std::int32_t DecExtPFLCount() override { return fExtPFLCount > 0 ? --fExtPFLCount : 0; }
    std::int32_t GetExtPFLCount() override { return fExtPFLCount; }
    TDateTime GetTimeCorrection() override { return fTimeCorrection; }
    // Counts the calls as well as keeping the value, so that a test can tell a clock left alone
    // from one set again to the same correction.
    void SetTimeCorrection(TDateTime iValue) override
    {
        fTimeCorrection = iValue;
        ++fTimeCorrectionSets;
    }
    double GetEndMonDuration() override { return 0.5; }

    std::atomic<std::int32_t> fPFLCount { 0 };
    std::atomic<std::int32_t> fExtPFLCount { 0 };
    std::atomic<double> fTimeCorrection { 0 };
    std::atomic<int> fTimeCorrectionSets { 0 };
};

// Joins the object implementation and the device interface into the single base class that
// TNoSourcesDevice takes as its template argument.
class TDeviceBase : public TInterfacedObject, public IPlaybackDevice { };

// A device whose file sources play on the manual-clock output.
class TManualSourceDevice : public TNoSourcesDevice<TDeviceBase> {
public:
    // The mixer is the one of the test's manual output: the sources built here play into it and
    // advance as the test pulls blocks from that output.
    TManualSourceDevice(Ref<IInstanceData> iInstance, Ref<IBassMixer> iMixer)
        : fInstance(std::move(iInstance))
        , fMixer(std::move(iMixer))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IPlaybackDevice>(this, iIID, oObject);
    }
    Ref<IInterface> GetLocker() override { return {}; }
    bool IsMuted() override { return false; }
    QString GetID() override { return QStringLiteral("TEST"); }
    // The path comes apart from the item, which lets the multi-item device below play an entry's
    // file on behalf of a different item.
    Ref<IAudioSource> BuildFileSource(
        const Ref<IPlaylistItem>& iItem, const QString& iPath) override
    {
        return Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassURLFileAudioSource>(
            fInstance, iItem, QStringLiteral("TEST"), fMixer, iPath)));
    }

private:
    Ref<IInstanceData> fInstance;
    Ref<IBassMixer> fMixer;
};

// The same device, whose multi-item source plays the first entry's file; it writes down
// what it was asked.
class TManualMultiDevice : public TManualSourceDevice {
public:
    using TManualSourceDevice::TManualSourceDevice;
    // Needs a list whose first entry is a file item, because that entry is used without a check.
    // What was asked is written over at each call, so a test reads it before it makes the next
    // control.
    Ref<IAudioSource> BuildMultiSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, TAudioPurpose iPurpose,
        bool iFailsafe) override
    {
        Item = iItem;
        Regions = iRegions;
        Purpose = iPurpose;
        Failsafe = iFailsafe;
        Ref<IFilePlaylistItem> file = iItems->GetItem(0)->AsFile();
        return BuildFileSource(iItem, file->GetFilename());
    }
    Ref<IPlaylistItem> Item;
    TSetOfByte Regions;
    // Purpose and Failsafe start at values the test does not expect (it looks for apPFL and
    // false), so a control that bypassed this device would fail the checks.
    TAudioPurpose Purpose = apOther;
    bool Failsafe = true;
};

// Holds what a control needs to play without a sound card. NewControl builds on fDevices and has
// fMessages observe the result; PlaySeconds and PlayUntil then pull blocks from fOutput, which is
// how time passes for the sources; Settle lets the messages catch up before they are counted.
class SourceControlTest : public ::testing::Test {
protected:
    SourceControlTest()
    {
        fDevices.Device = Ref<IPlaybackDevice>(new TManualSourceDevice(Instance(), fOutput.fMixer));
        fPath = MakeTone(kFileSeconds);
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // A tone that never reads 0, so that every frame played counts as sounding.
    QString MakeTone(double iSeconds)
    {
        const QString path = fDir.File(QStringLiteral("tone%1.wav").arg(fFileCount++));
        QProcess ffmpeg;
        // One expression for each channel, split by the bar. The offset keeps both off zero: the
        // left runs from 0.05 to 0.55, the right from 0.1 to 0.5. PlaySeconds and Sounding tell
        // played frames from silent ones by that, so a tone crossing zero would upset their
        // counts.
        ffmpeg.start(QStringLiteral("ffmpeg"),
            { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                QStringLiteral("-i"),
                QStringLiteral("aevalsrc=0.3+0.25*sin(2*PI*440*t)|0.3+0.2*sin(2*PI*660*t)"
                               ":s=%1:d=%2")
                    .arg(kControlRate)
                    .arg(iSeconds),
                path });
        EXPECT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        return path;
    }
    // All items of a test play the same file. A caller passes 0 for a marker the item is to be
    // without, as the table rows with no Cue Out or Outro do.
    Ref<IPlaylistItem> NewItem(
        std::initializer_list<std::pair<TCuePositionType, double>> iCues = {})
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(fPath);
        file->SetTitle(QStringLiteral("Tone"));
        for (const auto& [type, position] : iCues)
            file->SetCuePosition(type, position);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // The log watches the control from just after its construction. It is shared by the controls
    // of a test and is not emptied between them, so counts add up and a test compares with the
    // count it took before.
    template <class T> Ref<T> NewControl(const Ref<IPlaylistItem>& iItem)
    {
        Ref<T> control(NewObject<T>(Instance(), iItem, fDevices));
        fMessages.Observe(Ref<IObservable>(static_cast<ISourceControl*>(control.get())));
        return control;
    }

    std::vector<TMessageLog::TEntry> MessagesOf(const QString& iType)
    {
        std::vector<TMessageLog::TEntry> result;
        for (const TMessageLog::TEntry& entry : fMessages.Entries())
            if (entry.Type == iType)
                result.push_back(entry);
        return result;
    }
    int CountOf(const QString& iType) { return static_cast<int>(MessagesOf(iType).size()); }
    // Waits for a total since the start of the test, not for new messages: a count already reached
    // returns at once. Pass the count taken beforehand plus one to wait for the next message.
    bool WaitForCount(const QString& iType, int iCount)
    {
        return testsupport::WaitFor(
            [&] { return CountOf(iType) >= iCount; }, std::chrono::seconds(20));
    }
    // Plays blocks of the device until iSeconds of it sounded, or until it kept silent
    // for a second of the device. Frames left silent while the source's read-ahead catches
    // up are exact zeros, which the tone never has: after a block that has some, the next
    // waits until the readers are ahead.
    void PlaySeconds(double iSeconds)
    {
        constexpr std::size_t kBlock = 512;
        // Whole blocks are played, so the target may be overshot by up to 511 frames, about 12 ms:
        // 0.5 s is 22050 frames and takes 44 full blocks, 22528 frames. Positions checked
        // afterwards need that much room.
        const std::int64_t target = Frame(iSeconds);
        std::int64_t sounding = 0;
        std::int64_t quiet = 0;
        // The second condition ends the loop for a source that has stopped or gone: after 87
        // silent blocks in a row, 44544 frames, the limit of 44100 is passed. One sounding frame
        // sets the silent run back to 0.
        while (sounding < target && quiet < kControlRate) {
            fOutput.PlayDevice(kBlock);
            std::int64_t added = 0;
            // Looks at the block just appended, the last 1024 floats for 512 stereo frames. A
            // frame counts as sounding when either side differs from zero.
            for (std::size_t f = fOutput.Output.size() - kBlock * 2; f < fOutput.Output.size();
                 f += 2)
                added += fOutput.Output[f] != 0.0f || fOutput.Output[f + 1] != 0.0f;
            sounding += added;
            quiet = added == 0 ? quiet + std::int64_t(kBlock) : 0;
            if (added < std::int64_t(kBlock)) {
                ASSERT_TRUE(testsupport::ReadAheadFilled(0));
            }
        }
    }
    // Plays the device in blocks until iControl has posted iType once more: each block
    // once the readers are ahead, and the next once what the block brought has arrived
    // (the audio library's notifications, the source's queue, the control's, the log's),
    // so that it stops at the block that brought the message, however slowly the queues
    // run.
    bool PlayUntil(ISourceControl& iControl, const QString& iType)
    {
        // Taken on entry, so a message that has already arrived does not end the wait. Where an
        // earlier one may still be under way, settle the control first.
        const int count = CountOf(iType) + 1;
        const Ref<IMessageDispatcher> dispatcher = fInstance.GetMessageDispatcher();
        // 400 blocks of 1024 frames are about 9.3 s, three times the length of the file: a message
        // that fails to come ends the loop with false instead of hanging the test.
        for (int step = 0; step < 400 && CountOf(iType) < count; ++step) {
            if (!testsupport::ReadAheadFilled(0))
                return false;
            fOutput.PlayDevice(1024);
            // The order follows the path of a message, from the library's notification to the
            // source, the control and the log. Passing a later queue first could miss what an
            // earlier one still had to hand on.
            audiolib::TRegistry::Instance().DrainSyncs();
            if (!testsupport::PassQueues(dispatcher,
                    { Ref<IInterface>(iControl.GetSource()), Ref<IInterface>(&iControl) })
                || !fMessages.Pass())
                return false;
        }
        return CountOf(iType) >= count;
    }
    // Waits until what the control and its source posted so far has arrived: the audio
    // library's notifications, then the source's queue and the control's.
    void Settle(const Ref<ISourceControl>& iControl)
    {
        audiolib::TRegistry::Instance().DrainSyncs();
        EXPECT_TRUE(testsupport::PassQueues(fInstance.GetMessageDispatcher(),
            { Ref<IInterface>(iControl->GetSource()), Ref<IInterface>(iControl) }));
        // Invalidate posts one more change message behind all that the control has posted, so its
        // arrival in the log shows that the earlier ones are there too. The count is read after
        // the queues have passed, or a late change could be taken for that marker. It also means
        // that each Settle adds a change entry to the log.
        const int before = CountOf("SOURCECONTROL_CHANGE");
        iControl->Invalidate();
        EXPECT_TRUE(WaitForCount("SOURCECONTROL_CHANGE", before + 1));
    }
    static std::int64_t Frame(double iSeconds) { return std::llround(iSeconds * kControlRate); }
    // The RMS of the sounding output from iFrom to iTo seconds of playback.
    double RMS(double iFrom, double iTo)
    {
        // Works on the sounding frames, so the times are seconds of playback: a stall of the
        // read-ahead does not shift the window. Both channels go into one sum. A window reaching
        // past the end is cut short, and one with no samples gives 0.
        const std::vector<float> sounding = fOutput.Sounding();
        double sum = 0;
        std::int64_t count = 0;
        for (std::int64_t i = Frame(iFrom) * 2; i < Frame(iTo) * 2; ++i) {
            if (i >= std::int64_t(sounding.size()))
                break;
            sum += double(sounding[std::size_t(i)]) * sounding[std::size_t(i)];
            ++count;
        }
        return count ? std::sqrt(sum / double(count)) : 0.0;
    }

    testsupport::TempDir fDir;
    int fFileCount = 0;
    // Declared ahead of the log and the output because both are initialised from it; members are
    // built in this order and destroyed in reverse, so the instance also outlives them.
    TControlTestInstance fInstance;
    TMessageLog fMessages { fInstance.GetMessageDispatcher() };
    TManualOutput fOutput { Instance(), kControlRate, 2 };
    TPlaybackDeviceSet fDevices;
    QString fPath;
};

TEST_F(SourceControlTest, PlayStatesFollowTheTransitionTableWithBalancedHooks)
{
    using TSteps = std::function<void(const Ref<TPFLSourceControl>&)>;
    // The ASSERT returns from this lambda and not from the test: the steps a row has after it
    // still run, and the row's own checks follow.
    const auto playToEnd
        = [&](ISourceControl& iControl) { ASSERT_TRUE(PlayUntil(iControl, "SOURCECONTROL_EOF")); };
    struct TCase {
        const char* Name;
        bool AutoRewind;
        double CueOut;
        TSteps Steps;
        TSourceControlState State;
        // EOFs and PFLStops are the messages gained during the row, whereas PFLCount is the value
        // the instance's counter holds when the steps are done.
        int EOFs;
        int PFLCount;
        int PFLStops;
    };
    // A fading control still sounds and stays counted, so "fade out" ends with a count of 1 and no
    // stop. Leaving play for a pause, a stop or the end counts down once: "resume" starts twice
    // and stops once, which leaves 1, and stopping after a pause adds no second stop.
    const TCase cases[] = {
        { "play", true, 0, [](auto& c) { c->Play(); }, scsPlaying, 0, 1, 0 },
        { "play twice", true, 0, [](auto& c) { c->Play(), c->Play(); }, scsPlaying, 0, 1, 0 },
        { "pause", true, 0, [](auto& c) { c->Play(), c->Pause(); }, scsPaused, 0, 0, 1 },
        { "pause while stopped", true, 0, [](auto& c) { c->Pause(); }, scsStopped, 0, 0, 0 },
        { "resume", true, 0, [](auto& c) { c->Play(), c->Pause(), c->Play(); }, scsPlaying, 0, 1,
            1 },
        { "stop", true, 0, [](auto& c) { c->Play(), c->Stop(); }, scsStopped, 0, 0, 1 },
        { "stop while paused", true, 0, [](auto& c) { c->Play(), c->Pause(), c->Stop(); },
            scsStopped, 0, 0, 1 },
        { "fade out", true, 0, [](auto& c) { c->Play(), c->FadeOut(), c->FadeOut(); }, scsFading, 0,
            1, 0 },
        { "pause while fading", true, 0, [](auto& c) { c->Play(), c->FadeOut(), c->Pause(); },
            scsPaused, 0, 0, 1 },
        { "fade while paused", true, 0, [](auto& c) { c->Play(), c->Pause(), c->FadeOut(); },
            scsPaused, 0, 0, 1 },
        { "end of file, rewind", true, 0,
            [&](auto& c) {
                c->Play();
                playToEnd(*c);
            },
            scsStopped, 1, 0, 1 },
        { "end of file, hold", false, 0,
            [&](auto& c) {
                c->Play();
                playToEnd(*c);
            },
            scsEOF, 1, 0, 1 },
        { "stop at the end", false, 0,
            [&](auto& c) {
                c->Play();
                playToEnd(*c);
                c->Stop();
            },
            scsStopped, 1, 0, 1 },
        { "cue out, rewind", true, 1.0,
            [&](auto& c) {
                c->Play();
                playToEnd(*c);
            },
            scsStopped, 1, 0, 1 },
        { "cue out, hold", false, 1.0,
            [&](auto& c) {
                c->Play();
                playToEnd(*c);
                EXPECT_FALSE(c->IsPlaying()) << "the source is paused at the Cue Out marker";
            },
            scsEOF, 1, 0, 1 },
        { "end of fade, hold", false, 0,
            [&](auto& c) {
                // The fade starts 0.5 s into the sound and lasts 0.2 s, so the output ends near
                // 0.7 s. From the cue-in at 0.25 s the file would go on for 2.75 s, and the bound
                // of 1.5 s below lies clear of both.
                c->SetFadeDuration(0.2);
                c->Play();
                PlaySeconds(0.5);
                c->FadeOut();
                playToEnd(*c);
                EXPECT_LT(fOutput.Sounding().size(), std::size_t(Frame(1.5)) * 2)
                    << "ended by the fade, not by the end of the file";
            },
            scsEOF, 1, 0, 1 },
        { "a position after the end", false, 0,
            [&](auto& c) {
                c->Play();
                playToEnd(*c);
                // Moving away from the end leaves the control paused, ready to resume, and does
                // not start it: the count stays at 0 until a Play.
                c->SetPosition(1.0);
            },
            scsPaused, 1, 0, 1 },
        { "resume after the end", false, 0,
            [&](auto& c) {
                c->Play();
                playToEnd(*c);
                c->SetPosition(1.0);
                // Playing on after the end is a new start for the hooks: the stop at the end took
                // the count to 0, and this takes it to 1 again.
                c->Play();
            },
            scsPlaying, 1, 1, 1 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied for each row, because the fade row measures the length of what has sounded
        // since.
        fOutput.Output.clear();
        Ref<TPFLSourceControl> control
            = NewControl<TPFLSourceControl>(NewItem({ { ptCueIn, 0.25 }, { ptCueOut, c.CueOut } }));
        TSourceControlOptions options = control->GetOptions();
        // The rows rest on these defaults: the Cue Out rows do not set scoAutoCueOut themselves,
        // and the rows that hold at the end differ by scoAutoRewind alone.
        EXPECT_TRUE(options.Contains(scoAutoCueOut));
        EXPECT_TRUE(options.Contains(scoAutoRewind));
        control->SetOptions(c.AutoRewind ? options : options.Exclude(scoAutoRewind));
        // The log still holds what earlier rows posted, so a row is judged by the difference.
        const int eofsBefore = CountOf("SOURCECONTROL_EOF");
        const int stopsBefore = CountOf("PFLSOURCECONTROL_STOP");
        c.Steps(control);
        // The state changes ahead of the messages about it, so counting without this could miss
        // one still in a queue.
        Settle(Ref<ISourceControl>(control.get()));
        EXPECT_EQ(control->GetState(), c.State);
        EXPECT_EQ(CountOf("SOURCECONTROL_EOF") - eofsBefore, c.EOFs);
        EXPECT_EQ(fInstance.fPFLCount, c.PFLCount);
        EXPECT_EQ(CountOf("PFLSOURCECONTROL_STOP") - stopsBefore, c.PFLStops);
        // The cue-in at 0.25 s tells a real rewind to the marker from a jump to the start of the
        // file, which would read 0.
        if (c.State == scsStopped) {
            EXPECT_NEAR(control->GetPosition(), 0.25, 0.01) << "rewound to the cue-in";
        }
        // The control is stopped and let go before the counter is cleared, so that its stop hook
        // still works on this row's count and the next row begins at 0.
        control->Stop();
        control = nullptr;
        fInstance.fPFLCount = 0;
    }
}

TEST_F(SourceControlTest, TheEndOfFileWarningCountsBackFromOutroOrPlaybackEnd)
{
    struct TCase {
        const char* Name;
        bool OutroOption;
        double Outro;
        double Warning;
        double Position;
    };
    // The option moves the reference point from the playback end to the Outro, if there is one:
    // 2.0 - 0.5 gives 1.5, and without Outro or option the 3 s file gives 3.0 - 0.5 = 2.5. A
    // warning of 10 s would lie before the start and is held at 0.
    for (const TCase c : {
             TCase { "from the Outro", true, 2.0, 0.5, 1.5 },
             TCase { "no Outro marker", true, 0, 0.5, 2.5 },
             TCase { "Outro option off", false, 2.0, 0.5, 2.5 },
             TCase { "longer than the item", true, 0, 10.0, 0 },
         }) {
        SCOPED_TRACE(c.Name);
        fInstance.fOptions
            = c.OutroOption ? TGlobalOptions { goOutroEOFWarning } : TGlobalOptions {};
        Ref<IPlaylistItem> item = NewItem({ { ptOutro, c.Outro } });
        Ref<TOnAirSourceControl> control = NewControl<TOnAirSourceControl>(item);
        control->SetEOFWarning(c.Warning);
        EXPECT_NEAR(control->GetEOFWarningPosition(), c.Position, 1e-6);
        EXPECT_EQ(item->GetCueData()->GetCount(), 0) << "the item's own markers stay as they were";
    }

    // Played: the warning falls at 1.5 s, and only then.
    fInstance.fOptions = { goOutroEOFWarning };
    Ref<TOnAirSourceControl> control
        = NewControl<TOnAirSourceControl>(NewItem({ { ptOutro, 2.0 } }));
    control->SetEOFWarning(0.5);
    control->Play();
    // Stops short of the warning at 1.5 s by far more than the block PlaySeconds may overshoot, so
    // that the zero count below is a real one.
    PlaySeconds(1.2);
    Settle(Ref<ISourceControl>(control.get()));
    EXPECT_EQ(CountOf("SOURCECONTROL_EOFWARNING"), 0);
    EXPECT_FALSE(control->IsAfterEOFWarning());
    ASSERT_TRUE(PlayUntil(*control, "SOURCECONTROL_EOFWARNING"));
    // The position is read after the block that crossed the warning point has been played out,
    // hence past 1.5 and not equal to it.
    EXPECT_GT(control->GetPosition(), 1.5);
    EXPECT_TRUE(control->IsAfterEOFWarning());
    // Playback stands beyond 1.5 s, so the answer turns to false through the setting and not
    // through the position.
    control->SetEOFWarning(0);
    EXPECT_FALSE(control->IsAfterEOFWarning()) << "no warning set";
    control->Stop();
}

TEST_F(SourceControlTest, FadesNeverRunPastTheEndOfTheSource)
{
    // The item reads longer than its file (its duration changed after the control was
    // made): its fade end lies beyond the file, and the fades must still end with it.
    struct TCase {
        const char* Name;
        bool MarkerFade;
    };
    for (const TCase c : { TCase { "Fade Out marker", true }, TCase { "FadeOut", false } }) {
        SCOPED_TRACE(c.Name);
        fOutput.Output.clear();
        Ref<IPlaylistItem> item = NewItem({ { ptFadeOut, 2.0 }, { ptFadeEnd, 8.0 } });
        Ref<TPFLSourceControl> control = NewControl<TPFLSourceControl>(item);
        item->SetDuration(10.0);
        // Confirms the setup: if the item cut its fade end to the file's 3 s by itself, the test
        // would pass without the control capping anything.
        ASSERT_GT(item->GetFadeEnd(), 7.9);
        // Serves the FadeOut case. Both cases thus ask for six seconds from 2.0 s on, the other
        // through its markers at 2.0 and 8.0.
        item->SetFadeDuration(6.0);
        if (c.MarkerFade)
            control->SetOptions(control->GetOptions().Include(scoAutoFadeOut));
        control->Play();
        if (c.MarkerFade) {
            ASSERT_TRUE(PlayUntil(*control, "SOURCECONTROL_FADE"));
        } else {
            // Starts the fade by hand where the marker would, so the same two measuring windows
            // fit both cases.
            PlaySeconds(2.0);
            control->FadeOut();
            EXPECT_EQ(control->GetState(), scsFading);
        }
        ASSERT_TRUE(PlayUntil(*control, "SOURCECONTROL_EOF"));
        // A 6 s fade would still sound at 80 % at the end of the file; one capped at the
        // end of the file is nearly silent there.
        const double before = RMS(1.5, 1.9);
        // With the offset in the tone, the unfaded level is about 0.34, well over the 0.2 asked
        // for. A linear fade from 2.0 to 3.0 s stands between 20 and 10 % in this window, under
        // the 30 % allowed.
        const double last = RMS(2.8, 2.9);
        EXPECT_GT(before, 0.2);
        EXPECT_LT(last, 0.3 * before) << "before " << before << ", last " << last;
        control = nullptr;
    }
}

// A control its owner lets go of gives its source's channel, decoder and read-ahead
// reader back, even while someone else still holds the control: at once when it no
// longer sounds, at its end when it does.
TEST_F(SourceControlTest, AReleasedControlGivesBackItsChannelWhoeverStillHoldsIt)
{
    auto& registry = audiolib::TRegistry::Instance();
    // The registry is one for the process and may hold other channels, the mixer's for instance,
    // so the test compares with this number and not with 0.
    const std::size_t before = registry.ChannelCount();
    Ref<TOnAirSourceControl> stopped = NewControl<TOnAirSourceControl>(NewItem());
    Ref<TOnAirSourceControl> playing = NewControl<TOnAirSourceControl>(NewItem());
    // A control takes its channel when it is made, before it has played.
    ASSERT_EQ(registry.ChannelCount(), before + 2);
    stopped->ReleaseIfFinished();
    EXPECT_EQ(registry.ChannelCount(), before + 1) << "a control that does not sound";
    playing->Play();
    PlaySeconds(0.5);
    // The request is remembered while the control sounds: the channel stays through the call and
    // goes when the end of the file is reached, with no second call.
    playing->ReleaseIfFinished();
    EXPECT_EQ(registry.ChannelCount(), before + 1) << "kept while it sounds";
    ASSERT_TRUE(PlayUntil(*playing, "SOURCECONTROL_EOF"));
    // Polled, because the channel may be given back a little after the end message has reached the
    // log.
    EXPECT_TRUE(testsupport::WaitFor([&] { return registry.ChannelCount() == before; }))
        << registry.ChannelCount() - before << " channels left after its end";
    // Both controls are still held here, and harmless.
    EXPECT_EQ(playing->GetState(), scsEOF);
    // Playing a released control must do no harm. PlaySeconds returns even if nothing sounds,
    // through its limit of a second of silent output.
    stopped->Play();
    PlaySeconds(0.1);
}

TEST_F(SourceControlTest, PFLCountsStayBalancedWhenAControlIsDestroyed)
{
    {
        // The inner block ends the control's life while it plays, so its destructor has to make up
        // for the missing Stop: count down and post the stop message.
        Ref<TPFLSourceControl> control = NewControl<TPFLSourceControl>(NewItem());
        control->Play();
        EXPECT_EQ(fInstance.fPFLCount, 1);
        ASSERT_TRUE(WaitForCount("PFLSOURCECONTROL_START", 1));
        const TMessageLog::TEntry start = MessagesOf("PFLSOURCECONTROL_START").front();
        // The message carries the item first and then the count after the change: 1 for this
        // start, and 0 for the stop checked below.
        EXPECT_EQ(start.Data.value(1).toInt(), 1);
        // Both sides are brought to IInterface before their addresses are compared, since an
        // object with several interfaces can have a different address for each.
        EXPECT_EQ(start.Data.value(0).value<Ref<IInterface>>().get(),
            Ref<IInterface>(control->GetItem()).get());
    }
    EXPECT_EQ(fInstance.fPFLCount, 0) << "destroyed while playing";
    ASSERT_TRUE(WaitForCount("PFLSOURCECONTROL_STOP", 1));
    EXPECT_EQ(MessagesOf("PFLSOURCECONTROL_STOP").front().Data.value(1).toInt(), 0);

    // From 0 a second decrement would be hidden by the stub's lower limit. From 5, Play makes 6,
    // Pause 5, and destroying the paused control must leave it there; counting down twice would
    // show as 4.
    fInstance.fPFLCount = 5; // other players pre-listen
    {
        Ref<TPFLSourceControl> control = NewControl<TPFLSourceControl>(NewItem());
        control->Play();
        control->Pause();
    }
    EXPECT_EQ(fInstance.fPFLCount, 5) << "destroyed while paused: counted down once only";

    fInstance.fPFLCount = 0;
    {
        Ref<TExtPFLSourceControl> control = NewControl<TExtPFLSourceControl>(NewItem());
        control->Play();
        // The external PFL control counts in both counters, so ending it has to bring both back to
        // 0.
        EXPECT_EQ(fInstance.fPFLCount, 1);
        EXPECT_EQ(fInstance.fExtPFLCount, 1);
        // Fading still counts as playing, so here too the destructor has the counting down to do.
        control->FadeOut();
    }
    EXPECT_EQ(fInstance.fPFLCount, 0) << "destroyed while fading";
    EXPECT_EQ(fInstance.fExtPFLCount, 0);
    EXPECT_TRUE(WaitForCount("EXTPFLSOURCECONTROL_STOP", 1));

    {
        Ref<TOnAirSourceControl> control = NewControl<TOnAirSourceControl>(NewItem());
        control->Play();
    }
    EXPECT_EQ(fInstance.fPFLCount, 0) << "on air counts nothing";
}

TEST_F(SourceControlTest, TheTimeCorrectionIsTakenTheShortWayRoundMidnight)
{
    // Gives a time of day as a fraction of a day, the form TDateTime uses.
    const auto at = [](int h, int m, int s) { return (h * 3600 + m * 60 + s) * kOneSecond; };
    struct TCase {
        const char* Name;
        TDateTime Fix;
        TDateTime TimeOfDay;
        double Seconds;
    };
    // The expected value is fix time minus time of day, moved by a whole day if that is shorter:
    // 23:59:50 against 00:00:05 is 86385 s, less 86400 makes -15. Exactly half a day comes out as
    // +43200 from either side. Dates are left out of it: the last row lies nearly two days apart
    // and still gives 15.
    for (const TCase c : {
             TCase { "same day", at(10, 0, 0), at(9, 59, 30), 30 },
             TCase { "late", at(9, 59, 30), at(10, 0, 0), -30 },
             TCase { "fix before midnight", at(23, 59, 50), at(0, 0, 5), -15 },
             TCase { "fix after midnight", at(0, 0, 10), at(23, 59, 55), 15 },
             TCase { "half a day ahead", at(12, 0, 0), at(0, 0, 0), 43200 },
             TCase { "half a day back", at(0, 0, 0), at(12, 0, 0), 43200 },
             TCase { "with a date", 46000 + at(0, 0, 10), 46001 + at(23, 59, 55), 15 },
         }) {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(TimeCorrectionTowards(c.Fix, c.TimeOfDay) / kOneSecond, c.Seconds, 1e-3);
    }

    // On air, a time-adjusting hard fixed item sets the clock to its fix time as it starts.
    Ref<IPlaylistItem> item = NewItem();
    const TDateTime now = Now();
    // Taking off the whole days leaves the time of day; the fix time lies 30 s after it.
    item->SetFixTime(now - std::floor(now) + 30 * kOneSecond);
    item->SetTiming(timHard);
    item->SetOptions({ pioAdjustTime });
    Ref<TOnAirSourceControl> control = NewControl<TOnAirSourceControl>(item);
    control->Play();
    EXPECT_EQ(fInstance.fTimeCorrectionSets, 1);
    const double correction = fInstance.fTimeCorrection / kOneSecond;
    // The correction is 30 s less what passed between reading the clock and the start, so it can't
    // exceed 30; the lower limit leaves a slow machine 5 s.
    EXPECT_GT(correction, 25);
    EXPECT_LE(correction, 30);
    control->Stop();

    // pioAdjustTime stays set on the item, so this shows that the option has no effect without
    // hard timing. The expected 1 is the call made by the first start.
    item->SetTiming(timNormal);
    control->Play();
    EXPECT_EQ(fInstance.fTimeCorrectionSets, 1) << "a normal item leaves the clock alone";
    control->Stop();
}

TEST_F(SourceControlTest, AVolumeSetInTheUpdateOfAStateChangeKeepsItsChange)
{
    Ref<TPFLSourceControl> control = NewControl<TPFLSourceControl>(NewItem());
    // Lets changes left from making the control arrive first, so that the next one counted is the
    // one under test.
    Settle(Ref<ISourceControl>(control.get()));
    const int before = CountOf("SOURCECONTROL_CHANGE");
    // Reads the flags of the newest change message, or 0 if there is none. They travel as a signed
    // integer, so all bits set arrives as -1 and the cast turns it back into 0xFFFFFFFF.
    const auto lastFlags = [&] {
        const std::vector<TMessageLog::TEntry> changes = MessagesOf("SOURCECONTROL_CHANGE");
        return changes.empty() ? 0u
                               : static_cast<std::uint32_t>(changes.back().Data.value(0).toInt());
    };
    // The update gathers both changes into one message. The state change raises all flags and the
    // volume after it just 0x1; the two have to be combined, since overwriting would leave 0x1 and
    // hide the state change from observers.
    control->BeginUpdate();
    control->Play();
    control->SetVolume(-6);
    control->EndUpdate();
    ASSERT_TRUE(WaitForCount("SOURCECONTROL_CHANGE", before + 1));
    EXPECT_EQ(lastFlags(), 0xFFFFFFFFu) << "the state change's flags are kept";
    EXPECT_FLOAT_EQ(control->GetSource()->GetVolume(), -6);

    control->SetVolume(-3);
    ASSERT_TRUE(WaitForCount("SOURCECONTROL_CHANGE", before + 2));
    EXPECT_EQ(lastFlags(), 0x1u) << "a volume alone raises its own flag";
    control->Stop();
}

TEST_F(SourceControlTest, WhileFadingTheVolumeWaitsAndTheCueOutMarkerRestoresIt)
{
    Ref<TOnAirSourceControl> control
        = NewControl<TOnAirSourceControl>(NewItem({ { ptCueOut, 1.5 } }));
    // Long enough that the fade started at 0.5 s is still running at the Cue Out marker at 1.5 s:
    // the marker ends the playback, not the fade.
    control->SetFadeDuration(20);
    control->Play();
    PlaySeconds(0.5);
    control->FadeOut();
    // The control takes the new value at once but holds it back from the source, which gets it
    // when the marker has ended the fade. Without that the next start would not play at -12.
    control->SetVolume(-12);
    EXPECT_FLOAT_EQ(control->GetVolume(), -12);
    EXPECT_FLOAT_EQ(control->GetSource()->GetVolume(), 0) << "the running fade owns the volume";
    ASSERT_TRUE(PlayUntil(*control, "SOURCECONTROL_EOF"));
    EXPECT_FLOAT_EQ(control->GetSource()->GetVolume(), -12);
    EXPECT_EQ(control->GetState(), scsEOF);
    control->Stop();
}

TEST_F(SourceControlTest, OnAirMarkersStartNextAndEndMonitoring)
{
    Ref<IPlaylistItem> item = NewItem({ { ptStartNext, 0.5 } });
    Ref<TOnAirSourceControl> control = NewControl<TOnAirSourceControl>(item);
    EXPECT_TRUE(control->GetSource()->GetOptions().Contains(asoWorkActionLists));
    // The control's options have counterparts on its source: a change made after construction has
    // to reach the source that already exists, both for an option added and for one taken out.
    control->SetOptions(control->GetOptions().Include(scoLogging).Exclude(scoWorkActionLists));
    EXPECT_TRUE(control->GetSource()->GetOptions().Contains(asoLogging));
    EXPECT_FALSE(control->GetSource()->GetOptions().Contains(asoWorkActionLists));

    control->Play();
    ASSERT_TRUE(PlayUntil(*control, "SOURCECONTROL_STARTNEXT"));
    EXPECT_TRUE(control->IsAfterStartNext());
    ASSERT_TRUE(WaitForCount("ONAIRSOURCECONTROL_MARKER", 1));
    const TMessageLog::TEntry marker = MessagesOf("ONAIRSOURCECONTROL_MARKER").front();
    EXPECT_EQ(marker.Data.value(0).value<Ref<IInterface>>().get(), Ref<IInterface>(item).get());
    EXPECT_EQ(marker.Data.value(1).toInt(), int(ptStartNext));
    control->Pause();
    control->Play();
    // The position is still beyond 0.5 s, so the answer depends on the marker having passed since
    // the latest Play and not on the position alone.
    EXPECT_FALSE(control->IsAfterStartNext()) << "a resume starts afresh";

    // The last half second (the instance's end-monitor length) of the playback end.
    control->Stop();
    // A length of -1 takes the instance's 0.5 s. Counted back from the playback end, here Start
    // Next at 0.5 s, that starts at 0; the length of 0.25 given below starts at 0.25.
    control->EndMon(-1);
    EXPECT_EQ(control->GetState(), scsPlaying);
    EXPECT_NEAR(control->GetStartPosition(), 0.0, 0.01) << "the playback end is Start Next";
    control->Stop();
    control->EndMon(0.25);
    EXPECT_NEAR(control->GetStartPosition(), 0.25, 0.01);
    control->Stop();
}

TEST_F(SourceControlTest, EndMonitoringFromTheEndPlaysAgainWithBalancedCounts)
{
    Ref<TPFLSourceControl> control = NewControl<TPFLSourceControl>(NewItem());
    // Without the rewind the control stays in scsEOF, the state from which the end monitoring is
    // to start here.
    control->SetOptions(control->GetOptions().Exclude(scoAutoRewind));
    control->Play();
    ASSERT_TRUE(PlayUntil(*control, "SOURCECONTROL_EOF"));
    Settle(Ref<ISourceControl>(control.get()));
    ASSERT_EQ(control->GetState(), scsEOF);
    EXPECT_EQ(fInstance.fPFLCount, 0);
    // Starts 1 s before the end of the 3 s file, at 2.0 s. The end had already counted down to 0,
    // so this start has to count up again, and the Stop below brings it back.
    control->EndMon(1.0);
    EXPECT_EQ(control->GetState(), scsPlaying);
    EXPECT_TRUE(control->IsPlaying());
    EXPECT_EQ(fInstance.fPFLCount, 1);
    EXPECT_NEAR(control->GetStartPosition(), 2.0, 0.01);
    control->Stop();
    EXPECT_EQ(fInstance.fPFLCount, 0);
}

TEST_F(SourceControlTest, AnItemThatIsNotCueableHasNoTimeline)
{
    // The creators are global to the process and are emptied again at the end. The checks between
    // are EXPECTs, which do not return early; an ASSERT could leave the creators installed for
    // later tests.
    InstallItemAudioCreators();
    Ref<IPlaylistItem> item(
        static_cast<IPlaylistItem*>(NewObject<TInfiniteSilencePlaylistItem>(Instance())));
    Ref<TOnAirSourceControl> control = NewControl<TOnAirSourceControl>(item);
    EXPECT_FALSE(control->IsCueable());
    EXPECT_EQ(control->GetDuration(), 0);
    // A warning counts back from an end that this item lacks, so the setting is accepted without
    // effect: IsAfterEOFWarning stays false below, even while playing.
    control->SetEOFWarning(5);
    control->EndMon(1);
    EXPECT_EQ(control->GetState(), scsStopped) << "no end to monitor";
    control->Play();
    // With no timeline there is nowhere to move to: the position still reads 0 and the playback
    // goes on undisturbed.
    control->SetPosition(3);
    EXPECT_EQ(control->GetPosition(), 0);
    EXPECT_FALSE(control->IsAfterEOFWarning());
    EXPECT_EQ(control->GetState(), scsPlaying);
    control->Stop();
    EXPECT_EQ(control->GetState(), scsStopped);
    // Let go before the creators are emptied, so that the control and its source end while the
    // creators that served them are still in place.
    control = nullptr;
    ItemAudioCreators() = TItemAudioCreators();
}

} // namespace

// A control over a multi-item playlist takes its source from the device, for its purpose,
// without fail-safe; without an item a silence item stands for it.
TEST_F(SourceControlTest, AMultiItemControlTakesItsSourceFromTheDevice)
{
    class TSilenceFactory : public TFactoryStub {
    public:
        explicit TSilenceFactory(const Ref<IInstanceData>& iInstance)
            : fInstance(&iInstance)
        {
        }
        Ref<IPlaylistItem> CreateSilencePlaylistItem() override
        {
            return Ref<IPlaylistItem>(
                static_cast<IPlaylistItem*>(NewObject<TSilencePlaylistItem>(*fInstance)));
        }
        const Ref<IInstanceData>* fInstance;
    };
    static TSilenceFactory factory(&fInstance);
    // The static factory is made once in the process, while each run of the test has a new
    // fixture. It is therefore pointed at the current instance before it is put to use.
    factory.fInstance = &fInstance.Instance();
    fInstance.UseFactory(&factory);
    Ref<TManualMultiDevice> device(new TManualMultiDevice(Instance(), fOutput.fMixer));
    Ref<IMultiPlaylist> items(static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(Instance())));
    items->AddItem(NewItem(), 0, false, 1, 0, {});
    TSetOfByte regions;
    // One region is set so that the comparison below can tell a set that was passed on from an
    // empty default.
    regions.set(1);
    // Given no item, the control has the instance's factory make a silence item. The device must
    // receive that same item, as the check on its Item shows.
    Ref<ISourceControl> pfl = TPFLSourceControl::CreateMulti(
        Instance(), Ref<IPlaylistItem>(), items, regions, Ref<IPlaybackDevice>(device));
    ASSERT_TRUE(pfl->GetItem());
    EXPECT_TRUE(pfl->GetItem()->GetItemType() == pitSilence);
    EXPECT_EQ(device->Item, pfl->GetItem());
    EXPECT_EQ(device->Regions, regions);
    EXPECT_EQ(device->Purpose, apPFL);
    EXPECT_FALSE(device->Failsafe);
    EXPECT_TRUE(pfl->GetOptions().Contains(scoAutoRewind));
    pfl->Play();
    EXPECT_EQ(pfl->GetState(), scsPlaying);
    pfl->Stop();

    Ref<IPlaylistItem> own = NewItem();
    // With an item given, that one is kept and no silence item takes its place. The device's
    // record now holds this second call, hence the other purpose.
    Ref<ISourceControl> onAir = TOnAirSourceControl::CreateMulti(
        Instance(), own, items, regions, Ref<IPlaybackDevice>(device));
    EXPECT_EQ(onAir->GetItem(), own);
    EXPECT_EQ(device->Purpose, apOnAir);
}
