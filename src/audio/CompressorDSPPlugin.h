#pragma once

// TCompressorDSPPlugin: the built-in plugin "Compressor" on the layer's effect fx::Compressor.

#include "audio/BaseBassFXDSPPlugin.h"

class TCompressorDSPPlugin : public TFileStreamDSPPlugin<TBaseBassFXDSPPlugin> {
public:
    static const TClassInfo& ClassInfo();

    using TFileStreamDSPPlugin::TFileStreamDSPPlugin;

protected:
    ~TCompressorDSPPlugin() override = default;

    void DefineParameters() override;
};
