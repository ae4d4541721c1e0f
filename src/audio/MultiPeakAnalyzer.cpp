/*
 * Merges the peaks of several analyzers into one waveform. The constructor picks the entries of
 * one region and observes their analyzers through fHandle; HandleMessage turns their notifications
 * into its own. GetData asks every analyzer for the same window, shifted to that entry's own time,
 * and folds the answers into the caller's buffer.
 */
#include "audio/MultiPeakAnalyzer.h"

#include "audio/PeakAnalyzerRoutines.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/BaseMessage.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <algorithm>

const TClassInfo& TMultiPeakAnalyzer::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TMultiPeakAnalyzer, TUpdateObject>(
        "TMultiPeakAnalyzer", Attributes(MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

TMultiPeakAnalyzer::TMultiPeakAnalyzer(
    const Ref<IInstanceData>& iInstance, std::int32_t iRegion, const Ref<IMultiPlaylist>& iList)
    : TUpdateObject(iInstance)
{
    // Kept in a field so that the destructor removes the same handle that was added to each
    // analyzer.
    fHandle = GetMessageHandle();
    if (!iList)
        return;
    TReadScope read(iList.get());
    for (std::int32_t i = 0; i < iList->GetCount(); ++i) {
        Ref<IMultiPlaylistItemMetadata> metadata = iList->GetMultiMetadata(i);
        if (!metadata || metadata->GetRegion() != iRegion)
            continue;
        Ref<IPlaylistItem> item = iList->GetItem(i);
        TAnalyzerInfo info { item, metadata, CreatePeakAnalyzer(iInstance, item) };
        info.Analyzer->AddObserver(fHandle);
        fAnalyzers.push_back(std::move(info));
    }
}

TMultiPeakAnalyzer::~TMultiPeakAnalyzer()
{
    for (const TAnalyzerInfo& info : fAnalyzers)
        info.Analyzer->RemoveObserver(fHandle);
}

HRESULT TMultiPeakAnalyzer::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPeakAnalyzer>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TMultiPeakAnalyzer::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    if (iMessage->GetMessageType() == QLatin1String("DATA_READY"))
        NotifyObservers(QStringLiteral("DATA_READY"));
}

// Nothing to do: the items were taken from the list in the constructor.
void TMultiPeakAnalyzer::Initialize(const Ref<IPlaylistItem>&) { }

bool TMultiPeakAnalyzer::GetData(TTimeValue iOffset, double iResolution, TSingleArray& ioData)
{
    bool result = true;
    std::vector<TSingleArray> buffers;
    {
        TUpdateScope scope(this);
        for (const TAnalyzerInfo& info : fAnalyzers) {
            TSingleArray buffer(ioData.size(), 0.0f);
            // An entry at 30 s that is asked for 42 s of the timeline reads its audio at 12 s;
            // before its start the offset is negative.
            const bool complete
                = info.Analyzer->GetData(iOffset - info.Metadata->GetOffset(), iResolution, buffer);
            result = result && complete;
            buffers.push_back(std::move(buffer));
        }
    }
    std::fill(ioData.begin(), ioData.end(), 0.0f);
    for (std::size_t e = 0; e < fAnalyzers.size(); ++e) {
        const float factor = DBToFactor(static_cast<float>(fAnalyzers[e].Item->GetAmplification()));
        const TSingleArray& buffer = buffers[e];
        // With a factor of 0.5 a peak of 0.8 counts as 0.4 and loses to another entry's 0.6.
        // Without entries the buffer stays at 0.
        for (std::size_t i = 0; i < ioData.size(); ++i)
            ioData[i] = std::max(ioData[i], buffer[i] * factor);
    }
    return result;
}

// Ignored: cached peaks belong to the entries' analyzers, which ClearCache clears one by one.
void TMultiPeakAnalyzer::SetCacheData(std::int32_t, std::int32_t, const TPeakData&) { }

void TMultiPeakAnalyzer::ClearCache()
{
    TUpdateScope scope(this);
    for (const TAnalyzerInfo& info : fAnalyzers)
        info.Analyzer->ClearCache();
}
