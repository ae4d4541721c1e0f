/*
 * Defines the Lumetra console as a set of figures, its model and default ports, handed to
 * TBaseLumetraRemote.
 */
#include "remotes/LumetraRemote.h"

#include "core/ClassAttributes.h"

const TClassInfo& TLumetraRemote::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLumetraRemote, TBaseLumetraRemote>("TLumetraRemote",
            Attributes(ClassIDAttribute("Lumetra"), ClassCategoryAttribute("K&V"),
                ClassDescriptionAttribute("K&V LUMETRA")));
    return sInfo;
}

TLumetraModelConfig TLumetraRemote::Model()
{
    TLumetraModelConfig model;
    model.ModuleCount = 8;
    model.USBModuleCount = 4;
    // Added to a USB channel number to give its module: channel 1 is on module 4, channel 4 on
    // module 7.
    model.USBModuleOffset = 3;
    model.ButtonRows = 8;
    // Sets the lowest LumetraSwitchCount bits; a count of 3 would give 8 - 1 = 7, bits 0 to 2.
    model.Switches = TLumetraSwitches::FromBits((1u << LumetraSwitchCount) - 1);
    return model;
}

// Model has to be static, since it runs before the base is constructed.
TLumetraRemote::TLumetraRemote(const Ref<IInstanceData>& iInstance)
    : TBaseLumetraRemote(iInstance, Model(), 19551, 19550)
{
}

TLumetraRemote::~TLumetraRemote() = default;
