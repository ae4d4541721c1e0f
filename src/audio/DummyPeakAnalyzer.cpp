/*
 * Answers every request for peaks with full scale at once, without looking at the item; the cache
 * methods do nothing, as there is nothing to keep.
 */
#include "audio/DummyPeakAnalyzer.h"

#include <algorithm>

const TClassInfo& TDummyPeakAnalyzer::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDummyPeakAnalyzer, TUpdateObject>("TDummyPeakAnalyzer", Attributes());
    return sInfo;
}

HRESULT TDummyPeakAnalyzer::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPeakAnalyzer>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TDummyPeakAnalyzer::Initialize(const Ref<IPlaylistItem>&) { }

bool TDummyPeakAnalyzer::GetData(TTimeValue, double, TSingleArray& ioData)
{
    // Fills the array at the size the caller gave it; an empty one stays empty and still counts as
    // complete.
    std::fill(ioData.begin(), ioData.end(), 1.0f);
    return true;
}

void TDummyPeakAnalyzer::SetCacheData(std::int32_t, std::int32_t, const TPeakData&) { }

void TDummyPeakAnalyzer::ClearCache() { }
