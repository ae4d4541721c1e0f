#pragma once

// TStereoToolDSPPlugin ("StereoTool"): a stream's audio through the outside sound
// processor (audio/StereoToolLibrary.h), or replaced by the processor's FM multiplex
// output ("ProcessFM"), delayed by "ProcessFMBufferSize" bytes of silence. At its first
// installation it can apply a preset: a settings file ("PresetFilename", the part
// "PresetFileSettings") or a built-in one ("BuiltInPreset"). Without the library the
// plugin stays in the chain and the audio passes unchanged.
//
// The FM queue is a ring of fixed size made at installation (the prefill and one call's
// output at most): the processing never allocates, and the library's output count is
// bounded by the output buffer.
//
// Threads: as every plugin; the processing runs in the audio threads and touches only the
// buffers made before it was installed.

#include "audio/BaseBassDSPPlugin.h"

#include <vector>

class TStereoToolLibrary;

// Which part of a settings file a preset loads.
enum TStereoToolSettingsType { stsAudio, stsAudioFM, stsAllSettings, stsTotalIni };
template <> const TEnumTypeInfo& EnumTypeInfo<TStereoToolSettingsType>();

class IStereoToolDSPPlugin : public virtual IBassDSPPlugin {
public:
    static constexpr TGUID IID = TGUID::FromString("{C7E2A5D1-3B4F-4E8A-9D61-0F5B2C7A8E93}");

    // The processor instance; null without the library.
    virtual void* GetHandle() = 0;
};

class TStereoToolDSPPlugin : public TStreamDSPPlugin<TBaseBassDSPPlugin>,
                             public virtual IStereoToolDSPPlugin {
public:
    // Bytes of one call's FM output at most.
    static constexpr std::size_t kFMBufferBytes = 1048576;

    static const TClassInfo& ClassInfo();

    explicit TStereoToolDSPPlugin(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void* GetHandle() override { return fHandle; }

protected:
    ~TStereoToolDSPPlugin() override;

    void InstallDSP() override;
    void RemoveDSP() override;

private:
    static void Process(audiolib::THandle iDSP, audiolib::THandle iChannel, float* ioSamples,
        std::uint32_t iSampleCount, void* iUser);
    void ProcessFM(float* ioSamples, std::uint32_t iSampleCount, std::int32_t iFrames);
    // Adds the library's output to the ring (audio thread; copies only).
    void QueueFM(const char* iBytes, std::size_t iCount);

    const TStereoToolLibrary* fLibrary = nullptr;
    void* fHandle = nullptr;
    bool fLoadPreset = false;
    QString fPresetFilename;
    TStereoToolSettingsType fPresetFileSettings = stsAudio;
    std::int32_t fBuiltInPreset = 0;
    bool fProcessFM = false;
    std::int32_t fProcessFMBufferSize = 0;
    bool fFirstAttach = true;
    // What the processing reads, set before it is installed.
    std::int32_t fChannels = 0;
    std::int32_t fRate = 0;
    bool fFM = false;
    std::vector<float> fTempFMBuffer;
    // The FM queue: a ring of bytes.
    std::vector<char> fFMRing;
    std::size_t fFMStart = 0;
    std::size_t fFMCount = 0;
};
