#pragma once

// TLeftChannelOnlyDSPPlugin: the downmix plugin "Stereo to mono (left channel only)".

#include "audio/BaseDownmixDSPPlugin.h"

class TLeftChannelOnlyDSPPlugin : public TFixedDownmixDSPPlugin<pfLeft> {
public:
    static const TClassInfo& ClassInfo();

    using TFixedDownmixDSPPlugin::TFixedDownmixDSPPlugin;

protected:
    ~TLeftChannelOnlyDSPPlugin() override = default;
};
