/*
 * Pins down how an object derived from TSerializableObject is stored, loaded, compared, copied and
 * reached by key, all driven by one static description of its fields. The small classes at the top
 * each carry a trait that some test needs, and TAllKinds combines the field kinds. A typical test
 * fills an object, writes it as XML or as a value tree, reads that into another object and
 * compares the two. Targets are often given stale values first, because a load must also reset
 * what the text leaves out. The literal XML and JSON strings fix the stored format, including the
 * order of fields.
 */
#include "TestInstance.h"

#include "core/CoreErrors.h"
#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableObject.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

enum TTestShade { tsRed, tsGreen, tsBlue, tsYellow };

// Stored names are the enumerator names without the "ts" prefix, so tsGreen is written as "Green".
// The names must follow the order of the enumerators, since a value is their index: tsGreen is 1,
// the second name. The specialization stands outside the unnamed namespace because it has to sit
// in a namespace that encloses the primary template.
template <> const TEnumTypeInfo& EnumTypeInfo<TTestShade>()
{
    static const TEnumTypeInfo sInfo { "TTestShade", "ts",
        { "tsRed", "tsGreen", "tsBlue", "tsYellow" }, {}, {} };
    return sInfo;
}

namespace {

// A filter bit: saving, hashing or comparing with it leaves out the fields that carry it, here
// fSecret.
constexpr std::uint32_t SECRET_FILTER = 0x2;
// The change flags that the Count field reports when it is set by key.
constexpr std::uint32_t COUNT_CHANGED = 0x10;

class TNested : public TSerializableObject {
public:
    static const TClassInfo& ClassInfo()
    {
        // The ClassID is what gets written as Class, so files say "Nested" and not the C++ name.
        static const TClassInfo sInfo = TClassInfo::Of<TNested, TSerializableObject>("TNested",
            Attributes(ClassIDAttribute("Nested"),
                PersistentFields(Field(&TNested::fName, PersistentStringAttribute("Name", "")),
                    Field(&TNested::fLevel, PersistentIntegerAttribute("Level", 0)))));
        return sInfo;
    }
    using TSerializableObject::TSerializableObject;

    QString fName;
    std::int32_t fLevel = 0;
};

// A field of every kind, with defaults that are not the types' zero values.
class TAllKinds : public TSerializableObject {
public:
    static const TClassInfo& ClassInfo()
    {
        // The order of the fields here is the order in which they are written. Enumeration
        // defaults are given as stored names without the prefix, such as "Green" or "All". For
        // Count the arguments after the key are the default 3, the filter 0 and the change flags.
        static const TClassInfo sInfo = TClassInfo::Of<TAllKinds, TSerializableObject>("TAllKinds",
            Attributes(ClassIDAttribute("AllKinds"), PersistentXMLNodeNameAttribute("Kinds"),
                PersistentFields(
                    Field(&TAllKinds::fTitle, PersistentStringAttribute("Title", "untitled")),
                    Field(&TAllKinds::fCode, PersistentXMLAttributeAttribute(),
                        PersistentStringAttribute("Code", "x")),
                    Field(&TAllKinds::fCount,
                        PersistentIntegerAttribute("Count", 3, 0, COUNT_CHANGED)),
                    Field(&TAllKinds::fEnabled, PersistentBooleanAttribute("Enabled", true)),
                    Field(&TAllKinds::fActive, PersistentXMLAttributeAttribute(),
                        PersistentOnOffAttribute("Active", false)),
                    Field(&TAllKinds::fGain, PersistentFloatAttribute("Gain", 1)),
                    Field(&TAllKinds::fStart, PersistentDateTimeAttribute("Start", 0)),
                    Field(&TAllKinds::fAt, PersistentTimeAttribute("At", 0)),
                    Field(&TAllKinds::fLength, PersistentTimeValueAttribute("Length", 0)),
                    Field(&TAllKinds::fColor, PersistentColorAttribute("Color", clNone)),
                    Field(&TAllKinds::fShade, PersistentEnumAttribute("Shade", "Green")),
                    Field(
                        &TAllKinds::fOptions, PersistentEnumSetAttribute("Options", "Option", "")),
                    Field(&TAllKinds::fFlags, PersistentEnumSetAttribute("Flags", "", "")),
                    Field(&TAllKinds::fChannels, PersistentEnumSetListAttribute("Channels", "All")),
                    Field(&TAllKinds::fPassword, PersistentPasswordAttribute("Password", "")),
                    Field(&TAllKinds::fData, PersistentBytesAttribute("Data")),
                    Field(&TAllKinds::fLines, PersistentStringsAttribute("Lines", "Line")),
                    Field(&TAllKinds::fMap,
                        PersistentStringsMapAttribute("Map", "Entry", "Name", "Value", true)),
                    Field(&TAllKinds::fNested, PersistentSerializableAttribute("Nested")),
                    Field(&TAllKinds::fSecret,
                        PersistentStringAttribute("Secret", "", SECRET_FILTER)))));
        return sInfo;
    }

    // The two string lists and the nested object are made here, since loading and assigning fill
    // existing objects instead of replacing them. TNested needs the same instance data as its
    // parent.
    explicit TAllKinds(const Ref<IInstanceData>& iInstance)
        : TSerializableObject(iInstance)
        , fLines(CreateStrings())
        , fMap(CreateStrings())
        , fNested(NewObject<TNested>(iInstance))
    {
    }

    // The unchecked cast holds as long as fNested refers to a TNested, which the constructor sets
    // up.
    TNested& Nested() { return static_cast<TNested&>(*fNested->GetImplementor()); }

    QString fTitle, fCode;
    // The zero values here are not the defaults: a new object holds the ones from the field
    // attributes, so fCount is 3 after NewObject.
    std::int32_t fCount = 0;
    bool fEnabled = false, fActive = false;
    TExtended fGain = 0;
    double fStart = 0, fAt = 0, fLength = 0;
    std::int32_t fColor = 0;
    TTestShade fShade = tsRed;
    TSet<TTestShade> fOptions, fFlags, fChannels;
    QString fPassword;
    QByteArray fData;
    Ref<IStrings> fLines, fMap;
    Ref<ISerializable> fNested;
    QString fSecret;
};

// A nested object all of whose fields are XML attributes, and an enumeration set whose
// default is not empty.
class TTagged : public TSerializableObject {
public:
    static const TClassInfo& ClassInfo()
    {
        // With both fields stored as attributes, this object's element never has children, so a
        // writer that looks only at child elements would take it for empty.
        static const TClassInfo sInfo = TClassInfo::Of<TTagged, TSerializableObject>("TTagged",
            Attributes(ClassIDAttribute("Tagged"),
                PersistentFields(Field(&TTagged::fID, PersistentXMLAttributeAttribute(),
                                     PersistentStringAttribute("ID", "")),
                    Field(&TTagged::fLevel, PersistentXMLAttributeAttribute(),
                        PersistentIntegerAttribute("Level", 0)))));
        return sInfo;
    }
    using TSerializableObject::TSerializableObject;

    QString fID;
    std::int32_t fLevel = 0;
};

// Pairs the attribute-only nested object with a set whose default is {Red}, so that an empty set
// and a missing one mean different things.
class TWithTagged : public TSerializableObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TWithTagged, TSerializableObject>(
            "TWithTagged",
            Attributes(ClassIDAttribute("WithTagged"), PersistentXMLNodeNameAttribute("Outer"),
                PersistentFields(Field(&TWithTagged::fTag, PersistentSerializableAttribute("Tag")),
                    Field(
                        &TWithTagged::fShades, PersistentEnumSetAttribute("Shades", "", "Red")))));
        return sInfo;
    }
    explicit TWithTagged(const Ref<IInstanceData>& iInstance)
        : TSerializableObject(iInstance)
        , fTag(NewObject<TTagged>(iInstance))
    {
        // Agrees with the "Red" default in the field's attribute, so a fresh object has nothing to
        // write for Shades.
        fShades = { tsRed };
    }
    TTagged& Tag() { return static_cast<TTagged&>(*fTag->GetImplementor()); }

    Ref<ISerializable> fTag;
    TSet<TTestShade> fShades;
};

// Two siblings below one base.
class TBaseItem : public TSerializableObject {
public:
    // Has no ClassID, so its descendants are written under their C++ class names, as "TLeftItem"
    // is.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TBaseItem, TSerializableObject>("TBaseItem",
            Attributes(
                PersistentFields(Field(&TBaseItem::fName, PersistentStringAttribute("Name", "")),
                    Field(&TBaseItem::fSize, PersistentIntegerAttribute("Size", 0)))));
        return sInfo;
    }
    using TSerializableObject::TSerializableObject;

    QString fName;
    std::int32_t fSize = 0;
};

// Lists only its own field; Name and Size come from the base class's description when the class
// config is built.
class TLeftItem : public TBaseItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TLeftItem, TBaseItem>("TLeftItem",
            Attributes(
                PersistentFields(Field(&TLeftItem::fLeft, PersistentStringAttribute("Left", "")))));
        return sInfo;
    }
    using TBaseItem::TBaseItem;

    QString fLeft;
    // Not a persistent field: it counts the AfterLoad calls, to tell Assign from AssignCopy.
    int fAfterLoads = 0;

protected:
    void AfterLoad() override { ++fAfterLoads; }
};

// Shares only TBaseItem with TLeftItem, so assigning one to the other can carry over just Name and
// Size.
class TRightItem : public TBaseItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TRightItem, TBaseItem>("TRightItem",
            Attributes(PersistentFields(
                Field(&TRightItem::fRight, PersistentStringAttribute("Right", "")))));
        return sInfo;
    }
    using TBaseItem::TBaseItem;

    QString fRight;
};

// Repeats a key of its parent.
class TDuplicateItem : public TBaseItem {
public:
    static const TClassInfo& ClassInfo()
    {
        // The member is another one, but its key "Name" is already taken by TBaseItem::fName, and
        // building the class config must fail on that.
        static const TClassInfo sInfo = TClassInfo::Of<TDuplicateItem, TBaseItem>("TDuplicateItem",
            Attributes(PersistentFields(
                Field(&TDuplicateItem::fOther, PersistentStringAttribute("Name", "")))));
        return sInfo;
    }
    using TBaseItem::TBaseItem;

    QString fOther;
};

// A nested part that counts as empty while it has no name, and is left out then.
class TPart : public TNested {
public:
    static const TClassInfo& ClassInfo()
    {
        // Gives no attributes of its own; fields and ClassID come from TNested, so a part is still
        // written with the Class "Nested".
        static const TClassInfo sInfo = TClassInfo::Of<TPart, TNested>("TPart");
        return sInfo;
    }
    using TNested::TNested;
    // The level does not count: a part with level 3 and no name is empty.
    bool IsEmpty() override { return fName.isEmpty(); }
};

class THolder : public TSerializableObject {
public:
    static const TClassInfo& ClassInfo()
    {
        // Switches off the Class entry, so an empty holder is written as "{}" or "<THolder/>". The
        // final true marks Part to be left out while its IsEmpty says so.
        static const TClassInfo sInfo = TClassInfo::Of<THolder, TSerializableObject>("THolder",
            Attributes(PersistencyUseClassNameAttribute(false),
                PersistentFields(Field(&THolder::fPart,
                    PersistentSerializableAttribute("Part", 0, kAllChanges, true)))));
        return sInfo;
    }
    explicit THolder(const Ref<IInstanceData>& iInstance)
        : TSerializableObject(iInstance)
        , fPart(NewObject<TPart>(iInstance))
    {
    }
    TPart& Part() { return static_cast<TPart&>(*fPart->GetImplementor()); }

    Ref<ISerializable> fPart;
};

// Runs the check under the C locale and under de_DE (decimal comma), both for the C
// library and for Qt.
template <class F> void UnderEachLocale(F iCheck)
{
    // Copied into a string at once, because setlocale returns a pointer to storage that later
    // calls may overwrite.
    const std::string saved = setlocale(LC_ALL, nullptr);
    // A default-constructed QLocale is a copy of the current default, kept for restoring it at the
    // end.
    const QLocale savedQt;
    for (const char* name : { "C", "de_DE.UTF-8" }) {
        // Null means that the locale is not installed and the C library stays as it was; the check
        // then still runs under the Qt locale.
        const bool have = setlocale(LC_ALL, name) != nullptr;
        // Cuts the encoding off the name: "de_DE.UTF-8" becomes "de_DE", and "C" stays "C".
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
        SCOPED_TRACE(
            std::string(name) + (have ? "" : " (C library locale not installed; Qt only)"));
        iCheck();
    }
    // Locales belong to the whole process, so both are put back for the tests that follow.
    setlocale(LC_ALL, saved.c_str());
    QLocale::setDefault(savedQt);
}

// Returns the exit code of the program, or -1 if it could not start, did not finish within 30
// seconds or crashed. A missing tool therefore fails the test that expects 0.
int RunTool(const QString& iProgram, const QStringList& iArguments, QString* oOutput = nullptr)
{
    QProcess p;
    p.start(iProgram, iArguments);
    if (!p.waitForFinished(30000))
        return -1;
    // The output is handed over whatever the exit code is, but not after a timeout, when the
    // caller's string stays unchanged.
    if (oOutput)
        *oOutput = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class SerializableObject : public ::testing::Test {
protected:
    // Takes the reference at once, so no bare pointer to a new object is left with the caller.
    template <class T> Ref<T> New() { return Ref<T>(NewObject<T>(fInstanceRef)); }

    // Gives every field of the object a value other than its default.
    static void FillAll(TAllKinds& o)
    {
        o.fTitle = "Morning show";
        // A letter outside ASCII together with & and < tests both the encoding and the escaping,
        // here inside an XML attribute.
        o.fCode = QString::fromUtf8("ü & <x>");
        o.fCount = -42;
        o.fEnabled = false;
        o.fActive = true;
        o.fGain = 1.5;
        o.fStart = EncodeDateTime(2023, 8, 2, 14, 5, 9);
        // 30 December 1899 is day zero of these date-time numbers, so just the time of day
        // remains. Negated, it is stored as "-01:02:03".
        o.fAt = -EncodeDateTime(1899, 12, 30, 1, 2, 3);
        o.fLength = 12.5;
        o.fColor = RGBColor(0x12, 0xAB, 0xFF);
        o.fShade = tsYellow;
        o.fOptions = { tsRed, tsBlue };
        o.fFlags = { tsGreen };
        o.fChannels = { tsBlue };
        o.fPassword = "s3cret";
        // The length is given because the first byte is zero, at which a plain C string would end.
        o.fData = QByteArray("\x00\x01\xFF", 3);
        o.fLines->Add("first")->Add("second");
        o.fMap->AddValue("a", "1")->AddValue("b", "2");
        o.Nested().fName = "inner";
        o.Nested().fLevel = 7;
        o.fSecret = "hidden";
    }

    ::TTestInstance* fInstance = new ::TTestInstance;
    // Holds the instance for the length of the test. Members are initialized in the order they are
    // declared, so fInstance has to stand first.
    Ref<::TTestInstance> fOwner { fInstance };
    const Ref<IInstanceData>& fInstanceRef = fInstance->Instance();
};

} // namespace

TEST_F(SerializableObject, NewObjectHoldsTheDefaultsAndWritesOnlyItsClass)
{
    Ref<TAllKinds> o = New<TAllKinds>();
    EXPECT_EQ(o->fTitle, "untitled");
    EXPECT_EQ(o->fCode, "x");
    EXPECT_EQ(o->fCount, 3);
    EXPECT_TRUE(o->fEnabled);
    EXPECT_EQ(o->fGain, 1);
    EXPECT_EQ(o->fColor, clNone);
    EXPECT_EQ(o->fShade, tsGreen);
    EXPECT_EQ(o->fChannels, TEnumSet<TTestShade>::AllValues());

    // The nested object holds only defaults and so gets no element at all, not even one with its
    // Class.
    EXPECT_EQ(o->GetXML(), "<Kinds Class=\"AllKinds\"/>");
    // A nested object is written in the value tree even when it has nothing to write.
    EXPECT_EQ(o->Save()->AsJSon(), "{\"Nested\":{\"Class\":\"Nested\"},\"Class\":\"AllKinds\"}");
    EXPECT_EQ(New<TNested>()->Save()->AsJSon(), "{\"Class\":\"Nested\"}");
}

TEST_F(SerializableObject, EveryKindRoundTripsThroughXMLAndJSONFiles)
{
    Ref<TAllKinds> o = New<TAllKinds>();
    FillAll(*o);
    testsupport::TempDir dir;

    const QString xmlFile = dir.File("object.xml");
    o->GetXMLDoc()->SaveToFile(xmlFile, true);
    // An independent parser confirms that the file is well-formed XML, which reading it back with
    // the same library would not show.
    EXPECT_EQ(RunTool("xmllint", { "--noout", xmlFile }), 0);
    Ref<TAllKinds> fromXML = New<TAllKinds>();
    fromXML->LoadFromXML(CreateXMLDocFromFile(xmlFile)->GetDocumentElement());

    const QString jsonFile = dir.File("object.json");
    SavePersistentStorageToFile(o->Save(), jsonFile);
    QString jqOut;
    EXPECT_EQ(RunTool("jq", { "-r", ".Class", jsonFile }, &jqOut), 0);
    // With -r jq prints the bare text without quotes; trimming removes the line end.
    EXPECT_EQ(jqOut.trimmed(), "AllKinds");
    Ref<TAllKinds> fromJSON = New<TAllKinds>();
    fromJSON->Load(LoadPersistentStorageFromFile(jsonFile));

    for (TAllKinds* back : { fromXML.get(), fromJSON.get() }) {
        SCOPED_TRACE(back == fromXML.get() ? "XML" : "JSON");
        EXPECT_TRUE(back->Equals(Ref<ISerializable>(o.get())));
        EXPECT_EQ(back->GetHash(), o->GetHash());
        // These direct comparisons do not depend on how Equals and GetHash see the fields.
        EXPECT_EQ(back->fCode, o->fCode);
        EXPECT_EQ(back->fStart, o->fStart);
        EXPECT_EQ(back->fAt, o->fAt);
        EXPECT_EQ(back->fData, o->fData);
        EXPECT_EQ(back->fMap->GetValue("b"), "2");
        EXPECT_EQ(back->Nested().fLevel, 7);
    }

    // The stored texts of the scalar kinds.
    Ref<ISXMLNode> root = CreateXMLDocFromFile(xmlFile)->GetDocumentElement();
    EXPECT_EQ(root->GetNodeName(), "Kinds");
    // Active is an on/off field and is stored as "on"; Enabled is a boolean one and is stored as
    // "false".
    EXPECT_EQ(root->GetAttribute("Active"), "on");
    EXPECT_FALSE(root->SelectNode("Active"));
    EXPECT_EQ(root->GetChildNodeText("Enabled"), "false");
    EXPECT_EQ(root->GetChildNodeText("Gain"), "1.5");
    EXPECT_EQ(root->GetChildNodeText("Start"), "2023-08-02T14:05:09");
    EXPECT_EQ(root->GetChildNodeText("At"), "-01:02:03");
    // Time values are written in seconds with three decimals, even when fewer would do.
    EXPECT_EQ(root->GetChildNodeText("Length"), "12.500");
    EXPECT_EQ(root->GetChildNodeText("Color"), "#12ABFF");
    EXPECT_EQ(root->GetChildNodeText("Shade"), "Yellow");
    EXPECT_EQ(root->GetChildNodeText("Channels"), "Blue");
    EXPECT_EQ(root->GetChildNodeText("Password"), "base64:czNjcmV0");
    // The bytes 00 01 FF form the six-bit groups 0, 0, 7 and 63, which base64 writes as A, A, H
    // and /.
    EXPECT_EQ(root->GetChildNodeText("Data"), "AAH/");
    EXPECT_EQ(root->SelectNodes("Options/Option[@Value='on']")->GetCount(), 2);
    // XPath counts from 1. Blue comes second, so Green, which lies between Red and Blue, is not
    // written as an entry that is off.
    EXPECT_EQ(root->SelectNode("Options/Option[2]")->GetAttribute("Name"), "Blue");
    // With no item name in the attribute, each member of the set becomes an element named after
    // it.
    EXPECT_TRUE(root->SelectNode("Flags/Green"));
    EXPECT_EQ(root->SelectNode("Nested")->GetAttribute("Class"), "Nested");

    Ref<IPersistentObject> json = LoadPersistentStorageFromFile(jsonFile)->AsObject();
    // The value tree keeps real types: the on/off field is a boolean here and the numbers are
    // numbers, not the texts used in XML.
    EXPECT_EQ(json->FindBoolean("Active", false), true);
    EXPECT_EQ(json->FindNumber("Gain", 0), 1.5);
    EXPECT_EQ(json->FindNumber("Length", 0), 12.5);
    EXPECT_EQ(json->FindObjectOrEmpty("Nested")->FindString("Class", ""), "Nested");
    EXPECT_EQ(json->FindArrayOrEmpty("Options")->AsJSon(), "[\"Red\",\"Blue\"]");
}

TEST_F(SerializableObject, FieldsHoldingTheirDefaultAreLeftOut)
{
    Ref<TAllKinds> o = New<TAllKinds>();
    // One above the default of 3, so that Count is written.
    o->fCount = 4;
    o->Nested().fLevel = 1;
    Ref<ISXMLNode> root = CreateXMLDocFromXML(o->GetXML())->GetDocumentElement();
    // Two children, Count and Nested; the Class is an attribute and is not counted.
    EXPECT_EQ(root->GetChildNodes()->GetCount(), 2);
    EXPECT_EQ(root->GetChildNodeText("Count"), "4");
    EXPECT_EQ(o->Save()->AsJSon(),
        "{\"Count\":4,\"Nested\":{\"Level\":1,\"Class\":\"Nested\"},\"Class\":\"AllKinds\"}");

    // A nested object with nothing to write has no element, but a value-tree object.
    o->Nested().fLevel = 0;
    EXPECT_EQ(o->GetXML(), "<Kinds Class=\"AllKinds\"><Count>4</Count></Kinds>");
    EXPECT_EQ(o->Save()->AsJSon(),
        "{\"Count\":4,\"Nested\":{\"Class\":\"Nested\"},\"Class\":\"AllKinds\"}");
}

TEST_F(SerializableObject, MissingFieldsTakeTheirDefaultsOnLoad)
{
    Ref<TAllKinds> o = New<TAllKinds>();
    FillAll(*o);
    o->LoadFromXML(CreateXMLDocFromXML("<Kinds/>")->GetDocumentElement());
    // A scalar stored as an attribute reads a missing attribute as the empty text.
    EXPECT_EQ(o->fCode, "");
    // Set by hand so that the comparison with a fresh object tests all the other fields.
    o->fCode = "x";
    EXPECT_TRUE(o->Equals(Ref<ISerializable>(New<TAllKinds>())));
    EXPECT_TRUE(o->fLines->GetCount() == 0);
    // An empty element names no member either: the enumeration takes its default.
    FillAll(*o);
    o->LoadFromXML(CreateXMLDocFromXML("<Kinds><Shade/></Kinds>")->GetDocumentElement());
    EXPECT_EQ(o->fShade, tsGreen);

    FillAll(*o);
    // In the value tree a missing Code does take its default, so nothing needs adjusting before
    // the comparison.
    o->Load(JSONToPersistentStorage("{}"));
    EXPECT_TRUE(o->Equals(Ref<ISerializable>(New<TAllKinds>())));
    // The name was "inner" before: a missing nested object resets the existing one instead of
    // leaving it alone.
    EXPECT_EQ(o->Nested().fName, "");
}

TEST_F(SerializableObject, MalformedTextsFallBackToDefaults)
{
    Ref<TAllKinds> o = New<TAllKinds>();
    o->LoadFromXML(
        CreateXMLDocFromXML("<Kinds Active='maybe'><Count>4x</Count><Gain>1,234.5</Gain>"
                            "<Start>2023-8-02T14:05:09</Start><Color>12ABFF</Color>"
                            "<Shade>Purple</Shade><Data>*</Data><Enabled>0</Enabled>"
                            "<Options><Option Value='on'/><Option Name='Blue'/></Options></Kinds>")
            ->GetDocumentElement());
    // "4x" is refused as a whole; the leading 4 is not taken, and the default 3 applies.
    EXPECT_EQ(o->fCount, 3);
    // A comma and a point in one number are not read as grouping, so the default 1 applies. A lone
    // comma is accepted as the decimal sign.
    EXPECT_EQ(o->fGain, 1);
    // The month has a single digit, which the date format does not allow.
    EXPECT_EQ(o->fStart, 0);
    // A color needs its leading #.
    EXPECT_EQ(o->fColor, clNone);
    EXPECT_EQ(o->fShade, tsGreen);
    EXPECT_TRUE(o->fData.isEmpty());
    // The default is true, so false shows that "0" was understood and not rejected.
    EXPECT_FALSE(o->fEnabled);
    EXPECT_FALSE(o->fActive);
    // The option without a name is skipped, and the one without a Value counts as on.
    EXPECT_EQ(o->fOptions, TSet<TTestShade>({ tsBlue }));

    o->Load(JSONToPersistentStorage(
        R"({"Start":"2023-08-02T14:05:09.250","Length":"1:02:03.500","Channels":"-"})"));
    EXPECT_EQ(o->fStart, EncodeDateTime(2023, 8, 2, 14, 5, 9, 250));
    // A clock form is converted to seconds: 1 * 3600 + 2 * 60 + 3.5 = 3723.5.
    EXPECT_EQ(o->fLength, 3723.5);
    // "-" stands for the empty set, which is distinct from a missing entry: that would give the
    // default, all members.
    EXPECT_TRUE(o->fChannels.IsEmpty());
    // February has no 30th, and G is no hexadecimal digit.
    o->Load(JSONToPersistentStorage(R"({"Start":"2023-02-30T10:00:00","Color":"#12ab0G"})"));
    EXPECT_EQ(o->fStart, 0);
    EXPECT_EQ(o->fColor, clNone);
    o->Load(JSONToPersistentStorage(R"({"Start":"2023-02-28T24:00:00","Color":"#12ab0f"})"));
    // 24:00:00 is not taken as midnight of the next day; hours end at 23.
    EXPECT_EQ(o->fStart, 0);
    EXPECT_EQ(o->fColor, RGBColor(0x12, 0xAB, 0x0F));
}

TEST_F(SerializableObject, FilteredFieldReloadsAsItsDefault)
{
    Ref<TAllKinds> o = New<TAllKinds>();
    o->fSecret = "hidden";
    o->fTitle = "shown";
    Ref<TAllKinds> back = New<TAllKinds>();
    // Differs from the default on purpose: an empty text after the load shows a reset and not a
    // field left alone.
    back->fSecret = "old";

    Ref<ISXMLDocument> doc = CreateXMLDoc();
    // The element is created for this document and then made its root.
    doc->SetDocumentElement(o->SaveAsXML(doc, SECRET_FILTER));
    EXPECT_FALSE(doc->GetDocumentElement()->SelectNode("Secret"));
    back->LoadFromXML(doc->GetDocumentElement());
    EXPECT_EQ(back->fTitle, "shown");
    EXPECT_EQ(back->fSecret, "");

    back->fSecret = "old";
    Ref<IPersistentStorage> tree = o->Save(SECRET_FILTER);
    EXPECT_FALSE(tree->AsObject()->HasName("Secret"));
    back->Load(tree);
    EXPECT_EQ(back->fSecret, "");
    // Other filter bits leave the field in.
    EXPECT_TRUE(o->Save(0x1)->AsObject()->HasName("Secret"));
}

TEST_F(SerializableObject, HashAndEqualsFollowTheFilter)
{
    Ref<TAllKinds> a = New<TAllKinds>(), b = New<TAllKinds>();
    FillAll(*a);
    FillAll(*b);
    EXPECT_TRUE(a->Equals(Ref<ISerializable>(b.get())));
    EXPECT_EQ(a->GetHash(), b->GetHash());
    EXPECT_EQ(a->GetHash(), a->GetHash());
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(a->GetHash()).hasMatch())
        << a->GetHash().toStdString();
    // The hash is the MD5 of the value-tree JSON in UTF-8, as upper-case hex. A new key, another
    // field order or another number format therefore changes the hash of objects whose content is
    // the same.
    EXPECT_EQ(a->GetHash(),
        QString::fromLatin1(
            QCryptographicHash::hash(a->Save()->AsJSon().toUtf8(), QCryptographicHash::Md5)
                .toHex()
                .toUpper()));

    b->fSecret = "other";
    EXPECT_FALSE(a->Equals(Ref<ISerializable>(b.get())));
    EXPECT_NE(a->GetHash(), b->GetHash());
    // The objects still differ in Secret, but the filter takes it out of the comparison as it does
    // out of a save.
    EXPECT_TRUE(a->Equals(Ref<ISerializable>(b.get()), SECRET_FILTER));
    EXPECT_EQ(a->GetHash(SECRET_FILTER), b->GetHash(SECRET_FILTER));

    b->Nested().fLevel = 8;
    // The nested level carries no filter bit, so this difference counts even with the filter.
    EXPECT_FALSE(a->Equals(Ref<ISerializable>(b.get()), SECRET_FILTER));
    Ref<ISerializable> clone = a->Clone();
    EXPECT_NE(clone.get(), static_cast<ISerializable*>(a.get()));
    EXPECT_TRUE(clone->Equals(Ref<ISerializable>(a.get())));
}

TEST_F(SerializableObject, AssignBetweenSiblingsCopiesTheSharedFieldsOnly)
{
    Ref<TLeftItem> left = New<TLeftItem>();
    Ref<TRightItem> right = New<TRightItem>();
    right->fName = "shared";
    right->fSize = 5;
    right->fRight = "right only";
    // Set before the assignment, because the sibling has no such field and must leave it alone.
    left->fLeft = "kept";

    left->Assign(Ref<ISerializable>(right.get()));
    EXPECT_EQ(left->fName, "shared");
    EXPECT_EQ(left->fSize, 5);
    EXPECT_EQ(left->fLeft, "kept");
    // Assign counts as a load and calls AfterLoad once.
    EXPECT_EQ(left->fAfterLoads, 1);
    left->AssignCopy(Ref<ISerializable>(right.get()));
    // Still 1: AssignCopy copies the fields without calling AfterLoad.
    EXPECT_EQ(left->fAfterLoads, 1);

    // The class's own fields come before its parent's.
    EXPECT_EQ(left->Save()->AsJSon(),
        "{\"Left\":\"kept\",\"Name\":\"shared\",\"Size\":5,\"Class\":\"TLeftItem\"}");

    // Nested objects and lists are copied into the target's own objects.
    Ref<TAllKinds> a = New<TAllKinds>(), b = New<TAllKinds>();
    FillAll(*a);
    // Remembers the target's own objects. Sharing those of the source instead would let a later
    // change to one object show in the other.
    ISerializable* nested = b->fNested.get();
    IStrings* lines = b->fLines.get();
    b->Assign(Ref<ISerializable>(a.get()));
    EXPECT_EQ(b->fNested.get(), nested);
    EXPECT_EQ(b->fLines.get(), lines);
    EXPECT_TRUE(b->Equals(Ref<ISerializable>(a.get())));
}

TEST_F(SerializableObject, WhatDiffersFromTheDefaultSurvivesAnXMLRoundTrip)
{
    struct Case {
        const char* name;
        QString id;
        std::int32_t level;
        TSet<TTestShade> shades;
        const char* xml;
    };
    // In the third case "-" is needed because leaving Shades out would read back as the default
    // {Red}. In the second, the attributes alone must be enough for the Tag element to be written.
    const Case cases[] = {
        { "all defaults", "", 0, { tsRed }, "<Outer Class=\"WithTagged\"/>" },
        { "nested attributes only", "a7", 4, { tsRed },
            "<Outer Class=\"WithTagged\"><Tag Class=\"Tagged\" ID=\"a7\" Level=\"4\"/></Outer>" },
        { "empty set under a default", "", 0, {},
            "<Outer Class=\"WithTagged\"><Shades>-</Shades></Outer>" },
        { "another set", "", 0, { tsBlue, tsYellow },
            "<Outer Class=\"WithTagged\"><Shades><Blue/><Yellow/></Shades></Outer>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<TWithTagged> o = New<TWithTagged>();
        o->Tag().fID = c.id;
        o->Tag().fLevel = c.level;
        o->fShades = c.shades;
        const QString xml = o->GetXML(false);
        EXPECT_EQ(xml.toStdString(), c.xml);
        Ref<TWithTagged> back = New<TWithTagged>();
        // Stale values make sure that what the text leaves out is really reset: in the first case
        // the ID has to become empty again.
        back->Tag().fID = "stale";
        back->fShades = { tsGreen };
        back->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
        EXPECT_EQ(back->Tag().fID, c.id);
        EXPECT_EQ(back->Tag().fLevel, c.level);
        EXPECT_EQ(back->fShades, c.shades);
        Ref<TWithTagged> fromJSON = New<TWithTagged>();
        fromJSON->Load(JSONToPersistentStorage(o->Save()->AsJSon()));
        // The target starts at {Red}, so the empty set comes back only if the JSON states it.
        EXPECT_EQ(fromJSON->fShades, c.shades);
    }
}

TEST_F(SerializableObject, NumbersTimesAndDatesReadBackUnderEveryLocale)
{
    UnderEachLocale([this] {
        Ref<TAllKinds> o = New<TAllKinds>();
        // 0.0625 is 1/16, exact in binary, so the values can be compared with plain equality. The
        // number is above 1000, so a grouping sign would show as well.
        o->fGain = -1234.0625;
        o->fStart = EncodeDateTime(2024, 2, 29, 23, 59, 58);
        o->fAt = EncodeDateTime(1899, 12, 30, 13, 14, 15);
        // 1/8 is exact in binary and fits the three decimals that XML keeps.
        o->fLength = 0.125;
        const QString xml = o->GetXML();
        EXPECT_TRUE(xml.contains("<Gain>-1234.0625</Gain>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<Length>0.125</Length>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<At>13:14:15</At>")) << xml.toStdString();
        for (const QString& form : { xml, o->Save()->AsJSon() }) {
            Ref<TAllKinds> back = New<TAllKinds>();
            // The XML text starts with <, the JSON text with a brace.
            if (form.startsWith('<'))
                back->LoadFromXML(CreateXMLDocFromXML(form)->GetDocumentElement());
            else
                back->Load(JSONToPersistentStorage(form));
            EXPECT_EQ(back->fGain, o->fGain);
            EXPECT_EQ(back->fStart, o->fStart);
            EXPECT_EQ(back->fAt, o->fAt);
            EXPECT_EQ(back->fLength, o->fLength);
        }
        // The stored date-time text is the ISO 8601 routine's.
        for (double v : { 1.0, 45000.5, 45000.999999, 2958465.25 }) {
            // Covers a whole day, noon, and a far date with a quarter day. 45000.999999 lies about
            // 0.09 seconds before midnight, where careless rounding would reach the next day.
            o->fStart = v;
            EXPECT_EQ(
                CreateXMLDocFromXML(o->GetXML())->GetDocumentElement()->GetChildNodeText("Start"),
                DateTimeToISO8601(v, true, false));
        }
        // Files written with a decimal comma read back on every system.
        Ref<TAllKinds> old = New<TAllKinds>();
        old->LoadFromXML(CreateXMLDocFromXML("<Kinds><Gain>1,5</Gain><Length>7,5</Length></Kinds>")
                             ->GetDocumentElement());
        EXPECT_EQ(old->fGain, 1.5);
        EXPECT_EQ(old->fLength, 7.5);
    });
}

TEST_F(SerializableObject, FloatNotANumberIsAlwaysWritten)
{
    Ref<TAllKinds> o = New<TAllKinds>();
    // NaN compares unequal to everything, itself included, so the value can be checked only with
    // isnan.
    o->fGain = std::nan("");
    Ref<TAllKinds> back = New<TAllKinds>();
    back->LoadFromXML(CreateXMLDocFromXML(o->GetXML())->GetDocumentElement());
    EXPECT_TRUE(std::isnan(back->fGain));
    EXPECT_TRUE(o->Save()->AsObject()->HasName("Gain"));
}

TEST_F(SerializableObject, FieldsByKey)
{
    Ref<TAllKinds> o = New<TAllKinds>();
    std::uint32_t changes = 0;
    int notified = 0;
    // Records the flags of the latest notification and counts the calls, so the steps below can
    // tell a silent call from a reported one.
    o->SetOnSyncChange([&](TUpdateObject*, TObjectID, const QString&, std::uint32_t iChanges) {
        changes = iChanges;
        ++notified;
    });

    EXPECT_EQ(o->GetField("Active").typeId(), QMetaType::Bool);
    // An enumeration is read as its number: tsGreen is 1.
    EXPECT_EQ(o->GetField("Shade"), QVariant(qint64(1)));
    EXPECT_EQ(o->GetField("Title"), QVariant("untitled"));
    // A set is read as text, with "All" standing for the full set.
    EXPECT_EQ(o->GetField("Channels"), QVariant("All"));
    o->fChannels = { tsRed, tsBlue, tsYellow };
    EXPECT_EQ(o->GetField("Channels"),
        QVariant(EnumSetToString(&EnumTypeInfo<TTestShade>(), o->fChannels.Bits())));
    // GetValue gives the raw bits of a set where GetField gives its text.
    EXPECT_EQ(o->GetValue("Channels"), QVariant(o->fChannels.Bits()));

    o->SetField("Shade", 2);
    EXPECT_EQ(o->fShade, tsBlue);
    // A text is converted to the type of the field.
    o->SetField("Count", QString("42"));
    EXPECT_EQ(o->fCount, 42);
    EXPECT_EQ(changes, COUNT_CHANGED);

    notified = 0;
    // Setting the value the field already holds is silent through SetField.
    o->SetField("Count", 42);
    EXPECT_EQ(notified, 0);
    o->SetValue("Count", 42);
    // SetValue reports even an unchanged value, which sets it apart from SetField.
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(changes, COUNT_CHANGED);

    // Unlike a load, which falls back to the default, setting by key throws and leaves the field
    // as it was.
    EXPECT_THROW(o->SetField("Count", QString("4x2")), EConvertError);
    EXPECT_EQ(o->fCount, 42);
    // Numbers no date can hold are refused, and the field keeps its date.
    o->fStart = EncodeDateTime(2024, 3, 1);
    // Huge numbers, NaN and infinity are tried both as text and as numbers, since the two take
    // different conversions.
    for (const QVariant& bad : { QVariant("1e300"), QVariant("nan"), QVariant(1e300),
             QVariant(std::nan("")), QVariant("-inf") })
        EXPECT_THROW(o->SetField("Start", bad), EConvertError) << bad.toString().toStdString();
    EXPECT_THROW(o->SetField("Length", "1e300"), EConvertError);
    EXPECT_EQ(o->fStart, EncodeDateTime(2024, 3, 1));
    try {
        o->GetField("Nope");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown field: Nope");
    }
    EXPECT_THROW(o->SetField("Nope", 1), Exception);
    EXPECT_THROW(o->SetValue("Nope", 1), Exception);
    EXPECT_THROW(o->GetValue("Nope"), Exception);

    // Loading and copying replace everything: all flags.
    o->Load(JSONToPersistentStorage("{}"));
    // All 32 bits, not just the flags of single fields.
    EXPECT_EQ(changes, 0xFFFFFFFFu);
    notified = 0;
    // A null storage is ignored: nothing is reset and nobody is notified, unlike the empty "{}"
    // above.
    o->Load(Ref<IPersistentStorage>());
    EXPECT_EQ(notified, 0);
}

TEST_F(SerializableObject, ClassConfigCollectsTheFieldsOnce)
{
    const TSerializableObjectClassConfig& config
        = TSerializableObject::GetClassConfig(TLeftItem::ClassInfo());
    // Left from the class itself, then Name and Size from TBaseItem.
    ASSERT_EQ(config.OrderedFields.size(), 3u);
    EXPECT_EQ(config.OrderedFields[0].Attribute->fKey, "Left");
    // Without a node name attribute the class name is used.
    EXPECT_EQ(config.XMLNodeName, "TLeftItem");
    EXPECT_TRUE(config.UseClassName);
    // The same address both times: the config is built once per class and kept, so references to
    // it can be held.
    EXPECT_EQ(&config, &TSerializableObject::GetClassConfig(TLeftItem::ClassInfo()));
    EXPECT_TRUE(TSerializableObject::GetClassConfig(TAllKinds::ClassInfo())
                    .FindField("Code")
                    ->XMLAttribute);

    // The clash shows when the config is built, before any object of the class exists.
    EXPECT_THROW(TSerializableObject::GetClassConfig(TDuplicateItem::ClassInfo()), Exception);
}

TEST_F(SerializableObject, NestedObjectMarkedOmitIfEmptyIsLeftOutWhileEmpty)
{
    Ref<THolder> o = New<THolder>();
    // A value other than the default, yet it is not saved: IsEmpty alone decides, and it looks
    // only at the name.
    o->Part().fLevel = 3;
    EXPECT_EQ(o->Save()->AsJSon(), "{}");
    EXPECT_EQ(o->GetXML(), "<THolder/>");
    o->Part().fName = "named";
    // Once named, the part is written in full, including the level set earlier.
    EXPECT_EQ(
        o->Save()->AsJSon(), "{\"Part\":{\"Name\":\"named\",\"Level\":3,\"Class\":\"Nested\"}}");
    EXPECT_EQ(o->GetXML(),
        "<THolder><Part Class=\"Nested\"><Name>named</Name><Level>3</Level></Part></THolder>");
}

TEST_F(SerializableObject, TimeValuesKeepThreeDecimalsInXMLAndAllInJSON)
{
    Ref<TAllKinds> o = New<TAllKinds>();
    // Four decimals, one more than XML keeps: the text is rounded to 12.346 while JSON holds the
    // whole number.
    o->fLength = 12.3456;
    EXPECT_EQ(CreateXMLDocFromXML(o->GetXML())->GetDocumentElement()->GetChildNodeText("Length"),
        "12.346");
    EXPECT_EQ(o->Save()->AsObject()->FindNumber("Length", 0), 12.3456);
    // Files with 100-nanosecond units and clock forms read back as seconds.
    o->LoadFromXML(
        CreateXMLDocFromXML("<Kinds><Length>10001</Length></Kinds>")->GetDocumentElement());
    // A number without decimals is read as units of 100 nanoseconds: 10001 of them are 0.0010001
    // seconds. The conversion may round, hence the comparison with a small tolerance.
    EXPECT_DOUBLE_EQ(o->fLength, 0.0010001);
    o->Load(JSONToPersistentStorage(R"({"Length":"1:02:03.500"})"));
    EXPECT_EQ(o->fLength, 3723.5);
}

// The keys and text defaults of the fields live in one storage per text for the life of
// the process, so that the copies every object makes of them share no reference count.
TEST_F(SerializableObject, KeysAndTextDefaultsAreCopiedWithoutSharingACount)
{
    // Assembled at run time, so the text has ordinary counted storage and is not a literal.
    QString source = QStringLiteral("Permanent") + QString::number(42);
    const QString text = PermanentText(source);
    // Changing the source afterwards shows that the permanent text does not share its storage.
    source[0] = u'X';
    EXPECT_EQ(text, "Permanent42");
    // Equal addresses, not just equal texts: the same content leads to the one stored copy.
    EXPECT_EQ(PermanentText(QStringLiteral("Permanent42")).constData(), text.constData());
    // A copy that is changed gets storage of its own.
    QString changed = text;
    changed += u'!';
    EXPECT_EQ(PermanentText(text), "Permanent42");
    EXPECT_EQ(changed, "Permanent42!");
    // A null string and an empty one stay distinct, so a default keeps whichever it was.
    EXPECT_TRUE(PermanentText(QString()).isNull());
    EXPECT_FALSE(PermanentText(QStringLiteral("")).isNull());

    const TFieldInfo* code
        = TSerializableObject::GetClassConfig(TAllKinds::ClassInfo()).FindField("Code");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->Attribute->fKey.constData(), PermanentText(QStringLiteral("Code")).constData());
    // The objects of a class hold their text default in that one storage.
    Ref<TAllKinds> a = New<TAllKinds>();
    Ref<TAllKinds> b = New<TAllKinds>();
    EXPECT_EQ(a->fCode, "x");
    // Both objects point at the same characters, so creating many objects makes no further copies
    // of the default.
    EXPECT_EQ(a->fCode.constData(), b->fCode.constData());
}
