#pragma once

// TBassVolumeEnvelopeFX: the volume-envelope effect of the audio engine, registered with
// the audio library layer as an effect type (AddFX with kVolumeEnvelopeFX). Its nodes are
// (channel seconds, linear factor) pairs; between two nodes the factor moves linearly,
// before the first it is the first node's, after the last the last node's; without
// nodes the effect passes the audio unchanged.
//
// The effect follows the channel's position by counting the frames it processes. A
// seek of the channel must therefore tell it the new position: SetFXParameters with a
// record that has no nodes and a SeekFrame. That record neither allocates nor blocks, so
// a mix-time sync procedure (a loop) may send it from the pull (SetFXParametersInPull).
//
// Threads: the layer calls SetParameters under the channel's lock and Process inside the
// pull, under the same lock, so the two never overlap; Process does not allocate.

#include "platform/audiolib/FXUnit.h"

#include <cstdint>
#include <vector>

// The effect type; registered by RegisterVolumeEnvelopeFX.
inline constexpr std::uint32_t kVolumeEnvelopeFX = 0x10013;

struct TVolumeEnvelopeNode {
    double Position = 0; // channel seconds
    float Value = 1.0f; // linear factor
};

struct TVolumeEnvelopeFXParams {
    // -1 or 0: every channel; else a bit set of channels (channel n from 1 is 1 << (n - 1)).
    std::int32_t Channel = -1;
    // With Nodes: the new envelope (Count nodes, positions rising). Without: only SeekFrame.
    const TVolumeEnvelopeNode* Nodes = nullptr;
    std::uint32_t Count = 0;
    // >= 0: the channel's frame that the next processed frame is.
    std::int64_t SeekFrame = -1;
};

class TBassVolumeEnvelopeFX : public audiolib::TFXUnit {
public:
    TBassVolumeEnvelopeFX(std::uint32_t iRate, std::uint32_t iChannels);

    bool SetParameters(const void* iParams) override;
    bool GetParameters(void* oParams) const override;
    void Process(float* ioBuffer, int iFrames, int iChannels) override;

private:
    struct TFrameNode {
        double Frame;
        float Value;
    };
    // The factor at a frame. // audio thread
    float ValueAt(double iFrame) const;

    std::uint32_t fRate;
    std::int32_t fChannelMask = -1;
    std::vector<TFrameNode> fNodes;
    std::vector<TVolumeEnvelopeNode> fGiven;
    std::int64_t fFrame = 0;
};

// Registers the effect type with the layer; later calls do nothing. // any thread
void RegisterVolumeEnvelopeFX();
