#pragma once

// TAdvancedCompressorDSPPlugin: the built-in plugin "Advanced Compressor" on the layer's effect
// fx::Compressor2.

#include "audio/BaseBassFXDSPPlugin.h"

class TAdvancedCompressorDSPPlugin : public TFileStreamDSPPlugin<TBaseBassFXDSPPlugin> {
public:
    static const TClassInfo& ClassInfo();

    using TFileStreamDSPPlugin::TFileStreamDSPPlugin;

protected:
    ~TAdvancedCompressorDSPPlugin() override = default;

    void DefineParameters() override;
};
