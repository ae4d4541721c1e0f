// The mix editor's presenter on a multi-waveform presenter, the real class factory and a
// pre-listen control of the playout engine on a manual-clock output: undo, redo and
// Cancel over the clones of the playlist, OK and the customized flag, the zoom to the
// first transition, the jumps to the mix points, the MIXEDITOR commands, and an edit in
// the editor heard where the engine plays it (the tone of the next item enters at the
// moved start-next).

#include "../PlayoutGuiSupport.h"
#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"
#include "support/ReadAheadFill.h"

#include "gui/editors/MixEditorPresenter.h"
#include "gui/editors/MultiWaveformPresenter.h"

#include "playout/SourceControlIntf.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMixRate = int(playertest::kRate);

class MixEditorPresenterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "guieditors_tests";
            static char* argv[] = { name, nullptr };
            new QCoreApplication(argc, argv);
        }
    }
    MixEditorPresenterTest()
    {
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        // The core GUI module offers this node in the program.
        Instance()->GetPlaybackRouting()->AddNode(TMixEditorPresenter::kRoutingNode,
            QStringLiteral("DefaultPFL"), QString(), QStringLiteral("PFL\\Mix Editor"), 4, ncPFL,
            {});
        fEditor.SetAnalyzerMaker([](const Ref<IPlaylistItem>&) { return Ref<IPeakAnalyzer>(); });
        // 10 pixels a second over the first 100 seconds; rows 100 pixels high.
        fEditor.SetLayout(1000, 400, 0, 0, 0, 0);
        fPresenter.OnClose = [this](TMixEditorPresenter::TResult iResult) { fResult = iResult; };
        fPresenter.OnConfirmDiscard = [this] {
            ++fQuestions;
            return fDiscard;
        };
    }
    ~MixEditorPresenterTest() override
    {
        fPresenter.Close();
        fDevice = nullptr;
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // A file item of a tone (tone n at 500 Hz x (n + 1)) of iSeconds, with a start-next.
    Ref<IPlaylistItem> Tone(int iTone, double iSeconds, double iStartNext = 0)
    {
        const QString path
            = fInstance.fDir.File(QStringLiteral("mix%1_%2.wav").arg(iTone).arg(iSeconds));
        EXPECT_EQ(tonetest::MakeToneFile(path, tonetest::ToneFrequency(iTone), iSeconds, kMixRate),
            QString());
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        TUpdateScope update(file.get());
        file->SetFilename(path);
        file->SetTitle(QStringLiteral("Tone %1").arg(iTone));
        file->SetDuration(iSeconds);
        file->SetCuePosition(ptStartNext, iStartNext);
        update.End();
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    void Open(std::vector<Ref<IPlaylistItem>> iItems)
    {
        fItems = std::move(iItems);
        const Ref<IPlaylist> playlist = Instance()->GetFactory()->CreatePlaylist();
        for (const Ref<IPlaylistItem>& item : fItems)
            playlist->Add(Ref<IInterface>(item.get()));
        fPresenter.SetPlaylist(playlist);
        // 10 pixels a second: drags are whole seconds.
        fEditor.ZoomTo(100, 0);
    }
    // Renders iSteps of 10 ms, each once the readers have filled their rings (what the
    // output renders does not depend on the machine's speed), until the sequence ends.
    void Render(int iSteps)
    {
        for (int step = 0; step < iSteps; ++step) {
            ASSERT_TRUE(testsupport::ReadAheadFilled(0));
            if (fDevice->fOutput.Play(kMixRate / 100) < kMixRate / 100)
                return;
        }
    }
    // Frames from where the first tone enters to where the second does.
    std::int64_t SecondToneEntry()
    {
        const std::vector<float>& out = fDevice->fOutput.Output;
        const auto onset = [&](int iTone) {
            return tonetest::ToneOnset(
                tonetest::ToneLevel(out, tonetest::ToneFrequency(iTone), kMixRate),
                tonetest::kToneAmplitude, kMixRate);
        };
        const std::int64_t a = onset(0);
        const std::int64_t b = onset(1);
        EXPECT_GE(a, 0);
        EXPECT_GE(b, 0);
        return b - a;
    }
    // Drags the second row by iSeconds (A's start-next follows).
    void DragSecond(double iSeconds)
    {
        fEditor.ZoomTo(100, 0);
        const int x = fEditor.TimeToX(fEditor.Info()[1].PlaybackOffset + 1);
        fEditor.MouseDown(x, 131, false, false);
        fEditor.MouseMove(
            x + static_cast<int>(std::lround(iSeconds * fEditor.Resolution())), 131, false);
        fEditor.MouseUp(x + static_cast<int>(std::lround(iSeconds * fEditor.Resolution())), 131);
    }
    double StartNext(int iItem)
    {
        return fItems[static_cast<std::size_t>(iItem)]->GetCuePosition(ptStartNext);
    }

    playbacktest::TPlaybackTestInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    TMultiWaveformPresenter fEditor { Instance() };
    TMixEditorPresenter fPresenter { Instance(), fEditor };
    std::vector<Ref<IPlaylistItem>> fItems;
    TMixEditorPresenter::TResult fResult = TMixEditorPresenter::erNone;
    int fQuestions = 0;
    bool fDiscard = false;
};

TEST_F(MixEditorPresenterTest, UndoRedoAndCancelRestoreTheCuePositions)
{
    Open({ Tone(0, 60, 50), Tone(1, 60, 50) });
    EXPECT_FALSE(fPresenter.ButtonEnabled(tbUndo));
    EXPECT_TRUE(fPresenter.ButtonEnabled(tbPlay));
    for (int i = 0; i < 3; ++i)
        DragSecond(1);
    ASSERT_NEAR(StartNext(0), 53, 0.001);
    EXPECT_EQ(fPresenter.UndoCount(), 3u);

    fPresenter.ToolbarButtonClick(tbUndo);
    EXPECT_NEAR(StartNext(0), 52, 0.001) << "the state before the third operation";
    EXPECT_TRUE(fPresenter.ButtonEnabled(tbRedo));
    fPresenter.ToolbarButtonClick(tbRedo);
    EXPECT_NEAR(StartNext(0), 53, 0.001);
    fPresenter.ToolbarButtonClick(tbUndo);
    fPresenter.ToolbarButtonClick(tbUndo);
    EXPECT_NEAR(StartNext(0), 51, 0.001);
    DragSecond(4);
    EXPECT_NEAR(StartNext(0), 55, 0.001);
    EXPECT_EQ(fPresenter.RedoCount(), 0u) << "a new operation empties redo";
    EXPECT_FALSE(fPresenter.ButtonEnabled(tbRedo));
    fPresenter.ToolbarButtonClick(tbRedo);
    EXPECT_NEAR(StartNext(0), 55, 0.001);

    // Cancel answered No keeps editing; Yes puts back what the items held at the start.
    fPresenter.ToolbarButtonClick(tbCancel);
    EXPECT_EQ(fQuestions, 1);
    EXPECT_EQ(fResult, TMixEditorPresenter::erNone);
    EXPECT_NEAR(StartNext(0), 55, 0.001);
    fDiscard = true;
    EXPECT_TRUE(fPresenter.Execute(QStringLiteral("MIXEDITOR CANCEL")));
    EXPECT_EQ(fResult, TMixEditorPresenter::erCancel);
    EXPECT_NEAR(StartNext(0), 50, 0.001);
    EXPECT_NEAR(StartNext(1), 50, 0.001);
}

TEST_F(MixEditorPresenterTest, OKMarksItemsCustomizedOnlyAfterAnEdit)
{
    fPresenter.SetCustomizedFlag(true);
    Open({ Tone(0, 60, 50), Tone(1, 60, 50) });
    fPresenter.ToolbarButtonClick(tbOK);
    EXPECT_EQ(fResult, TMixEditorPresenter::erOK);
    EXPECT_FALSE(fItems[0]->GetCustomized());

    Open({ Tone(0, 60, 50), Tone(1, 60, 50) });
    DragSecond(1);
    EXPECT_TRUE(fPresenter.Execute(QStringLiteral("MIXEDITOR CLOSE")));
    EXPECT_TRUE(fItems[0]->GetCustomized());
    EXPECT_TRUE(fItems[1]->GetCustomized());
    EXPECT_FALSE(fPresenter.Execute(QStringLiteral("MIXEDITOR SOMETHING")));
}

TEST_F(MixEditorPresenterTest, ZoomToFirstMixPoint)
{
    Open({ Tone(0, 30) });
    const double full = fEditor.Resolution();
    fPresenter.ZoomToFirstMixPoint();
    EXPECT_DOUBLE_EQ(fEditor.Resolution(), full) << "one item has no mix point";

    // The first item ends at 8 s: 0 to 20 s are shown.
    Open({ Tone(0, 8), Tone(1, 30) });
    fPresenter.ZoomToFirstMixPoint();
    EXPECT_DOUBLE_EQ(fEditor.Resolution(), 1000.0 / 20);
    EXPECT_EQ(fEditor.Offset(), 0);

    // A shorter playlist is shown to its end.
    Open({ Tone(0, 8), Tone(1, 4) });
    fPresenter.ZoomToFirstMixPoint();
    EXPECT_DOUBLE_EQ(fEditor.Resolution(), 1000.0 / 12);

    // Later mix points: 10 s either side of it.
    Open({ Tone(0, 40), Tone(1, 30) });
    fPresenter.ZoomToFirstMixPoint();
    EXPECT_EQ(fEditor.TimeToX(30), 0);
    EXPECT_EQ(fEditor.TimeToX(50), 1000);
}

TEST_F(MixEditorPresenterTest, JumpsLandBeforeTheMixPoints)
{
    // Without a playlist nothing plays.
    fPresenter.SpaceBar();
    fPresenter.PlayFrom(2);
    EXPECT_TRUE(fPresenter.Execute(QStringLiteral("MIXEDITOR PLAY")));
    EXPECT_FALSE(fPresenter.SourceControl());

    Open({ Tone(0, 10, 8), Tone(1, 2), Tone(2, 5) });
    fPresenter.Execute(QStringLiteral("MIXEDITOR NEXT"));
    ASSERT_TRUE(fPresenter.SourceControl());
    EXPECT_NEAR(fPresenter.SourceControl()->GetPosition(), 8 - 3, 0.01);
    EXPECT_EQ(fPresenter.SourceControl()->GetState(), scsPlaying);
    fPresenter.SpaceBar();
    EXPECT_EQ(fPresenter.SourceControl()->GetState(), scsPaused);
    fPresenter.SpaceBar();
    EXPECT_EQ(fPresenter.SourceControl()->GetState(), scsPlaying);
    fPresenter.PlayFrom(9);
    fPresenter.ToolbarButtonClick(tbJumpNext);
    EXPECT_NEAR(fPresenter.SourceControl()->GetPosition(), 10 - 3, 0.01);
    fPresenter.PlayFrom(9);
    fPresenter.ToolbarButtonClick(tbJumpPrevious);
    EXPECT_NEAR(fPresenter.SourceControl()->GetPosition(), 8 - 3, 0.01);

    // A mix point less than 3 s into the sequence: the jump lands at 0.
    Open({ Tone(0, 2), Tone(1, 5) });
    fPresenter.ToolbarButtonClick(tbJumpNext);
    EXPECT_NEAR(fPresenter.SourceControl()->GetPosition(), 0, 0.01);
    fPresenter.ToolbarButtonClick(tbPause);
    EXPECT_EQ(fPresenter.SourceControl()->GetState(), scsPaused);
}

TEST_F(MixEditorPresenterTest, CueButtonsFollowTheSelectedItem)
{
    EXPECT_EQ(fPresenter.CueButton(ptStartNext).Hint, QStringLiteral("No item selected"));
    EXPECT_FALSE(fPresenter.CueButton(ptStartNext).Enabled);
    Open({ Tone(0, 60, 50), Tone(1, 60) });
    fEditor.SetItemIndex(0);
    const TMixEditorPresenter::TCueButtonState set = fPresenter.CueButton(ptStartNext);
    EXPECT_TRUE(set.Active);
    EXPECT_FALSE(set.Draggable);
    EXPECT_EQ(set.Caption, QStringLiteral("0:50"));
    EXPECT_EQ(set.Hint, QStringLiteral("Start Next: 0:50.000"));
    const TMixEditorPresenter::TCueButtonState unset = fPresenter.CueButton(ptRamp1);
    EXPECT_TRUE(unset.Draggable);
    EXPECT_FALSE(unset.Active);
    EXPECT_EQ(unset.Caption, QStringLiteral("Ramp 1"));
    EXPECT_EQ(unset.Hint, QStringLiteral("Ramp 1: drag to set"));
    fPresenter.CueButtonClick(ptRamp1);
    EXPECT_FALSE(fPresenter.SourceControl()) << "an unset position plays nothing";
    fPresenter.CueButtonClick(ptStartNext);
    ASSERT_TRUE(fPresenter.SourceControl());
    EXPECT_NEAR(fPresenter.SourceControl()->GetPosition(), 50, 0.01);
}

TEST_F(MixEditorPresenterTest, AnEditIsWhereTheEnginePlaysTheNextItem)
{
    Open({ Tone(0, 5, 3), Tone(1, 3) });
    DragSecond(1);
    ASSERT_NEAR(StartNext(0), 4, 0.001);
    fPresenter.PlayFrom(0);
    Render(600);
    EXPECT_NEAR(double(SecondToneEntry()), 4.0 * kMixRate, kMixRate / 1000.0)
        << "B enters at A's moved start-next";
}

TEST_F(MixEditorPresenterTest, AnEditWhilePlayingIsHandedToTheSource)
{
    Open({ Tone(0, 5, 3), Tone(1, 3) });
    // The window's queue: the playlist's changes reach the presenter as they do there.
    TVCLMessageQueue queue(Instance(), QStringLiteral("TMixEditorForm"), false);
    int changes = 0;
    queue.SetOnMessage([&](const Ref<IBaseMessage>& iMessage) {
        if (iMessage->GetMessageType() == QLatin1String("PLAYLIST_ITEMCHANGE"))
            ++changes;
        fPresenter.HandleMessage(iMessage);
    });
    queue.BeginObserve(Supports<IObservable>(fPresenter.Playlist()));
    fPresenter.PlayFrom(0);
    Render(100);
    DragSecond(1.5);
    ASSERT_NEAR(StartNext(0), 4.5, 0.001);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        QCoreApplication::processEvents();
        return changes > 0;
    }));
    Render(600);
    queue.EndObserve(Supports<IObservable>(fPresenter.Playlist()));
    EXPECT_NEAR(double(SecondToneEntry()), 4.5 * kMixRate, kMixRate / 1000.0)
        << "the playing sequence follows the edit";
}

} // namespace
