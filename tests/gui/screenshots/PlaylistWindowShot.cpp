// The playlist window of a playing playlist with two player panels for the screenshot
// program: twelve items, the fourth (a song made for the shot) playing in the first player
// fourteen seconds in, shown with its waveform and elapsed and remaining time; the next
// song cued in the second player, stopped; the edit bar open on the cued item. On a real
// playback control over a manual-clock output, with the editors' waveform display. The
// shot owns its own playout instance (its core GUI module follows the program's skin mode)
// and frees it with the window.

#include "EditorShots.h"
#include "ShotSkinMode.h"

#include "../../audio/MetadataTestSupport.h"

#include "../GuiFixture.h"
#include "core/InstanceDataIntf.h"
#include "playout/PlaybackControlTestSupport.h"

#include "gui/playout/OrdinaryPlayerForm.h"
#include "gui/playout/PlaybackForm.h"
#include "gui/playout/PlaybackFormPresenter.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "gui/editors/WaveformDisplay.h"
#include "gui/editors/WaveformStripAdapter.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playout/PlaybackControl.h"

#include "audio/BassPeakAnalyzer.h"
#include "audio/ItemAudioServices.h"

#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QThread>

#include <chrono>

namespace {

class TShotInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
};

class TPlaylistWindowShot : public QWidget {
public:
    explicit TPlaylistWindowShot(const Ref<ISkinManager>& iProgramSkin)
        : fProgramSkin(iProgramSkin)
    {
        setWindowTitle(QStringLiteral("Playlist 1"));
        InstallItemAudioCreators();
        InstallWaveformStrip();
        fInstance.CreateServices();
        const Ref<IInstanceData> instance(&fInstance);
        fDevice = playbacktest::AddManualOutput(fInstance);
        const QString gui = QStringLiteral("gui");
        for (const char* section : { "Player0_0", "Player0_1" })
            fInstance.fConfig->WriteOnOff(
                gui, QString::fromLatin1(section), QStringLiteral("ProgressBarEnabled"), true);
        fInstance.fConfig->WriteString(gui, QStringLiteral("Player0_0"),
            QStringLiteral("DisplayMode"), QStringLiteral("Both"));
        fInstance.fConfig->WriteOnOff(
            gui, QStringLiteral("Playlist0"), QStringLiteral("PlayerState"), true);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(instance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fModule->GetSkinManager()->SetMode(fProgramSkin->GetMode());

        const QString song = fInstance.fDir.File(QStringLiteral("song.wav"));
        WriteShotSong(song);
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(instance, 0));
        const char* titles[] = { "Morning Show Opener", "Sunrise", "Station ID", "Golden Hour",
            "Blue Horizon", "Traffic", "Paper Planes", "News at Eight", "City Lights", "Jingle",
            "Quiet Storm", "Long Way Home" };
        {
            TUpdateScope update(fControl.get());
            for (int i = 0; i < 12; ++i) {
                Ref<IPlaylistItem> item;
                if (i == 3 || i == 4) {
                    // Its file data is the file's bytes (the shot's instance has no file
                    // manager), from which the analyzer reads the peaks.
                    Ref<TTestFileItem> file(NewObject<TTestFileItem>(instance));
                    file->SetFilename(song);
                    file->SetDuration(40);
                    item = Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
                    item->SetArtist(QStringLiteral("The Evening Band"));
                    item->SetItemType(pitMusic);
                } else {
                    item = fInstance.GetFactory()->CreateDummyPlaylistItem();
                    item->SetDuration(150 + 13 * i);
                    item->SetItemType(i == 2 || i == 9 ? pitJingle : pitMusic);
                }
                item->SetTitle(QString::fromLatin1(titles[i]));
                fControl->Add(Ref<IInterface>(item.get()));
            }
            update.End();
        }
        fControl->SetItemState(fControl->GetItem(0), pisPlayed);
        fControl->SetItemState(fControl->GetItem(1), pisPlayed);
        fControl->SetItemState(fControl->GetItem(2), pisPlayed);
        fControl->GetItem(4)->SetCuePosition(ptCueIn, 0.6);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        auto* players = new QHBoxLayout;
        players->setSpacing(2);
        for (int p = 0; p < 2; ++p) {
            fPanels[p] = new TOrdinaryPlayerForm(
                this, instance, fControl->GetPlayer(p), Ref<IPlaybackControl>(fControl.get()));
            players->addWidget(fPanels[p]);
        }
        fForm = new TPlaybackForm(this, instance, Ref<IPlaybackControl>(fControl.get()));
        layout->addLayout(players);
        layout->addWidget(fForm, 1);

        fControl->GetPlayer(0)->OpenSync(fControl->GetItem(3), fControl->GetMetadata(3), {});
        fControl->GetPlayer(0)->Start();
        fControl->GetPlayer(1)->OpenSync(fControl->GetItem(4), fControl->GetMetadata(4), {});
        fDevice->PlaySeconds(14.5);
        fForm->Presenter().Click(cbbEditBar, false);
        fForm->TreeView()->SetFocusedNode(
            fForm->TreeView()->NodeOfItem(fControl->GetItem(4)), true);
        for (TOrdinaryPlayerForm* panel : fPanels)
            panel->setFixedHeight(panel->OptimalHeight());
        resize(1100, 820);
        WaitForWaveforms();
    }

    ~TPlaylistWindowShot() override
    {
        delete fForm;
        for (TOrdinaryPlayerForm* panel : fPanels)
            delete panel;
        fControl = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        UninstallWaveformStrip();
        ItemAudioCreators() = TItemAudioCreators();
    }

protected:
    // The program's mode switched while the shot is shown: the shot's skin manager follows.
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        FollowProgramSkinMode(
            iEvent, fModule ? fModule->GetSkinManager().get() : nullptr, fProgramSkin.get());
    }

private:
    // The peaks are read before the shot, as a display shows them once its analyzer has
    // read the file (20 s at most).
    void WaitForWaveforms()
    {
        // The displays read their peaks with the audio engine's analyzer, and ask for them
        // when they paint.
        const Ref<IInstanceData> instance(&fInstance);
        for (TWaveformDisplay* display : findChildren<TWaveformDisplay*>())
            display->Presenter().SetAnalyzerMaker([instance](const Ref<IPlaylistItem>& iItem) {
                Ref<TBassPeakAnalyzer> analyzer(NewObject<TBassPeakAnalyzer>(instance));
                analyzer->Initialize(iItem);
                return Ref<IPeakAnalyzer>(analyzer.get());
            });
        show();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            bool ready = true;
            for (TWaveformDisplay* display : findChildren<TWaveformDisplay*>())
                if (display->Item()
                    && (!display->Presenter().DataValid() || display->Presenter().IncompleteData()))
                    ready = false;
            if (ready)
                return;
            QThread::msleep(5);
        }
    }

    Ref<ISkinManager> fProgramSkin;
    TShotInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    Ref<TPlaybackControl> fControl;
    TPlaybackForm* fForm = nullptr;
    TOrdinaryPlayerForm* fPanels[2] {};
};

} // namespace

QWidget* MakePlaylistWindowShot(const Ref<IInstanceData>& iInstance)
{
    return new TPlaylistWindowShot(GetSkinManager(iInstance));
}
