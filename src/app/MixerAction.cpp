#include "app/MixerAction.h"

#include "app/MixerLines.h"
#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"

const TClassInfo& TBaseMixerAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseMixerAction, TBaseAction>(
        "TBaseMixerAction",
        Attributes(PersistentFields(
            Field(&TBaseMixerAction::fDevice, PersistentIntegerAttribute("Device", 0)),
            Field(&TBaseMixerAction::fDestination, PersistentIntegerAttribute("Destination", 0)),
            Field(&TBaseMixerAction::fSource, PersistentIntegerAttribute("Source", 0)))));
    return sInfo;
}

const TClassInfo& TMuteMixerAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMuteMixerAction, TBaseMixerAction>("TMuteMixerAction",
            Attributes(ClassIDAttribute("MuteMixer"), ClassCategoryAttribute("Mixer"),
                ClassDescriptionAttribute("Mute mixer channel")));
    return sInfo;
}

const TClassInfo& TUnmuteMixerAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TUnmuteMixerAction, TBaseMixerAction>("TUnmuteMixerAction",
            Attributes(ClassIDAttribute("UnmuteMixer"), ClassCategoryAttribute("Mixer"),
                ClassDescriptionAttribute("Unmute mixer channel")));
    return sInfo;
}

HRESULT TBaseMixerAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseMixerAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

void TBaseMixerAction::SetMute(bool iMute)
{
    // The result is not looked at: a missing line is no error.
    SetMixerLineMute(fDevice, fDestination, fSource, iMute);
}
