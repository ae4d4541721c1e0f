#pragma once

// What the tests of the sources on the audio library layer share: a stand-in audio module
// on the instance's module list (options and creation flags of the test's choice), a
// mixer stream played by a manual-clock device through a TBassMixer, a constant-signal
// procedure stream, and an end-of-file warning marker.

#include "SourceTestSupport.h"
#include "support/QueueBarrier.h"

#include "audio/BassAudioModuleIntf.h"
#include "audio/BassMixer.h"
#include "app/Module.h"
#include "app/ModuleList.h"
#include "playlist/BaseCueDataItem.h"
#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/ManualClockDevice.h"
#include "platform/audiolib/internal/DecodeStream.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/internal/Registry.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace basssourcetest {

using namespace sourcetest;

class TStandInBassModule : public TModule, public virtual IBassAudioModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TStandInBassModule, TModule>("TStandInBassModule", Attributes());
        return sInfo;
    }
    using TModule::TModule;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IBassAudioModule>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }
    TBassOptions GetOptions() override { return fOptions; }
    void SetOptions(TBassOptions iValue) override { fOptions = iValue; }
    std::int32_t GetDefaultRecordingPrebufferLength() override { return 0; }
    void SetDefaultRecordingPrebufferLength(std::int32_t) override { }
    std::uint32_t GetLibraryConfig(TBassConfigOption) override { return 0; }
    bool SetLibraryConfig(TBassConfigOption, std::uint32_t) override { return false; }
    Ref<IStrings> GetPlugins() override { return {}; }
    Ref<IBassMixerProvider> GetNoAudioMixerProvider() override { throw NotHere(); }
    Ref<IBassMixer> GetNoAudioMixer() override { return {}; }
    Ref<IBassPlaybackDevice> GetNoPlaybackDevice() override { throw NotHere(); }
    IBassWASAPIManager* GetWASAPIManager() override { return nullptr; }
    IBassNativeAudioManager* GetNativeAudioManager() override { return nullptr; }
    IBassASIOManager* GetASIOManager() override { return nullptr; }
    std::uint32_t GetCreateFlags(const Ref<IPlaylistItem>&) override { return fCreateFlags; }
    Ref<IBassFileEncoderSettings> GetDefaultFileEncoderSettings() override { throw NotHere(); }
    Ref<IBassStreamData> CreateStreamData(const QString&, std::int32_t) override
    {
        throw NotHere();
    }

    TBassOptions fOptions;
    std::uint32_t fCreateFlags = 0;

private:
    static Exception NotHere() { return Exception(QStringLiteral("Not in the tests")); }
};

class TBassSourceTestInstance : public TSourceTestInstance {
public:
    TBassSourceTestInstance()
        : fModule(NewObject<TStandInBassModule>(Instance()))
    {
        fModules->Add(Ref<IModule>(fModule.get()));
    }
    ~TBassSourceTestInstance() { fModules->Clear(); }
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }

    Ref<TModuleList> fModules { new TModuleList };
    Ref<TStandInBassModule> fModule;
};

// A mixer stream that a manual-clock device plays, wrapped in a TBassMixer.
class TManualOutput {
public:
    TManualOutput(const Ref<IInstanceData>& iInstance, std::uint32_t iRate, std::uint32_t iChannels)
        : fChannels(iChannels)
        , fRate(iRate)
    {
        fMixerHandle = audiolib::CreateMixerStream(
            iRate, iChannels, audiolib::mixer::NonStop | audiolib::flags::SampleFloat);
        audiolib::TDeviceSettings settings;
        settings.Rate = iRate;
        settings.Channels = iChannels;
        fDevice = std::make_unique<audiolib::TManualClockDevice>(settings);
        audiolib::TErrorCode error;
        fDevice->SetSource(audiolib::TRegistry::Instance().FindChannel(fMixerHandle), error);
        fDevice->Start();
        fMixer = Ref<IBassMixer>(NewObject<TBassMixer>(iInstance, fMixerHandle, 1));
    }
    ~TManualOutput()
    {
        fDevice->Stop();
        fDevice->SetSource(nullptr, fError);
        fMixer = nullptr;
        audiolib::FreeChannel(fMixerHandle);
    }
    // Plays until iFrames frames that sound (are not 0 on every channel) were added to
    // Output, or until nothing has sounded for half a second of the device and two
    // seconds of real time while every reader had filled its ring (30 s at most). A source
    // whose read-ahead has not caught up yet stalls and leaves a gap of exact zeros, which
    // the test signals never contain; the pauses between the small steps let the
    // read-ahead keep up (and a start posted to another thread arrive), and a loaded
    // machine, whose readers may stand still for a good while, does not end the wait
    // before the source could sound. Returns the sounding frames added.
    std::uint64_t Play(std::uint64_t iFrames)
    {
        std::uint64_t sounding = 0;
        std::uint64_t quiet = 0;
        auto sounded = std::chrono::steady_clock::now();
        std::vector<float> block;
        const auto waitsOn = [&] {
            const auto since = std::chrono::steady_clock::now() - sounded;
            return since < kQuietWait || (since < kStallLimit && !audiolib::ReadAheadFill().All(0));
        };
        while (sounding < iFrames && (quiet < fRate / 2 || waitsOn())) {
            const std::uint64_t n = std::min<std::uint64_t>(512, iFrames - sounding);
            block.assign(n * fChannels, 0.0f);
            fDevice->Advance(n, block.data());
            Output.insert(Output.end(), block.begin(), block.end());
            const std::uint64_t added = CountSounding(block);
            sounding += added;
            quiet = added == 0 ? quiet + n : 0;
            if (added > 0)
                sounded = std::chrono::steady_clock::now();
            if (added < n)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            else
                std::this_thread::yield();
        }
        return sounding;
    }
    static constexpr std::chrono::seconds kQuietWait { 2 };
    static constexpr std::chrono::seconds kStallLimit { 30 };

    // Plays exactly iFrames frames of the device.
    void PlayDevice(std::uint64_t iFrames)
    {
        std::vector<float> block(iFrames * fChannels);
        fDevice->Advance(iFrames, block.data());
        Output.insert(Output.end(), block.begin(), block.end());
    }
    // Plays iFrames frames of the device into oBlock (iFrames frames of all channels) and
    // keeps none of them: for a clock that runs on for long.
    void Advance(std::uint64_t iFrames, float* oBlock) { fDevice->Advance(iFrames, oBlock); }
    // Output without the frames that are silent on every channel.
    std::vector<float> Sounding() const
    {
        std::vector<float> result;
        for (std::size_t f = 0; f + fChannels <= Output.size(); f += fChannels) {
            bool silent = true;
            for (std::uint32_t c = 0; c < fChannels; ++c)
                silent = silent && Output[f + c] == 0.0f;
            if (!silent)
                result.insert(result.end(), Output.begin() + static_cast<std::ptrdiff_t>(f),
                    Output.begin() + static_cast<std::ptrdiff_t>(f + fChannels));
        }
        return result;
    }

    Ref<IBassMixer> fMixer;
    std::vector<float> Output;

private:
    std::uint64_t CountSounding(const std::vector<float>& iBlock) const
    {
        std::uint64_t count = 0;
        for (std::size_t f = 0; f + fChannels <= iBlock.size(); f += fChannels) {
            bool silent = true;
            for (std::uint32_t c = 0; c < fChannels; ++c)
                silent = silent && iBlock[f + c] == 0.0f;
            count += silent ? 0 : 1;
        }
        return count;
    }

    std::uint32_t fChannels;
    std::uint32_t fRate;
    audiolib::THandle fMixerHandle = 0;
    std::unique_ptr<audiolib::TManualClockDevice> fDevice;
    audiolib::TErrorCode fError;
};

// A decoding procedure stream whose every sample is iValue, iSeconds long (endless with 0).
class TConstantStream {
public:
    TConstantStream(float iValue, std::uint32_t iRate, std::uint32_t iChannels, double iSeconds)
        : fValue(iValue)
        , fRemaining(iSeconds > 0 ? std::int64_t(iSeconds * iRate) * iChannels : -1)
    {
        Handle = audiolib::CreateProcStream(iRate, iChannels,
            audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, &Proc, this);
    }
    audiolib::THandle Handle = 0;

private:
    static std::uint32_t Proc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<TConstantStream*>(iUser);
        std::uint32_t samples = iLength / 4;
        bool end = false;
        if (self->fRemaining >= 0 && samples >= self->fRemaining) {
            samples = static_cast<std::uint32_t>(self->fRemaining);
            end = true;
        }
        std::fill_n(static_cast<float*>(oBuffer), samples, self->fValue);
        if (self->fRemaining >= 0)
            self->fRemaining -= samples;
        return samples * 4 | (end ? audiolib::StreamEnd : 0u);
    }
    float fValue;
    std::int64_t fRemaining;
};

class TEOFWarningCueDataItem : public TBaseCueDataItem, public IEOFWarningCueDataItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TEOFWarningCueDataItem, TBaseCueDataItem>(
            "TEOFWarningCueDataItem", Attributes());
        return sInfo;
    }
    using TBaseCueDataItem::TBaseCueDataItem;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IEOFWarningCueDataItem>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TBaseCueDataItem::QueryInterface(iIID, oObject);
    }
};

// Pulls iSeconds of a decoding channel on the calling thread; the samples read.
inline std::vector<float> Pull(audiolib::THandle iChannel, double iSeconds)
{
    audiolib::TChannelInfo info;
    audiolib::GetChannelInfo(iChannel, info);
    std::vector<float> result(static_cast<std::size_t>(iSeconds * info.Rate) * info.Channels);
    std::size_t done = 0;
    while (done < result.size()) {
        const std::size_t chunk = std::min<std::size_t>(4096, result.size() - done);
        const std::int32_t got = audiolib::ReadData(
            iChannel, result.data() + done, static_cast<std::uint32_t>(chunk * 4));
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got) / 4;
    }
    result.resize(done);
    return result;
}

// The instance with the active regions and the region mapping of the test's choice.
class TBassRegionsTestInstance : public TBassSourceTestInstance {
public:
    std::int32_t GetActiveRegionCount() override { return fActiveRegions; }
    TRegionMappingArray GetRegionMapping() override { return fMapping; }

    std::int32_t fActiveRegions = 0;
    TRegionMappingArray fMapping {};
};

} // namespace basssourcetest
