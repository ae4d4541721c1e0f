#pragma once

// TAmplificationDSPPlugin: the built-in plugin "Amplification" on the layer's effect fx::Volume.

#include "audio/BaseBassFXDSPPlugin.h"

class TAmplificationDSPPlugin : public TFileStreamDSPPlugin<TBaseBassFXDSPPlugin> {
public:
    static const TClassInfo& ClassInfo();

    using TFileStreamDSPPlugin::TFileStreamDSPPlugin;

protected:
    QString GetDescription() override;

protected:
    ~TAmplificationDSPPlugin() override = default;

    void DefineParameters() override;
};
