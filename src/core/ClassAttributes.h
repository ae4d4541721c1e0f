#pragma once

// The attribute vocabulary of classes. An attribute is a small constant object written in
// a class's descriptor (core/ClassInfo.h); whoever reads the descriptor looks for the kinds
// it knows with dynamic_cast and ignores the rest. Units declare attributes of their own on
// the generic bases TSingleAttribute and TBinaryAttribute.

#include <QString>

#include <cstdint>
#include <utility>

class TCustomAttribute {
public:
    virtual ~TCustomAttribute() = default;
};

template <class V> class TSingleAttribute : public TCustomAttribute {
public:
    explicit TSingleAttribute(V iValue)
        : fValue(std::move(iValue))
    {
    }
    const V fValue;
};

template <class V1, class V2> class TBinaryAttribute : public TCustomAttribute {
public:
    TBinaryAttribute(V1 iValue1, V2 iValue2)
        : fValue1(std::move(iValue1))
        , fValue2(std::move(iValue2))
    {
    }
    const V1 fValue1;
    const V2 fValue2;
};

// Replaces the class's ID (by default its class name).
class ClassIDAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// Adds an ID the class also answers to; may be given several times.
class OtherClassIDAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// The class's description (by default its class name); translated.
class ClassDescriptionAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// The class's category; translated.
class ClassCategoryAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// The class's type description; translated.
class ClassTypeDescriptionAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

class ClassPriorityAttribute : public TSingleAttribute<std::int32_t> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// The class's colour, as given.
class ClassColorAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// On an enumeration type: the prefix of its value names.
class EnumPrefixAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// On an enumeration value: its caption.
class EnumCaptionAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// On an enumeration value: its description.
class EnumDescriptionAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// On a window class: the section in which it keeps its preferences.
class PreferencesSectionAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// On a control of a window: binds it to the named field of an object.
class LinkToAttribute : public TCustomAttribute {
public:
    LinkToAttribute(QString iField, QString iDefaultValue, std::int32_t iEnumValue)
        : fField(std::move(iField))
        , fDefaultValue(std::move(iDefaultValue))
        , fEnumValue(iEnumValue)
    {
    }
    const QString fField;
    const QString fDefaultValue;
    const std::int32_t fEnumValue;
};
