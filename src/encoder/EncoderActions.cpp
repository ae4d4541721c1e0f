/*
 * Turns stored encoder actions into single calls on the streaming encoder. Each class publishes
 * its ID, category and caption through ClassInfo and overrides Apply, which is handed the encoder
 * and forwards one call to it. Only the switch-input action carries settings; they come from its
 * stored fields or, for a retired class name, from a lookup table.
 */
#include "encoder/EncoderActions.h"

#include "encoder/EncoderIntf.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"

#include <QLatin1String>

namespace {

// Builds the class info of an action without stored fields. The static belongs to the template
// instantiation, so each T has its own info, made from the arguments of the first call; later
// calls for the same T ignore their strings.
template <class T>
const TClassInfo& EncoderClassInfo(const char* iName, const char* iID, const char* iDescription)
{
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseEncoderAction>(iName,
        Attributes(ClassIDAttribute(iID), ClassCategoryAttribute("Encoder"),
            ClassDescriptionAttribute(iDescription)));
    return sInfo;
}

struct TRetiredSwitch {
    const char* ClassName;
    TEncoderInput Input;
    bool NewState;
};

constexpr TRetiredSwitch kRetiredSwitches[] = {
    { "EncoderLineInputEnable", eiLine, true },
    { "EncoderLineInputDisable", eiLine, false },
    { "EncoderMicInputEnable", eiMic, true },
    { "EncoderMicInputDisable", eiMic, false },
    { "EncoderLiveFeedEnable", eiMic, true },
    { "EncoderLiveFeedDisable", eiMic, false },
};

} // namespace

const TClassInfo& TEncoderConnectAction::ClassInfo()
{
    return EncoderClassInfo<TEncoderConnectAction>(
        "TEncoderConnectAction", "EncoderConnect", "Connect encoder");
}

void TEncoderConnectAction::Apply(IBassStreamingEncoder& iEncoder)
{
    // The flag asks for an asynchronous connect, but the encoder connects on the calling thread
    // regardless, so the action lasts as long as the connecting does.
    iEncoder.Connect(true);
}

const TClassInfo& TEncoderDisconnectAction::ClassInfo()
{
    return EncoderClassInfo<TEncoderDisconnectAction>(
        "TEncoderDisconnectAction", "EncoderDisconnect", "Disconnect encoder");
}

void TEncoderDisconnectAction::Apply(IBassStreamingEncoder& iEncoder)
{
    iEncoder.Disconnect();
}

const TClassInfo& TEncoderSwitchInputAction::ClassInfo()
{
    // Built here and not through EncoderClassInfo because that helper has no place for persistent
    // fields. The defaults, Mic and on, match the member initializers and should change together
    // with them.
    static const TClassInfo sInfo
        = TClassInfo::Of<TEncoderSwitchInputAction, TBaseEncoderAction>("TEncoderSwitchInputAction",
            Attributes(ClassIDAttribute("EncoderSwitchInput"), ClassCategoryAttribute("Encoder"),
                ClassDescriptionAttribute("Switch input on or off"),
                PersistentFields(
                    Field(&TEncoderSwitchInputAction::fInput, PersistentXMLAttributeAttribute(),
                        PersistentEnumAttribute("Input", "Mic")),
                    Field(&TEncoderSwitchInputAction::fNewState, PersistentXMLAttributeAttribute(),
                        PersistentOnOffAttribute("NewState", true)))));
    return sInfo;
}

HRESULT TEncoderSwitchInputAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEncoderSwitchInputAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseEncoderAction::QueryInterface(iIID, oObject);
}

void TEncoderSwitchInputAction::HandleTranslatedClassName(const QString& iClassName)
{
    // The match is exact and case-sensitive. "EncoderLineInputDisable", for example, sets eiLine
    // and false. A name outside the table changes nothing, so a new action stays at mic, on.
    for (const TRetiredSwitch& retired : kRetiredSwitches)
        if (iClassName == QLatin1String(retired.ClassName)) {
            SetInput(retired.Input);
            SetNewState(retired.NewState);
            return;
        }
}

void TEncoderSwitchInputAction::Apply(IBassStreamingEncoder& iEncoder)
{
    iEncoder.SetInputEnabled(fInput, fNewState);
}

const TClassInfo& TEncoderLocalOutputEnableAction::ClassInfo()
{
    return EncoderClassInfo<TEncoderLocalOutputEnableAction>(
        "TEncoderLocalOutputEnableAction", "EncodeLocalOutputEnable", "Enable local output");
}

void TEncoderLocalOutputEnableAction::Apply(IBassStreamingEncoder& iEncoder)
{
    iEncoder.SetLocalOutputEnabled(true);
}

const TClassInfo& TEncoderLocalOutputDisableAction::ClassInfo()
{
    return EncoderClassInfo<TEncoderLocalOutputDisableAction>(
        "TEncoderLocalOutputDisableAction", "EncoderLocalOutputDisable", "Disable local output");
}

void TEncoderLocalOutputDisableAction::Apply(IBassStreamingEncoder& iEncoder)
{
    iEncoder.SetLocalOutputEnabled(false);
}
