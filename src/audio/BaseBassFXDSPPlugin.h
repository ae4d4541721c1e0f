#pragma once

// TBaseBassFXDSPPlugin: a parameterized plugin whose processing is one effect of the
// audio library layer. The concrete plugin names the effect type (fFXType) and where
// the channel selector sits among its parameters (fChannelParamPos); the parameter
// record is a row of 32-bit cells: the values in parameter order (ptDBAsLinear as an
// amplitude factor, ptBool as 1 or 0, the others as they are) with the selector -1
// (every channel) put in at its position, after the last value when it equals the count.
//
// A refused parameter record is logged to the system log and leaves the effect running
// with its earlier parameters.

#include "audio/BaseParameterizedDSPPlugin.h"

class TBaseBassFXDSPPlugin : public TBaseParameterizedDSPPlugin, public virtual IBassFXDSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseParameterizedDSPPlugin::TBaseParameterizedDSPPlugin;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The cell of a value by its type (an amplitude factor for ptDBAsLinear, 1 or 0 for
    // ptBool, the number else), as the effect takes it. // any thread
    static std::uint32_t CellOf(TDSPParameterType iType, const QVariant& iValue);

protected:
    ~TBaseBassFXDSPPlugin() override;

    void InstallDSP() override;
    void RemoveDSP() override;
    void ApplyParameters() override;
    // Lets a plugin replace value iIndex just before it goes to the effect; nothing here.
    virtual void AdjustParameterValue(std::int32_t iIndex, QVariant& ioValue) { }

    std::uint32_t fFXType = 0;
    std::int32_t fChannelParamPos = 0;
};
