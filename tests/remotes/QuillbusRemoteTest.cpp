// The networked console remote on the stand-in of its maker's library: the node and its
// 128 objects as the library gets them, actuator writes from the library's thread running
// their commands, sensors set by number, the connection modes and their failures, the
// settings, and the program going on without the library.

#include "RemoteTestSupport.h"

#include "remotes/QbxLibrary.h"
#include "remotes/QuillbusModule.h"
#include "remotes/QuillbusRemote.h"

#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/UpdateScope.h"

namespace {

using namespace remotetest;

class QuillbusRemoteTest : public RemoteFixture {
protected:
    QuillbusRemoteTest()
    {
        fPath = testsupport::BesideExecutable(QStringLiteral("libfake_qbx.so"));
        fLibrary = TQbxLibrary::Load(fPath);
    }

    // A stand-in export, from the library the remote loaded.
    template <class T> T Fake(const char* iName)
    {
        const T function = testsupport::LoadedExport<T>(fPath, iName);
        EXPECT_TRUE(function) << iName;
        return function;
    }
    int Write(int iObject, long long iData)
    {
        return Fake<int (*)(int, long long)>("fake_WriteActuator")(iObject, iData);
    }
    long long Sensor(int iObject) { return Fake<long long (*)(int)>("fake_Sensor")(iObject); }
    int State(const char* iWhat) { return Fake<int (*)(const char*)>("fake_State")(iWhat); }
    QString Text(const char* iWhat)
    {
        return QString::fromLatin1(Fake<const char* (*)(const char*)>("fake_Text")(iWhat));
    }
    void Fail(const char* iOpen, const char* iInit)
    {
        Fake<void (*)(const char*, const char*)>("fake_Fail")(iOpen, iInit);
    }

    // A remote with these settings, switched on in the controller's list.
    Ref<TQuillbusRemote> Make(const QStringList& iSettings)
    {
        Ref<TQuillbusRemote> remote(NewObject<TQuillbusRemote>(&fInstance));
        Ref<IConfigValues> config = CreateConfigValues();
        for (const QString& line : iSettings)
            config->WriteString(line.section(u'=', 0, 0), line.section(u'=', 1));
        remote->SetConfig(config);
        fController->Add(Ref<IRemote>(remote.get()));
        remote->SetActive(true);
        return remote;
    }
    QString ActivationErrors()
    {
        return LogLines(lcError).filter(QStringLiteral("activating")).join(u'\n');
    }

    QString fPath;
    const TQbxLibrary* fLibrary = nullptr;
};

} // namespace

TEST_F(QuillbusRemoteTest, ActuatorWritesRunTheirCommandsAndOtherObjectsAreRefused)
{
    ASSERT_TRUE(fLibrary) << TQbxLibrary::Error().toStdString();
    const Ref<TQuillbusRemote> remote = Make({ QStringLiteral("IP=127.0.0.1"),
        QStringLiteral("UniqueID=7"), QStringLiteral("ActuatorOn0=PLAYER 1-1 START"),
        QStringLiteral("ActuatorOff0=PLAYER 1-1 STOP"),
        QStringLiteral("ActuatorOn63=AUTOMATION 1 ON") });
    ASSERT_TRUE(remote->GetActive()) << ActivationErrors().toStdString();
    EXPECT_EQ(Text("mode"), QStringLiteral("TCP"));
    EXPECT_EQ(Text("url"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Text("port"), QStringLiteral("34848"));
    EXPECT_EQ(State("starts"), 1);
    EXPECT_TRUE(LogLines(lcInfo).filter(QStringLiteral("Quillbus connected")).size() == 1);

    // The node as the network sees it.
    const auto* node = Fake<const qbx_node_info* (*)()>("fake_Node")();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->QuillbusAddr, 0x1234);
    EXPECT_STREQ(node->Name, "K&V STROVEL");
    EXPECT_STREQ(node->Description, "K&V STROVEL");
    EXPECT_EQ(node->ManufacturerID, 8);
    EXPECT_EQ(node->ProductID, 1);
    EXPECT_EQ(node->UniqueIDPerProduct, 7);
    EXPECT_EQ(node->NumberOfObjects, 128);
    const auto& objects = remote->Objects();
    EXPECT_STREQ(objects[63].Description, "Command63");
    EXPECT_EQ(objects[63].Actuator.Type, 3);
    EXPECT_EQ(objects[63].Sensor.Type, 0);
    EXPECT_STREQ(objects[64].Description, "Sensor0");
    EXPECT_EQ(objects[127].Sensor.Type, 3);
    EXPECT_EQ(objects[127].Sensor.UpdateFrequency, 1);
    EXPECT_EQ(objects[127].Actuator.Type, 0);

    // Any data but 0 is "on"; an actuator without a command runs nothing; sensors and
    // numbers outside the node are refused.
    EXPECT_EQ(Write(1024, 2), 0);
    EXPECT_EQ(Write(1025, 1), 0);
    EXPECT_EQ(Write(1024, 0), 0);
    EXPECT_EQ(Write(1087, 1), 0);
    EXPECT_EQ(Write(1088, 1), -1);
    EXPECT_EQ(Write(1023, 1), -1);
    EXPECT_EQ(Write(1151, 1), -1);
    EXPECT_TRUE(ExecutedAre({ QStringLiteral("PLAYER 1-1 START"), QStringLiteral("PLAYER 1-1 STOP"),
        QStringLiteral("AUTOMATION 1 ON") }))
        << Executed().join(u'|').toStdString();

    // Switched off, the handler is gone and the library calls back no more.
    remote->SetActive(false);
    EXPECT_EQ(State("alive"), 0);
    EXPECT_EQ(State("frees"), 1);
    EXPECT_EQ(Write(1024, 1), -2);
}

TEST_F(QuillbusRemoteTest, SensorsAreSetByNumberOnlyWhileTheRemoteIsOn)
{
    const Ref<TQuillbusRemote> remote = Make({ QStringLiteral("IP=127.0.0.1") });
    ASSERT_TRUE(remote->GetActive()) << ActivationErrors().toStdString();
    remote->SetSensor(63, true);
    EXPECT_EQ(Sensor(1151), 1);
    remote->SetSensor(0, true);
    remote->SetSensor(0, false);
    EXPECT_EQ(Sensor(1088), 0);
    EXPECT_THROW(remote->SetSensor(64, true), Exception);
    EXPECT_THROW(remote->SetSensor(-1, true), Exception);
    EXPECT_EQ(Sensor(1152), -1);

    // Off: the call never reaches the library.
    remote->SetActive(false);
    EXPECT_THROW(remote->SetSensor(1, true), Exception);
    EXPECT_EQ(Sensor(1089), -1);
}

TEST_F(QuillbusRemoteTest, EachModeOpensItsConnectionAndFailuresLeaveTheRemoteOff)
{
    struct TCase {
        const char* Name;
        QStringList Settings;
        const char* OpenError;
        const char* InitError;
        // What the activation error says; empty: the remote runs.
        QString Error;
        const char* Mode;
    };
    const TCase cases[] = {
        { "udp",
            { QStringLiteral("CommunicationMode=UDP"), QStringLiteral("IP=10.1.1.9"),
                QStringLiteral("Port=5000") },
            "", "", {}, "UDP" },
        { "ethernet",
            { QStringLiteral("CommunicationMode=Ethernet"),
                QStringLiteral("EthernetDevice=02:00:5e:ab:0c:01") },
            "", "", {}, "Ethernet" },
        { "no adapter chosen", { QStringLiteral("CommunicationMode=Ethernet") }, "", "",
            QStringLiteral("qbx*Open: no network adapter given"), "Ethernet" },
        { "refused", { QStringLiteral("IP=127.0.0.1") }, "connection refused", "",
            QStringLiteral("qbx*Open: connection refused"), "TCP" },
        { "init fails", { QStringLiteral("IP=127.0.0.1") }, "", "address in use",
            QStringLiteral("qbxInit: address in use"), "TCP" },
        { "unique ID too large",
            { QStringLiteral("IP=127.0.0.1"), QStringLiteral("UniqueID=65536") }, "", "",
            QStringLiteral("Range check error"), "" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Fail(c.OpenError, c.InitError);
        const int opens = State("opens");
        const Ref<TQuillbusRemote> remote = Make(c.Settings);
        EXPECT_EQ(remote->GetActive(), c.Error.isEmpty());
        EXPECT_EQ(State("alive"), c.Error.isEmpty() ? 1 : 0);
        EXPECT_EQ(State("opens"), opens + (*c.Mode ? 1 : 0));
        if (*c.Mode) {
            EXPECT_EQ(Text("mode"), QString::fromLatin1(c.Mode));
        }
        if (!c.Error.isEmpty()) {
            EXPECT_TRUE(ActivationErrors().contains(c.Error)) << ActivationErrors().toStdString();
        }
        if (QString::fromLatin1(c.Name) == QLatin1String("udp")) {
            EXPECT_EQ(Text("url"), QStringLiteral("10.1.1.9"));
            EXPECT_EQ(Text("port"), QStringLiteral("5000"));
        }
        if (QString::fromLatin1(c.Name) == QLatin1String("ethernet")) {
            EXPECT_EQ(Text("device"), QStringLiteral("02:00:5e:ab:0c:01"));
        }
        fController->Clear();
        remote->SetActive(false);
        fInstance.fLog.Clear();
    }
}

TEST_F(QuillbusRemoteTest, TheSettingsKeepOnlyTheCommandsThatAreSet)
{
    Ref<TQuillbusRemote> remote(NewObject<TQuillbusRemote>(&fInstance));
    TQuillbusRemoteConfigData data;
    data.ActuatorCommands[0][1] = QStringLiteral("PLAYER 1-1 START");
    data.ActuatorCommands[63][0] = QStringLiteral("AUTOMATION 1 OFF");
    remote->SetConfigData(data);
    Ref<IConfigValues> config = remote->GetConfig();
    config->WriteString(QStringLiteral("CommunicationMode"), QStringLiteral("Ethernet"));
    EXPECT_EQ(
        config->ReadString(QStringLiteral("ActuatorOn0"), {}), QStringLiteral("PLAYER 1-1 START"));
    EXPECT_EQ(config->ReadString(QStringLiteral("ActuatorOff63"), {}),
        QStringLiteral("AUTOMATION 1 OFF"));
    EXPECT_EQ(config->ReadString(QStringLiteral("ActuatorOff0"), QStringLiteral("-")),
        QStringLiteral("-"));
    EXPECT_EQ(config->ReadString(QStringLiteral("Port"), {}), QStringLiteral("34848"));
    EXPECT_EQ(config->ReadString(QStringLiteral("Address"), {}), QStringLiteral("4660"));

    Ref<TQuillbusRemote> copy(NewObject<TQuillbusRemote>(&fInstance));
    copy->SetConfig(config);
    EXPECT_EQ(copy->GetConfigData(), data);
    EXPECT_EQ(copy->GetConfig()->ReadString(QStringLiteral("CommunicationMode"), {}),
        QStringLiteral("Ethernet"));
}

// Without the library (a process of its own, as every test) the remote says so when it is
// switched on, and the module at start; the program goes on.
TEST(QuillbusWithoutLibraryTest, TheRemoteAndTheModuleSayWhatIsNotAvailable)
{
    EXPECT_EQ(TQbxLibrary::Load(QStringLiteral("/nonexistent/libqbx.so")), nullptr);
    TRemoteInstance instance;
    instance.fIni->WriteString(QStringLiteral("Quorvane"), QStringLiteral("EmberPlus"),
        QStringLiteral("Library"), QStringLiteral("/nonexistent/libember_slim.so"));
    Ref<TQuillbusModule> module(NewObject<TQuillbusModule>(&instance));
    module->Initialize();
    QStringList lines;
    for (const auto& entry : instance.fLog.Entries())
        lines.append(entry.Message);
    EXPECT_EQ(lines.filter(QStringLiteral("The Quillbus remote is not available")).size(), 1)
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("The Ember+ library is not available")).size(), 1);

    Ref<TQuillbusRemote> remote(NewObject<TQuillbusRemote>(&instance));
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    EXPECT_THROW(remote->SetSensor(0, true), Exception);
    module->Finalize();
}
