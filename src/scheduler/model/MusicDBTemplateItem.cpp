/*
 * Describes the music kinds to the class registry and sets their starting values. The block number
 * is stored by the shared base, so the concrete kinds add a class ID, a description and, where
 * needed, their own defaults. Those defaults are laid over the base ones, which is why the base
 * InitDefaults runs first.
 */
#include "scheduler/model/MusicDBTemplateItem.h"

#include "core/PersistentAttributes.h"

// Has no class ID, unlike the three concrete kinds below. The stored default of 1 for Block equals
// the initial value of fBlock; keep the two the same.
const TClassInfo& TBaseMusicDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseMusicDBTemplateItem, TBaseDBTemplateItem>("TBaseMusicDBTemplateItem",
            Attributes(ClassColorAttribute("TemplateItemMusic"),
                PersistentFields(Field(&TBaseMusicDBTemplateItem::fBlock,
                    PersistentXMLAttributeAttribute(), PersistentIntegerAttribute("Block", 1)))));
    return sInfo;
}

HRESULT TBaseMusicDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMusicDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBTemplateItem::QueryInterface(iIID, oObject);
}

const TClassInfo& TMusicOneSongDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMusicOneSongDBTemplateItem, TBaseMusicDBTemplateItem>(
            "TMusicOneSongDBTemplateItem",
            Attributes(
                ClassIDAttribute("MusicOneSong"), ClassDescriptionAttribute("Music (one song)")));
    return sInfo;
}

HRESULT TMusicOneSongDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    // A request for IMusicDBTemplateItem fails this test and is answered one level down, in the
    // base class.
    if (QueryInterfaceOf<IMusicOneSongDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseMusicDBTemplateItem::QueryInterface(iIID, oObject);
}

void TMusicOneSongDBTemplateItem::InitDefaults()
{
    TBaseMusicDBTemplateItem::InitDefaults();
    // In seconds, so 3 min 30 s. It has to follow the base call, which may set a duration of its
    // own.
    fDuration = 210;
}

// Adds identity alone: this kind has no InitDefaults, so it starts with the inherited duration and
// fInfinite.
const TClassInfo& TMusicBlockDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMusicBlockDBTemplateItem, TBaseMusicDBTemplateItem>(
            "TMusicBlockDBTemplateItem",
            Attributes(ClassIDAttribute("MusicBlock"), ClassDescriptionAttribute("Music block")));
    return sInfo;
}

HRESULT TMusicBlockDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMusicBlockDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseMusicDBTemplateItem::QueryInterface(iIID, oObject);
}

const TClassInfo& TMusicFillDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMusicFillDBTemplateItem, TBaseMusicDBTemplateItem>(
            "TMusicFillDBTemplateItem",
            Attributes(
                ClassIDAttribute("MusicFill"), ClassDescriptionAttribute("Fill with music")));
    return sInfo;
}

HRESULT TMusicFillDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMusicFillDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseMusicDBTemplateItem::QueryInterface(iIID, oObject);
}

void TMusicFillDBTemplateItem::InitDefaults()
{
    TBaseMusicDBTemplateItem::InitDefaults();
    // Marks the position as open-ended instead of giving it a planned length as the one-song kind
    // does.
    fInfinite = true;
}
