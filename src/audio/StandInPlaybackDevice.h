#pragma once

// A small playback device standing in for the device families of the audio engine until
// they are built: it makes no sound. Files and file data play as silence of the item's
// duration, by time only; streams and record inputs play as silence without end. It
// remembers the last source it was asked for, so that callers can see what they asked.
//
// Threads: any thread.

#include "audio/intf/AudioDeviceIntf.h"
#include "core/InterfacedObject.h"

#include <QString>

#include <mutex>

class IAudioSource;
class IInstanceData;

class TStandInPlaybackDevice : public TInterfacedObject,
                               public IAudioDevice,
                               public IPlaybackDevice {
public:
    // What the device was last asked to build.
    struct TRequest {
        QString Kind; // "File", "FileData", "NetworkStream", "RecordDevice" or "Multi"
        QString Address; // the path or URL
        double Delay = 0;
        double FadeIn = 0;
        std::int32_t Timeout = 0;
    };

    TStandInPlaybackDevice(const Ref<IInstanceData>& iInstance, QString iID);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IAudioDevice
    QString GetDeviceClass() override { return fID.section(u':', 0, 0); }
    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fID; }
    QString GetSummary() override { return fID; }
    std::int32_t GetSortOrder() override { return 0; }

    // IPlaybackDevice
    Ref<IInterface> GetLocker() override { return {}; }
    bool IsMuted() override { return false; }
    Ref<IAudioSource> BuildFileSource(
        const Ref<IPlaylistItem>& iItem, const QString& iPath) override;
    Ref<IAudioSource> BuildFileDataSource(
        const Ref<IPlaylistItem>& iItem, const Ref<IFileData>& iFileData) override;
    Ref<IAudioSource> BuildNetworkStreamSource(const Ref<IPlaylistItem>& iItem, const QString& iURL,
        double iDelay, double iFadeIn, std::int32_t iTimeout) override;
    // A missing record device is one the device cannot use.
    Ref<IAudioSource> BuildRecordDeviceSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IRecordDevice>& iRecordDevice, double iDelay, double iFadeIn,
        std::int32_t iTimeout) override;

    // A timeline plays as silence of its duration.
    Ref<IAudioSource> BuildMultiSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, TAudioPurpose iPurpose,
        bool iFailsafe) override;
    Ref<IAudioSource> BuildMultiRegionSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, TAudioPurpose iPurpose, bool iFailsafe) override;
    TPlaybackDeviceCapabilities GetCapabilities() override { return {}; }

    TRequest LastRequest();

private:
    Ref<IAudioSource> TimedSilence(const Ref<IPlaylistItem>& iItem);
    Ref<IAudioSource> EndlessSilence(const Ref<IPlaylistItem>& iItem);
    void Remember(TRequest iRequest);

    // Not counted: the instance owns the device lists that hold the devices.
    IInstanceData* fInstance;
    const QString fID;
    std::mutex fLock;
    TRequest fLastRequest;
};
