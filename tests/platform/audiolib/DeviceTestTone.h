// Reaches inside the layer (internal/): hands the tests the channel behind the handle,
// for the devices and pulls that take one.

#pragma once

// Channels for the device tests: a sine tone or a frame counter as a procedure stream,
// endless or of a given length, owned by a handle that is freed with the object.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/Registry.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace audiolibtest {

class TTestSource {
public:
    enum class TKind { Tone, Counter };

    // iFrames < 0: endless. Tone: iFrequency Hz at iAmplitude on every channel.
    // Counter: every sample of frame n is n.
    TTestSource(TKind iKind, std::uint32_t iRate, std::uint32_t iChannels, std::int64_t iFrames,
        double iFrequency = 1000, double iAmplitude = 0.5)
        : fKind(iKind)
        , fRate(iRate)
        , fChannels(iChannels)
        , fFrames(iFrames)
        , fFrequency(iFrequency)
        , fAmplitude(iAmplitude)
    {
        fHandle = audiolib::CreateProcStream(iRate, iChannels,
            audiolib::flags::SampleFloat | audiolib::flags::StreamDecode, &TTestSource::Proc, this);
        fChannel = audiolib::TRegistry::Instance().FindChannel(fHandle);
    }
    ~TTestSource()
    {
        fChannel.reset();
        audiolib::FreeChannel(fHandle);
    }
    TTestSource(const TTestSource&) = delete;
    TTestSource& operator=(const TTestSource&) = delete;

    audiolib::THandle Handle() const { return fHandle; }
    const std::shared_ptr<audiolib::TChannel>& Channel() const { return fChannel; }

private:
    static std::uint32_t Proc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<TTestSource*>(iUser);
        auto* out = static_cast<float*>(oBuffer);
        std::int64_t frames = iLength / (4 * self->fChannels);
        bool end = false;
        if (self->fFrames >= 0 && self->fDone + frames >= self->fFrames) {
            frames = self->fFrames - self->fDone;
            end = true;
        }
        for (std::int64_t i = 0; i < frames; ++i) {
            const std::int64_t n = self->fDone + i;
            const float v = self->fKind == TKind::Counter
                ? static_cast<float>(n)
                : static_cast<float>(self->fAmplitude
                    * std::sin(2 * std::numbers::pi * self->fFrequency * static_cast<double>(n)
                        / self->fRate));
            for (std::uint32_t c = 0; c < self->fChannels; ++c)
                out[i * self->fChannels + c] = v;
        }
        self->fDone += frames;
        return static_cast<std::uint32_t>(frames * 4 * self->fChannels)
            | (end ? audiolib::StreamEnd : 0);
    }

    TKind fKind;
    std::uint32_t fRate;
    std::uint32_t fChannels;
    std::int64_t fFrames;
    double fFrequency;
    double fAmplitude;
    std::int64_t fDone = 0;
    audiolib::THandle fHandle = 0;
    std::shared_ptr<audiolib::TChannel> fChannel;
};

} // namespace audiolibtest
