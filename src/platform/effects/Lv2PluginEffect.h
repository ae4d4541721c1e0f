#pragma once

// TLv2PluginEffect: an LV2 plug-in through lilv. The plug-ins of the system's LV2 path
// are read once per process; a bundle elsewhere is read when it is first named. The
// host offers the URID map and unmap features.

#include "platform/effects/PluginEffect.h"

struct LilvPluginImpl;

namespace effects {

class TLv2PluginEffect : public TPluginEffect {
public:
    // The plug-in of that URI, or the first of the bundle folder iName (or its plug-in of
    // the URI iPlugin); raises EPluginEffect.
    static std::unique_ptr<TPluginEffect> Load(
        const std::string& iName, const std::string& iPlugin);
    static std::vector<TPluginInfo> List();

    ~TLv2PluginEffect() override;

protected:
    void* Instantiate(std::uint32_t iRate) override;
    void Connect(void* iInstance, std::uint32_t iPort, float* iBuffer) override;
    void Activate(void* iInstance) override;
    void Run(void* iInstance, std::uint32_t iFrames) override;
    void Deactivate(void* iInstance) override;
    void Cleanup(void* iInstance) override;

private:
    explicit TLv2PluginEffect(const LilvPluginImpl* iPlugin);

    const LilvPluginImpl* fPlugin;
};

} // namespace effects
