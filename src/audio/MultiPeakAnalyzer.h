#pragma once

// TMultiPeakAnalyzer: the waveform of one region of a container's content: the
// analyzers of the region's entries, each read at its place on the shared timeline and
// scaled by its item's amplification; the louder value wins. "DATA_READY" of any entry's
// analyzer is passed on to the observers (on the shared worker queue).
//
// The entries are fixed when the analyzer is made; a changed content needs a new one.

#include "core/DateTimeRoutines.h"
#include "core/PeakAnalyzerIntf.h"
#include "core/UpdateObject.h"

#include <cstdint>
#include <vector>

class IMultiPlaylist;
class IPlaylistItem;

// One entry of a multi-playlist: its item, the timeline position of the item's audio
// position 0, and its region.
struct TMultiPeakEntry {
    Ref<IPlaylistItem> Item;
    TTimeValue Offset = 0;
    std::int32_t Region = 0;
};

// The entries of a multi-playlist, in list order; raises while the multi-playlist does
// not list them.
std::vector<TMultiPeakEntry> MultiPeakEntries(const Ref<IMultiPlaylist>& iList);

class TMultiPeakAnalyzer : public TUpdateObject, public virtual IPeakAnalyzer {
public:
    static const TClassInfo& ClassInfo();
    // An analyzer (CreatePeakAnalyzer) for every entry of iRegion, in order.
    TMultiPeakAnalyzer(const Ref<IInstanceData>& iInstance, std::int32_t iRegion,
        const std::vector<TMultiPeakEntry>& iEntries);
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void Initialize(const Ref<IPlaylistItem>& iItem) override;
    // The AND of every entry's result (every one is asked); true without entries.
    bool GetData(TTimeValue iOffset, double iResolution, TSingleArray& ioData) override;
    void SetCacheData(std::int32_t iLevel, std::int32_t iIndex, const TPeakData& iData) override;
    void ClearCache() override;

protected:
    ~TMultiPeakAnalyzer() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    struct TAnalyzerInfo {
        Ref<IPlaylistItem> Item;
        TTimeValue Offset = 0;
        Ref<IPeakAnalyzer> Analyzer;
    };
    std::vector<TAnalyzerInfo> fAnalyzers;
    TMessageHandle fHandle = 0;
};
