#pragma once

// The persistent-field vocabulary of serializable objects.
//
// A class makes its fields persistent with one table in its class descriptor, one line a
// field: the member, then its attributes in the order they apply. The field attribute
// names the kind, the key in the stored forms, the default, the filter bits and the
// change flags; PersistentXMLAttributeAttribute before it stores a scalar field as an XML
// attribute instead of a child element:
//
//   const TClassInfo& TTrack::ClassInfo()
//   {
//       static const TClassInfo sInfo = TClassInfo::Of<TTrack, TSerializableObject>(
//           "TTrack",
//           Attributes(ClassIDAttribute("Track"), PersistentXMLNodeNameAttribute("Track"),
//               PersistentFields(
//                   Field(&TTrack::fTitle, PersistentStringAttribute("Title", "")),
//                   Field(&TTrack::fID, PersistentXMLAttributeAttribute(),
//                         PersistentIntegerAttribute("ID", 0)),
//                   Field(&TTrack::fLength, PersistentTimeValueAttribute("Length", 0, 0x2)),
//                   Field(&TTrack::fTags, PersistentStringsAttribute("Tags", "Tag")))));
//       return sInfo;
//   }
//
// Constructor arguments follow the attribute's declaration: key, (item tag,) default,
// filter (0: always written), change flags (all by default). Field checks at compile
// time that the member's type fits the attribute's kind. The class's fields are stored
// in table order, the class's own before those of its ancestors.

#include "core/ClassAttributes.h"
#include "core/EnumRoutines.h"
#include "core/EnumSet.h"
#include "core/Interface.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class IStrings;
class ISerializable;
class TSerializableObject;

using TExtended = long double;
// The change flags of a field set by key, unless its attribute names others.
inline constexpr std::uint32_t kAllChanges = 0xFFFFFFFFu;

enum class TPersistentKind {
    String,
    Integer,
    Boolean,
    OnOff,
    Float,
    DateTime,
    Time,
    TimeValue,
    Color,
    Enum,
    EnumSet,
    EnumSetList,
    Password,
    Bytes,
    Strings,
    StringsMap,
    Serializable,
};

// The text in storage kept for the life of the process, one storage for equal texts: a
// copy of it shares no reference count, so the keys and defaults that every object of a
// class copies are copied by many threads at once without contending for one count.
QString PermanentText(const QString& iText);

// The base of every field attribute.
class PersistentAttribute : public TCustomAttribute {
public:
    PersistentAttribute(
        TPersistentKind iKind, QString iKey, std::uint32_t iFilter, std::uint32_t iChange)
        : fKind(iKind)
        , fKey(PermanentText(iKey))
        , fKeyUtf8(fKey.toUtf8())
        , fFilter(iFilter)
        , fChange(iChange)
    {
    }

    const TPersistentKind fKind;
    // Compared with regard to letter case.
    const QString fKey;
    // The key as the XML reader and writer name elements and attributes.
    const QByteArray fKeyUtf8;
    // The field is left out of a save whose filter shares a bit with these.
    const std::uint32_t fFilter;
    // ORed into the object's change flags when the field is set by key.
    const std::uint32_t fChange;
};

template <class T> class PersistentAttributeWithDefault : public PersistentAttribute {
public:
    PersistentAttributeWithDefault(TPersistentKind iKind, QString iKey, T iDefaultValue,
        std::uint32_t iFilter, std::uint32_t iChange)
        : PersistentAttribute(iKind, std::move(iKey), iFilter, iChange)
        , fDefaultValue(Permanent(std::move(iDefaultValue)))
    {
    }

    const T fDefaultValue;

private:
    static T Permanent(T iValue)
    {
        if constexpr (std::is_same_v<T, QString>)
            return PermanentText(iValue);
        else
            return iValue;
    }
};

// A field attribute of one kind whose arguments are key, default, filter and change flags.
template <TPersistentKind K, class T>
class PersistentKindAttribute : public PersistentAttributeWithDefault<T> {
public:
    static constexpr TPersistentKind Kind = K;
    PersistentKindAttribute(QString iKey, T iDefaultValue, std::uint32_t iFilter = 0,
        std::uint32_t iChange = kAllChanges)
        : PersistentAttributeWithDefault<T>(
            K, std::move(iKey), std::move(iDefaultValue), iFilter, iChange)
    {
    }
};

using PersistentStringAttribute = PersistentKindAttribute<TPersistentKind::String, QString>;

using PersistentIntegerAttribute = PersistentKindAttribute<TPersistentKind::Integer, std::int32_t>;

// Stored as "true"/"false".
using PersistentBooleanAttribute = PersistentKindAttribute<TPersistentKind::Boolean, bool>;

// Stored as "on"/"off".
using PersistentOnOffAttribute = PersistentKindAttribute<TPersistentKind::OnOff, bool>;

// On a TExtended member.
using PersistentFloatAttribute = PersistentKindAttribute<TPersistentKind::Float, TExtended>;

// On a TDateTime member (days since 1899-12-30); stored in ISO 8601.
using PersistentDateTimeAttribute = PersistentKindAttribute<TPersistentKind::DateTime, double>;

// On a TDateTime member used as a time of day, possibly negative.
using PersistentTimeAttribute = PersistentKindAttribute<TPersistentKind::Time, double>;

// On a TTimeValue member: a duration in seconds.
using PersistentTimeValueAttribute = PersistentKindAttribute<TPersistentKind::TimeValue, double>;

// On a colour word (32 bits, red in the lowest byte; 0x1FFFFFFF for none).
using PersistentColorAttribute = PersistentKindAttribute<TPersistentKind::Color, std::int32_t>;

// On a member of an enumeration with an EnumTypeInfo; the default is its key.
using PersistentEnumAttribute = PersistentKindAttribute<TPersistentKind::Enum, QString>;

// On a TSet member, stored as one child node per member: with an item tag an element of
// that name with the attributes "Name" and "Value", else an element named by the key.
class PersistentEnumSetAttribute : public PersistentAttributeWithDefault<QString> {
public:
    static constexpr TPersistentKind Kind = TPersistentKind::EnumSet;
    PersistentEnumSetAttribute(QString iKey, QString iItemTag, QString iDefaultValue,
        std::uint32_t iFilter = 0, std::uint32_t iChange = kAllChanges)
        : PersistentAttributeWithDefault(
            Kind, std::move(iKey), std::move(iDefaultValue), iFilter, iChange)
        , fItemTag(std::move(iItemTag))
    {
    }

    const QString fItemTag;
};

// On a TSet member, stored as one list text: "All", "-" or the keys as a comma text.
using PersistentEnumSetListAttribute
    = PersistentKindAttribute<TPersistentKind::EnumSetList, QString>;

// On a QString member holding a password; stored in the "base64:" form that other
// stations read (an obfuscation, not encryption).
using PersistentPasswordAttribute = PersistentKindAttribute<TPersistentKind::Password, QString>;

// On a QByteArray member; stored as Base64.
class PersistentBytesAttribute : public PersistentAttribute {
public:
    static constexpr TPersistentKind Kind = TPersistentKind::Bytes;
    PersistentBytesAttribute(
        QString iKey, std::uint32_t iFilter = 0, std::uint32_t iChange = kAllChanges)
        : PersistentAttribute(Kind, std::move(iKey), iFilter, iChange)
    {
    }
};

class BasePersistentStringsAttribute : public PersistentAttribute {
public:
    BasePersistentStringsAttribute(TPersistentKind iKind, QString iKey, QString iItemTag,
        std::uint32_t iFilter, std::uint32_t iChange)
        : PersistentAttribute(iKind, std::move(iKey), iFilter, iChange)
        , fItemTag(std::move(iItemTag))
    {
    }

    const QString fItemTag;
};

// On a Ref<IStrings> member holding a list of texts; the declaring class's constructor
// creates the list.
class PersistentStringsAttribute : public BasePersistentStringsAttribute {
public:
    static constexpr TPersistentKind Kind = TPersistentKind::Strings;
    PersistentStringsAttribute(QString iKey, QString iItemTag, std::uint32_t iFilter = 0,
        std::uint32_t iChange = kAllChanges)
        : BasePersistentStringsAttribute(
            Kind, std::move(iKey), std::move(iItemTag), iFilter, iChange)
    {
    }
};

// On a Ref<IStrings> member holding name=value pairs.
class PersistentStringsMapAttribute : public BasePersistentStringsAttribute {
public:
    static constexpr TPersistentKind Kind = TPersistentKind::StringsMap;
    PersistentStringsMapAttribute(QString iKey, QString iItemTag, QString iNameTag,
        QString iValueTag, bool iUseAttributes, std::uint32_t iFilter = 0,
        std::uint32_t iChange = kAllChanges)
        : BasePersistentStringsAttribute(
            Kind, std::move(iKey), std::move(iItemTag), iFilter, iChange)
        , fNameTag(std::move(iNameTag))
        , fValueTag(std::move(iValueTag))
        , fUseAttributes(iUseAttributes)
    {
    }

    const QString fNameTag;
    const QString fValueTag;
    const bool fUseAttributes;
};

// On a Ref<X> member, X an ISerializable (a nested object or list) that the declaring
// class's constructor creates.
class PersistentSerializableAttribute : public PersistentAttribute {
public:
    static constexpr TPersistentKind Kind = TPersistentKind::Serializable;
    PersistentSerializableAttribute(QString iKey, std::uint32_t iFilter = 0,
        std::uint32_t iChange = kAllChanges, bool iOmitIfEmpty = false)
        : PersistentAttribute(Kind, std::move(iKey), iFilter, iChange)
        , fOmitIfEmpty(iOmitIfEmpty)
    {
    }

    // Not written while the nested object IsEmpty.
    const bool fOmitIfEmpty;
};

// Nested configuration objects: as PersistentSerializableAttribute in the XML and JSON
// forms; they differ only in the configuration-value form.
class PersistentBaseConfigObjectAttribute : public PersistentSerializableAttribute {
public:
    using PersistentSerializableAttribute::PersistentSerializableAttribute;
};

class PersistentConfigObjectAttribute : public PersistentSerializableAttribute {
public:
    using PersistentSerializableAttribute::PersistentSerializableAttribute;
};

// Before a field attribute: the scalar field is stored as an attribute of the object's
// XML element.
class PersistentXMLAttributeAttribute : public TCustomAttribute { };

// Class attributes: the element name of the class in XML (by default its class name) and
// whether the stored forms carry "Class" (by default they do).
class PersistentXMLNodeNameAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

class PersistencyUseClassNameAttribute : public TSingleAttribute<bool> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// Reads and writes one member of an object; made by Field for the member's type.
class TFieldAccessor {
public:
    virtual ~TFieldAccessor() = default;
    // The member itself, for the kinds whose member type is fixed.
    virtual void* Address(TSerializableObject& iObject) const = 0;
    // Enumerations and sets: the table, the ordinal, the bit mask.
    virtual const TEnumTypeInfo* EnumType() const = 0;
    virtual int GetOrdinal(TSerializableObject& iObject) const = 0;
    virtual void SetOrdinal(TSerializableObject& iObject, int iValue) const = 0;
    virtual std::uint32_t GetBits(TSerializableObject& iObject) const = 0;
    virtual void SetBits(TSerializableObject& iObject, std::uint32_t iValue) const = 0;
    // String lists and nested objects: the object the member holds, or nullptr.
    virtual IStrings* GetStrings(TSerializableObject& iObject) const = 0;
    virtual ISerializable* GetSerializable(TSerializableObject& iObject) const = 0;
};

// One persistent field: how to reach it, its field attribute, and whether XML keeps it
// as an attribute.
struct TFieldInfo {
    std::shared_ptr<const TFieldAccessor> Field;
    std::shared_ptr<const PersistentAttribute> Attribute;
    bool XMLAttribute = false;
};

// The table of a class's persistent fields, as a class attribute.
class TPersistentFieldsAttribute : public TCustomAttribute {
public:
    explicit TPersistentFieldsAttribute(std::vector<TFieldInfo> iFields)
        : fFields(std::move(iFields))
    {
    }
    const std::vector<TFieldInfo> fFields;
};

namespace persistentdetail {

template <class M> struct TSetTraits : std::false_type {
};
template <class E> struct TSetTraits<TSet<E>> : std::true_type {
    using Value = E;
};

template <class M> struct TRefTraits : std::false_type {
};
template <class X> struct TRefTraits<Ref<X>> : std::true_type {
    using Value = X;
};

template <class M, class I> constexpr bool IsRefTo()
{
    if constexpr (TRefTraits<M>::value)
        return std::is_base_of_v<I, typename TRefTraits<M>::Value>;
    else
        return false;
}

// Whether a member of type M can carry a field of the kind.
template <class M> constexpr bool Fits(TPersistentKind iKind)
{
    switch (iKind) {
    case TPersistentKind::String:
    case TPersistentKind::Password:
        return std::is_same_v<M, QString>;
    case TPersistentKind::Integer:
        return std::is_same_v<M, std::int32_t>;
    case TPersistentKind::Boolean:
    case TPersistentKind::OnOff:
        return std::is_same_v<M, bool>;
    case TPersistentKind::Float:
        return std::is_same_v<M, TExtended>;
    case TPersistentKind::DateTime:
    case TPersistentKind::Time:
    case TPersistentKind::TimeValue:
        return std::is_same_v<M, double>;
    case TPersistentKind::Color:
        return std::is_same_v<M, std::int32_t> || std::is_same_v<M, std::uint32_t>;
    case TPersistentKind::Enum:
        return std::is_enum_v<M>;
    case TPersistentKind::EnumSet:
    case TPersistentKind::EnumSetList:
        return TSetTraits<M>::value;
    case TPersistentKind::Bytes:
        return std::is_same_v<M, QByteArray>;
    case TPersistentKind::Strings:
    case TPersistentKind::StringsMap:
        return IsRefTo<M, IStrings>();
    case TPersistentKind::Serializable:
        return IsRefTo<M, ISerializable>();
    }
    return false;
}

template <class Owner, class M> class TMemberAccessor final : public TFieldAccessor {
public:
    explicit TMemberAccessor(M Owner::*iMember)
        : fMember(iMember)
    {
    }

    void* Address(TSerializableObject& iObject) const override { return &Member(iObject); }
    const TEnumTypeInfo* EnumType() const override
    {
        if constexpr (std::is_enum_v<M>)
            return &EnumTypeInfo<M>();
        else if constexpr (TSetTraits<M>::value)
            return &EnumTypeInfo<typename TSetTraits<M>::Value>();
        else
            return nullptr;
    }
    int GetOrdinal(TSerializableObject& iObject) const override
    {
        if constexpr (std::is_enum_v<M>)
            return static_cast<int>(Member(iObject));
        else
            return (void)iObject, 0;
    }
    void SetOrdinal(TSerializableObject& iObject, int iValue) const override
    {
        if constexpr (std::is_enum_v<M>)
            Member(iObject) = static_cast<M>(iValue);
        else
            (void)iObject, (void)iValue;
    }
    std::uint32_t GetBits(TSerializableObject& iObject) const override
    {
        if constexpr (TSetTraits<M>::value)
            return Member(iObject).Bits();
        else
            return (void)iObject, 0;
    }
    void SetBits(TSerializableObject& iObject, std::uint32_t iValue) const override
    {
        if constexpr (TSetTraits<M>::value)
            Member(iObject) = M::FromBits(iValue);
        else
            (void)iObject, (void)iValue;
    }
    IStrings* GetStrings(TSerializableObject& iObject) const override
    {
        if constexpr (IsRefTo<M, IStrings>())
            return Member(iObject).get();
        else
            return (void)iObject, nullptr;
    }
    ISerializable* GetSerializable(TSerializableObject& iObject) const override
    {
        if constexpr (IsRefTo<M, ISerializable>())
            return Member(iObject).get();
        else
            return (void)iObject, nullptr;
    }

private:
    M& Member(TSerializableObject& iObject) const { return static_cast<Owner&>(iObject).*fMember; }

    M Owner::*fMember;
};

template <class A, class M> constexpr bool FitsAttribute()
{
    if constexpr (std::is_same_v<A, PersistentXMLAttributeAttribute>)
        return true;
    else
        return Fits<M>(A::Kind);
}

template <class A> void ApplyAttribute(TFieldInfo& ioInfo, A&& iAttribute)
{
    using T = std::decay_t<A>;
    if constexpr (std::is_same_v<T, PersistentXMLAttributeAttribute>)
        ioInfo.XMLAttribute = true;
    else {
        static_assert(
            std::is_base_of_v<PersistentAttribute, T>, "a field takes field attributes only");
        ioInfo.Attribute = std::make_shared<const T>(std::forward<A>(iAttribute));
    }
}

} // namespace persistentdetail

// One line of a field table: the member and its attributes in order (see the top).
template <class Owner, class M, class... A> TFieldInfo Field(M Owner::*iMember, A&&... iAttributes)
{
    static_assert(
        ((std::is_same_v<std::decay_t<A>, PersistentXMLAttributeAttribute> ? 0 : 1) + ...) == 1,
        "a field takes exactly one field attribute");
    static_assert((persistentdetail::FitsAttribute<std::decay_t<A>, M>() && ...),
        "the member's type does not fit the field attribute");
    TFieldInfo info;
    info.Field = std::make_shared<const persistentdetail::TMemberAccessor<Owner, M>>(iMember);
    (persistentdetail::ApplyAttribute(info, std::forward<A>(iAttributes)), ...);
    return info;
}

// The field table of a class, one Field line per persistent field.
template <class... F> TPersistentFieldsAttribute PersistentFields(F... iFields)
{
    return TPersistentFieldsAttribute(std::vector<TFieldInfo> { std::move(iFields)... });
}
