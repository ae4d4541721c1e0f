#pragma once

// TEchoDelayDSPPlugin: the built-in plugin "Echo/Delay" on the layer's effect fx::Echo4.

#include "audio/BaseBassFXDSPPlugin.h"

class TEchoDelayDSPPlugin : public TFileStreamDSPPlugin<TBaseBassFXDSPPlugin> {
public:
    static const TClassInfo& ClassInfo();

    using TFileStreamDSPPlugin::TFileStreamDSPPlugin;

protected:
    ~TEchoDelayDSPPlugin() override = default;

    void DefineParameters() override;
};
