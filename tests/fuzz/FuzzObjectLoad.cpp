// The object loaders: an object with a field of every kind read from XML and from JSON,
// and the string lists read from XML, each written again after it was read.

#include "FuzzInput.h"

#include "core/InstanceDataIntf.h"
#include "core/EnumRoutines.h"
#include "core/InterfacedObject.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableObject.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "support/InstanceStub.h"

// Feeds one input text to the object loaders twice, first as XML and then as JSON, and writes the
// object out again after each read. TFuzzObject is the object loaded: its ClassInfo ties each
// field to an attribute giving its kind, stored name and often a default, and it holds a
// TFuzzNested, so loading can go one object deeper. The XML pass also reads the document into a
// bare string list, as plain lines and as a map. Each pass makes its own object, and both share
// one instance that lives as long as the process.
enum TFuzzShade { fsRed, fsGreen, fsBlue };

// This specialization has to stand before TFuzzObject, whose fields use the enum; a use that
// instantiated the template earlier would make the program ill-formed.
template <> const TEnumTypeInfo& EnumTypeInfo<TFuzzShade>()
{
    static const TEnumTypeInfo sInfo { "TFuzzShade", "fs", { "fsRed", "fsGreen", "fsBlue" }, {},
        {} };
    return sInfo;
}

namespace {

class TFuzzNested : public TSerializableObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TFuzzNested, TSerializableObject>("TFuzzNested",
                Attributes(ClassIDAttribute("FuzzNested"),
                    PersistentFields(Field(&TFuzzNested::fID, PersistentXMLAttributeAttribute(),
                        PersistentStringAttribute("ID", "")))));
        return sInfo;
    }
    using TSerializableObject::TSerializableObject;
    QString fID;
};

class TFuzzObject : public TSerializableObject {
public:
    static const TClassInfo& ClassInfo()
    {
        // The C++ type alone does not settle how a field is stored, the attribute does: fStart,
        // fAt and fLength are all double but go as date-time, time and time value, and fShades and
        // fChannels share one set type. A new member takes part only once it has a Field entry
        // here.
        static const TClassInfo sInfo = TClassInfo::Of<TFuzzObject, TSerializableObject>(
            "TFuzzObject",
            Attributes(ClassIDAttribute("FuzzObject"),
                PersistentFields(
                    Field(&TFuzzObject::fTitle, PersistentStringAttribute("Title", "")),
                    Field(&TFuzzObject::fCode, PersistentXMLAttributeAttribute(),
                        PersistentStringAttribute("Code", "x")),
                    Field(&TFuzzObject::fCount, PersistentIntegerAttribute("Count", 3)),
                    Field(&TFuzzObject::fOn, PersistentBooleanAttribute("On", true)),
                    Field(&TFuzzObject::fGain, PersistentFloatAttribute("Gain", 1)),
                    Field(&TFuzzObject::fStart, PersistentDateTimeAttribute("Start", 0)),
                    Field(&TFuzzObject::fAt, PersistentTimeAttribute("At", 0)),
                    Field(&TFuzzObject::fLength, PersistentTimeValueAttribute("Length", 0)),
                    Field(&TFuzzObject::fColor, PersistentColorAttribute("Color", clNone)),
                    Field(&TFuzzObject::fShade, PersistentEnumAttribute("Shade", "Green")),
                    Field(&TFuzzObject::fShades, PersistentEnumSetAttribute("Shades", "", "Red")),
                    Field(
                        &TFuzzObject::fChannels, PersistentEnumSetListAttribute("Channels", "All")),
                    Field(&TFuzzObject::fData, PersistentBytesAttribute("Data")),
                    Field(&TFuzzObject::fLines, PersistentStringsAttribute("Lines", "Line")),
                    Field(&TFuzzObject::fMap,
                        PersistentStringsMapAttribute("Map", "Entry", "Name", "Value", false)),
                    Field(&TFuzzObject::fNested, PersistentSerializableAttribute("Nested")))));
        return sInfo;
    }
    // The lists and the nested object are created up front, so the three references are set before
    // any load or save reaches them.
    explicit TFuzzObject(const Ref<IInstanceData>& iInstance)
        : TSerializableObject(iInstance)
        , fLines(CreateStrings())
        , fMap(CreateStrings())
        , fNested(NewObject<TFuzzNested>(iInstance))
    {
    }

    QString fTitle, fCode;
    // The starting values differ from some declared defaults: fCount starts at 0 while its
    // attribute names 3, and fShade at fsRed while its attribute names Green.
    std::int32_t fCount = 0;
    bool fOn = false;
    TExtended fGain = 0;
    double fStart = 0, fAt = 0, fLength = 0;
    std::int32_t fColor = 0;
    TFuzzShade fShade = fsRed;
    TSet<TFuzzShade> fShades, fChannels;
    QByteArray fData;
    Ref<IStrings> fLines, fMap;
    Ref<ISerializable> fNested;
};

using TFuzzInstance = TInstanceStub<TMessageDispatcher, TInterfacedObject>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static Ref<IInstanceData> sInstance((new TFuzzInstance)->Instance());
    const QString text = fuzz::Text(iData, iSize);
    fuzz::Expecting([&] {
        Ref<ISXMLDocument> doc = CreateXMLDocFromXML(text);
        Ref<ISXMLNode> root = doc->GetDocumentElement();
        // This return leaves only the lambda, so a text without a root element still goes on to
        // the JSON pass.
        if (!root)
            return;
        Ref<TFuzzObject> object(NewObject<TFuzzObject>(sInstance));
        // The inner guard keeps a load error from ending the pass: the object is then written in
        // whatever state the load left it, and the string lists still get their turn.
        fuzz::Expecting([&] { object->LoadFromXML(root); });
        object->GetXML(true);
        object->Save()->AsJSon(false);
        Ref<IStrings> lines = CreateStrings();
        lines->LoadFromXML(root, QString());
        lines->LoadMapFromXML(
            root, QStringLiteral("Entry"), QStringLiteral("Name"), QStringLiteral("Value"), true);
        lines->SaveMapAsXML(doc, QStringLiteral("Map"), QStringLiteral("Entry"),
            QStringLiteral("Name"), QStringLiteral("Value"), false);
    });
    fuzz::Expecting([&] {
        Ref<TFuzzObject> object(NewObject<TFuzzObject>(sInstance));
        // No inner guard here: an Exception from parsing or loading skips the write below.
        object->Load(JSONToPersistentStorage(text));
        object->GetXML(false);
    });
    return 0;
}
