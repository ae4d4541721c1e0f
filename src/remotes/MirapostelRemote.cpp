/*
 * Supplies the layout of one console model and its two port numbers to the shared base class
 * through the constructor, and adds no behaviour of its own.
 */
#include "remotes/MirapostelRemote.h"

#include "core/ClassAttributes.h"

const TClassInfo& TMirapostelRemote::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMirapostelRemote, TBaseLumetraRemote>("TMirapostelRemote",
            Attributes(ClassIDAttribute("Mirapostel"), ClassCategoryAttribute("K&V"),
                ClassDescriptionAttribute("K&V MIRAPOSTEL")));
    return sInfo;
}

TLumetraModelConfig TMirapostelRemote::Model()
{
    TLumetraModelConfig model;
    model.ModuleCount = 6;
    model.USBModuleCount = 3;
    model.USBModuleOffset = 2;
    model.ButtonRows = 6;
    for (int n = 0; n < 6; ++n) {
        // Relies on the six enumerators of each row having consecutive values: n = 5 reaches the
        // sixth one counted from lusButton1A, and likewise from lusButton1B.
        model.Switches.Include(static_cast<TLumetraSwitch>(lusButton1A + n));
        model.Switches.Include(static_cast<TLumetraSwitch>(lusButton1B + n));
    }
    model.Switches.Include(lusNonStop).Include(lusMicOn).Include(lusSilenceDetection);
    return model;
}

TMirapostelRemote::TMirapostelRemote(const Ref<IInstanceData>& iInstance)
    : TBaseLumetraRemote(iInstance, Model(), 18153, 18152)
{
}

TMirapostelRemote::~TMirapostelRemote() = default;
