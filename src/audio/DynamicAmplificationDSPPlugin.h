#pragma once

// TDynamicAmplificationDSPPlugin: the built-in plugin "Dynamic amplification (AGC)" on the layer's
// effect fx::DynamicAmp.

#include "audio/BaseBassFXDSPPlugin.h"

class TDynamicAmplificationDSPPlugin : public TStreamDSPPlugin<TBaseBassFXDSPPlugin> {
public:
    static const TClassInfo& ClassInfo();

    using TStreamDSPPlugin::TStreamDSPPlugin;

    TBassDSPPluginCapabilities GetCapabilities() override;

protected:
    ~TDynamicAmplificationDSPPlugin() override = default;

    void DefineParameters() override;
};
