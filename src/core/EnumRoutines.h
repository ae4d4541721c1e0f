#pragma once

// Text forms of enumerations and of sets of them.
//
// Every enumeration has a key (its value name without the common prefix, used in files,
// configuration and commands), a translated caption and optionally a translated
// description. An enumeration makes itself known by a table (`TEnumTypeInfo`) and one
// specialization of `EnumTypeInfo<T>()` declared next to the enumeration:
//
//   enum TFoo { fooOne, fooTwo };
//   template <> const TEnumTypeInfo& EnumTypeInfo<TFoo>();
//
// `TEnum<T>` and `TEnumSet<T>` give typed access; the plain `Enum...` routines do the same
// work on a table known only at run time (used by the attribute-driven persistence).
// Keys compare without regard to letter case.

#include "core/ConfigIntf.h"
#include "core/EnumSet.h"
#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

// The table of one enumeration: its declared value names in ordinal order, the prefix
// they share (empty for none), and the untranslated captions and descriptions of the
// first values (there may be fewer than values).
struct TEnumTypeInfo {
    QString TypeName;
    QString Prefix;
    QStringList Names;
    QStringList Captions;
    QStringList Descriptions;

    int Count() const { return static_cast<int>(Names.size()); }
    // The bits of the set holding every value.
    std::uint32_t AllBits() const
    {
        return Count() >= 32 ? 0xFFFFFFFFu : ((std::uint32_t(1) << Count()) - 1);
    }
};

template <class T> const TEnumTypeInfo& EnumTypeInfo();

// Raised where a routine is handed something that is not an enumeration table.
inline constexpr const char* kNotAnEnumeration = "Is not an enumeration";

// The routines on tables known at run time. Each raises "Is not an enumeration" for a
// null table.
QString EnumValueToKey(const TEnumTypeInfo* iType, int iValue);
bool EnumKeyToValue(const TEnumTypeInfo* iType, const QString& iKey, int& oValue);
QString EnumGetPrefix(const TEnumTypeInfo* iType);
QString EnumValueToCaption(const TEnumTypeInfo* iType, int iValue);
QString EnumValueToDescription(const TEnumTypeInfo* iType, int iValue);
// The keys of the members in ordinal order; oAll tells whether every value is a member.
QStringList EnumSetToKeyList(const TEnumTypeInfo* iType, std::uint32_t iSet, bool* oAll = nullptr);
std::uint32_t EnumSetFromKeyList(const TEnumTypeInfo* iType, const QStringList& iKeys);
// "-" for the empty set, "All" for every value, else the members' keys as a comma text.
QString EnumSetToString(const TEnumTypeInfo* iType, std::uint32_t iSet);
// Reads "All", "-" or a comma text of keys (blanks separate keys as commas do); an empty
// text gives the empty set; unknown keys are ignored.
std::uint32_t EnumSetFromString(const TEnumTypeInfo* iType, const QString& iText);

// The keys of the members as a new list; oAll tells whether every value is a member.
Ref<IStrings> EnumSetToKeys(const TEnumTypeInfo* iType, std::uint32_t iSet, bool& oAll);
std::uint32_t EnumSetFromKeys(const TEnumTypeInfo* iType, const Ref<IStrings>& iKeys);
// One on/off value per enumeration value, named by its key.
void EnumSetToConfigValues(
    const TEnumTypeInfo* iType, std::uint32_t iSet, const Ref<IConfigValues>& iValues);
std::uint32_t EnumSetFromConfigValues(
    const TEnumTypeInfo* iType, const Ref<IConfigValues>& iValues, std::uint32_t iDefault);

// The on/off values prefix + key + postfix of the filter's values: written true for the
// members of iSet, read with the membership in iDefault as default.
void EnumSetBitsToConfigValues(const TEnumTypeInfo& iType, const Ref<IConfigValues>& iValues,
    std::uint32_t iSet, std::uint32_t iFilter, const QString& iPrefix, const QString& iPostfix);
std::uint32_t EnumSetBitsFromConfigValues(const TEnumTypeInfo& iType,
    const Ref<IConfigValues>& iValues, std::uint32_t iDefault, std::uint32_t iFilter,
    const QString& iPrefix, const QString& iPostfix);

// The set text of the typed routines: "-", "All" or the keys joined by "," (no blank).
QString EnumSetBitsToString(const TEnumTypeInfo& iType, std::uint32_t iSet);
// Reads the set text: empty gives iDefault, "All" (exact case) every value, "-" none,
// else the pieces split at a comma and the blanks after it; unknown pieces are ignored.
std::uint32_t EnumSetBitsFromString(
    const TEnumTypeInfo& iType, const QString& iText, std::uint32_t iDefault);

template <class T> class TEnum {
public:
    TEnum() = delete;

    static QString ToKey(T iValue) { return EnumValueToKey(&EnumTypeInfo<T>(), ToOrd(iValue)); }
    static QString ToCaption(T iValue)
    {
        return EnumValueToCaption(&EnumTypeInfo<T>(), ToOrd(iValue));
    }
    static QString ToDescription(T iValue)
    {
        return EnumValueToDescription(&EnumTypeInfo<T>(), ToOrd(iValue));
    }
    static bool TryFromKey(const QString& iKey, T& oValue)
    {
        int v = 0;
        if (!EnumKeyToValue(&EnumTypeInfo<T>(), iKey, v))
            return false;
        oValue = FromOrd(v);
        return true;
    }
    static T FromKey(const QString& iKey, T iDefault)
    {
        T v = iDefault;
        return TryFromKey(iKey, v) ? v : iDefault;
    }
    static int ToOrd(T iValue) { return static_cast<int>(iValue); }
    static T FromOrd(int iOrd) { return static_cast<T>(iOrd); }
    static T Min(T a, T b) { return ToOrd(a) <= ToOrd(b) ? a : b; }
    static T Max(T a, T b) { return ToOrd(a) >= ToOrd(b) ? a : b; }
    static QString GetPrefix() { return EnumGetPrefix(&EnumTypeInfo<T>()); }
    static int Count() { return EnumTypeInfo<T>().Count(); }
    static QStringList Keys()
    {
        return EnumSetToKeyList(&EnumTypeInfo<T>(), EnumTypeInfo<T>().AllBits());
    }
    static Ref<IStrings> KeysToIStrings()
    {
        Ref<IStrings> r = CreateStrings();
        r->AddStringArray(Keys());
        return r;
    }
};

template <class T> class TEnumSet {
public:
    using S = TSet<T>;
    TEnumSet() = delete;

    static S AllValues() { return S::FromBits(EnumTypeInfo<T>().AllBits()); }
    static S NoValues() { return S(); }

    static void CaptionsToStrings(QStringList& oList)
    {
        CaptionsToStringsFiltered(oList, AllValues());
    }
    static void CaptionsToStringsFiltered(QStringList& oList, S iFilter)
    {
        oList.clear();
        for (int i = 0; i < TEnum<T>::Count(); ++i)
            if (iFilter.Contains(TEnum<T>::FromOrd(i)))
                oList.append(TEnum<T>::ToCaption(TEnum<T>::FromOrd(i)));
    }
    static QStringList Captions()
    {
        QStringList l;
        CaptionsToStrings(l);
        return l;
    }

    static Ref<IStrings> KeysToIStrings() { return TEnum<T>::KeysToIStrings(); }
    static Ref<IStrings> CaptionsToIStrings()
    {
        Ref<IStrings> r = CreateStrings();
        r->AddStringArray(Captions());
        return r;
    }

    static void ToConfigValues(const Ref<IConfigValues>& iValues, S iSet,
        const QString& iPrefix = QString(), const QString& iPostfix = QString())
    {
        ToConfigValuesFiltered(iValues, iSet, AllValues(), iPrefix, iPostfix);
    }
    static void ToConfigValuesFiltered(const Ref<IConfigValues>& iValues, S iSet, S iFilter,
        const QString& iPrefix = QString(), const QString& iPostfix = QString())
    {
        EnumSetBitsToConfigValues(
            EnumTypeInfo<T>(), iValues, iSet.Bits(), iFilter.Bits(), iPrefix, iPostfix);
    }
    static S FromConfigValues(const Ref<IConfigValues>& iValues, S iDefault,
        const QString& iPrefix = QString(), const QString& iPostfix = QString())
    {
        return FromConfigValuesFiltered(iValues, iDefault, AllValues(), iPrefix, iPostfix);
    }
    static S FromConfigValuesFiltered(const Ref<IConfigValues>& iValues, S iDefault, S iFilter,
        const QString& iPrefix = QString(), const QString& iPostfix = QString())
    {
        return S::FromBits(EnumSetBitsFromConfigValues(
            EnumTypeInfo<T>(), iValues, iDefault.Bits(), iFilter.Bits(), iPrefix, iPostfix));
    }

    // The configuration store: anything with AppendSectionValues (category, section,
    // values) and ReadSectionValues (category, section) -> IConfigValues, reached by ->.
    template <class C>
    static void ToConfig(const C& iConfig, const QString& iCategory, const QString& iSection,
        S iSet, const QString& iPrefix = QString(), const QString& iPostfix = QString())
    {
        ToConfigFiltered(iConfig, iCategory, iSection, iSet, AllValues(), iPrefix, iPostfix);
    }
    template <class C>
    static void ToConfigFiltered(const C& iConfig, const QString& iCategory,
        const QString& iSection, S iSet, S iFilter, const QString& iPrefix = QString(),
        const QString& iPostfix = QString())
    {
        Ref<IConfigValues> values = CreateConfigValues();
        ToConfigValuesFiltered(values, iSet, iFilter, iPrefix, iPostfix);
        iConfig->AppendSectionValues(iCategory, iSection, values);
    }
    template <class C>
    static S FromConfig(const C& iConfig, const QString& iCategory, const QString& iSection,
        S iDefault, const QString& iPrefix = QString(), const QString& iPostfix = QString())
    {
        return FromConfigFiltered(
            iConfig, iCategory, iSection, iDefault, AllValues(), iPrefix, iPostfix);
    }
    template <class C>
    static S FromConfigFiltered(const C& iConfig, const QString& iCategory, const QString& iSection,
        S iDefault, S iFilter, const QString& iPrefix = QString(),
        const QString& iPostfix = QString())
    {
        return FromConfigValuesFiltered(
            iConfig->ReadSectionValues(iCategory, iSection), iDefault, iFilter, iPrefix, iPostfix);
    }

    // The array form: the members' keys in ordinal order.
    static Ref<IPersistentArray> ToPersistentArray(S iSet)
    {
        return ToPersistentArrayFiltered(iSet, AllValues());
    }
    static Ref<IPersistentArray> ToPersistentArrayFiltered(S iSet, S iFilter)
    {
        Ref<IPersistentArray> r = CreatePersistentArray();
        for (T v : FilterValues(iFilter & iSet))
            r->AddString(TEnum<T>::ToKey(v));
        return r;
    }
    static S FromPersistentArray(const Ref<IPersistentArray>& iArray)
    {
        return FromPersistentArrayFiltered(iArray, AllValues());
    }
    static S FromPersistentArrayFiltered(const Ref<IPersistentArray>& iArray, S iFilter)
    {
        S r;
        for (int i = 0; iArray && i < iArray->GetCount(); ++i) {
            Ref<IPersistentStorage> item = iArray->GetItem(i);
            T v = TEnum<T>::FromOrd(0);
            if (item && item->GetType() == ptString
                && TEnum<T>::TryFromKey(item->AsString()->GetValue(), v) && iFilter.Contains(v))
                r.Include(v);
        }
        return r;
    }

    // The XML form: a child element holding the set text.
    static void ToXML(const Ref<ISXMLNode>& iParent, const QString& iNodeName, S iSet)
    {
        ToXMLFiltered(iParent, iNodeName, iSet, AllValues());
    }
    static void ToXMLFiltered(
        const Ref<ISXMLNode>& iParent, const QString& iNodeName, S iSet, S iFilter)
    {
        iParent->AddChild(iNodeName, ToString(iSet & iFilter));
    }
    static S FromXML(const Ref<ISXMLNode>& iParent, const QString& iNodeName)
    {
        return FromXMLFiltered(iParent, iNodeName, AllValues());
    }
    static S FromXMLFiltered(const Ref<ISXMLNode>& iParent, const QString& iNodeName, S iFilter)
    {
        return FromString(iParent->GetChildNodeText(iNodeName, QString()), NoValues()) & iFilter;
    }

    // The general value form: the set text.
    static QVariant ToValue(S iSet) { return QVariant(ToString(iSet)); }
    static S FromValue(const QVariant& iValue) { return FromString(iValue.toString(), NoValues()); }

    static QString ToString(S iSet) { return EnumSetBitsToString(EnumTypeInfo<T>(), iSet.Bits()); }
    static S FromString(const QString& iText, S iDefault)
    {
        return S::FromBits(EnumSetBitsFromString(EnumTypeInfo<T>(), iText, iDefault.Bits()));
    }

    // The values of the filter in ordinal order.
    static QList<T> FilterValues(S iFilter)
    {
        QList<T> r;
        for (int i = 0; i < TEnum<T>::Count(); ++i)
            if (iFilter.Contains(TEnum<T>::FromOrd(i)))
                r.append(TEnum<T>::FromOrd(i));
        return r;
    }
};
