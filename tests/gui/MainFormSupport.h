#pragma once

// What the tests, the screenshot and the benchmark of the playout main window share: an
// instance with the core GUI module, the real playout engine with its playback controls
// (as many as iPlaylists, two players each, on a manual-clock output) and playlists of
// tone files made by the test.

#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"

#include "gui/framework/CoreGUIModule.h"

#include "playout/PlayoutEngine.h"

#include "playlist/FilePlaylistItem.h"

#include "audio/ItemAudioServices.h"

#include "core/UpdateScope.h"

#include <QDir>

namespace mainformtest {

class TMainFormInstance : public playbacktest::TPlaybackTestInstance {
public:
    // The configuration is written before the engine is made; call MakeEngine after.
    explicit TMainFormInstance(int iPlaylists = 1)
    {
        InstallItemAudioCreators();
        CreateServices();
        fDevice = playbacktest::AddManualOutput(*this);
        fConfig->WriteInteger(QStringLiteral("Quorvane"), QStringLiteral("General"),
            QStringLiteral("PlaylistCount"), iPlaylists);
        fConfig->WriteOnOff(QStringLiteral("Quorvane"), QStringLiteral("Cartwall"),
            QStringLiteral("Enabled"), false);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Self()));
        fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
    }
    ~TMainFormInstance()
    {
        fEngine = nullptr;
        fModule->Finalize();
        fModules->Clear();
        ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }
    TMainFormInstance(const TMainFormInstance&) = delete;
    TMainFormInstance& operator=(const TMainFormInstance&) = delete;

    // The ON AIR mode, kept (without the instance's message to its observers).
    bool GetOnAir() override { return fOnAir; }
    void SetOnAir(bool iValue) override { fOnAir = iValue; }
    bool fOnAir = false;

    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
    const Ref<IInstanceData>& Self() { return Instance(); }

    Ref<IPlayoutEngine> MakeEngine()
    {
        fEngine = nullptr;
        fEngine = Ref<TPlayoutEngine>(NewObject<TPlayoutEngine>(Self()));
        return Ref<IPlayoutEngine>(fEngine.get());
    }

    // The default playlist of playlist iIndex: iCount items of one tone file of iSeconds.
    void WriteDefaultPlaylist(int iIndex, int iCount, double iSeconds = 12)
    {
        const QString tone = fDir.File(QStringLiteral("tone%1.wav").arg(iSeconds));
        if (!QFile::exists(tone))
            tonetest::MakeToneFile(tone, 440, iSeconds, playertest::kRate);
        const char* titles[] = { "Morning Show Opener", "Sunrise", "Golden Hour", "Station ID",
            "Midnight Train", "Blue Horizon", "Open Roads", "Paper Planes", "City Lights",
            "Quiet Storm", "Long Way Home", "Final Call" };
        Ref<IPlaylist> playlist = fFactory.CreatePlaylist();
        for (int i = 0; i < iCount; ++i) {
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Self()));
            TUpdateScope update(file.get());
            file->SetFilename(tone);
            file->SetDuration(iSeconds);
            file->SetTitle(QString::fromLatin1(titles[i % std::size(titles)]));
            file->SetArtist(QStringLiteral("The Example Band"));
            update.End();
            playlist->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(file.get())));
        }
        playlist->SaveToFileWithFilter(
            QDir(GetConfigFolder()).filePath(QStringLiteral("default%1.qvp").arg(iIndex)),
            QString());
    }

    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    Ref<TPlayoutEngine> fEngine;
};

} // namespace mainformtest
