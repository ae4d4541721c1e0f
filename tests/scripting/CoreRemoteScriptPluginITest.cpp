// The generic remotes for scripts, through the script host of a real central instance: the
// remotes of a kind are found by their place among the controller's remotes of that kind,
// on or off, and are called through their interfaces' slots; a place with no remote, the
// remotes' command tables and a port that is no parallel port's register are errors.

#include "scripting/CoreRemoteScriptPlugin.h"
#include "scripting/ScriptingModule.h"

#include "remotes/BaseRemote.h"
#include "remotes/IOWarriorRemote.h"
#include "remotes/K8055RemoteIntf.h"

#include "app/InstanceFixture.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/ListIntf.h"
#include "core/ModuleListIntf.h"
#include "core/UpdateScope.h"
#include "support/QtPrinters.h"

namespace {

// An experiment-board remote that records what scripts ask of it.
class TRecordingK8055Remote : public TBaseRemote, public virtual IK8055Remote {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TRecordingK8055Remote, TBaseRemote>(
            "TRecordingK8055Remote", Attributes(ClassIDAttribute("RecordingK8055")));
        return sInfo;
    }
    using TBaseRemote::TBaseRemote;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IK8055Remote>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TBaseRemote::QueryInterface(iIID, oObject);
    }

    TK8055RemoteConfigData GetConfigData() override { return {}; }
    void SetConfigData(const TK8055RemoteConfigData&) override { }
    void ClearDigitalChannel(std::int32_t iChannel) override { Call("clear", iChannel); }
    void ClearAllDigital() override { Call("clear all"); }
    void SetDigitalChannel(std::int32_t iChannel) override { Call("set", iChannel); }
    void OutputAnalogChannel(std::int32_t iChannel, std::int32_t iValue) override
    {
        Call("analog", iChannel, iValue);
    }
    bool ReadDigitalChannel(std::int32_t iChannel) override { return iChannel == 3; }
    std::int32_t ReadAllDigital() override { return 0x14; }
    std::int32_t GetDeviceAddress() override { return 0; }
    void SetDeviceAddress(std::int32_t) override { }
    std::int32_t GetUpdateInterval() override { return 50; }
    void SetUpdateInterval(std::int32_t) override { }

    QStringList fCalls;

private:
    void Call(const char* iName, int iA = -1, int iB = -1)
    {
        QString text = QString::fromLatin1(iName);
        for (int value : { iA, iB })
            if (value >= 0)
                text += QStringLiteral(" %1").arg(value);
        fCalls.append(text);
    }
};

class CoreRemoteScriptPluginTest : public instancetest::TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        CreateInstance({ &TScriptingModule::ClassInfo() }, rmOther);
        fInstance->Initialize();
        RegisterCoreRemoteScriptClasses(*fInstance->GetFactory());
        fModule = Supports<IScriptingModule>(
            fInstance->GetModules()->Find(IScriptingModule::IID, true));
        ASSERT_TRUE(fModule);
        fRemotes = Supports<IBaseList>(fInstance->GetRemoteController());
        ASSERT_TRUE(fRemotes);
    }
    void TearDown() override
    {
        fRemotes->Clear();
        fRemotes = nullptr;
        fModule = nullptr;
        TInstanceFixture::TearDown();
    }
    // Runs the script text; the error it raised, or empty.
    QString Run(const QString& iText)
    {
        testsupport::WriteFileBytes(fDir.File("remote.qvs"), iText.toUtf8());
        try {
            fModule->RunScript(QStringLiteral("remote.qvs"), QString(), {});
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    Ref<IScriptingModule> fModule;
    Ref<IBaseList> fRemotes;
};

} // namespace

TEST_F(CoreRemoteScriptPluginTest, ScriptsReachTheRemotesOfAKindByTheirPlace)
{
    const Ref<TIOWarriorRemote> warrior(NewObject<TIOWarriorRemote>(fInstance.get()));
    warrior->SetSerial(QStringLiteral("W1"));
    const Ref<TRecordingK8055Remote> board(NewObject<TRecordingK8055Remote>(fInstance.get()));
    fRemotes->Add(Ref<IInterface>(warrior.get()));
    fRemotes->Add(Ref<IInterface>(board.get())); // both off
    EXPECT_EQ(Run(QStringLiteral(
                  "var k: IK8055Remote; w: IIOWarriorRemote;\n"
                  "begin\n"
                  "  k := K8055Remote(0);\n"
                  "  k.SetDigitalChannel(2); k.ClearDigitalChannel(1); k.ClearAllDigital;\n"
                  "  k.OutputAnalogChannel(1, 200);\n"
                  "  if k.ReadDigitalChannel(3) and (k.ReadAllDigital = $14) then\n"
                  "    k.OutputAnalogChannel(8, 1);\n"
                  "  w := IOWarriorRemote(0);\n"
                  "  w.SetPort(5, true);\n"
                  "  if not w.GetPort(5) and (w.GetSerial = 'W1') "
                  "and (IOWARRIOR_MAX_IOPIN_COUNT = 90) and (MAX_JOYSTICK_BUTTON = 256) then\n"
                  "    k.OutputAnalogChannel(9, 1);\n"
                  "end.")),
        QString());
    // (Channels 8 and 9: what the script read was right.)
    EXPECT_EQ(board->fCalls,
        QStringList(
            { "set 2", "clear 1", "clear all", "analog 1 200", "analog 8 1", "analog 9 1" }));

    // The second of a kind is not there.
    for (const char* call : { "K8055Remote(1)", "IOWarriorRemote(1)" }) {
        SCOPED_TRACE(call);
        const QString error = Run(QStringLiteral("begin %1; end.").arg(QLatin1String(call)));
        EXPECT_TRUE(error.contains(QStringLiteral("Unable to locate remote: ")))
            << error.toStdString();
    }
}

TEST_F(CoreRemoteScriptPluginTest, CommandTablesAndPortsOutsideTheParallelPortsAreErrors)
{
    // The command table is no method scripts may call: the script does not compile.
    const Ref<TIOWarriorRemote> warrior(NewObject<TIOWarriorRemote>(fInstance.get()));
    fRemotes->Add(Ref<IInterface>(warrior.get()));
    const QString table = Run(QStringLiteral(
        "var w: IIOWarriorRemote; begin w := IOWarriorRemote(0); w.GetConfigData; end."));
    EXPECT_TRUE(table.contains(QStringLiteral("GetConfigData"))) << table.toStdString();
    // No parallel port on $1234 (nor, on this machine, anywhere): refused, never reached.
    const QString error = Run(QStringLiteral("begin IOPort($1234).WriteOR(1); end."));
    EXPECT_TRUE(
        error.contains(QStringLiteral("I/O address 1234 is no register of a parallel port")))
        << error.toStdString();
}
