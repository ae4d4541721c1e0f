#pragma once

// The standard attributes: the item attribute names an installation offers everywhere,
// each with a kind that decides how it is edited and shown and, for the two option-list
// kinds, its options. The central instance holds one list (loaded at start from
// "StandardAttributes.xml" in the configuration folder, or converted from the older
// section "Attributes" of category "gui"); every database may add its own.
//
// Threads: any thread. Getters take the object's read lock, setters an update.

#include "core/EnumRoutines.h"
#include "core/ListIntf.h"

#include <QString>

class IStrings;

enum TAttributeKind {
    akSingleLine,
    akDropDown,
    akDropDownList,
    akMultiLine,
    akCheck,
    akDate,
    akTime,
    akDateTime,
    akITunesTrackID,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TAttributeKind>();

class IStandardAttribute : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{66EBCB86-54DD-4026-9ED2-3D9787363018}");

    virtual QString GetName() = 0;
    // Compared with letter case.
    virtual void SetName(const QString& iValue) = 0;
    virtual TAttributeKind GetKind() = 0;
    virtual void SetKind(TAttributeKind iValue) = 0;
    // The attribute's own list of options (not a copy); the kinds without an option list
    // ignore it.
    virtual Ref<IStrings> GetValues() = 0;
};

class IStandardAttributeList : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{3306EE71-7768-4EC9-832D-54DDCA62D173}");

    // An index outside the list raises the list's index error.
    virtual Ref<IStandardAttribute> GetItem(std::int32_t iIndex) = 0;
    // A new list of the names in list order, duplicates kept.
    virtual Ref<IStrings> GetNames() = 0;
    // The first attribute of exactly that name (letter case counts); null when none.
    virtual Ref<IStandardAttribute> FindByName(const QString& iName) = 0;
    // Appends clones of the other list's attributes whose names this list does not hold
    // yet in any letter case; of several with one name only the first is taken. Takes
    // this list's update before the other's read lock.
    virtual void Merge(const Ref<IStandardAttributeList>& iOtherList) = 0;
};
