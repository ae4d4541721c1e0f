// Configuration objects: the configuration form by field kind, the XML and JSON forms
// that follow it, and the life cycle of Enabled and Active.

#include "ListTestSupport.h"

#include "core/ConfigObject.h"
#include "core/CoreErrors.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

#include <gtest/gtest.h>

enum TTestFormat { tfMp3, tfOgg, tfOpus };

template <> const TEnumTypeInfo& EnumTypeInfo<TTestFormat>()
{
    static const TEnumTypeInfo sInfo { "TTestFormat", "tf", { "tfMp3", "tfOgg", "tfOpus" }, {},
        {} };
    return sInfo;
}

using namespace listtest;

namespace {

class TTestEncoder : public TBaseConfigObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestEncoder, TBaseConfigObject>("TTestEncoder",
                Attributes(PersistentFields(
                    Field(&TTestEncoder::fBitrate, PersistentIntegerAttribute("Bitrate", 128)))));
        return sInfo;
    }
    using TBaseConfigObject::TBaseConfigObject;

    std::int32_t fBitrate = 0;
};

class TTestService : public TConfigObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestService, TConfigObject>("TTestService",
            Attributes(ClassIDAttribute("TestService"), ClassDescriptionAttribute("Test service"),
                PersistentFields(Field(&TTestService::fHost,
                                     PersistentStringAttribute("Host", "localhost", 0, 1)),
                    Field(&TTestService::fPort,
                        PersistentIntegerAttribute("Port", 8000, 0, RESTART_CHANGED)),
                    Field(&TTestService::fFormat, PersistentEnumAttribute("Format", "Ogg")),
                    Field(&TTestService::fFormats, PersistentEnumSetAttribute("Formats", "", "")),
                    Field(
                        &TTestService::fAllowed, PersistentEnumSetListAttribute("Allowed", "All")),
                    Field(&TTestService::fStart, PersistentDateTimeAttribute("Start", 0)),
                    Field(&TTestService::fLength, PersistentTimeValueAttribute("Length", 0)),
                    Field(&TTestService::fMap,
                        PersistentStringsMapAttribute("Map", "Item", "Name", "Value", true)),
                    Field(&TTestService::fCodec, PersistentConfigObjectAttribute("Codec")),
                    Field(&TTestService::fColor, PersistentColorAttribute("Color", 0)))));
        return sInfo;
    }
    explicit TTestService(const Ref<IInstanceData>& iInstance)
        : TConfigObject(iInstance)
        , fMap(CreateStrings())
        , fCodec(NewObject<TTestEncoder>(iInstance))
    {
    }

    void SetHost(const QString& iValue) { UpdateField(fHost, iValue, 1u); }
    void SetPort(std::int32_t iValue) { UpdateField(fPort, iValue, RESTART_CHANGED); }

    QString fHost;
    std::int32_t fPort = 0;
    TTestFormat fFormat = tfMp3;
    TSet<TTestFormat> fFormats;
    TSet<TTestFormat> fAllowed;
    double fStart = 0;
    double fLength = 0;
    Ref<IStrings> fMap;
    Ref<IBaseConfigObject> fCodec;
    std::int32_t fColor = 0;

    int fActivations = 0;
    int fDeactivations = 0;
    bool fFail = false;

protected:
    void DoActivate() override
    {
        if (fFail)
            throw Exception("port in use");
        ++fActivations;
    }
    void DoDeactivate() override { ++fDeactivations; }
};

class TPlainObject : public TSerializableObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TPlainObject, TSerializableObject>("TPlainObject", Attributes());
        return sInfo;
    }
    using TSerializableObject::TSerializableObject;
};

class TBareService : public TConfigObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TBareService, TConfigObject>("TBareService", Attributes());
        return sInfo;
    }
    using TConfigObject::TConfigObject;
};

class ConfigObject : public ListFixture, public ::testing::Test {
protected:
    ConfigObject()
        : fService(NewObject<TTestService>(fInstanceRef))
        , fRef(fService)
    {
    }
    static QString Lines(const Ref<IConfigValues>& iConfig) { return iConfig->GetText(); }
    static TTestEncoder* Codec(TTestService* iService)
    {
        return dynamic_cast<TTestEncoder*>(iService->fCodec.get());
    }

    TTestService* fService;
    Ref<IConfigObject> fRef;
};

} // namespace

TEST_F(ConfigObject, ABareObjectHasOnlyItsEnabledLine)
{
    Ref<IConfigObject> bare(NewObject<TBareService>(fInstanceRef));
    EXPECT_EQ(Lines(bare->GetConfig()), "Enabled=on\r\n");
}

TEST_F(ConfigObject, TheConfigurationFormFollowsTheFieldKinds)
{
    fService->fFormats = TSet<TTestFormat> { tfOgg };
    fService->fAllowed = TSet<TTestFormat> {};
    fService->fLength = 12.5;
    fService->fMap->AddValue("x", "1");
    Codec(fService)->fBitrate = 192;

    EXPECT_EQ(Lines(fRef->GetConfig()),
        "Host=localhost\r\nPort=8000\r\nFormat=Ogg\r\nMp3=off\r\nOgg=on\r\nOpus=off\r\n"
        "Allowed=-\r\nStart=\r\nLength=12.500\r\nMap_x=1\r\nCodecBitrate=192\r\nEnabled=on\r\n");

    fService->fAllowed = TSet<TTestFormat> { tfMp3, tfOgg, tfOpus };
    fService->fStart = EncodeDateTime(2026, 12, 16, 7, 5, 3);
    Ref<IConfigValues> config = fRef->GetConfig();
    EXPECT_EQ(config->GetValue("Allowed"), "All");
    EXPECT_EQ(config->GetValue("Start"), "2026-12-16T07:05:03");
}

TEST_F(ConfigObject, ReadingKeepsFieldsWhoseKeysAreMissing)
{
    fService->fHost = "studio";
    fService->fFormat = tfOpus;
    fService->fStart = EncodeDateTime(2026, 1, 2, 3, 4, 5);
    Ref<IConfigValues> config = CreateConfigValues();
    config->Add("Port=9000");
    config->Add("Allowed=Mp3,Opus");
    config->Add("Length=1:02.500");
    config->Add("Map_a=b");
    config->Add("CodecBitrate=64");
    config->Add("Start=");

    fRef->SetConfig(config);

    EXPECT_EQ(fService->fHost, "studio"); // missing string: kept
    EXPECT_EQ(fService->fFormat, tfOgg); // missing enumeration: its default
    EXPECT_EQ(fService->fPort, 9000);
    EXPECT_EQ(fService->fAllowed, (TSet<TTestFormat> { tfMp3, tfOpus }));
    EXPECT_DOUBLE_EQ(fService->fLength, 62.5);
    EXPECT_EQ(fService->fMap->GetText(), "a=b\r\n");
    EXPECT_EQ(Codec(fService)->fBitrate, 64);
    EXPECT_DOUBLE_EQ(fService->fStart, EncodeDateTime(2026, 1, 2, 3, 4, 5)); // empty: kept

    // A date of the right form that no calendar has keeps the field too.
    for (const char* text : { "Start=2024-02-30T10:00:00", "Start=2023-02-29T00:00:00",
             "Start=2024-04-31T00:00:00", "Start=0000-01-01T00:00:00" }) {
        config = CreateConfigValues();
        config->Add(text);
        fRef->SetConfig(config);
        EXPECT_DOUBLE_EQ(fService->fStart, EncodeDateTime(2026, 1, 2, 3, 4, 5)) << text;
    }
}

TEST_F(ConfigObject, XMLAndJSONFormsFollowTheConfigurationForm)
{
    fService->fHost = "studio";
    const QString xml = fRef->GetXML(false);
    EXPECT_TRUE(xml.startsWith("<TTestService Class=\"TestService\"><Host>studio</Host>"
                               "<Port>8000</Port>"))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains("Color"));

    const QString json = fRef->Save()->AsJSon();
    EXPECT_TRUE(json.startsWith("{\"Type\":\"TestService\",\"Host\":\"studio\",\"Port\":\"8000\","))
        << json.toStdString();
    EXPECT_FALSE(json.contains("\"Class\""));

    Ref<IConfigObject> fromXML(NewObject<TTestService>(fInstanceRef));
    fromXML->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_EQ(fromXML->GetConfig()->GetText(), fRef->GetConfig()->GetText());
    Ref<IConfigObject> fromJSON(NewObject<TTestService>(fInstanceRef));
    fromJSON->Load(JSONToPersistentStorage(json));
    EXPECT_EQ(fromJSON->GetConfig()->GetText(), fRef->GetConfig()->GetText());

    EXPECT_THROW(fromJSON->Load(JSONToPersistentStorage("[1]")), EIntfCastError);
    Ref<ISerializable> notConfig(NewObject<TPlainObject>(fInstanceRef));
    Ref<IConfigObject> copy(NewObject<TTestService>(fInstanceRef));
    copy->Assign(fRef);
    EXPECT_EQ(copy->GetConfig()->GetText(), fRef->GetConfig()->GetText());
    EXPECT_THROW(copy->Assign(notConfig), EIntfCastError);
}

TEST_F(ConfigObject, WorkRunsWhileEnabledAndActive)
{
    fRef->SetEnabled(false);
    fRef->SetActive(true);
    EXPECT_EQ(fService->fActivations, 0);
    EXPECT_TRUE(fRef->GetActive());

    fRef->SetEnabled(true);
    EXPECT_EQ(fService->fActivations, 1);
    fRef->SetActive(false);
    EXPECT_EQ(fService->fDeactivations, 1);
    EXPECT_EQ(fRef->GetCaption(), "Test service");
}

TEST_F(ConfigObject, AFailingActivationIsLoggedAndTheObjectStaysInactive)
{
    fService->fFail = true;
    EXPECT_NO_THROW(fRef->SetActive(true));

    EXPECT_FALSE(fRef->GetActive());
    EXPECT_EQ(fInstance->fLog.fEntries,
        QStringList { "1 Error (de-)activating object \"Test service\": port in use" });
    EXPECT_FALSE(fInstance->fLog.fWithData);
}

TEST_F(ConfigObject, SetConfigOnARunningObjectRestartsItOnce)
{
    fRef->SetActive(true);
    ASSERT_EQ(fService->fActivations, 1);

    fRef->SetConfig(fRef->GetConfig());
    EXPECT_EQ(fService->fDeactivations, 1);
    EXPECT_EQ(fService->fActivations, 2);

    fService->SetHost("other"); // a setting without the restart flag
    EXPECT_EQ(fService->fActivations, 2);
    fService->SetPort(9001); // one with it
    EXPECT_EQ(fService->fActivations, 3);

    fRef->SetActive(false);
    fRef->SetConfig(fRef->GetConfig()); // stopped work is not started
    EXPECT_EQ(fService->fActivations, 3);
}
