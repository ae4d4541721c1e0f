#pragma once

// TCustomDownmixDSPPlugin: the editable downmix matrix ("Custom downmix/remap"); it
// starts as the identity and stores one mask per output channel under "Channel1" ...
// "Channel30".

#include "audio/BaseDownmixDSPPlugin.h"

class TCustomDownmixDSPPlugin : public TFileStreamDSPPlugin<TBaseDownmixDSPPlugin>,
                                public virtual ICustomDownmixDSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TFileStreamDSPPlugin::TFileStreamDSPPlugin;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ICustomDownmixDSPPlugin
    TDownmixMatrix GetMatrix() override;
    // Always hands the matrix to an installed effect at the end of the update.
    void SetMatrix(const TDownmixMatrix& iValue) override;

protected:
    ~TCustomDownmixDSPPlugin() override = default;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
};
