#pragma once

// TDummyPeakAnalyzer: the analyzer of items without audio of their own to analyse: a
// flat full-scale waveform, always complete.

#include "audio/intf/PeakAnalyzerIntf.h"
#include "core/UpdateObject.h"

class TDummyPeakAnalyzer : public TUpdateObject, public virtual IPeakAnalyzer {
public:
    static const TClassInfo& ClassInfo();
    using TUpdateObject::TUpdateObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void Initialize(const Ref<IPlaylistItem>& iItem) override;
    // Every value 1.0; true.
    bool GetData(TTimeValue iOffset, double iResolution, TSingleArray& ioData) override;
    void SetCacheData(std::int32_t iLevel, std::int32_t iIndex, const TPeakData& iData) override;
    void ClearCache() override;

protected:
    ~TDummyPeakAnalyzer() override = default;
};
