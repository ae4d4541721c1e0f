#pragma once

// The instance's record routing: the routing over the record device list (live-feed
// inputs and the default record node). Threads as TAudioRouting.

#include "audio/AudioRouting.h"

class TRecordAudioRouting : public TAudioRouting, public virtual IRecordAudioRouting {
public:
    static const TClassInfo& ClassInfo();

    // Resolves against the instance's record device list, which must exist.
    explicit TRecordAudioRouting(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IRecordAudioRouting
    Ref<IRecordDevice> GetRecordDevice(const QString& iNodeID) override;

protected:
    ~TRecordAudioRouting() override = default;
};
