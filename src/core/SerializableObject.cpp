/*
 * Moves the declared fields of an object between its members and a value tree, an XML element,
 * variants or another object, driven by the ordered field table of the class config. Public calls
 * take the update or read lock through InUpdate and InRead and hand over to the Do methods, which
 * switch on the kind of each field; nested objects and lists are reached through their own public
 * calls. Saving leaves out fields that hold their default, and loading reads a missing field as
 * its default, so the two sides have to agree on it. Loads and Assign finish with AfterLoad and
 * mark everything changed.
 */
#include "core/SerializableObject.h"

#include "core/CoreErrors.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/PersistentStorage.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SimpleXML.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Runs iBody between iBegin and iEnd of the object's update or read lock: the lock ends on
// every way out, and an exception from the body goes on once it has ended. The body's
// result, if any, is returned after the lock has ended.
template <class TBody>
auto Bracketed(IUpdateObject* iObject, void (IUpdateObject::*iBegin)(),
    void (IUpdateObject::*iEnd)(), TBody&& iBody)
{
    (iObject->*iBegin)();
    // A body without a result needs its own branch, since no variable of type void can exist. In
    // both branches the normal call of iEnd stands outside the try: were it inside, an exception
    // from iEnd itself would reach the handler and end the lock a second time.
    if constexpr (std::is_void_v<std::invoke_result_t<TBody&>>) {
        try {
            iBody();
        } catch (...) {
            (iObject->*iEnd)();
            throw;
        }
        (iObject->*iEnd)();
    } else {
        // Made before the body runs and assigned inside the try, so the result type of a body must
        // be default-constructible and assignable. It outlives the try block so that it can be
        // handed back after iEnd.
        std::invoke_result_t<TBody&> result;
        try {
            result = iBody();
        } catch (...) {
            (iObject->*iEnd)();
            throw;
        }
        (iObject->*iEnd)();
        return result;
    }
}

template <class TBody> auto InUpdate(IUpdateObject* iObject, TBody&& iBody)
{
    return Bracketed(iObject, &IUpdateObject::BeginUpdate, &IUpdateObject::EndUpdate,
        std::forward<TBody>(iBody));
}

template <class TBody> auto InRead(IUpdateObject* iObject, TBody&& iBody)
{
    return Bracketed(
        iObject, &IUpdateObject::BeginRead, &IUpdateObject::EndRead, std::forward<TBody>(iBody));
}

// The typed member of a field whose member type is fixed by its kind.
template <class T> T& Member(const TFieldInfo& iField, TSerializableObject& iObject)
{
    // The cast is unchecked. T has to be the type the kind prescribes: QString for String and
    // Password, std::int32_t for Integer, bool for Boolean and OnOff, TExtended for Float, double
    // for DateTime, Time and TimeValue, QByteArray for Bytes. A wrong pair reads foreign memory
    // instead of raising.
    return *static_cast<T*>(iField.Field->Address(iObject));
}

// Colour members are 32-bit words, signed or unsigned.
std::int32_t GetColor(const TFieldInfo& iField, TSerializableObject& iObject)
{
    std::int32_t v;
    // Copying the bytes keeps the bit pattern for either declaration of the member, without a
    // conversion: an unsigned member holding 0xFF000000 comes out as -16777216, and SetColor puts
    // the same bits back.
    std::memcpy(&v, iField.Field->Address(iObject), sizeof v);
    return v;
}

void SetColor(const TFieldInfo& iField, TSerializableObject& iObject, std::int32_t iValue)
{
    std::memcpy(iField.Field->Address(iObject), &iValue, sizeof iValue);
}

// Copies the member of type T at the offset from one object to another.
template <class T> void CopyMemberAt(char* iTarget, const char* iSource, std::ptrdiff_t iOffset)
{
    *reinterpret_cast<T*>(iTarget + iOffset) = *reinterpret_cast<const T*>(iSource + iOffset);
}

template <class T> const T& DefaultOf(const TFieldInfo& iField)
{
    // An unchecked downcast as well: T must match the type the attribute was declared with.
    // Enumerations and sets keep their default as QString keys and colours as std::int32_t. Bytes,
    // lists and nested objects have no default to ask for; the callers treat those as empty
    // instead.
    return static_cast<const PersistentAttributeWithDefault<T>&>(*iField.Attribute).fDefaultValue;
}

const QString& KeyOf(const TFieldInfo& iField)
{
    return iField.Attribute->fKey;
}

bool IsScalar(TPersistentKind iKind)
{
    // True for the kinds that fit into one text, and so into one XML attribute or one text
    // element. EnumSetList is among them because it is stored as joined keys, while EnumSet gets
    // an element per key. DoSaveToXML and DoLoadFromXML both branch on this, so moving a kind to
    // the other group changes its XML form.
    switch (iKind) {
    case TPersistentKind::EnumSet:
    case TPersistentKind::Strings:
    case TPersistentKind::StringsMap:
    case TPersistentKind::Serializable:
        return false;
    default:
        return true;
    }
}

// The general number format with 15 significant digits and ".", whatever the locale.
QString FloatText(TExtended iValue)
{
    // The value is narrowed to double first. Fifteen digits are what a double carries reliably, so
    // 0.1 gives "0.1", where seventeen digits would give "0.10000000000000001". Large values
    // switch to an exponent: 1e20 gives "1e+20".
    return QString::number(static_cast<double>(iValue), 'g', 15);
}

// The hot text forms, written without the general formatters (same texts).
QString DateTimeText(double iValue)
{
    if (iValue == 0)
        return QString();
    const TDateTimeParts p = DecodeDateTime(iValue);
    // The code below has room for exactly four year digits. Year 12345 would lose its first digit
    // and come out as "2345", so years outside 0 to 9999 go to the general formatter.
    if (p.Year < 0 || p.Year > 9999)
        return DateTimeToISO8601(iValue, true, false);
    char16_t text[19];
    // Fills iDigits places from the right, which pads with zeros: put(5, 7, 2) writes "7" at index
    // 6 and then "0" at index 5. The digit groups and the five separators together cover all 19
    // places, for example "2024-03-07T09:05:00". There is no terminator, so the length is passed
    // to the QString.
    auto put = [&text](int iAt, int iNumber, int iDigits) {
        for (int i = iDigits - 1; i >= 0; --i, iNumber /= 10)
            text[iAt + i] = static_cast<char16_t>(u'0' + iNumber % 10);
    };
    put(0, p.Year, 4);
    text[4] = u'-';
    put(5, p.Month, 2);
    text[7] = u'-';
    put(8, p.Day, 2);
    text[10] = u'T';
    put(11, p.Hour, 2);
    text[13] = u':';
    put(14, p.Minute, 2);
    text[16] = u':';
    put(17, p.Second, 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString ColorText(std::int32_t iColor)
{
    if (iColor == clNone)
        return QString();
    // Words with a bit set in the top byte are not plain red-green-blue values and have no
    // six-digit form here.
    if ((static_cast<std::uint32_t>(iColor) & 0xFF000000u) != 0)
        return ColorToHTML(iColor);
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const auto c = static_cast<std::uint32_t>(iColor);
    char16_t text[7] = { u'#' };
    for (int i = 0; i < 3; ++i) {
        // The lowest byte is red and comes first in the text, so byte i goes to the digit pair at
        // 1 + 2 * i. For 0x00112233 the bytes are taken as 33, 22, 11 and the text is "#332211".
        const std::uint32_t byte = (c >> (8 * i)) & 0xFF;
        text[1 + 2 * i] = kDigits[byte >> 4];
        text[2 + 2 * i] = kDigits[byte & 0xF];
    }
    return QString(reinterpret_cast<const QChar*>(text), 7);
}

// ISO8601ToDateTime, with the common form without milliseconds read directly.
double DateTimeFromText(const QString& iText, double iDefault)
{
    if (iText.size() == 19) {
        // The pattern is compared place by place: "d" wants an ASCII digit, any other character
        // has to match itself, so a lower-case "t" goes to the general reader. It has fourteen
        // "d", which is what the digits array holds. A character that is no digit still stores a
        // useless number, but plain is false by then and the array is not read.
        static constexpr char kForm[] = "dddd-dd-ddTdd:dd:dd";
        int digits[14];
        int n = 0;
        bool plain = true;
        for (int i = 0; i < 19 && plain; ++i) {
            const char16_t c = iText[i].unicode();
            if (kForm[i] == 'd') {
                plain = c >= u'0' && c <= u'9';
                digits[n++] = c - u'0';
            } else
                plain = c == static_cast<char16_t>(kForm[i]);
        }
        if (plain) {
            // The positions count digits, not characters, because the separators were left out of
            // the array. In "2024-03-07T09:05:00" number(0, 4) gives 2024 and number(4, 2) takes
            // the digits 0 and 3 and gives 3 for the month.
            auto number = [&digits](int iFrom, int iCount) {
                int v = 0;
                for (int i = iFrom; i < iFrom + iCount; ++i)
                    v = v * 10 + digits[i];
                return v;
            };
            const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
            const int hour = number(8, 2), minute = number(10, 2), second = number(12, 2);
            // A text of the right shape can still name an impossible moment, such as
            // "2023-02-30T10:00:00" or a second of 60. Those are not decided here: they fall
            // through to the general reader, which applies iDefault by its own rules.
            if (QDate::isValid(year, month, day) && hour < 24 && minute < 60 && second < 60)
                return EncodeDateTime(year, month, day, hour, minute, second);
        }
    }
    return ISO8601ToDateTime(iText, iDefault);
}

// StrToColorDef, with "#RRGGBB" read directly.
std::int32_t ColorFromText(const QString& iText, std::int32_t iDefault)
{
    if (iText.size() == 7 && iText[0] == u'#') {
        std::uint32_t rgb = 0;
        bool hex = true;
        for (int i = 1; i < 7 && hex; ++i) {
            const char16_t c = iText[i].unicode();
            int v = c >= u'0' && c <= u'9' ? c - u'0'
                : c >= u'a' && c <= u'f'   ? c - u'a' + 10
                : c >= u'A' && c <= u'F'   ? c - u'A' + 10
                                           : -1;
            hex = v >= 0;
            // For a character that is no hex digit v is -1 and the masked bits are junk, but hex
            // is false then, the loop ends and rgb is not used. "#FF8000" gathers 0xFF8000, which
            // is split into red 255, green 128 and blue 0.
            rgb = rgb << 4 | static_cast<std::uint32_t>(v & 0xF);
        }
        if (hex)
            return RGBColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
    }
    return StrToColorDef(iText, iDefault);
}

// "-", "All" or the keys joined by ","; keys are identifiers and need no quotes.
QString EnumSetText(const TEnumTypeInfo* iType, std::uint32_t iBits)
{
    // Bits beyond the type's members are dropped first; otherwise a stray bit would spoil the
    // comparisons with 0 and with the full set. For the names fsBold, fsItalic and fsUnderline
    // with the prefix "fs", bits 5 give "Bold,Underline", bits 7 give "All" and 0 gives "-".
    iBits &= iType->AllBits();
    if (iBits == 0)
        return QStringLiteral("-");
    if (iBits == iType->AllBits())
        return QStringLiteral("All");
    QString text;
    const qsizetype prefix = iType->Prefix.size();
    // The bound of 32 protects the shift: shifting a 32-bit word by 32 or more places is
    // undefined.
    for (int i = 0; i < iType->Count() && i < 32; ++i)
        if (iBits & (std::uint32_t(1) << i)) {
            if (!text.isEmpty())
                text += QLatin1Char(',');
            text += QStringView(iType->Names[i]).mid(prefix);
        }
    return text;
}

QStringList SetKeys(const TEnumTypeInfo* iType, std::uint32_t iBits)
{
    return EnumSetToKeyList(iType, iBits);
}

// The set a missing enumeration-set element stands for.
std::uint32_t EnumSetDefault(const TFieldInfo& iField)
{
    // No default names no member (the one empty key names none).
    if (DefaultOf<QString>(iField).isEmpty())
        return 0;
    // The declared default separates its keys with "/,/", not with the plain comma of the stored
    // text: "Read/,/Write" names two members.
    return EnumSetFromKeyList(
        iField.Field->EnumType(), DefaultOf<QString>(iField).split(QStringLiteral("/,/")));
}

void SetEnumFromKey(const TFieldInfo& iField, TSerializableObject& iObject, const QString& iKey)
{
    const TEnumTypeInfo* type = iField.Field->EnumType();
    int v = 0;
    // The second lookup runs when the key is unknown and tries the default's key. If that names no
    // value either, the member is left as it is, so v is never stored unless one of the lookups
    // succeeded.
    if (EnumKeyToValue(type, iKey, v) || EnumKeyToValue(type, DefaultOf<QString>(iField), v))
        iField.Field->SetOrdinal(iObject, v);
}

// Whether the field is written: it does not hold its default (for the kinds that have
// one) or is not empty; nested objects and lists are decided by the writers.
bool IsWritten(const TFieldInfo& iField, TSerializableObject& iObject)
{
    // A field for which this answers false is missing from the saved form and has to be restored
    // from its absence alone. Each test must therefore mirror what ScalarFromText, DoLoad and
    // DoLoadFromXML put in for a missing field: the default, or empty for Bytes and lists.
    // Changing one side alone makes values change over a save and a load.
    switch (iField.Attribute->fKind) {
    case TPersistentKind::String:
    case TPersistentKind::Password:
        return Member<QString>(iField, iObject) != DefaultOf<QString>(iField);
    case TPersistentKind::Integer:
        return Member<std::int32_t>(iField, iObject) != DefaultOf<std::int32_t>(iField);
    case TPersistentKind::Boolean:
    case TPersistentKind::OnOff:
        return Member<bool>(iField, iObject) != DefaultOf<bool>(iField);
    case TPersistentKind::Float: {
        TExtended v = Member<TExtended>(iField, iObject);
        // NaN counts as different from any default, even from a default of NaN, so such a value is
        // written.
        return std::isnan(v) || v != DefaultOf<TExtended>(iField);
    }
    case TPersistentKind::DateTime:
    case TPersistentKind::Time:
    case TPersistentKind::TimeValue:
        return Member<double>(iField, iObject) != DefaultOf<double>(iField);
    case TPersistentKind::Color:
        return GetColor(iField, iObject) != DefaultOf<std::int32_t>(iField);
    case TPersistentKind::Enum: {
        // The key is the name without the prefix: compared in place, without a copy.
        const TEnumTypeInfo* type = iField.Field->EnumType();
        const int value = iField.Field->GetOrdinal(iObject);
        // Guards the direct use of Names: an ordinal outside the type, or a field without type
        // information, would index wrongly and goes to EnumValueToKey instead.
        if (type && value >= 0 && value < type->Count())
            return QStringView(type->Names[value]).mid(type->Prefix.size())
                != DefaultOf<QString>(iField);
        return EnumValueToKey(type, value) != DefaultOf<QString>(iField);
    }
    case TPersistentKind::EnumSet:
        return iField.Field->GetBits(iObject) != EnumSetDefault(iField);
    case TPersistentKind::EnumSetList:
        // For this kind the default is itself a stored text, so the set is turned into text and
        // compared as such. The default has to be spelled as EnumSetText spells it: for a type
        // that lists Read before Write, "Write,Read" would count as different from the same set
        // and the field would be written each time.
        return EnumSetText(iField.Field->EnumType(), iField.Field->GetBits(iObject))
            != DefaultOf<QString>(iField);
    case TPersistentKind::Bytes:
        return !Member<QByteArray>(iField, iObject).isEmpty();
    case TPersistentKind::Strings:
    case TPersistentKind::StringsMap: {
        IStrings* list = iField.Field->GetStrings(iObject);
        return list && list->GetCount() > 0;
    }
    case TPersistentKind::Serializable:
        return iField.Field->GetSerializable(iObject) != nullptr;
    }
    return false;
}

// The text of a scalar field in the XML form.
QString ScalarText(const TFieldInfo& iField, TSerializableObject& iObject)
{
    switch (iField.Attribute->fKind) {
    case TPersistentKind::String:
        return Member<QString>(iField, iObject);
    case TPersistentKind::Password:
        // The member holds the plain text. It is encoded on the way into either stored form and
        // decoded by the loaders, so comparisons with the default and the access by key work on
        // the plain text.
        return EncodePassword(Member<QString>(iField, iObject));
    case TPersistentKind::Integer:
        return QString::number(Member<std::int32_t>(iField, iObject));
    case TPersistentKind::Boolean:
        return TrueFalseToStr(Member<bool>(iField, iObject));
    case TPersistentKind::OnOff:
        return OnOffToStr(Member<bool>(iField, iObject));
    case TPersistentKind::Float:
        return FloatText(Member<TExtended>(iField, iObject));
    case TPersistentKind::DateTime:
        return DateTimeText(Member<double>(iField, iObject));
    case TPersistentKind::Time:
        return SignedTimeToStr(Member<double>(iField, iObject));
    case TPersistentKind::TimeValue:
        return FloatToStr3Dot(Member<double>(iField, iObject));
    case TPersistentKind::Color:
        return ColorText(GetColor(iField, iObject));
    case TPersistentKind::Enum:
        return EnumValueToKey(iField.Field->EnumType(), iField.Field->GetOrdinal(iObject));
    case TPersistentKind::EnumSetList:
        return EnumSetText(iField.Field->EnumType(), iField.Field->GetBits(iObject));
    case TPersistentKind::Bytes:
        return BytesToBase64(Member<QByteArray>(iField, iObject));
    default:
        return QString();
    }
}

// Whether a scalar field of the kind keeps its text (or bytes made from it) once read.
bool KeepsText(TPersistentKind iKind)
{
    // Decides how DoLoadFromXML fetches an element's text: these kinds get a QString of their own,
    // the others read from a text lent for the call. A new kind that stores its text has to be
    // added here, or its member might hold on to characters that are gone after the call.
    return iKind == TPersistentKind::String || iKind == TPersistentKind::Password
        || iKind == TPersistentKind::Bytes;
}

// Reads a scalar field from its XML text; a null text stands for a missing element.
void ScalarFromText(const TFieldInfo& iField, TSerializableObject& iObject, const QString* iText)
{
    // Null and empty differ for strings: with a default of "abc", a null iText stores "abc", while
    // a pointer to an empty text stores the empty text, so a string emptied on purpose survives.
    // For numbers and times both lead to the default.
    if (!iText) {
        // A missing element: the default, which is what each of these readers makes of
        // an empty text.
        switch (iField.Attribute->fKind) {
        case TPersistentKind::String:
        case TPersistentKind::Password:
            Member<QString>(iField, iObject) = DefaultOf<QString>(iField);
            return;
        case TPersistentKind::Integer:
            Member<std::int32_t>(iField, iObject) = DefaultOf<std::int32_t>(iField);
            return;
        case TPersistentKind::Boolean:
        case TPersistentKind::OnOff:
            Member<bool>(iField, iObject) = DefaultOf<bool>(iField);
            return;
        case TPersistentKind::Float:
            Member<TExtended>(iField, iObject) = DefaultOf<TExtended>(iField);
            return;
        case TPersistentKind::DateTime:
        case TPersistentKind::Time:
        case TPersistentKind::TimeValue:
            Member<double>(iField, iObject) = DefaultOf<double>(iField);
            return;
        case TPersistentKind::Bytes:
            Member<QByteArray>(iField, iObject) = QByteArray();
            return;
        default:
            // Color, Enum and EnumSetList arrive here and go on with an empty text. The colour
            // reader turns that into its default; the other two replace it by the text of their
            // default, because iText is null.
            break;
        }
    }
    const QString text = iText ? *iText : QString();
    switch (iField.Attribute->fKind) {
    case TPersistentKind::String:
        Member<QString>(iField, iObject) = iText ? text : DefaultOf<QString>(iField);
        break;
    case TPersistentKind::Password:
        Member<QString>(iField, iObject)
            = iText ? DecodePassword(text) : DefaultOf<QString>(iField);
        break;
    case TPersistentKind::Integer: {
        bool ok = false;
        std::int32_t v = text.toInt(&ok);
        // The conversion also fails when the number does not fit: "3000000000" gives the default
        // and not a wrapped value.
        Member<std::int32_t>(iField, iObject) = ok ? v : DefaultOf<std::int32_t>(iField);
        break;
    }
    case TPersistentKind::Boolean:
    case TPersistentKind::OnOff:
        Member<bool>(iField, iObject) = StrToBoolDef(text, DefaultOf<bool>(iField));
        break;
    case TPersistentKind::Float:
        Member<TExtended>(iField, iObject)
            = StrToFloatDotDefExt(text, DefaultOf<TExtended>(iField));
        break;
    case TPersistentKind::DateTime:
        Member<double>(iField, iObject) = DateTimeFromText(text, DefaultOf<double>(iField));
        break;
    case TPersistentKind::Time:
        Member<double>(iField, iObject) = SignedStrToTime(text, DefaultOf<double>(iField));
        break;
    case TPersistentKind::TimeValue:
        Member<double>(iField, iObject) = ParseDuration(text, DefaultOf<double>(iField));
        break;
    case TPersistentKind::Color:
        SetColor(iField, iObject, ColorFromText(text, DefaultOf<std::int32_t>(iField)));
        break;
    case TPersistentKind::Enum:
        SetEnumFromKey(iField, iObject, iText ? text : DefaultOf<QString>(iField));
        break;
    case TPersistentKind::EnumSetList:
        iField.Field->SetBits(iObject,
            EnumSetFromString(iField.Field->EnumType(), iText ? text : DefaultOf<QString>(iField)));
        break;
    case TPersistentKind::Bytes:
        Member<QByteArray>(iField, iObject) = Base64ToBytes(text);
        break;
    default:
        break;
    }
}

// Whether a nested object's element holds any of its fields: a child element, or an
// attribute other than the class name.
bool HoldsFields(const Ref<ISXMLNode>& iNode)
{
    if (iNode->GetChildNodes()->GetCount() > 0)
        return true;
    // The attributes arrive as lines of the form Name=Value. SaveAsXMLRenamed may set "Class" on
    // an element whose fields all hold their defaults, and that alone is no content. The "="
    // belongs to the prefix, so a field whose key merely begins with Class, such as "ClassSize=3",
    // still counts.
    Ref<IStrings> attributes = CreateStrings();
    iNode->GetAttributes(attributes);
    for (const QString& line : attributes->ToStringArray())
        if (!line.startsWith(QLatin1String("Class=")))
            return true;
    return false;
}

// A nested object that is missing from the input: emptied, and its fields back to their
// defaults, so that loading replaces the whole state.
void ResetNested(ISerializable* iNested)
{
    // Clear comes first and drops what the object's own DoClear covers; loading an empty object
    // then sends each declared field through its branch for a missing value. Both steps need to
    // stand: the base DoClear does nothing, and a load of fields alone knows nothing of other
    // content such as a list's items. One update encloses the two.
    InUpdate(iNested, [&] {
        iNested->Clear();
        iNested->Load(CreatePersistentObject());
    });
}

// The list and the nested object a field holds, for the loaders; a field that holds none
// raises.
bool IsListKind(TPersistentKind iKind)
{
    return iKind == TPersistentKind::Strings || iKind == TPersistentKind::StringsMap;
}

// Whether a nested object is left out of the stored forms: it is not there yet (made on
// first use, so empty), or it is empty and the field omits empty ones.
bool OmitsNested(const TFieldInfo& iField, ISerializable* iNested)
{
    // The null test has to come first, as IsEmpty is called on the object. Without fOmitIfEmpty an
    // existing empty object does go into the value tree, while the XML writer still drops its
    // element when HoldsFields finds nothing in it.
    return !iNested
        || (static_cast<const PersistentSerializableAttribute&>(*iField.Attribute).fOmitIfEmpty
            && iNested->IsEmpty());
}

// The field of that key; an unknown key raises.
const TFieldInfo& KnownField(const TSerializableObjectClassConfig& iConfig, const QString& iName)
{
    const TFieldInfo* field = iConfig.FindField(iName);
    if (!field)
        throw Exception(QStringLiteral("Unknown field: %1").arg(iName));
    return *field;
}

std::int32_t VariantToInteger(const QVariant& iValue)
{
    // Text is read strictly apart from blanks around it: " 42 " gives 42, while "4x", an empty
    // text and "3000000000", which does not fit, raise. Other types go through the conversion of
    // QVariant.
    if (iValue.typeId() == QMetaType::QString) {
        bool ok = false;
        std::int32_t v = iValue.toString().trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(iValue.toString()));
        return v;
    }
    bool ok = false;
    std::int32_t v = iValue.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("Could not convert variant to an integer"));
    return v;
}

double VariantToFloat(const QVariant& iValue)
{
    if (iValue.typeId() == QMetaType::QString)
        return StrToFloatDot(iValue.toString());
    bool ok = false;
    double v = iValue.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("Could not convert variant to a number"));
    return v;
}

bool VariantToBool(const QVariant& iValue)
{
    // The numeric reading comes first because QVariant::toBool takes any text but "0", "false" and
    // the empty one as true. This way "0.0" gives false and "2" gives true; a text that is no
    // number, such as "false", goes on to toBool.
    bool ok = false;
    double v = iValue.toDouble(&ok);
    if (ok)
        return v != 0;
    return iValue.toBool();
}

// iTyped chooses between two forms. GetValue asks for the typed one: an ordinal as int, a set as
// its bits, a list as a QStringList. GetField gets the ordinal as a 64-bit number, the set as its
// key text and the list as one text. For the other kinds both are the same. WriteByKey compares
// with the second form.
QVariant FieldToVariant(const TFieldInfo& iField, TSerializableObject& iObject, bool iTyped)
{
    switch (iField.Attribute->fKind) {
    case TPersistentKind::String:
    case TPersistentKind::Password:
        return Member<QString>(iField, iObject);
    case TPersistentKind::Integer:
        return Member<std::int32_t>(iField, iObject);
    case TPersistentKind::Boolean:
    case TPersistentKind::OnOff:
        return Member<bool>(iField, iObject);
    case TPersistentKind::Float:
        return static_cast<double>(Member<TExtended>(iField, iObject));
    case TPersistentKind::DateTime:
    case TPersistentKind::Time:
    case TPersistentKind::TimeValue:
        return Member<double>(iField, iObject);
    case TPersistentKind::Color:
        return GetColor(iField, iObject);
    case TPersistentKind::Enum:
        if (iTyped)
            return iField.Field->GetOrdinal(iObject);
        return static_cast<qint64>(iField.Field->GetOrdinal(iObject));
    case TPersistentKind::EnumSet:
    case TPersistentKind::EnumSetList:
        if (iTyped)
            return iField.Field->GetBits(iObject);
        return EnumSetText(iField.Field->EnumType(), iField.Field->GetBits(iObject));
    case TPersistentKind::Bytes:
        return Member<QByteArray>(iField, iObject);
    case TPersistentKind::Strings:
    case TPersistentKind::StringsMap: {
        IStrings* list = iField.Field->GetStrings(iObject);
        if (!list)
            return QVariant();
        if (iTyped)
            return list->ToStringArray();
        return list->GetText();
    }
    case TPersistentKind::Serializable:
        // A nested object has no value form: reading gives an invalid variant, and VariantToField
        // raises for the same kind.
        return QVariant();
    }
    return QVariant();
}

// Stores a variant into the field by its type; raises EConvertError for a value that does
// not convert, before anything is stored.
// A date, time or duration as days; values no date can hold are refused.
double DateTimeValueInRange(double iDays, const QVariant& iValue)
{
    // iValue serves the message alone, so that it names what the caller passed and not the days
    // computed from it.
    if (!IsDateTimeInRange(iDays))
        throw EConvertError(
            QStringLiteral("'%1' is not a valid date and time").arg(iValue.toString()));
    return iDays;
}

void VariantToField(const TFieldInfo& iField, TSerializableObject& iObject, const QVariant& iValue)
{
    switch (iField.Attribute->fKind) {
    case TPersistentKind::String:
    case TPersistentKind::Password:
        Member<QString>(iField, iObject) = iValue.toString();
        break;
    case TPersistentKind::Integer:
        Member<std::int32_t>(iField, iObject) = VariantToInteger(iValue);
        break;
    case TPersistentKind::Boolean:
    case TPersistentKind::OnOff:
        Member<bool>(iField, iObject) = VariantToBool(iValue);
        break;
    case TPersistentKind::Float:
        Member<TExtended>(iField, iObject) = VariantToFloat(iValue);
        break;
    case TPersistentKind::DateTime:
    case TPersistentKind::Time: {
        if (iValue.typeId() == QMetaType::QString) {
            const QString text = iValue.toString();
            // Every ordinary number could be a real date, so NaN is the default that marks a text
            // the reader did not understand. Such a text is then tried as a plain number of days,
            // and the result passes the range check before the member is touched.
            const double none = std::nan("");
            double v = iField.Attribute->fKind == TPersistentKind::DateTime
                ? ISO8601ToDateTime(text, none)
                : SignedStrToTime(text, none);
            Member<double>(iField, iObject)
                = DateTimeValueInRange(std::isnan(v) ? StrToFloatDot(text) : v, iValue);
        } else
            Member<double>(iField, iObject) = DateTimeValueInRange(VariantToFloat(iValue), iValue);
        break;
    }
    case TPersistentKind::TimeValue:
        // The member counts seconds but the range check works in days, so the value is divided for
        // the check and multiplied back for storing: 43200 is checked as 0.5 and stored as 43200.
        Member<double>(iField, iObject)
            = DateTimeValueInRange(VariantToFloat(iValue) / kSecondsPerDay, iValue)
            * kSecondsPerDay;
        break;
    case TPersistentKind::Color:
        if (iValue.typeId() == QMetaType::QString) {
            // StrToColorDef reports failure through its default alone, so one value has to mean
            // "not readable". A text that yields this very value is refused too.
            const std::int32_t none = 0x7FFFFFFF;
            std::int32_t v = StrToColorDef(iValue.toString(), none);
            if (v == none)
                throw EConvertError(
                    QStringLiteral("'%1' is not a valid colour").arg(iValue.toString()));
            SetColor(iField, iObject, v);
        } else
            SetColor(iField, iObject, static_cast<std::int32_t>(iValue.toLongLong()));
        break;
    case TPersistentKind::Enum: {
        bool ok = false;
        qint64 v = iValue.toLongLong(&ok);
        // An enumeration is set by its ordinal, also as text: "2" is taken, a key name is not a
        // number and raises. The range is tested on the 64-bit value before it is narrowed, so
        // 4294967296 is refused and does not turn into 0.
        if (!ok || v < 0 || v >= iField.Field->EnumType()->Count())
            throw EConvertError(QStringLiteral("'%1' is not a valid value of %2")
                                    .arg(iValue.toString(), iField.Field->EnumType()->TypeName));
        iField.Field->SetOrdinal(iObject, static_cast<int>(v));
        break;
    }
    case TPersistentKind::EnumSet:
    case TPersistentKind::EnumSetList:
        // Text is read as keys; anything else is taken as bits and cut to the members of the type.
        // With three members, 9 (binary 1001) is stored as 1.
        if (iValue.typeId() == QMetaType::QString)
            iField.Field->SetBits(
                iObject, EnumSetFromString(iField.Field->EnumType(), iValue.toString()));
        else
            iField.Field->SetBits(iObject,
                static_cast<std::uint32_t>(iValue.toLongLong())
                    & iField.Field->EnumType()->AllBits());
        break;
    case TPersistentKind::Bytes:
        Member<QByteArray>(iField, iObject) = iValue.toByteArray();
        break;
    case TPersistentKind::Strings:
    case TPersistentKind::StringsMap: {
        IStrings* list = iField.Field->GetStrings(iObject);
        if (!list)
            throw EConvertError(QStringLiteral("Field %1 holds no list").arg(KeyOf(iField)));
        // A string list replaces the lines one for one, and the old ones are cleared first because
        // the new ones are added. Any other value becomes a text that the list splits into lines
        // itself.
        if (iValue.typeId() == QMetaType::QStringList) {
            list->Clear();
            list->AddStringArray(iValue.toStringList());
        } else
            list->SetText(iValue.toString());
        break;
    }
    case TPersistentKind::Serializable:
        throw EConvertError(QStringLiteral("Field %1 cannot be set to a value").arg(KeyOf(iField)));
    }
}

} // namespace

// --- class -------------------------------------------------------------------------

const TClassInfo& TSerializableObject::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSerializableObject, TUpdateObject>("TSerializableObject");
    return sInfo;
}

TClassInfo::TConfigClass TSerializableObject::GetClassConfigClass()
{
    // Names the maker of the config object for this class and those that inherit this method.
    // GetClassConfig relies on it: its dynamic_cast succeeds only if the config was made as a
    // TSerializableObjectClassConfig.
    return &TClassConfig::NewClassConfig<TSerializableObjectClassConfig>;
}

const TSerializableObjectClassConfig& TSerializableObject::GetClassConfig(const TClassInfo& iClass)
{
    // Every construction asks, mostly for the class asked for last or the one before (a
    // list's load makes an item and its metadata by turns); a config stays until the
    // program ends, so each thread keeps those two answers and skips the cast.
    struct TKnown {
        const TClassInfo* Class = nullptr;
        const TSerializableObjectClassConfig* Config = nullptr;
    };
    thread_local TKnown tKnown[2];
    // An unused entry has a null Class, which equals no address of a class, so its null Config is
    // never dereferenced. A hit leaves the order as it is.
    for (const TKnown& known : tKnown)
        if (known.Class == &iClass)
            return *known.Config;
    const TInstanceObjectClassConfig& config = TInstanceObject::GetClassConfig(iClass);
    auto serializable = dynamic_cast<const TSerializableObjectClassConfig*>(&config);
    if (!serializable)
        throw EAssertionFailed(
            QStringLiteral("Assertion failed: %1 has no serializable class config")
                .arg(iClass.Name()));
    // The newest miss goes first and the older entry drops out. A load that alternates between
    // item class A and metadata class B misses twice, ends with B and A in the two places and
    // finds both from then on. The array belongs to the thread, so no lock is needed.
    tKnown[1] = tKnown[0];
    tKnown[0] = { &iClass, serializable };
    return *serializable;
}

TSerializableObject::TSerializableObject(const Ref<IInstanceData>& iInstance, Ref<IMutex> iMutex)
    : TUpdateObject(iInstance, std::move(iMutex))
    , fConfig(&GetClassConfig(ClassType()))
{
}

TSerializableObject::~TSerializableObject() = default;

HRESULT TSerializableObject::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISerializable>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TSerializableObject::AfterConstruction()
{
    // Runs once the object is complete and not in the constructor: there the members of
    // descendants do not exist yet, and their own initialisation would overwrite the defaults
    // afterwards. Members for declared fields that an override sets before calling this method are
    // overwritten here, so it should set them after the call.
    InitDefaults();
    TUpdateObject::AfterConstruction();
}

void TSerializableObject::InitDefaults()
{
    // Every object made runs this: the members are reached by their measured offsets
    // rather than through the accessors.
    const TSerializableObjectClassConfig& config = ClassConfig();
    // The offsets, OrderedFields and EnumDefaults run in parallel: index i means the same field in
    // each. Reordering one of them alone would write defaults into the wrong members.
    const std::vector<std::ptrdiff_t>& offsets = config.MemberOffsets(*this);
    char* const base = reinterpret_cast<char*>(this);
    for (std::size_t i = 0; i < config.OrderedFields.size(); ++i) {
        const TFieldInfo& field = config.OrderedFields[i];
        void* const member = base + offsets[i];
        switch (field.Attribute->fKind) {
        case TPersistentKind::String:
        case TPersistentKind::Password: {
            // Copied and swapped in place: no call for the common empty default.
            QString value(DefaultOf<QString>(field));
            static_cast<QString*>(member)->swap(value);
            break;
        }
        case TPersistentKind::Integer:
            *static_cast<std::int32_t*>(member) = DefaultOf<std::int32_t>(field);
            break;
        case TPersistentKind::Boolean:
        case TPersistentKind::OnOff:
            *static_cast<bool*>(member) = DefaultOf<bool>(field);
            break;
        case TPersistentKind::Float:
            *static_cast<TExtended*>(member) = DefaultOf<TExtended>(field);
            break;
        case TPersistentKind::DateTime:
        case TPersistentKind::Time:
        case TPersistentKind::TimeValue:
            *static_cast<double*>(member) = DefaultOf<double>(field);
            break;
        case TPersistentKind::Color: {
            const std::int32_t color = DefaultOf<std::int32_t>(field);
            std::memcpy(member, &color, sizeof color);
            break;
        }
        case TPersistentKind::Enum:
            // Without a known default the member keeps the value that its construction gave it,
            // just as SetEnumFromKey leaves it alone when no key fits.
            if (config.EnumDefaults[i].Known)
                field.Field->SetOrdinal(*this, static_cast<int>(config.EnumDefaults[i].Value));
            break;
        case TPersistentKind::EnumSet:
        case TPersistentKind::EnumSetList:
            field.Field->SetBits(*this, config.EnumDefaults[i].Value);
            break;
        case TPersistentKind::Bytes:
            static_cast<QByteArray*>(member)->clear();
            break;
        case TPersistentKind::Strings:
        case TPersistentKind::StringsMap:
        case TPersistentKind::Serializable:
            // Lists and nested objects are left alone: either the class made them itself, in their
            // own initial state, or the field is still null until LoadedList or LoadedNested asks
            // for them.
            break;
        }
    }
}

void TSerializableObject::HandleTranslatedClassName(const QString&) { }

ISerializable* TSerializableObject::NestedObject(const TFieldInfo& iField)
{
    // Reached from LoadedNested when the field is null. A class that makes the object on first use
    // overrides this, creates it, stores it in the field and returns it; a class that does not
    // ends up here, and the field cannot be filled. NestedList plays the same part for lists.
    throw EAssertionFailed(
        QStringLiteral("Assertion failed: field %1 holds no object").arg(KeyOf(iField)));
}

IStrings* TSerializableObject::NestedList(const TFieldInfo& iField)
{
    throw EAssertionFailed(
        QStringLiteral("Assertion failed: field %1 holds no list").arg(KeyOf(iField)));
}

IStrings* TSerializableObject::LoadedList(const TFieldInfo& iField)
{
    if (IStrings* list = iField.Field->GetStrings(*this))
        return list;
    IStrings* made = NestedList(iField);
    // The override must have stored the new list in the field and not merely returned it.
    // Otherwise the lines would be loaded into an object that no later save, copy or read of this
    // field would find. LoadedNested makes the same test for objects.
    if (!made || made != iField.Field->GetStrings(*this))
        throw EAssertionFailed(
            QStringLiteral("Assertion failed: field %1 holds no list").arg(KeyOf(iField)));
    return made;
}

ISerializable* TSerializableObject::LoadedNested(const TFieldInfo& iField)
{
    if (ISerializable* nested = iField.Field->GetSerializable(*this))
        return nested;
    ISerializable* made = NestedObject(iField);
    if (!made || made != iField.Field->GetSerializable(*this))
        throw EAssertionFailed(
            QStringLiteral("Assertion failed: field %1 holds no object").arg(KeyOf(iField)));
    return made;
}

bool TSerializableObject::IsEmpty()
{
    // The cautious answer: an object that cannot tell counts as having content, so OmitsNested
    // keeps it and DoAssign creates a target for it. A class that overrides this allows both to
    // skip its empty objects.
    return false;
}

void TSerializableObject::DoClear() { }

void TSerializableObject::AfterLoad() { }

// --- value tree --------------------------------------------------------------------

void TSerializableObject::Load(const Ref<IPersistentStorage>& iSource)
{
    // A null source leaves the object as it was, without an update. An empty source object is
    // different: it sets the fields back to their defaults.
    if (!iSource)
        return;
    InUpdate(this, [&] {
        DoLoad(iSource->AsObject());
        AfterLoad();
        // Set inside the update, so the bits are there when it ends. All of them are set because
        // the loaders do not compare old and new values.
        fChanged |= kAllChanges;
    });
}

Ref<IPersistentStorage> TSerializableObject::Save(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = InRead(this, [&] { return DoSave(iFilter); });
    const TSerializableObjectClassConfig& config = ClassConfig();
    // Added here and not in DoSave, so overrides of DoSave need not think of it. A list uses the
    // name to make the right item on load; classes whose place already tells the class switch it
    // off in their config.
    if (config.UseClassName)
        result->SetString(QStringLiteral("Class"), config.ID);
    return result;
}

Ref<IPersistentObject> TSerializableObject::DoSave(std::uint32_t iFilter)
{
    const std::vector<TFieldInfo>& fields = ClassConfig().OrderedFields;
    // Room for the fields written and a few more members (those of the subclasses, the
    // class and the caller's), taken at once: most fields keep their defaults and are
    // left out, and room for all of them would be a block large enough to cost the
    // allocator a sweep of its small free blocks each time.
    const auto written = [&](const TFieldInfo& iField) {
        // A field is left out if it shares at least one bit with the filter: a filter of 6 drops
        // fields marked 2 or 4, a filter of 0 drops none.
        return (iField.Attribute->fFilter & iFilter) == 0 && IsWritten(iField, *this);
    };
    // Each field is compared with its default once; the answers of the first fields (all
    // of most classes) are kept for the walk that writes them.
    constexpr std::size_t kKept = 128;
    bool kept[kKept];
    std::size_t count = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const bool w = written(fields[i]);
        if (i < kKept)
            kept[i] = w;
        count += w ? 1 : 0;
    }
    Ref<TPersistentObject> object = TPersistentObject::WithRoom(count + 8);
    Ref<IPersistentObject> result(object);
    // Scalars go straight into the object's members, without the interface's round trip,
    // and without looking for a member of the name: the object is new and the class's keys
    // are distinct (its config refuses a key given twice).
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TFieldInfo& field = fields[i];
        const PersistentAttribute& a = *field.Attribute;
        // Fields beyond the first 128 are asked again, so in a class with 130 fields the last two
        // are compared twice. Both walks have to get the same answers; Save holds the read lock
        // around them.
        if (!(i < kKept ? kept[i] : written(field)))
            continue;
        switch (a.fKind) {
        case TPersistentKind::String:
            object->AppendString(a.fKey, Member<QString>(field, *this));
            break;
        case TPersistentKind::Integer:
            object->AppendNumber(a.fKey, Member<std::int32_t>(field, *this));
            break;
        case TPersistentKind::Float:
            object->AppendNumber(a.fKey, static_cast<double>(Member<TExtended>(field, *this)));
            break;
        case TPersistentKind::TimeValue:
            object->AppendNumber(a.fKey, Member<double>(field, *this));
            break;
        case TPersistentKind::Boolean:
        case TPersistentKind::OnOff:
            object->AppendBoolean(a.fKey, Member<bool>(field, *this));
            break;
        case TPersistentKind::EnumSet: {
            Ref<IPersistentArray> array = result->CreateArray(a.fKey);
            for (const QString& key : SetKeys(field.Field->EnumType(), field.Field->GetBits(*this)))
                array->AddString(key);
            break;
        }
        case TPersistentKind::Strings:
            // The list cannot be null at this point: IsWritten lets through only a list that
            // exists and has lines.
            result->SetArray(a.fKey, field.Field->GetStrings(*this)->Save()->AsArray());
            break;
        case TPersistentKind::StringsMap:
            result->SetObject(a.fKey, field.Field->GetStrings(*this)->SaveMap());
            break;
        case TPersistentKind::Serializable: {
            ISerializable* nested = field.Field->GetSerializable(*this);
            if (OmitsNested(field, nested))
                break;
            // The filter applies to the fields of this object alone; a nested object is saved
            // whole, with 0. The XML writer does the same.
            result->SetObject(a.fKey, nested->Save(0)->AsObject());
            break;
        }
        // Password, DateTime, Time, Color, Enum, EnumSetList and Bytes come here, in the same text
        // as in XML. DoLoad reads them back as text, so a kind that gets a case of its own above
        // needs a matching change there.
        default: // the kinds stored as their text
            object->AppendString(a.fKey, ScalarText(field, *this));
            break;
        }
    }
    return result;
}

void TSerializableObject::DoLoad(const Ref<IPersistentObject>& iObject)
{
    // The walk follows the fields of the class and not the members of the input: a key the class
    // does not know is passed over, which leaves room for "Class" and for what descendants store
    // beside the fields.
    for (const TFieldInfo& field : ClassConfig().OrderedFields) {
        const PersistentAttribute& a = *field.Attribute;
        switch (a.fKind) {
        case TPersistentKind::String:
            Member<QString>(field, *this) = iObject->FindString(a.fKey, DefaultOf<QString>(field));
            break;
        case TPersistentKind::Password:
            Member<QString>(field, *this)
                = DecodePassword(iObject->FindString(a.fKey, DefaultOf<QString>(field)));
            break;
        case TPersistentKind::Integer:
            Member<std::int32_t>(field, *this) = static_cast<std::int32_t>(
                iObject->FindInteger(a.fKey, DefaultOf<std::int32_t>(field)));
            break;
        case TPersistentKind::Float:
            Member<TExtended>(field, *this)
                = iObject->FindNumber(a.fKey, static_cast<double>(DefaultOf<TExtended>(field)));
            break;
        case TPersistentKind::Boolean:
        case TPersistentKind::OnOff:
            Member<bool>(field, *this) = iObject->FindBoolean(a.fKey, DefaultOf<bool>(field));
            break;
        case TPersistentKind::Enum:
            SetEnumFromKey(field, *this, iObject->FindString(a.fKey, DefaultOf<QString>(field)));
            break;
        case TPersistentKind::EnumSet: {
            Ref<IPersistentArray> array;
            // An array that is there but empty means the empty set; only a missing array brings
            // the default. Items that are not strings are skipped.
            if (iObject->FindArray(a.fKey, array)) {
                QStringList keys;
                for (int i = 0; i < array->GetCount(); ++i) {
                    Ref<IPersistentStorage> item = array->GetItem(i);
                    if (item->GetType() == ptString)
                        keys.append(item->AsString()->GetValue());
                }
                field.Field->SetBits(*this, EnumSetFromKeyList(field.Field->EnumType(), keys));
            } else
                field.Field->SetBits(*this, EnumSetDefault(field));
            break;
        }
        case TPersistentKind::EnumSetList:
            field.Field->SetBits(*this,
                EnumSetFromString(field.Field->EnumType(),
                    iObject->FindString(a.fKey, DefaultOf<QString>(field))));
            break;
        case TPersistentKind::TimeValue: {
            Ref<IPersistentStorage> value;
            // DoSave writes a number, which is taken as it stands. A text is accepted as well and
            // read as a duration, and a missing member becomes an empty text, for which
            // ParseDuration gets the default.
            if (iObject->TryGetValue(a.fKey, value) && value && value->GetType() == ptNumber)
                Member<double>(field, *this) = value->AsNumber()->GetValue();
            else
                Member<double>(field, *this) = ParseDuration(
                    iObject->FindString(a.fKey, QString()), DefaultOf<double>(field));
            break;
        }
        case TPersistentKind::DateTime:
        case TPersistentKind::Time:
        case TPersistentKind::Color:
        case TPersistentKind::Bytes: {
            // A missing key becomes an empty text and not a null one. For these four kinds that
            // makes no difference: each reads an empty text as its default, or as no bytes.
            const QString text = iObject->FindString(a.fKey, QString());
            ScalarFromText(field, *this, &text);
            break;
        }
        case TPersistentKind::Strings:
        case TPersistentKind::StringsMap: {
            // A list not made yet stays so while the input has none for it.
            IStrings* list = field.Field->GetStrings(*this);
            if (a.fKind == TPersistentKind::Strings) {
                Ref<IPersistentArray> array;
                if (iObject->FindArray(a.fKey, array))
                    LoadedList(field)->Load(array);
                else if (list)
                    list->Clear();
            } else {
                Ref<IPersistentObject> map;
                if (iObject->FindObject(a.fKey, map))
                    LoadedList(field)->LoadMap(map);
                else if (list)
                    list->Clear();
            }
            break;
        }
        case TPersistentKind::Serializable: {
            Ref<IPersistentObject> object;
            if (iObject->FindObject(a.fKey, object))
                LoadedNested(field)->Load(object);
            else if (ISerializable* nested = field.Field->GetSerializable(*this))
                ResetNested(nested);
            break;
        }
        }
    }
}

// --- XML ---------------------------------------------------------------------------

void TSerializableObject::SaveXMLData(const Ref<ISXMLNode>& iParent, std::uint32_t iFilter)
{
    InRead(this, [&] { DoSaveToXML(iParent, iFilter); });
}

Ref<ISXMLNode> TSerializableObject::SaveAsXML(
    const Ref<ISXMLDocument>& iDocument, std::uint32_t iFilter)
{
    return SaveAsXMLRenamed(iDocument, GetXMLNodeName(), iFilter);
}

Ref<ISXMLNode> TSerializableObject::SaveAsXMLRenamed(
    const Ref<ISXMLDocument>& iDocument, const QString& iTagName, std::uint32_t iFilter)
{
    return InRead(this, [&] {
        Ref<ISXMLNode> result = iDocument->CreateElement(iTagName);
        const TSerializableObjectClassConfig& config = ClassConfig();
        if (config.UseClassName)
            result->SetAttribute(QStringLiteral("Class"), config.ID);
        DoSaveToXML(result, iFilter);
        return result;
    });
}

void TSerializableObject::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    Ref<ISXMLDocument> document;
    TSXMLNode* node = TSXMLNode::Of(iNode);
    for (const TFieldInfo& field : ClassConfig().OrderedFields) {
        const PersistentAttribute& a = *field.Attribute;
        if ((a.fFilter & iFilter) != 0 || !IsWritten(field, *this))
            continue;
        if (IsScalar(a.fKind)) {
            if (field.XMLAttribute)
                node->SetAttributeUtf8(a.fKeyUtf8.constData(), ScalarText(field, *this));
            else
                node->AddTextChild(a.fKeyUtf8.constData(), ScalarText(field, *this));
            continue;
        }
        // Fetched for the first field that needs elements made, so an object with scalar fields
        // alone does without it.
        if (!document)
            document = iNode->GetOwnerDocument();
        switch (a.fKind) {
        case TPersistentKind::EnumSet: {
            const QString& itemTag = static_cast<const PersistentEnumSetAttribute&>(a).fItemTag;
            Ref<ISXMLNode> element = document->CreateElement(a.fKey);
            for (const QString& key :
                SetKeys(field.Field->EnumType(), field.Field->GetBits(*this))) {
                // Two forms: without an item tag each member is an empty element named after its
                // key; with one, each member is an element of that tag carrying the key in "Name".
                // The loader chooses by the same fItemTag, so changing it makes sets stored
                // earlier read as empty.
                if (itemTag.isEmpty())
                    element->AddChild(key);
                else {
                    Ref<ISXMLNode> item = element->AddChild(itemTag);
                    item->SetAttribute(QStringLiteral("Name"), key);
                    item->SetAttribute(QStringLiteral("Value"), QStringLiteral("on"));
                }
            }
            // Written only when it differs from the default: an empty set is marked, so
            // that it reads back as empty and not as a missing field.
            if (!HoldsFields(element))
                element->SetNodeText(QStringLiteral("-"));
            iNode->AppendChild(element);
            break;
        }
        case TPersistentKind::Strings:
            iNode->AppendChild(field.Field->GetStrings(*this)->SaveToXML(
                document, a.fKey, static_cast<const BasePersistentStringsAttribute&>(a).fItemTag));
            break;
        case TPersistentKind::StringsMap: {
            const auto& m = static_cast<const PersistentStringsMapAttribute&>(a);
            iNode->AppendChild(field.Field->GetStrings(*this)->SaveMapAsXML(
                document, a.fKey, m.fItemTag, m.fNameTag, m.fValueTag, m.fUseAttributes));
            break;
        }
        case TPersistentKind::Serializable: {
            ISerializable* nested = field.Field->GetSerializable(*this);
            if (OmitsNested(field, nested))
                break;
            Ref<ISXMLNode> element = nested->SaveAsXMLRenamed(document, a.fKey, 0);
            // An element that would hold nothing but its class name is dropped. On load the
            // missing element resets the nested object, which gives the same state.
            if (HoldsFields(element))
                iNode->AppendChild(element);
            break;
        }
        default:
            break;
        }
    }
}

void TSerializableObject::LoadFromXML(const Ref<ISXMLNode>& iXML)
{
    InUpdate(this, [&] {
        DoLoadFromXML(iXML);
        AfterLoad();
        fChanged |= kAllChanges;
    });
}

void TSerializableObject::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    const TSerializableObjectClassConfig& config = ClassConfig();
    // Each field reads the first child element of its name (or the first other child of
    // that name), found without a wrapper in one walk over the children.
    TSXMLNode* node = TSXMLNode::Of(iNode);
    const std::size_t fieldCount = config.OrderedFields.size();
    // (Kept as the parser's node pointers: its node handles are made out of line.)
    constexpr std::size_t kFewFields = 64;
    pugi::xml_node_struct* fewFound[kFewFields] = {};
    std::vector<pugi::xml_node_struct*> manyFound;
    // Up to 64 fields use the array on the stack, larger classes a vector of the exact size. Both
    // start out as null pointers, and null means that no child was found.
    if (fieldCount > kFewFields)
        manyFound.resize(fieldCount);
    pugi::xml_node_struct** const found = fieldCount > kFewFields ? manyFound.data() : fewFound;
    if (!node->IsAttribute())
        for (pugi::xml_node child = node->Node().first_child(); child;
             child = child.next_sibling()) {
            const char* name = child.name();
            // Text and comment nodes have no name in pugixml and cannot belong to a field.
            if (*name == 0)
                continue;
            const int f = config.ElementFieldOf(name, std::strlen(name));
            // A negative index stands for a name that is no element field of this class; such
            // children, a list's items for example, are left for descendants to read.
            if (f >= 0 && !found[f])
                found[f] = child.internal_object();
        }
    for (std::size_t f = 0; f < fieldCount; ++f) {
        const TFieldInfo& field = config.OrderedFields[f];
        const PersistentAttribute& a = *field.Attribute;
        const char* key = a.fKeyUtf8.constData();
        if (IsScalar(a.fKind)) {
            // An enumeration without a key (no text, or none stored) takes its default,
            // read from the default's key once per class.
            const bool isEnum = a.fKind == TPersistentKind::Enum;
            auto enumDefault = [&] {
                if (config.EnumDefaults[f].Known)
                    field.Field->SetOrdinal(*this, static_cast<int>(config.EnumDefaults[f].Value));
            };
            if (field.XMLAttribute) {
                const QString text = node->GetAttributeUtf8(key);
                if (isEnum && text.isEmpty())
                    enumDefault();
                else
                    ScalarFromText(field, *this, &text);
            } else if (found[f]) {
                const pugi::xml_node element(found[f]);
                // An element with other content than text reads as empty.
                auto read = [&](const QString& iText) {
                    if (isEnum && iText.isEmpty())
                        enumDefault();
                    else
                        ScalarFromText(field, *this, &iText);
                };
                if (KeepsText(a.fKind)) {
                    QString text;
                    TSXMLNode::TextOf(element, text);
                    read(text);
                } else {
                    // Numbers, times, flags and keys are read, not kept: their text is lent.
                    const char* raw = TSXMLNode::TextUtf8Of(element);
                    // Element content that is no text gives a null pointer, which is replaced by
                    // an empty text before it is lent to read. The text is good for the duration
                    // of that call.
                    TSXMLNode::UseUtf8Text(raw ? raw : "", read);
                }
            } else if (isEnum)
                enumDefault();
            else
                ScalarFromText(field, *this, nullptr);
            continue;
        }
        // Only sets, lists and nested objects get this far, so a wrapper object is made just for
        // them and not for the scalar fields, which are usually the larger part.
        const pugi::xml_node element = found[f] ? pugi::xml_node(found[f]) : pugi::xml_node();
        Ref<ISXMLNode> child = element ? node->WrapChild(element) : Ref<ISXMLNode>();
        switch (a.fKind) {
        case TPersistentKind::EnumSet: {
            if (!child) {
                field.Field->SetBits(*this, EnumSetDefault(field));
                break;
            }
            const QString& itemTag = static_cast<const PersistentEnumSetAttribute&>(a).fItemTag;
            QStringList names;
            Ref<ISXMLNodeList> items = child->GetChildNodes();
            for (int i = 0; i < items->GetCount(); ++i) {
                Ref<ISXMLNode> item = items->GetItem(i);
                const QString name = item->GetNodeName();
                // Names with "#" belong to text and comments. This is what makes the "-" of an
                // empty set harmless: it adds no name, the list stays empty, and the set becomes
                // empty instead of taking its default.
                if (name.startsWith(QLatin1Char('#')))
                    continue;
                if (itemTag.isEmpty())
                    names.append(name);
                else if (name == itemTag) {
                    QString member = item->GetAttribute(QStringLiteral("Name"));
                    if (!member.isEmpty())
                        names.append(member);
                }
            }
            field.Field->SetBits(*this, EnumSetFromKeyList(field.Field->EnumType(), names));
            break;
        }
        case TPersistentKind::Strings:
        case TPersistentKind::StringsMap: {
            IStrings* strings = field.Field->GetStrings(*this);
            // Without an element an existing list is emptied and a missing one stays unmade.
            // LoadedList is called only below, once there is something to read.
            if (!child) {
                if (strings)
                    strings->Clear();
                break;
            }
            strings = LoadedList(field);
            if (a.fKind == TPersistentKind::Strings)
                strings->LoadFromXML(
                    child, static_cast<const BasePersistentStringsAttribute&>(a).fItemTag);
            else {
                const auto& m = static_cast<const PersistentStringsMapAttribute&>(a);
                strings->LoadMapFromXML(
                    child, m.fItemTag, m.fNameTag, m.fValueTag, m.fUseAttributes);
            }
            break;
        }
        case TPersistentKind::Serializable: {
            if (child)
                LoadedNested(field)->LoadFromXML(child);
            else if (ISerializable* nested = field.Field->GetSerializable(*this))
                ResetNested(nested);
            break;
        }
        default:
            break;
        }
    }
}

Ref<ISXMLDocument> TSerializableObject::GetXMLDoc()
{
    Ref<ISXMLDocument> document = CreateXMLDoc();
    document->SetDocumentElement(SaveAsXML(document, 0));
    return document;
}

QString TSerializableObject::GetXML(bool iIndent)
{
    return GetXMLDoc()->GetXML(iIndent);
}

// --- fields by key -----------------------------------------------------------------

QVariant TSerializableObject::GetField(const QString& iName)
{
    return ReadByKey(iName, false);
}

void TSerializableObject::SetField(const QString& iName, const QVariant& iValue)
{
    // SetField leaves an equal value alone and records no change for it; SetValue stores without
    // comparing and records the change each time.
    WriteByKey(iName, iValue, true);
}

QVariant TSerializableObject::GetValue(const QString& iName)
{
    return ReadByKey(iName, true);
}

void TSerializableObject::SetValue(const QString& iName, const QVariant& iValue)
{
    WriteByKey(iName, iValue, false);
}

QVariant TSerializableObject::ReadByKey(const QString& iName, bool iTyped)
{
    return InRead(this, [&] {
        const TFieldInfo& field = KnownField(ClassConfig(), iName);
        if (IsListKind(field.Attribute->fKind))
            LoadedList(field);
        return FieldToVariant(field, *this, iTyped);
    });
}

void TSerializableObject::WriteByKey(
    const QString& iName, const QVariant& iValue, bool iOnlyIfDiffers)
{
    InUpdate(this, [&] {
        const TFieldInfo& field = KnownField(ClassConfig(), iName);
        if (IsListKind(field.Attribute->fKind))
            LoadedList(field);
        // The comparison uses the untyped form. A set given as the text "Read,Write" is recognised
        // as equal when it holds just those two, but given as bits it differs from the text and is
        // stored again. The return leaves only the lambda, so the update still ends properly.
        if (iOnlyIfDiffers && FieldToVariant(field, *this, false) == iValue)
            return;
        VariantToField(field, *this, iValue);
        // Only the bits of this one field, unlike the loaders. They are set after the store, so a
        // value that does not convert raises without recording a change.
        fChanged |= field.Attribute->fChange;
    });
}

// --- copies and comparison ---------------------------------------------------------

void TSerializableObject::Clear()
{
    InUpdate(this, [&] { DoClear(); });
}

void TSerializableObject::Assign(const Ref<ISerializable>& iSource)
{
    InUpdate(this, [&] {
        DoAssign(iSource, false);
        AfterLoad();
        fChanged |= kAllChanges;
    });
}

void TSerializableObject::AssignCopy(const Ref<ISerializable>& iSource)
{
    InUpdate(this, [&] {
        // The true is passed on to nested objects, which are then copied with AssignCopy too, so
        // these calls leave AfterLoad out at each level. Assign passes false, and its nested
        // objects run their own AfterLoad before this object runs its own.
        DoAssign(iSource, true);
        fChanged |= kAllChanges;
    });
}

void TSerializableObject::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    if (!iSource)
        return;
    TSerializableObject& source = *iSource->GetImplementor();
    if (&source == this)
        return;
    // The nearest class that both objects are: the source's class or an ancestor of it.
    const TClassInfo* common = &source.ClassType();
    // Climbs from the source's class until the target is of that class too. With X and Y both
    // derived from B, assigning a Y to an X stops at B: the fields of B are copied and those X
    // adds keep their values.
    while (common && !ClassType().InheritsFrom(*common))
        common = common->Parent();
    if (!common || !common->InheritsFrom(TSerializableObject::ClassInfo()))
        throw EAssertionFailed(
            QStringLiteral("Assertion failed: %1 and %2 share no serializable class")
                .arg(ClassName(), source.ClassName()));
    // The configs both objects hold already serve the common cases: the same class, or a
    // source of an ancestor class.
    const TSerializableObjectClassConfig& config = common == &ClassType() ? ClassConfig()
        : common == &source.ClassType()                                   ? source.ClassConfig()
                                                                          : GetClassConfig(*common);
    // The members are reached by their offsets, the same in both objects (see
    // MemberOffsets).
    const std::vector<std::ptrdiff_t>& offsets = config.MemberOffsets(*this);
    char* const targetBase = reinterpret_cast<char*>(this);
    const char* const sourceBase = reinterpret_cast<const char*>(&source);
    for (std::size_t i = 0; i < config.OrderedFields.size(); ++i) {
        const TFieldInfo& field = config.OrderedFields[i];
        const std::ptrdiff_t at = offsets[i];
        switch (field.Attribute->fKind) {
        case TPersistentKind::String:
        case TPersistentKind::Password:
            CopyMemberAt<QString>(targetBase, sourceBase, at);
            break;
        case TPersistentKind::Integer:
        case TPersistentKind::Color:
            CopyMemberAt<std::int32_t>(targetBase, sourceBase, at);
            break;
        case TPersistentKind::Boolean:
        case TPersistentKind::OnOff:
            CopyMemberAt<bool>(targetBase, sourceBase, at);
            break;
        case TPersistentKind::Float:
            CopyMemberAt<TExtended>(targetBase, sourceBase, at);
            break;
        case TPersistentKind::DateTime:
        case TPersistentKind::Time:
        case TPersistentKind::TimeValue:
            CopyMemberAt<double>(targetBase, sourceBase, at);
            break;
        case TPersistentKind::Enum:
            // The kind does not fix the type of an enumeration or set member, so these go through
            // the accessors and not through a typed copy at the offset.
            field.Field->SetOrdinal(*this, field.Field->GetOrdinal(source));
            break;
        case TPersistentKind::EnumSet:
        case TPersistentKind::EnumSetList:
            field.Field->SetBits(*this, field.Field->GetBits(source));
            break;
        case TPersistentKind::Bytes:
            CopyMemberAt<QByteArray>(targetBase, sourceBase, at);
            break;
        case TPersistentKind::Strings:
        case TPersistentKind::StringsMap: {
            IStrings* target = field.Field->GetStrings(*this);
            IStrings* from = field.Field->GetStrings(source);
            // Most lists are empty on both sides, and copying nothing over nothing changes
            // nothing; a list made on first use is made for a source that has lines.
            if (!target && from && from->GetCount() > 0)
                target = LoadedList(field);
            // With three lines in the target, an empty source list takes this branch and replaces
            // them by nothing; a source without a list takes the branch below, which clears. Two
            // empty lists are left untouched.
            if (target && from && (from->GetCount() > 0 || target->GetCount() > 0))
                target->Assign(Ref<IStrings>(from));
            else if (target && !from)
                target->Clear();
            break;
        }
        case TPersistentKind::Serializable: {
            ISerializable* target = field.Field->GetSerializable(*this);
            ISerializable* from = field.Field->GetSerializable(source);
            // A nested object made on first use that is not there yet is an empty one:
            // none is made to copy nothing into, and copying none empties the target.
            if (from && !target && !from->IsEmpty())
                target = LoadedNested(field);
            if (target && from) {
                // Both exist, so the nested object copies its own content under its own update. If
                // only the target has one, the source counts as empty and the target is reset
                // below; if neither has one, nothing is made.
                if (iCopy)
                    target->AssignCopy(Ref<ISerializable>(from));
                else
                    target->Assign(Ref<ISerializable>(from));
            } else if (target)
                ResetNested(target);
            break;
        }
        }
    }
}

Ref<ISerializable> TSerializableObject::Clone()
{
    // Made from the actual class of this object, so a descendant clones as itself, and with the
    // same instance. The new object already holds its defaults when the copy starts.
    Ref<ISerializable> result = Supports<ISerializable>(CreateInstance(ClassType(), fInstance));
    if (!result)
        throw EAssertionFailed(
            QStringLiteral("Assertion failed: %1 made no serializable object").arg(ClassName()));
    // The copy is made under this object's read lock: one consistent state, and the
    // getters the copy calls take the lock again without waiting. Nobody else knows the
    // new object yet, so taking its lock inside this one cannot deadlock.
    InRead(this, [&] { result->AssignCopy(Ref<ISerializable>(this)); });
    return result;
}

QString TSerializableObject::GetHash(std::int32_t iFilter)
{
    // The hash covers the saved JSON form and not the members, so it depends on the field order,
    // the keys and the rule that defaults are left out: changing any of these changes the hash of
    // unchanged objects. Fields dropped by iFilter do not count. The result is 32 upper-case hex
    // digits.
    const QByteArray json
        = PersistentStorageToJSONUtf8(Save(static_cast<std::uint32_t>(iFilter)), false);
    return QString::fromLatin1(
        QCryptographicHash::hash(json, QCryptographicHash::Md5).toHex().toUpper());
}

bool TSerializableObject::Equals(const Ref<ISerializable>& iOther, std::uint32_t iFilter)
{
    if (!iOther)
        return false;
    // Compares saved forms, so fields left out as defaults match each other, and where the class
    // name is saved, objects of two classes differ even with equal fields. Each Save takes and
    // ends its own read lock before the next begins: this method never holds both locks at once,
    // so two objects compared with each other from two threads cannot block one another here.
    Ref<IPersistentStorage> other = iOther->Save(iFilter);
    return other->Equals(Save(iFilter));
}
