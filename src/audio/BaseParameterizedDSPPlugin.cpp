/*
 * Keeps parameter definitions and their current values in two lists with the same index order, and
 * moves the values between callers, the configuration and the processing. AfterConstruction fills
 * both lists, and the configuration methods rely on their equal length. The setters mark
 * cdDSPParameter only when a value really changed, and IncUpdateState answers that mark by calling
 * ApplyParameters.
 */
#include "audio/BaseParameterizedDSPPlugin.h"

#include "core/ConfigIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/UpdateScope.h"

const TClassInfo& TBaseParameterizedDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseParameterizedDSPPlugin, TBaseBassDSPPlugin>(
        "TBaseParameterizedDSPPlugin", Attributes());
    return sInfo;
}

HRESULT TBaseParameterizedDSPPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IParameterizedDSPPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassDSPPlugin::QueryInterface(iIID, oObject);
}

TDSPParameter TBaseParameterizedDSPPlugin::Parameter(const QString& iName,
    const QString& iDescription, TDSPParameterType iType, QVariant iMin, QVariant iMax,
    QVariant iDefault)
{
    TDSPParameter p;
    p.Name = iName;
    p.Description = iDescription;
    p.ParamType = iType;
    p.MinValue = std::move(iMin);
    p.MaxValue = std::move(iMax);
    p.DefaultValue = std::move(iDefault);
    return p;
}

void TBaseParameterizedDSPPlugin::AfterConstruction()
{
    TBaseBassDSPPlugin::AfterConstruction();
    fParameterList.clear();
    // DefineParameters is virtual and is therefore called here: during the base constructor a
    // descendant's override would not be reached. The values are copied from the definitions
    // afterwards, which gives both lists the same length.
    DefineParameters();
    fParameters.clear();
    for (const TDSPParameter& p : fParameterList)
        fParameters.push_back(p.DefaultValue);
}

TDSPParameterList TBaseParameterizedDSPPlugin::GetParameterList()
{
    return ReadField(fParameterList);
}

QVariant TBaseParameterizedDSPPlugin::GetParameter(std::int32_t iIndex)
{
    TReadScope read(this);
    // The sign is tested before the conversion to an unsigned index, where -1 would become a huge
    // number.
    if (iIndex < 0 || iIndex >= static_cast<std::int32_t>(fParameters.size()))
        throw ERangeError();
    return fParameters[static_cast<std::size_t>(iIndex)];
}

// Takes no lock of its own; both callers hold an update scope and decide from the result whether
// to mark a change.
bool TBaseParameterizedDSPPlugin::StoreParameter(std::int32_t iIndex, const QVariant& iValue)
{
    if (iIndex < 0 || iIndex >= static_cast<std::int32_t>(fParameters.size()))
        throw ERangeError();
    QVariant& stored = fParameters[static_cast<std::size_t>(iIndex)];
    // An equal value is not reported as a change, so setting it again does not cause the
    // processing to be updated.
    if (stored == iValue)
        return false;
    stored = iValue;
    return true;
}

void TBaseParameterizedDSPPlugin::SetParameter(std::int32_t iIndex, const QVariant& iValue)
{
    TUpdateScope update(this);
    if (StoreParameter(iIndex, iValue))
        fChanged |= cdDSPParameter;
    update.End();
}

TDSPParameterValues TBaseParameterizedDSPPlugin::GetAllParameters()
{
    return ReadField(fParameters);
}

void TBaseParameterizedDSPPlugin::SetAllParameters(const TDSPParameterValues& iValue)
{
    TUpdateScope update(this);
    bool changed = false;
    try {
        // The stored parameters set the count. With three parameters and two values, the first two
        // are stored and the third step raises ERangeError; values beyond the last parameter are
        // ignored.
        for (std::size_t i = 0; i < fParameters.size(); ++i) {
            if (i >= iValue.size())
                throw ERangeError();
            // The call stands left of the || on purpose: with the operands swapped,
            // short-circuiting would skip storing every value after the first change.
            changed = StoreParameter(static_cast<std::int32_t>(i), iValue[i]) || changed;
        }
    } catch (...) {
        // What was taken before the missing value is applied as the update ends.
        if (changed)
            fChanged |= cdDSPParameter;
        throw;
    }
    if (changed)
        fChanged |= cdDSPParameter;
    update.End();
}

void TBaseParameterizedDSPPlugin::IncUpdateState()
{
    TBaseBassDSPPlugin::IncUpdateState();
    if (fChanged & cdDSPParameter)
        ApplyParameters();
}

Ref<IConfigValues> TBaseParameterizedDSPPlugin::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseBassDSPPlugin::DoGetConfig();
    // fParameters is read with the index of the definition, so the two lists must not be resized
    // separately.
    for (std::size_t i = 0; i < fParameterList.size(); ++i) {
        const TDSPParameter& p = fParameterList[i];
        if (p.ParamType == ptBool)
            config->WriteOnOff(p.Name, fParameters[i].toBool());
        else
            config->WriteFloat(p.Name, fParameters[i].toDouble());
    }
    return config;
}

void TBaseParameterizedDSPPlugin::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseBassDSPPlugin::DoSetConfig(iConfig);
    // The current value is passed as the default of each read, so a name absent from the
    // configuration keeps what it had. Numbers come back as doubles, whatever type the
    // definition's default used.
    for (std::size_t i = 0; i < fParameterList.size(); ++i) {
        const TDSPParameter& p = fParameterList[i];
        if (p.ParamType == ptBool)
            fParameters[i] = QVariant(iConfig->ReadOnOff(p.Name, fParameters[i].toBool()));
        else
            fParameters[i] = QVariant(iConfig->ReadFloat(p.Name, fParameters[i].toDouble()));
    }
}
