#pragma once

// TBassNoAudioMixerProvider: the mixer that nobody hears, behind the "NOAUDIO" playback
// device (and, later, a vanished endpoint, an idle channel-level device and every
// internet stream download). It makes the mixer advance in real time in one of two ways:
// - the tick clock (the default): a decoding stereo mixer that the pull thread
//   "NoAudioPullThread" reads against the audio layer's clock (a manual clock in tests),
//   every "UpdateInterval" ms and at most "BufferSize" ms at once, so that it stays
//   within about one interval of the clock and catches up after a stall;
// - the audio layer's own output "BassDevice" (0, the silent output, by default), which
//   plays the mixer at volume 0.
//
// Configuration, category "bass", section "NoAudio": "ClockSource" ("GetTickCount64" or
// "BassDevice"; anything else is the tick clock), "BufferSize" (500), "UpdateInterval"
// (100), "BassDevice" (0).
//
// Threads: made and freed by the audio module on any normal thread. The pull thread is
// the only reader of the tick-clock mixer; sources add and remove their channels from
// their own threads through the mixer functions of the layer, which lock for themselves.

#include "audio/BassPlaybackDeviceIntf.h"

#include "core/UpdateObject.h"

#include "platform/audiolib/AudioLib.h"

#include <atomic>
#include <cstdint>
#include <memory>

class TSimpleThread;
struct TEnumTypeInfo;
template <class T> const TEnumTypeInfo& EnumTypeInfo();

namespace audiolib {
class TClock;
}

enum TBassNoAudioClockSource : std::uint8_t { bnacsGetTickCount64, bnacsBassDevice };
template <> const TEnumTypeInfo& EnumTypeInfo<TBassNoAudioClockSource>();

class TBassNoAudioMixerProvider : public TUpdateObject, public IBassMixerProvider {
public:
    static const TClassInfo& ClassInfo();

    // Reads the configuration and builds the mixer. With the output clock, EBassAudio
    // "BASS_SetDevice: ...", "BASS_Start: ..." or "BASS_ChannelPlay: ..." when the output
    // cannot be selected, started or made to play the mixer.
    explicit TBassNoAudioMixerProvider(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassMixerProvider
    Ref<IBassMixer> GetMixer() override;
    bool IsMixerMuted() override { return false; }

    TBassNoAudioClockSource GetClockSource() const { return fClockSource; }
    std::int32_t GetBufferSize() const { return fBufferSize; }
    std::int32_t GetUpdateInterval() const { return fUpdateInterval; }
    audiolib::THandle GetMixerChannel() const { return fMixerChannel; }

protected:
    ~TBassNoAudioMixerProvider() override;

private:
    void CreateOutputMixer(std::int32_t iDevice, std::uint32_t iRate);
    void PullLoop() noexcept;
    void StopPullThread();

    audiolib::THandle fMixerChannel = 0;
    Ref<IBassMixer> fMixerInterface;
    TBassNoAudioClockSource fClockSource = bnacsGetTickCount64;
    std::int32_t fBufferSize = 500;
    std::int32_t fUpdateInterval = 100;
    std::shared_ptr<audiolib::TClock> fClock;
    // The clock's time when the pulling began: the mixer's position 0.
    std::int64_t fStartTime = 0;
    std::atomic<bool> fStop { false };
    std::atomic<bool> fPullEnded { false };
    std::unique_ptr<TSimpleThread> fPullThread;
};
