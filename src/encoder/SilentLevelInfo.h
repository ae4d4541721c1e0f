#pragma once

// TSilentLevelInfo: a level meter that shows silence on a fixed number of channels, for
// an input that has nothing to measure (no record device assigned).

#include "audio/intf/LevelInfoIntf.h"
#include "core/InterfacedObject.h"

#include <cstdint>
#include <vector>

class TSilentLevelInfo : public TInterfacedObject, public ILevelInfo {
public:
    explicit TSilentLevelInfo(std::int32_t iChannelCount);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::vector<float> GetLevels() override;

private:
    std::int32_t fChannelCount;
};
