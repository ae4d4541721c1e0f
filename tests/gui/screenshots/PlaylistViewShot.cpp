// The playlist view of a playing playlist for the screenshot program: twenty items of
// several types, the fourth playing in the first player a third of the way through, the
// sixth in PFL in the second player, one item with a comment shown, on a real playback
// control over a manual-clock output. The shot owns its own playout instance (with a core
// GUI module in the mode of the program's skin manager, following its switches) and frees
// it with the window.

#include "../GuiFixture.h"
#include "ShotSkinMode.h"
#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"

#include "gui/playout/playlistview/PlaybackTreeView.h"
#include "gui/playout/playlistview/PlaybackTreeViewController.h"
#include "gui/playout/playlistview/PlaylistViewContextMenu.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playout/PlaybackControl.h"

#include "audio/ItemAudioServices.h"

#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace {

class TShotInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
};

class TPlaylistViewShot : public QWidget {
public:
    explicit TPlaylistViewShot(const Ref<ISkinManager>& iProgramSkin)
        : fProgramSkin(iProgramSkin)
    {
        setWindowTitle(QStringLiteral("Playlist 1"));
        InstallItemAudioCreators();
        fInstance.CreateServices();
        const Ref<IInstanceData>& instance = &fInstance;
        fDevice = playbacktest::AddManualOutput(fInstance);
        fInstance.fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("Playlist0"),
            QStringLiteral("PlayerState"), true);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(instance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fModule->GetSkinManager()->SetMode(fProgramSkin->GetMode());

        const QString tone = fInstance.fDir.File(QStringLiteral("tone.wav"));
        tonetest::MakeToneFile(tone, 440, 12, playertest::kRate);
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(instance, 0));
        const char* titles[] = { "Morning Show Opener", "Sunrise", "Weather", "Golden Hour",
            "Station ID", "Midnight Train", "Traffic", "Blue Horizon", "News at Eight",
            "Open Roads", "Jingle", "Paper Planes", "Sponsor Spot", "City Lights", "Promo",
            "Quiet Storm", "Voice Track", "Long Way Home", "Sweeper", "Final Call" };
        const TPlaylistItemType types[] = { pitShow, pitMusic, pitWeather, pitMusic, pitStationID,
            pitMusic, pitTraffic, pitMusic, pitNews, pitMusic, pitJingle, pitMusic, pitSponsorship,
            pitMusic, pitPromo, pitMusic, pitVoice, pitMusic, pitSweeper, pitMusic };
        {
            TUpdateScope update(fControl.get());
            for (int i = 0; i < 20; ++i) {
                Ref<IPlaylistItem> item;
                if (i == 3 || i == 5) {
                    Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(instance));
                    file->SetFilename(tone);
                    file->SetDuration(12);
                    item = Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
                } else {
                    item = fInstance.GetFactory()->CreateDummyPlaylistItem();
                    item->SetDuration(150 + 13 * i);
                }
                item->SetTitle(QString::fromLatin1(titles[i]));
                if (types[i] == pitMusic)
                    item->SetArtist(QStringLiteral("The Example Band"));
                item->SetItemType(types[i]);
                if (i == 8)
                    item->SetComment(
                        QStringLiteral("Read the headlines, then hand over to sports."));
                fControl->Add(Ref<IInterface>(item.get()));
            }
        }
        fControl->SetItemState(fControl->GetItem(0), pisPlayed);
        fControl->SetItemState(fControl->GetItem(1), pisPlayed);
        fControl->SetItemState(fControl->GetItem(2), pisSkipped);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        fView = new TPlaybackTreeView(this, Ref<IPlaybackControl>(fControl.get()), instance);
        layout->addWidget(fView);
        fControl->GetPlayer(0)->OpenSync(fControl->GetItem(3), fControl->GetMetadata(3), {});
        fControl->GetPlayer(0)->Start();
        fControl->GetPlayer(1)->OpenSync(fControl->GetItem(5), fControl->GetMetadata(5), {});
        fControl->GetPlayer(1)->SetPFL(true);
        fDevice->PlaySeconds(4);
        fView->SetExpanded(fView->NodeOfItem(fControl->GetItem(8)), true);
        resize(900, 760);
    }
    TPlaybackTreeView* View() const { return fView; }

    ~TPlaylistViewShot() override
    {
        delete fView;
        fControl = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

protected:
    // The program's mode switched while the shot is shown: the shot's own skin manager
    // follows, as the view follows the program's one in the program.
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        FollowProgramSkinMode(
            iEvent, fModule ? fModule->GetSkinManager().get() : nullptr, fProgramSkin.get());
    }

private:
    Ref<ISkinManager> fProgramSkin;
    TShotInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    Ref<TPlaybackControl> fControl;
    TPlaybackTreeView* fView = nullptr;
};

} // namespace

QWidget* MakePlaylistViewShot(const Ref<IInstanceData>& iInstance)
{
    return new TPlaylistViewShot(GetSkinManager(iInstance));
}

// The view's context menu with the traffic item focused and the next one selected too, as
// a right click opens it; the menu owns the view's shot.
QWidget* MakePlaylistViewMenuShot(const Ref<IInstanceData>& iInstance)
{
    auto* shot = new TPlaylistViewShot(GetSkinManager(iInstance));
    TPlaybackTreeView* view = shot->View();
    TListTreeNode* weather = view->NodeOfItem(view->PlaybackControl()->GetItem(6));
    view->SetFocusedNode(weather, false);
    view->SetSelected(view->NodeOfItem(view->PlaybackControl()->GetItem(7)), true);
    auto* controller = view->findChild<TPlaybackTreeViewController*>();
    // The shot goes after the menu: the menu's entries hold objects of the shot's instance.
    QMenu* menu = TPlaylistViewContextMenu(*controller).Create(view);
    QObject::connect(menu, &QObject::destroyed, shot, &QObject::deleteLater);
    return menu;
}
