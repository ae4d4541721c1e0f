#pragma once

// TRightChannelOnlyDSPPlugin: the downmix plugin "Stereo to mono (right channel only)".

#include "audio/BaseDownmixDSPPlugin.h"

class TRightChannelOnlyDSPPlugin : public TFixedDownmixDSPPlugin<pfRight> {
public:
    static const TClassInfo& ClassInfo();

    using TFixedDownmixDSPPlugin::TFixedDownmixDSPPlugin;

protected:
    ~TRightChannelOnlyDSPPlugin() override = default;
};
