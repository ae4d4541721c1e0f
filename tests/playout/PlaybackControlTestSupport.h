#pragma once

// What the playback-control and content tests share: the real class factory with the
// playlist model's items, importers and exporters; and an instance (the players' test
// instance) with a configuration folder in its temporary folder and the recycle bin, over
// the real playback routing with one output "TEST:1".

#include "PlayerTestSupport.h"

#include "app/FactoryCreators.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/RecycleBinPlaylist.h"
#include "playlist/PlaylistTestSupport.h"
#include "playlist/storage/PlaylistStorageClasses.h"
#include "platform/audiolib/internal/Registry.h"
#include "playout/PlaybackControl.h"
#include "playout/PlayerControlIntf.h"

#include "core/EngineClock.h"
#include "core/Exception.h"
#include "core/UpdateScope.h"
#include "playout/PlayoutIntf.h"
#include "support/PlaybackTestFactory.h"
#include "support/ReadAheadFill.h"

#include <QFile>
#include <QProcess>

#include <cmath>
#include <functional>
#include <memory>

namespace playbacktest {

// The factory of the instance with the playlist model's classes; it uses the instance
// until it is released.
using TPlaylistFactory = testsupport::TPlaybackTestFactory;

class TPlaybackTestInstance : public playertest::TPlayerTestInstance {
public:
    TPlaybackTestInstance()
    {
        fRecycleBin = Ref<IRecycleBinPlaylist>(NewObject<TRecycleBinPlaylist>(Instance()));
    }
    ~TPlaybackTestInstance() { fRecycleBin = nullptr; }
    QString GetConfigFolder() override { return fDir.Path(); }
    Ref<IRecycleBinPlaylist> GetRecycleBin() override
    {
        if (fRecycleBinRaises)
            throw Exception(QStringLiteral("The recycle bin is not there"));
        return fRecycleBin;
    }

    TPlaylistFactory fFactory { *this };
    Ref<IRecycleBinPlaylist> fRecycleBin;
    bool fRecycleBinRaises = false;
};

// The instance whose clock is the engine's (the manual one while a run on it is on).
class TEngineTimeInstance : public TPlaybackTestInstance {
public:
    TDateTime FakeNow() override { return TEngineClock::Current(); }
};

// A manual-clock output added as the playback device "TEST:1", and both players of the
// first playlist kept from loading items themselves (the caller loads them).
inline Ref<playertest::TManualFileDevice> AddManualOutput(TPlaybackTestInstance& ioInstance)
{
    Ref<playertest::TManualFileDevice> device(
        new playertest::TManualFileDevice(&ioInstance, "TEST:1"));
    ioInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(device.get()));
    for (const char* player : { "Player0_0", "Player0_1" })
        ioInstance.fConfig->WriteOnOff(QStringLiteral("Quorvane"), QString::fromLatin1(player),
            QStringLiteral("AutoLoad"), false);
    return device;
}

// A fresh manual-clock output "TEST:1" and a playback control of two players on it with
// nothing in its list, in single-player automation as iSinglePlayer says.
inline void MakeTwoPlayerControl(TPlaybackTestInstance& ioInstance, bool iSinglePlayer,
    Ref<playertest::TManualFileDevice>& oDevice, Ref<TPlaybackControl>& oControl)
{
    oDevice = Ref<playertest::TManualFileDevice>(
        new playertest::TManualFileDevice(ioInstance.Instance(), "TEST:1"));
    ioInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(oDevice.get()));
    ioInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
        QStringLiteral("PlayerCount"), QStringLiteral("2"));
    ioInstance.fConfig->WriteOnOff(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
        QStringLiteral("AutomationSinglePlayer"), iSinglePlayer);
    oControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(ioInstance.Instance(), 0));
}

// A stereo WAV file of iSeconds at the players' rate holding the constant level iLevel,
// made with ffmpeg (so that the frame where it sounds is read off an output exactly); the
// error text, empty on success.
inline QString MakeLevelFile(const QString& iPath, float iLevel, double iSeconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
            QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"),
            QStringLiteral("aevalsrc=%1|%1:s=%2:d=%3")
                .arg(iLevel)
                .arg(playertest::kRate)
                .arg(iSeconds),
            iPath });
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(ffmpeg.readAllStandardError());
    return {};
}

// The titles of the places, in order, read under the list's read lock: the engine's
// threads may change the list meanwhile.
inline QStringList Titles(const Ref<IPlaylist>& iPlaylist)
{
    QStringList titles;
    TReadScope read(Supports<IUpdateObject>(iPlaylist).get());
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
        titles.append(iPlaylist->GetItem(i)->GetTitle());
    return titles;
}

// Plays the output on for iSeconds in steps of 10 ms, each once the readers have filled
// their rings, so that no file stalls however slowly they run, and calls iAfterStep after
// each. False when the rings were not filled in time.
inline bool PlayInSteps(playertest::TManualFileDevice& iDevice, double iSeconds,
    const std::function<void()>& iAfterStep)
{
    const auto steps = static_cast<int>(std::lround(iSeconds * 100));
    for (int s = 0; s < steps; ++s) {
        if (!testsupport::ReadAheadFilled(0))
            return false;
        iDevice.fOutput.PlayDevice(playertest::kRate / 100);
        iAfterStep();
    }
    return true;
}

// Whether what was posted so far has been handled: the audio library's notifications, the
// queues of each player's sources and source controls and the player's, then the
// control's, whose cycle runs as it handles them.
inline bool PassControlQueues(
    const Ref<IMessageDispatcher>& iDispatcher, IPlaybackControl& iControl)
{
    audiolib::TRegistry::Instance().DrainSyncs();
    for (std::int32_t p = 0; p < iControl.GetPlayerCount(); ++p) {
        const Ref<IPlaylistPlayerControl> player = iControl.GetPlayer(p);
        if (!playertest::PassSourceQueues(iDispatcher, player.get())
            || !testsupport::PassQueues(iDispatcher, { Ref<IInterface>(player) }))
            return false;
    }
    return testsupport::PassQueues(
        iDispatcher, { Ref<IInterface>(static_cast<IPlaylist*>(&iControl)) });
}

class PlaybackFixture : public ::testing::Test {
protected:
    PlaybackFixture()
    {
        fInstance.CreateServices();
        fInstance.fPlaybackDevices->Add(
            MakeDevice(QStringLiteral("TEST:1"), QStringLiteral("One")));
    }
    ~PlaybackFixture() override { fInstance.ReleaseServices(); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    const Ref<IFactory>& Factory() { return fInstance.fFactory.Get(); }
    Ref<IConfiguration> Config() { return Ref<IConfiguration>(fInstance.fConfig.get()); }

    Ref<IPlaylistItem> NewItem(const QString& iTitle)
    {
        Ref<IPlaylistItem> item = fInstance.fFactory.CreateDummyPlaylistItem();
        item->SetTitle(iTitle);
        return item;
    }
    // A playlist from the factory holding items with these titles.
    Ref<IPlaylist> NewPlaylist(const QStringList& iTitles = {})
    {
        Ref<IPlaylist> playlist = fInstance.fFactory.CreatePlaylist();
        for (const QString& title : iTitles)
            playlist->Add(NewItem(title));
        return playlist;
    }
    QString Path(const QString& iName) { return fInstance.fDir.File(iName); }
    void Write(const QString& iName, const QByteArray& iBytes)
    {
        QFile file(Path(iName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iBytes);
    }
    static QByteArray Read(const QString& iPath)
    {
        QFile file(iPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The first importer or exporter (T) of the factory that handles the extension.
    template <class T> Ref<T> Storage(const QString& iExtension)
    {
        return Supports<T>(fInstance.fFactory.CreateStorage(T::IID, iExtension, Instance()));
    }

    TPlaybackTestInstance fInstance;
};

} // namespace playbacktest
