#pragma once

// TBaseDownmixDSPPlugin: the base of the downmix plugins, on the layer's channel mix
// (fx::Mix): one mask per output channel (1 ... 30), bit n - 1 of output k's mask set
// when input n goes into output k. A new plugin holds the identity; the fixed plugins
// fold every pair of channels (2j - 1, 2j) their way.
//
// A refused matrix is logged to the system log and leaves the effect as it was.

#include "audio/BaseBassDSPPlugin.h"

#include <array>

class TBaseDownmixDSPPlugin : public TBaseBassDSPPlugin {
public:
    static constexpr int kChannels = 30;
    using TInternalDownmixMatrix = std::array<std::uint32_t, kChannels>;

    static const TClassInfo& ClassInfo();

    explicit TBaseDownmixDSPPlugin(const Ref<IInstanceData>& iInstance);

    // The channel flag of channel n (from 1).
    static constexpr std::uint32_t ChannelFlag(int iChannel) { return 1u << (iChannel - 1); }

protected:
    ~TBaseDownmixDSPPlugin() override;

    void IncUpdateState() override;
    void InstallDSP() override;
    void RemoveDSP() override;
    audiolib::THandle InstalledHandle() const override { return fFX; }
    void ApplyMatrix();

    TInternalDownmixMatrix fMatrix {};
    audiolib::THandle fFX = 0;
};

// Which input each output of a pair takes.
enum TPairFold { pfLeft, pfRight, pfBoth };

// The fixed plugins: every pair folded the same way.
template <TPairFold Fold>
class TFixedDownmixDSPPlugin : public TFileStreamDSPPlugin<TBaseDownmixDSPPlugin> {
public:
    explicit TFixedDownmixDSPPlugin(const Ref<IInstanceData>& iInstance)
        : TFileStreamDSPPlugin(iInstance)
    {
        for (int j = 1; j <= kChannels / 2; ++j) {
            const std::uint32_t left = ChannelFlag(2 * j - 1);
            const std::uint32_t right = ChannelFlag(2 * j);
            const std::uint32_t mask = Fold == pfLeft ? left
                : Fold == pfRight                     ? right
                                                      : left | right;
            fMatrix[static_cast<std::size_t>(2 * j - 2)] = mask;
            fMatrix[static_cast<std::size_t>(2 * j - 1)] = mask;
        }
    }

protected:
    ~TFixedDownmixDSPPlugin() override = default;
};
