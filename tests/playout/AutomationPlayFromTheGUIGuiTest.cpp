// PLAY given on the GUI thread, as the playlist window's button gives it, on the engine's
// manual clock: the GUI's cycle is handed to the control's own thread, which runs it
// whenever it gets the control's lock, and the first item still enters at the frame of the
// moment PLAY was given plus the fixed lead, at whatever offset within the mixer's rounds
// the clock stood and however far the output went on before the cycle came.
//
// The test holds the control's lock across PLAY and a first step of the output, so that the
// handed-over cycle comes after that step in every run; the file holds a constant level, so
// the frame where it enters is read off the output exactly.

#include "ManualClockPlayout.h"
#include "PlaybackControlTestSupport.h"

#include "playout/PlaybackControl.h"

#include "audio/ItemAudioServices.h"
#include "audio/ManualEngineClock.h"
#include "playlist/FilePlaylistItem.h"

#include "core/GUIThread.h"
#include "core/UpdateScope.h"
#include "support/ReadAheadFill.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using namespace playbacktest;
using namespace playertest;

namespace {

constexpr double kFileSeconds = 1.0;
constexpr std::int64_t kBlock = kRate / 100;

// The application object, so that the test's thread is the GUI thread; made once.
struct TGuiThread {
    TGuiThread()
    {
        if (QCoreApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quorvane_playout";
        static char* argv[] = { name, nullptr };
        new QGuiApplication(argc, argv);
    }
};

class AutomationPlayFromTheGUI : public ::testing::Test {
protected:
    AutomationPlayFromTheGUI()
    {
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fFile = fInstance.fDir.File(QStringLiteral("a.wav"));
        EXPECT_EQ(MakeLevelFile(fFile, 0.25f, kFileSeconds), QString());
    }
    ~AutomationPlayFromTheGUI() override
    {
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    // Where the item enters the output when PLAY is given iOffset frames into the output
    // and the cycle comes iLate frames after it; -1 when it did not enter.
    std::int64_t OnsetAfterPlay(std::int64_t iOffset, std::int64_t iLate, std::int64_t& oPlayFrame)
    {
        const Ref<IInstanceData>& instance = fInstance.Instance();
        TManualEngineClock clock(kRate, std::floor(Now()) + 10.0 / 24);
        Ref<TManualFileDevice> device(new TManualFileDevice(instance, "TEST:1"));
        fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(device.get()));
        fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("PlayerCount"), QStringLiteral("2"));
        Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(instance, 0));
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(instance));
        {
            TUpdateScope update(file.get());
            file->SetFilename(fFile);
            file->SetTitle(QStringLiteral("A"));
            file->SetDuration(kFileSeconds);
            update.End();
        }
        const Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
        control->Add(Ref<IInterface>(item.get()));
        control->SetAutomation(true);
        const auto play = [&](std::int64_t iFrames) {
            EXPECT_TRUE(testsupport::ReadAheadFilled(0));
            playouttest::Step(*control, clock, static_cast<std::uint64_t>(iFrames),
                [&](std::uint64_t iCount) { device->fOutput.PlayDevice(iCount); });
            EXPECT_TRUE(playouttest::Settle(*instance, *control));
        };
        std::int64_t onset = -1;
        // Loaded in its player while automation waits for PLAY.
        if (testsupport::WaitFor(
                [&] { return playouttest::Ready(*control, item); }, std::chrono::seconds(30))) {
            if (iOffset > 0)
                play(iOffset);
            {
                TReadScope hold(control.get());
                oPlayFrame = static_cast<std::int64_t>(clock.Frames());
                control->AutomationPlay();
                clock.Advance(static_cast<std::uint64_t>(iLate));
                device->fOutput.PlayDevice(static_cast<std::uint64_t>(iLate));
            }
            EXPECT_TRUE(testsupport::WaitFor(
                [&] { return playouttest::StartArmed(*control, item); }, std::chrono::seconds(30)));
            while (static_cast<std::int64_t>(clock.Frames()) < oPlayFrame + 4 * kBlock)
                play(kBlock);
            const std::vector<float>& out = device->fOutput.Output;
            for (std::size_t f = 0; 2 * f < out.size() && onset < 0; ++f)
                if (out[2 * f] > 0.0f)
                    onset = static_cast<std::int64_t>(f);
        }
        control->SetAutomation(false);
        control = nullptr;
        fInstance.fPlaybackDevices->Remove(
            Ref<IInterface>(static_cast<IAudioDevice*>(device.get())));
        return onset;
    }

    TGuiThread fGuiThread;
    TEngineTimeInstance fInstance;
    QString fFile;
};

} // namespace

TEST_F(AutomationPlayFromTheGUI, TheFirstItemEntersTheLeadAfterPlayInEveryRun)
{
    ASSERT_TRUE(IsGUIThread());
    const std::int64_t lead = std::llround(TPlaybackAutomation::kPlayLead * kRate);
    for (int run = 0; run < 20; ++run) {
        // The clock at offsets across a round of the mixer, the cycle late by up to almost
        // the lead.
        const std::int64_t offset = 3 * kBlock + (run * 97) % kBlock;
        const std::int64_t late = 1 + (run * 131) % (lead - 1);
        SCOPED_TRACE(testing::Message() << "offset " << offset << ", cycle " << late << " late");
        std::int64_t playFrame = -1;
        const std::int64_t onset = OnsetAfterPlay(offset, late, playFrame);
        EXPECT_EQ(onset, playFrame + lead);
    }
}
