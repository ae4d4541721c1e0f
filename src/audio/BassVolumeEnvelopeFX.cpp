/*
 * Scales float audio in place by a gain interpolated between nodes. SetParameters turns node
 * seconds into frames once, so that Process only has to compare its running count fFrame with them
 * through ValueAt. That count is shared: Process advances it by each block, and a record with a
 * SeekFrame of 0 or more sets it.
 */
#include "audio/BassVolumeEnvelopeFX.h"

#include <algorithm>
#include <memory>
#include <mutex>

TBassVolumeEnvelopeFX::TBassVolumeEnvelopeFX(std::uint32_t iRate, std::uint32_t)
    : fRate(std::max<std::uint32_t>(1, iRate))
{
}

bool TBassVolumeEnvelopeFX::SetParameters(const void* iParams)
{
    const auto* params = static_cast<const TVolumeEnvelopeFXParams*>(iParams);
    if (!params)
        return false;
    if (params->Nodes) {
        // The nodes are built aside, so a falling position rejects the record with the old
        // envelope, mask and frame count untouched. Equal positions pass and make a jump in the
        // factor.
        std::vector<TFrameNode> nodes;
        nodes.reserve(params->Count);
        for (std::uint32_t i = 0; i < params->Count; ++i) {
            const double frame = std::max(0.0, params->Nodes[i].Position) * fRate;
            if (!nodes.empty() && frame < nodes.back().Frame)
                return false;
            nodes.push_back({ frame, params->Nodes[i].Value });
        }
        fNodes = std::move(nodes);
        fGiven.assign(params->Nodes, params->Nodes + params->Count);
        fChannelMask = params->Channel;
    }
    if (params->SeekFrame >= 0)
        fFrame = params->SeekFrame;
    return true;
}

bool TBassVolumeEnvelopeFX::GetParameters(void* oParams) const
{
    auto* params = static_cast<TVolumeEnvelopeFXParams*>(oParams);
    if (!params)
        return false;
    params->Channel = fChannelMask;
    // The caller gets a pointer into fGiven, which holds only until the next record with nodes
    // replaces that storage.
    params->Nodes = fGiven.empty() ? nullptr : fGiven.data();
    params->Count = static_cast<std::uint32_t>(fGiven.size());
    params->SeekFrame = fFrame;
    return true;
}

// Needs at least one node, which Process checks first. With nodes at frame 1000 (1.0) and frame
// 3000 (0.0), frame 1500 gives t = 0.25 and a factor of 0.75.
float TBassVolumeEnvelopeFX::ValueAt(double iFrame) const
{
    if (iFrame <= fNodes.front().Frame)
        return fNodes.front().Value;
    if (iFrame >= fNodes.back().Frame)
        return fNodes.back().Value;
    // The two returns above guarantee a node on either side of iFrame, so next is neither the
    // first node nor the end.
    const auto next = std::upper_bound(fNodes.begin(), fNodes.end(), iFrame,
        [](double iAt, const TFrameNode& iNode) { return iAt < iNode.Frame; });
    const TFrameNode& b = *next;
    const TFrameNode& a = *(next - 1);
    if (b.Frame <= a.Frame)
        return b.Value;
    const double t = (iFrame - a.Frame) / (b.Frame - a.Frame);
    return static_cast<float>(a.Value + (b.Value - a.Value) * t);
}

void TBassVolumeEnvelopeFX::Process(float* ioBuffer, int iFrames, int iChannels)
{
    if (fNodes.empty()) {
        // Frames are counted without an envelope too, so that one set later starts at the right
        // place.
        fFrame += iFrames;
        return;
    }
    const bool all = fChannelMask == -1 || fChannelMask == 0;
    for (int f = 0; f < iFrames; ++f) {
        const float gain = ValueAt(static_cast<double>(fFrame + f));
        float* frame = ioBuffer + static_cast<std::ptrdiff_t>(f) * iChannels;
        for (int c = 0; c < iChannels; ++c)
            if (all || (c < 31 && (fChannelMask & (1 << c)) != 0))
                frame[c] *= gain;
    }
    fFrame += iFrames;
}

void RegisterVolumeEnvelopeFX()
{
    static std::once_flag sOnce;
    std::call_once(sOnce, [] {
        audiolib::RegisterFXType(
            kVolumeEnvelopeFX, [](std::uint32_t iRate, std::uint32_t iChannels) {
                return std::unique_ptr<audiolib::TFXUnit>(
                    new TBassVolumeEnvelopeFX(iRate, iChannels));
            });
    });
}
