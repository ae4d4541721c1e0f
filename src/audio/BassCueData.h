#pragma once

// TBassCueData: the marker list of a source that plays through the audio library layer.
// Each marker gets a position sync on the source's channel at (its position - the start
// position) that posts "BASS_CUESYNC" with the sync's handle to the source's queue; the
// source finds the marker again with FindItem. At the end of every update that changed
// the list, the syncs of the markers that moved (or of all, when the start position
// changed) are placed again; a removed marker's sync goes at once. Markers added before
// the channel was known get their syncs when it is set.
//
// Threads: any thread, under the list's lock (a source's list shares the source's);
// the cue procedure runs on the layer's sync thread and only posts.

#include "audio/BassCueDataIntf.h"

#include "playlist/CueData.h"

class TBassCueData : public TCueData, public IBassCueData {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassCueData(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassCueData
    void SetChannel(std::uint32_t iValue) override;
    void SetCallbackInfo(TBassCallbackInfo* iValue) override;
    void SetStartPos(double iValue) override;
    Ref<ICueDataItem> FindItem(std::uint32_t iSync) override;

protected:
    ~TBassCueData() override = default;

    // Places the syncs of the markers that moved.
    void IncUpdateState() override;
    void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;
    Ref<IInterface> CreateMetadata(const Ref<IInterface>& iItem) override;

private:
    void RemoveSync(IBassCueDataItemMetadata& iMetadata);

    std::uint32_t fChannel = 0;
    TBassCallbackInfo* fCallbackInfo = nullptr;
    double fStartPos = 0;
    double fLastStartPos = 0;
};
