#pragma once

// TBassCueDataItemMetadata: the sync of one marker of a TBassCueData and the position it
// was placed for.
//
// Threads: read and written under the lock of the list that holds it.

#include "audio/BassCueDataIntf.h"

#include "core/InterfacedObject.h"

class TBassCueDataItemMetadata : public TInterfacedObject, public IBassCueDataItemMetadata {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::uint32_t GetSync() override { return fSync; }
    void SetSync(std::uint32_t iValue) override { fSync = iValue; }
    double GetPosition() override { return fPosition; }
    void SetPosition(double iValue) override { fPosition = iValue; }

protected:
    ~TBassCueDataItemMetadata() override = default;

private:
    std::uint32_t fSync = 0;
    double fPosition = -1.0;
};
