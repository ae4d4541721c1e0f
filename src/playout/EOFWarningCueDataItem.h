#pragma once

// The end-of-file warning marker a source control adds to the copy of the item's markers
// it hands to the source: a plain marker (position only) that the source reports as
// "AUDIOSOURCE_CUEDATA_EOFWARNING" when playback reaches it. Source controls make it
// directly; the factory does not offer it.
//
// Threads: any thread, under the lock of the list that holds the marker.

#include "playlist/BaseCueDataItem.h"

class TEOFWarningCueDataItem : public TBaseCueDataItem, public IEOFWarningCueDataItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TEOFWarningCueDataItem(const Ref<IInstanceData>& iInstance, double iPosition = 0);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
};
