/*
 * Turns an object's persistent fields into configuration values and back, and builds the XML and
 * JSON forms on top of that. Saving in either form writes out what DoGetConfig yields; loading
 * gathers the entries into a fresh configuration and passes it to SetConfig, and so does assigning
 * from another object. DoGetConfig and DoSetConfig each switch on the attribute's kind, so a
 * change to how one kind is written needs the matching change in how it is read.
 */
#include "core/BaseConfigObject.h"

#include "core/CoreErrors.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <QDate>
#include <QDebug>
#include <QRegularExpression>

#include <cmath>

namespace {

// The cast is unchecked: T must be the type the field really has for its kind, such as
// std::int32_t for Integer or TExtended for Float.
template <class T> T& At(const TFieldInfo& iField, TSerializableObject& iObject)
{
    return *static_cast<T*>(iField.Field->Address(iObject));
}

// The default text of an enumeration-like attribute.
QString DefaultText(const PersistentAttribute& iAttribute)
{
    // Only a default held as a QString is found; an attribute with another type of default yields
    // an empty text.
    if (const auto* a = dynamic_cast<const PersistentAttributeWithDefault<QString>*>(&iAttribute))
        return a->fDefaultValue;
    return {};
}

// Decides how a nested object is stored: true for a set of values of its own under the key, false
// for its XML as one string. Writing and reading both ask here, so they agree.
bool IsNestedConfig(const PersistentAttribute& iAttribute)
{
    return dynamic_cast<const PersistentBaseConfigObjectAttribute*>(&iAttribute)
        || dynamic_cast<const PersistentConfigObjectAttribute*>(&iAttribute);
}

// "yyyy-mm-ddThh:nn:ss", empty for 0.
QString DateTimeText(double iValue)
{
    if (iValue == 0)
        return {};
    const TDateTimeParts p = DecodeDateTime(iValue);
    return QString::asprintf(
        "%.04d-%.02d-%.02dT%.02d:%.02d:%.02d", p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
}

// That form, optionally with ".zzz"; anything else keeps iCurrent.
double DateTimeFromText(const QString& iText, double iCurrent)
{
    static const QRegularExpression sForm(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{3}))?$"));
    const QRegularExpressionMatch m = sForm.match(iText);
    if (!m.hasMatch())
        return iCurrent;
    // Group 7 is empty when the text has no milliseconds, which then count as 0; for
    // "2024-03-05T10:20:30.250" n(7) is 250.
    auto n = [&m](int i) { return m.captured(i).isEmpty() ? 0 : m.captured(i).toInt(); };
    // The pattern checks digits only, so "2023-02-30T10:00:00" gets this far and is turned down
    // here. Such a text is logged, while one that does not match the pattern is passed over
    // silently.
    if (!QDate::isValid(n(1), n(2), n(3)) || n(4) > 23 || n(5) > 59 || n(6) > 59) {
        qWarning().noquote() << "Not a valid date and time, the setting is kept:" << iText;
        return iCurrent;
    }
    return EncodeDateTime(n(1), n(2), n(3), n(4), n(5), n(6), n(7));
}

} // namespace

const TClassInfo& TBaseConfigObject::ClassInfo()
{
    // The JSON form names the class in "Type", the XML form in "Class" (DoSaveToXML).
    static const TClassInfo sInfo = TClassInfo::Of<TBaseConfigObject, TSerializableObject>(
        "TBaseConfigObject", Attributes(PersistencyUseClassNameAttribute(false)));
    return sInfo;
}

HRESULT TBaseConfigObject::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseConfigObject>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

Ref<IConfigValues> TBaseConfigObject::GetConfig()
{
    TReadScope read(this);
    return DoGetConfig();
}

void TBaseConfigObject::SetConfig(const Ref<IConfigValues>& iConfig)
{
    TUpdateScope update(this);
    DoSetConfig(iConfig);
    // DoSetConfig does not report which fields it changed, so every bit is set, even when all
    // values came out the same. If it throws, this line and End are not reached, and the fields
    // read before the throw keep their new values.
    fChanged = 0xFFFFFFFFu;
    update.End();
}

Ref<IConfigValues> TBaseConfigObject::DoGetConfig()
{
    Ref<IConfigValues> config = CreateConfigValues();
    for (const TFieldInfo& field : ClassConfig().OrderedFields) {
        const PersistentAttribute& a = *field.Attribute;
        const QString& key = a.fKey;
        const TFieldAccessor& access = *field.Field;
        switch (a.fKind) {
        case TPersistentKind::String:
            config->WriteString(key, At<QString>(field, *this));
            break;
        case TPersistentKind::Integer:
            config->WriteInteger(key, At<std::int32_t>(field, *this));
            break;
        case TPersistentKind::Float:
            config->WriteFloat(key, static_cast<double>(At<TExtended>(field, *this)));
            break;
        case TPersistentKind::Boolean:
        case TPersistentKind::OnOff:
            config->WriteOnOff(key, At<bool>(field, *this));
            break;
        case TPersistentKind::Enum:
            config->WriteString(key, EnumValueToKey(access.EnumType(), access.GetOrdinal(*this)));
            break;
        case TPersistentKind::EnumSet:
            // The set puts its own entries into the configuration and the attribute's key plays no
            // part; EnumSetList below writes the whole set as one string under its key.
            EnumSetToConfigValues(access.EnumType(), access.GetBits(*this), config);
            break;
        case TPersistentKind::EnumSetList:
            config->WriteString(key, EnumSetToString(access.EnumType(), access.GetBits(*this)));
            break;
        case TPersistentKind::DateTime:
            config->WriteString(key, DateTimeText(At<double>(field, *this)));
            break;
        case TPersistentKind::Time:
            config->WriteString(key, SignedTimeToStr(At<double>(field, *this)));
            break;
        case TPersistentKind::TimeValue:
            // Three decimals are kept: 1.23456 is written as "1.235", so finer digits do not
            // survive saving and loading.
            config->WriteString(key, QString::number(At<double>(field, *this), 'f', 3));
            break;
        case TPersistentKind::Password:
            config->WritePassword(key, At<QString>(field, *this));
            break;
        case TPersistentKind::StringsMap:
            // The entries go under the key with "_" added, so a map with the key "Map" uses
            // "Map_"; DoSetConfig must add the same character. A null map writes nothing.
            if (IStrings* map = access.GetStrings(*this))
                config->WriteValues(key + QLatin1Char('_'), Ref<IStrings>(map));
            break;
        case TPersistentKind::Serializable:
            if (ISerializable* nested = access.GetSerializable(*this)) {
                if (IsNestedConfig(a)) {
                    if (auto nestedConfig = Supports<IBaseConfigObject>(nested))
                        config->WriteValues(key, nestedConfig->GetConfig());
                } else {
                    config->WriteString(key, nested->GetXML(false));
                }
            }
            break;
        // These kinds have no configuration form. They are listed instead of using a default
        // label, so that a compiler can warn when a new kind is not handled.
        case TPersistentKind::Strings:
        case TPersistentKind::Color:
        case TPersistentKind::Bytes:
            break;
        }
    }
    return config;
}

void TBaseConfigObject::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    for (const TFieldInfo& field : ClassConfig().OrderedFields) {
        const PersistentAttribute& a = *field.Attribute;
        const QString& key = a.fKey;
        const TFieldAccessor& access = *field.Field;
        switch (a.fKind) {
        case TPersistentKind::String: {
            QString& value = At<QString>(field, *this);
            // The current value is passed as the fallback, which is how a field without an entry
            // keeps what it has.
            value = iConfig->ReadString(key, value);
            break;
        }
        case TPersistentKind::Integer: {
            std::int32_t& value = At<std::int32_t>(field, *this);
            value = iConfig->ReadInteger(key, value);
            break;
        }
        case TPersistentKind::Float: {
            TExtended& value = At<TExtended>(field, *this);
            value = iConfig->ReadFloat(key, static_cast<double>(value));
            break;
        }
        case TPersistentKind::Boolean:
        case TPersistentKind::OnOff: {
            bool& value = At<bool>(field, *this);
            value = iConfig->ReadOnOff(key, value);
            break;
        }
        case TPersistentKind::Enum: {
            int value = 0;
            // The fallback is the attribute's default text and not the current value. When
            // EnumKeyToValue returns false the field is left alone.
            if (EnumKeyToValue(access.EnumType(), iConfig->ReadString(key, DefaultText(a)), value))
                access.SetOrdinal(*this, value);
            break;
        }
        case TPersistentKind::EnumSet:
            // The current bits are the fallback here, unlike EnumSetList below, which falls back
            // to the attribute's default text.
            access.SetBits(
                *this, EnumSetFromConfigValues(access.EnumType(), iConfig, access.GetBits(*this)));
            break;
        case TPersistentKind::EnumSetList:
            access.SetBits(*this,
                EnumSetFromString(access.EnumType(), iConfig->ReadString(key, DefaultText(a))));
            break;
        case TPersistentKind::DateTime: {
            double& value = At<double>(field, *this);
            // A missing key reads as an empty text, which does not match the date pattern, so
            // DateTimeFromText hands back the current value.
            value = DateTimeFromText(iConfig->ReadString(key, QString()), value);
            break;
        }
        case TPersistentKind::Time: {
            double& value = At<double>(field, *this);
            value = SignedStrToTime(iConfig->ReadString(key, QString()), value);
            break;
        }
        case TPersistentKind::TimeValue: {
            double& value = At<double>(field, *this);
            value = ParseDuration(iConfig->ReadString(key, QString()), value);
            break;
        }
        case TPersistentKind::Password: {
            QString& value = At<QString>(field, *this);
            value = iConfig->ReadPassword(key, value);
            break;
        }
        case TPersistentKind::StringsMap:
            if (IStrings* map = access.GetStrings(*this))
                map->Assign(iConfig->ReadValues(key + QLatin1Char('_')));
            break;
        case TPersistentKind::Serializable:
            if (ISerializable* nested = access.GetSerializable(*this)) {
                if (IsNestedConfig(a)) {
                    if (auto nestedConfig = Supports<IBaseConfigObject>(nested))
                        nestedConfig->SetConfig(iConfig->ReadValues(key));
                } else {
                    const QString xml = iConfig->ReadString(key, QString());
                    // Without an entry the nested object is not touched, and no attempt is made to
                    // parse an empty document.
                    if (!xml.isEmpty()) {
                        try {
                            nested->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
                        } catch (...) {
                            // a nested object that does not parse stays as it was
                        }
                    }
                }
            }
            break;
        case TPersistentKind::Strings:
        case TPersistentKind::Color:
        case TPersistentKind::Bytes:
            break;
        }
    }
}

void TBaseConfigObject::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t)
{
    const QString id = ClassConfig().ID;
    if (!id.isEmpty())
        iNode->SetAttribute(QStringLiteral("Class"), id);
    // Calls DoGetConfig, so a derived class that overrides it changes the configuration, XML and
    // JSON forms together.
    Ref<IConfigValues> config = DoGetConfig();
    for (int i = 0; i < config->GetCount(); ++i)
        iNode->AddChild(config->GetName(i), config->GetValueFromIndex(i));
}

void TBaseConfigObject::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    Ref<IConfigValues> config = CreateConfigValues();
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        const QString name = child->GetNodeName();
        // Nodes such as "#text", the white space between elements, and "#comment" are not entries.
        // An element <Size>5</Size> becomes the line "Size=5".
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            config->Add(name + QLatin1Char('=') + child->GetNodeText());
    }
    // Goes through SetConfig and not DoSetConfig, so that loading runs in an update scope and
    // marks the object as changed.
    SetConfig(config);
}

Ref<IPersistentObject> TBaseConfigObject::DoSave(std::uint32_t)
{
    Ref<IPersistentObject> result = CreatePersistentObject();
    const QString id = ClassConfig().ID;
    if (!id.isEmpty())
        result->SetString(QStringLiteral("Type"), id);
    Ref<IConfigValues> config = DoGetConfig();
    for (int i = 0; i < config->GetCount(); ++i)
        result->SetString(config->GetName(i), config->GetValueFromIndex(i));
    return result;
}

void TBaseConfigObject::DoLoad(const Ref<IPersistentObject>& iObject)
{
    Ref<IConfigValues> config = CreateConfigValues();
    QStringList names;
    iObject->GetNames(names);
    for (const QString& name : names) {
        Ref<IPersistentStorage> value = iObject->GetValue(name);
        // Members that are not strings are skipped. "Type" is a string and comes along as a line
        // too; it has no effect unless a field reads that key.
        if (value && value->GetType() == ptString)
            config->Add(name + QLatin1Char('=') + value->AsString()->GetValue());
    }
    SetConfig(config);
}

void TBaseConfigObject::DoAssign(const Ref<ISerializable>& iSource, bool)
{
    Ref<IBaseConfigObject> source = Supports<IBaseConfigObject>(iSource);
    // Checked before anything is written, so a source of the wrong kind leaves this object as it
    // was.
    if (!source)
        throw EIntfCastError();
    if (source.get() == static_cast<IBaseConfigObject*>(this))
        return;
    // Only what the configuration form carries is copied: colours, bytes and plain string lists
    // keep their values here. GetConfig has returned before SetConfig opens the update scope on
    // this object.
    SetConfig(source->GetConfig());
}
