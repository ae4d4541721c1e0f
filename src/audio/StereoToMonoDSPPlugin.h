#pragma once

// TStereoToMonoDSPPlugin: the downmix plugin "Stereo to mono (left + right)".

#include "audio/BaseDownmixDSPPlugin.h"

class TStereoToMonoDSPPlugin : public TFixedDownmixDSPPlugin<pfBoth> {
public:
    static const TClassInfo& ClassInfo();

    using TFixedDownmixDSPPlugin::TFixedDownmixDSPPlugin;

protected:
    ~TStereoToMonoDSPPlugin() override = default;
};
