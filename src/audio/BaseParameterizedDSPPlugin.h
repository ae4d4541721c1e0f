#pragma once

// TBaseParameterizedDSPPlugin: a plugin with typed, named parameters. A descendant
// defines them (DefineParameters, run once by the constructor); the values start at the
// defaults, persist in the configuration under the parameter names (numbers as floats,
// ptBool as on/off) and are pushed to the processing (ApplyParameters) at the end of
// every update that changed one. Values outside the bounds are taken as they are.

#include "audio/BaseBassDSPPlugin.h"

class TBaseParameterizedDSPPlugin : public TBaseBassDSPPlugin,
                                    public virtual IParameterizedDSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseBassDSPPlugin::TBaseBassDSPPlugin;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IParameterizedDSPPlugin
    TDSPParameterList GetParameterList() override;
    QVariant GetParameter(std::int32_t iIndex) override;
    void SetParameter(std::int32_t iIndex, const QVariant& iValue) override;
    TDSPParameterValues GetAllParameters() override;
    void SetAllParameters(const TDSPParameterValues& iValue) override;

protected:
    ~TBaseParameterizedDSPPlugin() override = default;

    // Fills fParameterList (and what else the descendant's processing needs to know);
    // runs once, right after construction, before the values take the defaults.
    virtual void DefineParameters() = 0;
    // Pushes the current values to the installed processing; nothing here.
    virtual void ApplyParameters() { }

    void AfterConstruction() override;
    void IncUpdateState() override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;

    // A definition, for DefineParameters.
    static TDSPParameter Parameter(const QString& iName, const QString& iDescription,
        TDSPParameterType iType, QVariant iMin, QVariant iMax, QVariant iDefault);

    TDSPParameterList fParameterList;
    TDSPParameterValues fParameters;

private:
    // Stores the value when it differs; true when it did.
    bool StoreParameter(std::int32_t iIndex, const QVariant& iValue);
};
