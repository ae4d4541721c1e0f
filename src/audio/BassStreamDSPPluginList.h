#pragma once

// TBassStreamDSPPluginList: a chain on a live channel (a device's output mixer, a record
// input, an encoder's input); it holds stream plugins only.

#include "audio/BaseBassDSPPluginList.h"

class TBassStreamDSPPluginList : public TBaseBassDSPPluginList,
                                 public virtual IBassStreamDSPPluginList {
public:
    static const TClassInfo& ClassInfo();

    using TBaseBassDSPPluginList::TBaseBassDSPPluginList;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassStreamDSPPluginList
    Ref<IBassStreamDSPPlugin> GetStreamItem(std::int32_t iIndex) override;

protected:
    ~TBassStreamDSPPluginList() override = default;
};
