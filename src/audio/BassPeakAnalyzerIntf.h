#pragma once

// The peak analyzer of the audio engine, as the peak data cache sees it.

#include "audio/intf/PeakAnalyzerIntf.h"

class IBassPeakAnalyzer : public virtual IPeakAnalyzer {
public:
    static constexpr TGUID IID = TGUID::FromString("{3F8A61C2-5B0E-4D97-8E23-C41A7B9D05F6}");
};
