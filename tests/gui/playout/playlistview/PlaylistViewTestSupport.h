#pragma once

// What the playlist-view tests share: a real playback control of playlist 0 on the real
// playback routing with a manual-clock output "TEST:1" whose file sources are real library
// sources, tone files made with ffmpeg, the core GUI module (skin manager, item-type
// colours) in the instance's module list, and a shown view of the control.

#include "../../GuiFixture.h"
#include "../../PlayoutGuiSupport.h"
#include "playout/PlaybackControlTestSupport.h"

#include "gui/playout/playlistview/PlaybackTreeView.h"
#include "gui/playout/playlistview/PlaylistViewSkin.h"

#include "gui/framework/CoreGUIModule.h"

#include "playout/PlaybackControl.h"

#include "audio/ItemAudioServices.h"

#include "core/UpdateScope.h"

#include <QApplication>
#include <QFile>

#include <memory>

namespace playlistviewtest {

using playertest::TManualFileDevice;

class TViewInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
};

class PlaylistViewFixture : public ::testing::Test {
protected:
    PlaylistViewFixture()
    {
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        // The tests load the players themselves.
        fDevice = playbacktest::AddManualOutput(fInstance);
        fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("PrebufferCount"), QStringLiteral("0"));
    }
    ~PlaylistViewFixture() override
    {
        fView.reset();
        fControl = nullptr;
        if (fModule) {
            fModule->Finalize();
            fInstance.fModules->Clear();
        }
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    const Ref<IFactory>& Factory() { return fInstance.fFactory.Get(); }

    // skin.ini in the configuration folder, then the core GUI module.
    void StartGUI(const QByteArray& iSkin = QByteArray())
    {
        if (!iSkin.isEmpty()) {
            QFile file(fInstance.GetConfigFolder() + QStringLiteral("/skin.ini"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(iSkin);
        }
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
    }
    void MakeControl(std::uint32_t iExtraOptions = 0)
    {
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), 0));
        fControl->SetOptions(TPlaybackControlOptions::FromBits(
            (DefaultPlaybackControlOptions - TPlaybackControlOptions { plcoUseRecycleBin }).Bits()
            | iExtraOptions));
    }
    // A view of the control, shown at the size given.
    void MakeView(int iWidth = 900, int iHeight = 600)
    {
        if (!fModule)
            StartGUI();
        if (!fControl)
            MakeControl();
        fView = std::make_unique<TPlaybackTreeView>(
            nullptr, Ref<IPlaybackControl>(fControl.get()), Instance());
        fView->resize(iWidth, iHeight);
        fView->show();
        Settle();
    }
    // Handles what was posted so far: the queues of the control, its players and their
    // sources (on their own threads), then the view's (on this one), then what that
    // handling posted here (placements, repaints).
    void Settle()
    {
        if (fControl) {
            EXPECT_TRUE(
                playbacktest::PassControlQueues(fInstance.GetMessageDispatcher(), *fControl));
        }
        if (fView) {
            EXPECT_TRUE(ServeEventsUntil([&] { return fView->WaitingMessageCount() == 0; }));
        }
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Handles events until the condition holds (20 s at most).
    static bool SettleUntil(const std::function<bool()>& iCondition)
    {
        return ServeEventsUntil(iCondition);
    }

    Ref<IPlaylistItem> NewItem(const QString& iTitle, double iSeconds = 180)
    {
        const Ref<IPlaylistItem> item = fInstance.fFactory.CreateDummyPlaylistItem();
        TUpdateScope update(item.get());
        item->SetTitle(iTitle);
        item->SetDuration(iSeconds);
        return item;
    }
    // A file item of a tone file of iSeconds (made once per length).
    Ref<IPlaylistItem> NewToneItem(const QString& iTitle, double iSeconds = 4)
    {
        return playoutguitest::NewToneItem(Instance(), fInstance.fDir, iTitle, iSeconds);
    }
    void Fill(const QStringList& iTitles)
    {
        TUpdateScope update(fControl.get());
        for (const QString& title : iTitles)
            fControl->Add(Ref<IInterface>(NewItem(title).get()));
    }
    // The titles of the rows, underrun rows as "<underrun>".
    QStringList RowTitles()
    {
        QStringList titles;
        for (int row = 0; row < fView->RowCount(); ++row) {
            const TPlaylistNodeData* data = fView->GetPlaylistNodeData(fView->NodeAt(row));
            titles << (data->NodeType == ntUnderrun ? QStringLiteral("<underrun>")
                                                    : data->Item->GetTitle());
        }
        return titles;
    }
    QStringList PlaylistTitles()
    {
        return playbacktest::Titles(Ref<IPlaylist>(static_cast<IPlaylist*>(fControl.get())));
    }
    TListTreeNode* RowOf(const QString& iTitle)
    {
        for (int row = 0; row < fView->RowCount(); ++row) {
            const TPlaylistNodeData* data = fView->GetPlaylistNodeData(fView->NodeAt(row));
            if (data->NodeType == ntItem && data->Item->GetTitle() == iTitle)
                return fView->NodeAt(row);
        }
        return nullptr;
    }
    TPlaylistNodeData& DataOf(const QString& iTitle)
    {
        return *fView->GetPlaylistNodeData(RowOf(iTitle));
    }
    int HeightOf(TListTreeNode* iNode) { return fView->NodeRect(iNode).height(); }

    TViewInstance fInstance;
    Ref<TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    Ref<TPlaybackControl> fControl;
    std::unique_ptr<TPlaybackTreeView> fView;
};

} // namespace playlistviewtest
