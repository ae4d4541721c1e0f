#pragma once

// What the player tests share: an instance with the real playback routing over two
// output devices ("TEST:1", the list's default, and "TEST:2"), each a manual-clock output
// whose file sources are real library sources, tone files made with ffmpeg, a recorder of
// the messages a player posts, and an owner that carries out the player's commands at once
// (as the playback control does when nothing in its rules stands in the way).

#include "audio/BassSourceTestSupport.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/SourceControlIntf.h"

#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassFileDataAudioSource.h"
#include "audio/BassHTTPStreamData.h"
#include "audio/BassMultiAudioSource.h"
#include "audio/BassStreamAudioSource.h"
#include "audio/BassURLFileAudioSource.h"
#include "playlist/FilePlaylistItem.h"
#include "support/MemorySystemLog.h"
#include "support/PlaybackDeviceStub.h"
#include "support/QueueBarrier.h"

#include "app/DatabaseListIntf.h"
#include "app/RemoteControllerIntf.h"
#include "core/InterfacedObject.h"

#include <QProcess>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

namespace playertest {

using basssourcetest::TManualOutput;
using sourcetest::TMessageLog;

inline constexpr std::uint32_t kRate = 44100;
inline constexpr double kFileSeconds = 3.0;

class TPlayerTestInstance : public basssourcetest::TBassSourceTestInstance {
public:
    TPlayerTestInstance() { UseSystemLog(&fLog); }
    std::int32_t IncPFLCount() override { return ++fPFLCount; }
    std::int32_t DecPFLCount() override { return fPFLCount > 0 ? --fPFLCount : 0; }
    std::int32_t GetPFLCount() override { return fPFLCount; }
    double GetEndMonDuration() override { return 0.5; }
    // None unless a test sets them.
    Ref<IRemoteController> GetRemoteController() override { return fRemoteController; }
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }
    TQuorvaneFeatures GetFeatures() override { return fFeatures; }

    TMemorySystemLog fLog;
    TQuorvaneFeatures fFeatures;
    Ref<IRemoteController> fRemoteController;
    Ref<IDatabaseList> fDatabases;
    std::atomic<std::int32_t> fPFLCount { 0 };
};

class TDeviceBase : public TInterfacedObject,
                    public IAudioDevice,
                    public virtual IBassPlaybackDevice { };

// An output of the routing whose file sources play on its own manual-clock output.
class TManualFileDevice : public TNoSourcesDevice<TDeviceBase> {
public:
    // iInstance is the stand-in's own handle, which outlives the device's use.
    TManualFileDevice(const Ref<IInstanceData>& iInstance, QString iID)
        : fInstance(iInstance)
        , fID(std::move(iID))
        , fOutput(fInstance, kRate, 2)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IAudioDevice, IPlaybackDevice, IBassPlaybackDevice>(
            this, iIID, oObject);
    }
    QString GetDeviceClass() override { return QStringLiteral("TEST"); }
    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fID; }
    QString GetSummary() override { return fID; }
    std::int32_t GetSortOrder() override { return 0; }
    Ref<IInterface> GetLocker() override { return {}; }
    bool IsMuted() override { return false; }
    Ref<IBassMixer> GetMixer() override { return fOutput.fMixer; }
    Ref<IAudioSource> BuildFileSource(
        const Ref<IPlaylistItem>& iItem, const QString& iPath) override
    {
        if (fOnBuild)
            fOnBuild(iItem);
        return Ref<IAudioSource>(static_cast<IAudioSource*>(
            NewObject<TBassURLFileAudioSource>(fInstance, iItem, fID, fOutput.fMixer, iPath)));
    }
    // Data the file manager opened (an address) plays the same way.
    Ref<IAudioSource> BuildFileDataSource(
        const Ref<IPlaylistItem>& iItem, const Ref<IFileData>& iData) override
    {
        if (fOnBuild)
            fOnBuild(iItem);
        return Ref<IAudioSource>(static_cast<IAudioSource*>(
            NewObject<TBassFileDataAudioSource>(fInstance, iItem, fID, fOutput.fMixer, iData)));
    }
    // An internet stream plays its client stream on the same output.
    Ref<IAudioSource> BuildNetworkStreamSource(const Ref<IPlaylistItem>& iItem, const QString& iURL,
        double iDelay, double iFadeIn, std::int32_t iTimeout) override
    {
        const Ref<IBassStreamData> data(TBassHTTPStreamData::Get(fInstance, iURL).get());
        return Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassStreamAudioSource>(
            fInstance, iItem, fID, fOutput.fMixer, data, iTimeout, iDelay, iFadeIn)));
    }
    // A container's timeline plays on the same output.
    Ref<IAudioSource> BuildMultiSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, TAudioPurpose iPurpose,
        bool iFailsafe) override
    {
        if (fOnBuild)
            fOnBuild(iItem);
        return Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassMultiAudioSource>(
            fInstance, iItem, fID, iItems, iRegions, fOutput.fMixer, iPurpose, iFailsafe)));
    }
    // Plays until iSeconds of sound came out, or half a second stayed quiet; the frames
    // that sounded.
    std::uint64_t PlaySeconds(double iSeconds)
    {
        return fOutput.Play(static_cast<std::uint64_t>(iSeconds * kRate));
    }

    const Ref<IInstanceData>& fInstance;
    QString fID;
    TManualOutput fOutput;
    // Called on the building thread before each file source is built; set it before
    // anything builds.
    std::function<void(const Ref<IPlaylistItem>&)> fOnBuild;
};

// Carries out every command of its player at once.
inline void CarryOut(TPlayerControl* iPlayer, TPlayerCommand iCommand)
{
    switch (iCommand) {
    case pcStart:
        iPlayer->DoStart();
        break;
    case pcPause:
        iPlayer->DoPause();
        break;
    case pcStop:
        iPlayer->DoStop();
        break;
    case pcFadeOut:
        iPlayer->DoFadeOut();
        break;
    case pcReset:
        iPlayer->DoReset();
        break;
    case pcPFLOn:
        iPlayer->DoSetPFL(true);
        break;
    case pcPFLOff:
        iPlayer->DoSetPFL(false);
        break;
    case pcClose:
        iPlayer->DoClose();
        break;
    default:
        break;
    }
}

// Whether the queues of the player's sources and source controls, on air and PFL, have
// handled in turn what was posted to them before (the chain that passes the audio
// library's notifications on to the player).
inline bool PassSourceQueues(const Ref<IMessageDispatcher>& iDispatcher, IPlayerControl* iPlayer)
{
    // A player without an item has no sources: it raises.
    const auto any = [](auto iGet) {
        try {
            return Ref<IInterface>(iGet());
        } catch (...) {
            return Ref<IInterface>();
        }
    };
    return testsupport::PassQueues(iDispatcher,
        { any([&] { return iPlayer->GetSource(); }), any([&] { return iPlayer->GetPFLSource(); }),
            any([&] { return iPlayer->GetOnAirSourceControl(); }),
            any([&] { return iPlayer->GetPFLSourceControl(); }) });
}

class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture()
    {
        fInstance.CreateServices();
        fDevice1 = Ref<TManualFileDevice>(new TManualFileDevice(Instance(), "TEST:1"));
        fDevice2 = Ref<TManualFileDevice>(new TManualFileDevice(Instance(), "TEST:2"));
        fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(fDevice1.get()));
        fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(fDevice2.get()));
        fPath = MakeTone(kFileSeconds);
    }
    ~PlayerFixture() override { fInstance.ReleaseServices(); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    QString MakeTone(double iSeconds)
    {
        const QString path = fDir.File(QStringLiteral("tone%1.wav").arg(fFileCount++));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
            { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                QStringLiteral("-i"),
                QStringLiteral("aevalsrc=0.3+0.25*sin(2*PI*440*t)|0.3+0.2*sin(2*PI*660*t)"
                               ":s=%1:d=%2")
                    .arg(kRate)
                    .arg(iSeconds),
                path });
        EXPECT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        return path;
    }
    Ref<IPlaylistItem> NewItem(const QString& iTitle = QStringLiteral("Tone"))
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(fPath);
        file->SetTitle(iTitle);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // A player of playlist iPlaylist with the owner that carries out its commands.
    template <class T = TOrdinaryPlayerControl>
    TOwned<T> NewPlayer(std::int32_t iPlaylist = 0, std::int32_t iIndex = 0)
    {
        TOwned<T> player(NewObject<T>(Instance(), iPlaylist, iIndex, Ref<IMutex>()));
        player->SetOnPlayerCommand(CarryOut);
        player->SetOnOpen([](TPlayerControl* iSender, const Ref<IPlaylistItem>& iItem,
                              const Ref<IPlaylistItemMetadata>& iMetadata,
                              const Ref<ISourceControl>& iSourceControl, bool iAsync) {
            iSender->DoOpen(iItem, iMetadata, iAsync, iSourceControl);
        });
        fMessages.Observe(Ref<IObservable>(static_cast<IPlayerControl*>(player.get())));
        return player;
    }
    int CountOf(const QString& iType)
    {
        int n = 0;
        for (const TMessageLog::TEntry& entry : fMessages.Entries())
            n += entry.Type == iType;
        return n;
    }
    bool WaitForCount(const QString& iType, int iCount)
    {
        return testsupport::WaitFor(
            [&] { return CountOf(iType) >= iCount; }, std::chrono::seconds(20));
    }
    // Waits until the messages queued for the player so far have been handled: the audio
    // library's notifications are delivered, then the queues of the sources and source
    // controls that pass them on are passed in turn, then a marker goes through the
    // player's own queue ("PLAYLISTITEM_CHANGE" comes back as "PLAYERCONTROL_ITEMCHANGE").
    void Settle(IPlayerControl* iPlayer)
    {
        audiolib::TRegistry::Instance().DrainSyncs();
        EXPECT_TRUE(PassSourceQueues(fInstance.GetMessageDispatcher(), iPlayer));
        const int before = CountOf("PLAYERCONTROL_ITEMCHANGE");
        fInstance.GetMessageDispatcher()->PostMessage(
            iPlayer->GetMessageHandle(), NewMessage(0, QStringLiteral("PLAYLISTITEM_CHANGE")));
        EXPECT_TRUE(WaitForCount("PLAYERCONTROL_ITEMCHANGE", before + 1));
    }

    testsupport::TempDir fDir;
    int fFileCount = 0;
    TPlayerTestInstance fInstance;
    TMessageLog fMessages { fInstance.GetMessageDispatcher() };
    Ref<TManualFileDevice> fDevice1;
    Ref<TManualFileDevice> fDevice2;
    QString fPath;
};

} // namespace playertest
