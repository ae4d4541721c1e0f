#pragma once

// TBassRecordDevice: a logical record device on a channel range of a physical input
// (native, the silent "NOAUDIO" input, later WASAPI, ASIO and the encoder's inputs).
// Nobody reads the input directly: every client gets a decoding split stream of the
// input's record channel of its own, reduced to the device's channels by a channel map.
// The first client (or Acquire) starts the input, the last one stops it. While open the
// device measures the input's levels and hands out those of its own channels.
//
// Slave mode: the clients' splits only read what the input's own consumer has already
// pulled (split::Slave); inputs that drain their record channel themselves use it.
//
// Threads: any thread. Opening, closing and the client list run in the update lock;
// the format getters and GetLevels in the read lock (the same mutex). Lock order: this
// device, then the physical input. The clients read their streams on their own threads
// without this lock.

#include "audio/BassDSPPluginIntf.h"
#include "audio/BaseAudioDevice.h"
#include "audio/BassRecordDeviceIntf.h"

#include "audio/intf/LevelInfoIntf.h"

#include "platform/audiolib/AudioLib.h"

#include <cstdint>
#include <vector>

class TBassRecordDevice : public TBaseAudioDevice,
                          public IBassRecordDevice,
                          public virtual ILevelInfo,
                          public virtual IBassStreamDSPPluginProvider {
public:
    static const TClassInfo& ClassInfo();

    // iChannelCount must be a whole multiple of iRegionCount (EAssertionFailed otherwise).
    TBassRecordDevice(const Ref<IInstanceData>& iInstance,
        const Ref<IRecordDeviceAccess>& iParentDevice, std::int32_t iChannelOffset,
        std::int32_t iChannelCount, std::int32_t iRegionCount, bool iSlaveMode,
        const QString& iDeviceClass, const QString& iID, const QString& iDisplayName,
        const QString& iSummary, std::int32_t iSortOrder);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassRecordDevice
    void Acquire() override;
    void Release() override;
    std::int32_t GetSamplerate() override;
    std::int32_t GetChannelCount() override { return fChannelCount; }
    TSampleFormat GetSampleFormat() override;
    Ref<ILevelInfo> GetLevelInfo() override;
    Ref<IFileDataRecorder> RecordToFileData(const Ref<IWritableFileData>& iFileData) override;
    // EBassAudio "BASS_Split_StreamCreate: ..." when the split fails; the opening is
    // undone then.
    std::uint32_t CreateClientStream() override;
    void FreeClientStream(std::uint32_t iStream) override;

    // ILevelInfo: one level per channel of the device while open, none while closed.
    std::vector<float> GetLevels() override;

    std::int32_t GetChannelOffset() const { return fChannelOffset; }
    std::int32_t GetRegionCount() const { return fRegionCount; }
    bool GetSlaveMode() const { return fSlaveMode; }
    std::int32_t GetUseCount();
    std::int32_t GetClientStreamCount();
    // The input's processing chain ("Recording_<ID>_DSPPlugin<n>"), on the physical record
    // channel while the device is open.
    Ref<IBassDSPPluginList> GetDSPPlugins() override { return fDSPPlugins; }

protected:
    ~TBassRecordDevice() override;

private:
    Ref<IRecordDeviceAccess> fParentDevice;
    const std::int32_t fChannelOffset;
    const std::int32_t fChannelCount;
    const std::int32_t fRegionCount;
    const bool fSlaveMode;
    std::int32_t fUseCount = 0;
    audiolib::THandle fParentChannel = 0;
    audiolib::TChannelInfo fParentChannelInfo;
    Ref<ILevelInfo> fParentLevelInfo;
    std::vector<audiolib::THandle> fClientStreams;
    Ref<IBassDSPPluginList> fDSPPlugins;
};
