#pragma once

// TMultiPeakAnalyzer: the waveform of one region of a container's content: the
// analyzers of the region's entries, each read at its place on the shared timeline and
// scaled by its item's amplification; the louder value wins. "DATA_READY" of any entry's
// analyzer is passed on to the observers (on the shared worker queue).
//
// The entries are fixed when the analyzer is made; a changed content needs a new one.

#include "audio/intf/PeakAnalyzerIntf.h"
#include "core/UpdateObject.h"

#include <cstdint>
#include <vector>

class IMultiPlaylist;
class IMultiPlaylistItemMetadata;
class IPlaylistItem;

class TMultiPeakAnalyzer : public TUpdateObject, public virtual IPeakAnalyzer {
public:
    static const TClassInfo& ClassInfo();
    // An analyzer (CreatePeakAnalyzer) for every entry of iRegion of iList, in list
    // order, read under the list's read lock; none without a list.
    TMultiPeakAnalyzer(const Ref<IInstanceData>& iInstance, std::int32_t iRegion,
        const Ref<IMultiPlaylist>& iList);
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
        // The entry's place: its offset is the timeline position of the audio's 0.
        Ref<IMultiPlaylistItemMetadata> Metadata;
        Ref<IPeakAnalyzer> Analyzer;
    };
    std::vector<TAnalyzerInfo> fAnalyzers;
    TMessageHandle fHandle = 0;
};
