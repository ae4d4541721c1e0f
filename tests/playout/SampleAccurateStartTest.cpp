// The next item's start on the mixer's clock, on a manual-clock output with real files:
// the next item enters at exactly the frame where the one on air reaches its Start Next
// point (cue-in on both sides), the same playlist renders the same output to the sample
// every time, and a start that was armed is withdrawn when automation stops or breaks, and
// follows the item on air when that is moved.
//
// The files hold constant levels (A 0.25, B 0.5), so that the frame where each enters is
// read off the output exactly: A sounds from its first frame, B from the first frame above
// A's level.

#include "ManualClockPlayout.h"
#include "PlaybackControlTestSupport.h"

#include "playout/PlaybackControl.h"

#include "audio/BassAudioSourceIntf.h"
#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"

#include "core/UpdateScope.h"
#include "support/ReadAheadFill.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>

using namespace playbacktest;
using namespace playertest;

namespace {

constexpr double kLevelFileSeconds = 3.0;
constexpr double kCueInA = 0.1;
constexpr double kStartNextA = 1.5;
constexpr double kCueInB = 0.2;
constexpr float kLevelA = 0.25f;
constexpr float kLevelB = 0.5f;
constexpr float kLevelC = 0.125f;

// The first frame whose left sample lies above iLevel; -1 for none.
std::int64_t FirstAbove(const std::vector<float>& iStereo, float iLevel)
{
    for (std::size_t f = 0; 2 * f < iStereo.size(); ++f)
        if (iStereo[2 * f] > iLevel)
            return static_cast<std::int64_t>(f);
    return -1;
}

class SampleAccurateStartTest : public ::testing::Test {
protected:
    SampleAccurateStartTest()
    {
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fFileA = fInstance.fDir.File(QStringLiteral("a.wav"));
        fFileB = fInstance.fDir.File(QStringLiteral("b.wav"));
        EXPECT_EQ(MakeLevelFile(fFileA, kLevelA, kLevelFileSeconds), QString());
        EXPECT_EQ(MakeLevelFile(fFileB, kLevelB, kLevelFileSeconds), QString());
        fFileC = fInstance.fDir.File(QStringLiteral("c.wav"));
        EXPECT_EQ(MakeLevelFile(fFileC, kLevelC, kLevelFileSeconds), QString());
    }
    ~SampleAccurateStartTest() override
    {
        Close();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // A fresh output and a playback control of two players with A and B in its list,
    // automation on and playing; returns when A plays and B waits loaded.
    void Open(bool iSinglePlayer = false)
    {
        MakeControl(iSinglePlayer);
        fA = Add(fFileA, QStringLiteral("A"), kCueInA, kStartNextA);
        fB = Add(fFileB, QStringLiteral("B"), kCueInB, iSinglePlayer ? kStartNextA : 0);
        if (iSinglePlayer)
            fC = Add(fFileC, QStringLiteral("C"), 0, 0);
        fControl->SetAutomation(true);
        fControl->AutomationPlay();
        ASSERT_TRUE(WaitUntil([&] { return PlayerState(0) == psPlaying; }));
        if (iSinglePlayer)
            return;
        ASSERT_TRUE(WaitUntil([&] { return PlayerState(1) == psLoaded; })) << [&] {
            std::string text;
            for (const auto& entry : fInstance.fLog.Entries())
                text += entry.Message.toStdString() + "\n";
            return text;
        }();
        ASSERT_TRUE(WaitUntil([&] { return Armed(); })) << "B's start is armed";
        // The read-ahead of A and B fills before the output runs, so that nothing stalls.
        ASSERT_TRUE(testsupport::ReadAheadFilled(2));
    }
    // A fresh output and a playback control of two players with nothing in its list.
    void MakeControl(bool iSinglePlayer)
    {
        MakeTwoPlayerControl(fInstance, iSinglePlayer, fDevice, fControl);
    }
    void Close()
    {
        if (fControl) {
            fControl->SetAutomation(false);
            fControl = nullptr;
        }
        if (fDevice) {
            fInstance.fPlaybackDevices->Remove(
                Ref<IInterface>(static_cast<IAudioDevice*>(fDevice.get())));
            fDevice = nullptr;
        }
    }
    Ref<IPlaylistItem> Add(
        const QString& iFile, const QString& iTitle, double iCueIn, double iStartNext)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        TUpdateScope update(file.get());
        file->SetFilename(iFile);
        file->SetTitle(iTitle);
        file->SetDuration(kLevelFileSeconds);
        file->SetCuePosition(ptCueIn, iCueIn);
        if (iStartNext > 0)
            file->SetCuePosition(ptStartNext, iStartNext);
        update.End();
        Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
        fControl->Add(Ref<IInterface>(item.get()));
        return item;
    }
    TPlayerState PlayerState(std::int32_t iPlayer)
    {
        return fControl->GetPlayer(iPlayer)->GetState();
    }
    TPlaylistItemState StateOf(const Ref<IPlaylistItem>& iItem)
    {
        return fControl->GetMetadataOfItem(iItem)->GetState();
    }
    // Whether player 1's source waits for a start on the mixer's clock.
    bool Armed()
    {
        Ref<ISourceControl> control = fControl->DoGetPlayer(1).GetOnAirSourceControl();
        Ref<IBassScheduledStart> source
            = control ? Supports<IBassScheduledStart>(control->GetSource()) : nullptr;
        return source && source->GetScheduledStart() >= 0;
    }
    // Plays the output on for iSeconds in steps of 10 ms, each once the readers have filled
    // their rings, and the next once what the step brought has been handled (a start the
    // cycle arms next is armed before the output reaches it).
    void Play(double iSeconds)
    {
        const Ref<IMessageDispatcher> dispatcher = fInstance.GetMessageDispatcher();
        EXPECT_TRUE(PlayInSteps(
            *fDevice, iSeconds, [&] { EXPECT_TRUE(PassControlQueues(dispatcher, *fControl)); }));
    }
    std::int64_t Frames() const
    {
        return static_cast<std::int64_t>(fDevice->fOutput.Output.size() / 2);
    }
    bool WaitUntil(const std::function<bool()>& iCondition)
    {
        return testsupport::WaitFor(iCondition, std::chrono::seconds(20));
    }

    TPlaybackTestInstance fInstance;
    QString fFileA;
    QString fFileB;
    QString fFileC;
    Ref<TManualFileDevice> fDevice;
    Ref<TPlaybackControl> fControl;
    Ref<IPlaylistItem> fA;
    Ref<IPlaylistItem> fB;
    Ref<IPlaylistItem> fC;
};

} // namespace

TEST_F(SampleAccurateStartTest, TheNextItemEntersAtTheFrameOfStartNextEveryTime)
{
    const std::int64_t step = std::llround((kStartNextA - kCueInA) * kRate);
    std::vector<float> first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run + 1);
        Open();
        Play(kStartNextA + 0.5);
        const std::vector<float>& out = fDevice->fOutput.Output;
        const std::int64_t onsetA = FirstAbove(out, 0.0f);
        ASSERT_GE(onsetA, 0);
        const auto at = static_cast<std::size_t>(onsetA + step);
        EXPECT_EQ(FirstAbove(out, kLevelA + 0.01f), onsetA + step) << "B enters at A's Start Next";
        EXPECT_FLOAT_EQ(out[2 * at], kLevelA + kLevelB);
        EXPECT_FLOAT_EQ(out[2 * at - 2], kLevelA);
        // The notification made it a proper start: the player plays, the item started.
        ASSERT_TRUE(WaitUntil([&] { return PlayerState(1) == psPlaying; }));
        EXPECT_EQ(StateOf(fB), pisPlaying);
        EXPECT_FALSE(Armed());
        EXPECT_EQ(PlayerState(0), psPlaying) << "A plays on to its end";
        Play(kLevelFileSeconds - kStartNextA);
        ASSERT_TRUE(WaitUntil([&] { return StateOf(fA) == pisPlayed; }));
        if (run == 0)
            first = out;
        else {
            std::size_t d = 0;
            while (d < out.size() && d < first.size() && out[d] == first[d])
                ++d;
            EXPECT_TRUE(out == first)
                << "the same output to the sample " << d << " " << out.size() << " " << first.size()
                << " " << (d < out.size() ? out[d] : -1) << " "
                << (d < first.size() ? first[d] : -1);
        }
        Close();
    }
}

TEST_F(SampleAccurateStartTest, InSinglePlayerAutomationEachItemEntersAtTheStartNextBefore)
{
    // A, B and C in one player: B's source control is built ahead and armed, so B enters
    // at A's Start Next while A plays on in the background, and C at B's.
    Open(true);
    ASSERT_TRUE(testsupport::ReadAheadFilled(2)) << "A plays, B is built ahead, both read ahead";
    Play(kStartNextA + 1.6);
    const std::vector<float>& out = fDevice->fOutput.Output;
    const std::int64_t onsetA = FirstAbove(out, 0.0f);
    ASSERT_GE(onsetA, 0);
    const std::int64_t onsetB = onsetA + std::llround((kStartNextA - kCueInA) * kRate);
    EXPECT_EQ(FirstAbove(out, kLevelA + 0.01f), onsetB);
    const std::int64_t onsetC = onsetB + std::llround((kStartNextA - kCueInB) * kRate);
    EXPECT_FLOAT_EQ(out[2 * static_cast<std::size_t>(onsetC) - 2], kLevelA + kLevelB);
    EXPECT_FLOAT_EQ(out[2 * static_cast<std::size_t>(onsetC)], kLevelA + kLevelB + kLevelC);
    EXPECT_TRUE(WaitUntil([&] { return StateOf(fC) == pisPlaying; }));
}

TEST_F(SampleAccurateStartTest, TheItemAfterAnUnplayableOneEntersAtTheFrameOfStartNext)
{
    // Between A and B an item whose file is missing, or holds no audio: it is skipped, and
    // B enters at A's Start Next as it would right after A. The steps do not wait for the
    // arming: only for B's source to be ready.
    const QString garbage = fInstance.fDir.File(QStringLiteral("garbage.wav"));
    testsupport::WriteFileBytes(garbage, QByteArray(64 * 1024, 'x'));
    for (const bool singlePlayer : { false, true })
        for (const QString& middle :
            { fInstance.fDir.File(QStringLiteral("missing.wav")), garbage }) {
            SCOPED_TRACE(middle.toStdString() + (singlePlayer ? " in one player" : " in two"));
            MakeControl(singlePlayer);
            fA = Add(fFileA, QStringLiteral("A"), kCueInA, kStartNextA);
            const Ref<IPlaylistItem> unplayable = Add(middle, QStringLiteral("X"), 0, 0);
            fB = Add(fFileB, QStringLiteral("B"), kCueInB, 0);
            fControl->SetAutomation(true);
            fControl->AutomationPlay();
            ASSERT_TRUE(WaitUntil([&] { return PlayerState(0) == psPlaying; }));
            ASSERT_TRUE(WaitUntil([&] { return playouttest::Ready(*fControl, fB); }));
            ASSERT_TRUE(testsupport::ReadAheadFilled(2));
            Play(kStartNextA + 0.2);
            const std::vector<float>& out = fDevice->fOutput.Output;
            const std::int64_t onsetA = FirstAbove(out, 0.0f);
            ASSERT_GE(onsetA, 0);
            EXPECT_EQ(FirstAbove(out, kLevelA + 0.01f),
                onsetA + std::llround((kStartNextA - kCueInA) * kRate));
            EXPECT_EQ(StateOf(unplayable), pisSkipped);
            Close();
        }
}

TEST_F(SampleAccurateStartTest, StoppingTheAutomationWithdrawsTheArmedStart)
{
    struct TCase {
        const char* Name;
        void (*Act)(TPlaybackControl&);
    };
    for (const TCase c :
        { TCase { "break", [](TPlaybackControl& iControl) { iControl.AutomationBreak(); } },
            TCase { "stop", [](TPlaybackControl& iControl) { iControl.AutomationStop(); } } }) {
        SCOPED_TRACE(c.Name);
        Open();
        Play(0.5);
        c.Act(*fControl);
        Play(kStartNextA - kCueInA);
        EXPECT_EQ(FirstAbove(fDevice->fOutput.Output, kLevelA + 0.01f), -1) << "B never entered";
        EXPECT_EQ(PlayerState(1), psLoaded);
        EXPECT_TRUE(WaitUntil([&] { return !Armed(); }));
        Close();
    }
}

TEST_F(SampleAccurateStartTest, MovingTheItemOnAirMovesTheNextStartWithIt)
{
    // A is moved back by half a second a second into the list: B enters at the frame
    // where A now reaches its Start Next point, and not at the old one.
    Open();
    Play(1.0);
    const std::int64_t movedAt = Frames();
    const double movedTo = kCueInA + 0.5;
    fControl->DoGetPlayer(0).GetOnAirSourceControl()->SetPosition(movedTo);
    Play(1.5);
    // A move makes the file's read-ahead start again: the frames A stalls meanwhile are
    // silent, and its Start Next comes that much later.
    const std::vector<float>& out = fDevice->fOutput.Output;
    const std::int64_t entered = FirstAbove(out, kLevelA + 0.01f);
    ASSERT_GT(entered, movedAt);
    std::int64_t stalled = 0;
    for (std::int64_t f = movedAt; f < entered; ++f)
        stalled += out[2 * static_cast<std::size_t>(f)] == 0.0f;
    EXPECT_EQ(entered,
        movedAt + stalled + std::llround(kStartNextA * kRate) - std::llround(movedTo * kRate));
}
