#pragma once

// TLadspaPluginEffect: a plug-in of a LADSPA library, opened with dlopen. The library
// stays open while the effect lives.

#include "platform/effects/PluginEffect.h"

struct _LADSPA_Descriptor;

namespace effects {

class TLadspaPluginEffect : public TPluginEffect {
public:
    // The plug-in labelled iLabel in the library iFilename (the first when iLabel is
    // empty); raises EPluginEffect.
    static std::unique_ptr<TPluginEffect> Load(
        const std::string& iFilename, const std::string& iLabel);
    // Every plug-in of the libraries in LADSPA_PATH (or the usual folders).
    static std::vector<TPluginInfo> List();

    ~TLadspaPluginEffect() override;

protected:
    void* Instantiate(std::uint32_t iRate) override;
    void Connect(void* iInstance, std::uint32_t iPort, float* iBuffer) override;
    void Activate(void* iInstance) override;
    void Run(void* iInstance, std::uint32_t iFrames) override;
    void Deactivate(void* iInstance) override;
    void Cleanup(void* iInstance) override;

private:
    TLadspaPluginEffect(void* iLibrary, const _LADSPA_Descriptor* iDescriptor);

    void* fLibrary;
    const _LADSPA_Descriptor* fDescriptor;
};

} // namespace effects
