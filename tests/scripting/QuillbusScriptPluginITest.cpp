// Scripts and the networked console remote, through the script host of a real central
// instance and a remote in its controller on the stand-in of the console network library:
// a script finds the remote by number, sets a sensor the console then shows, and gets the
// program's errors for a remote that is not there and a sensor out of range.

#include "scripting/QuillbusScriptPlugin.h"
#include "scripting/ScriptingModule.h"

#include "remotes/QbxLibrary.h"
#include "remotes/QuillbusModule.h"
#include "remotes/QuillbusRemote.h"

#include "app/InstanceFixture.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/ModuleListIntf.h"
#include "support/QtPrinters.h"

namespace {

class QuillbusScriptPluginTest : public instancetest::TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        fPath = testsupport::BesideExecutable(QStringLiteral("../remotes/libfake_qbx.so"));
        ASSERT_TRUE(TQbxLibrary::Load(fPath)) << TQbxLibrary::Error().toStdString();
        CreateInstance({ &TScriptingModule::ClassInfo(), &TQuillbusModule::ClassInfo() }, rmOther);
        fInstance->Initialize();
        RegisterQuillbusScriptClasses(*fInstance->GetFactory());
        fModule = Supports<IScriptingModule>(
            fInstance->GetModules()->Find(IScriptingModule::IID, true));
        ASSERT_TRUE(fModule);
    }
    void TearDown() override
    {
        if (fRemote)
            fRemote->SetActive(false);
        fRemote = nullptr;
        fModule = nullptr;
        TInstanceFixture::TearDown();
    }
    QString Run(const QString& iText)
    {
        testsupport::WriteFileBytes(fDir.File("quillbus.qvs"), iText.toUtf8());
        try {
            fModule->RunScript(QStringLiteral("quillbus.qvs"), QString(), {});
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }
    long long Sensor(int iObject)
    {
        return testsupport::LoadedExport<long long (*)(int)>(fPath, "fake_Sensor")(iObject);
    }

    QString fPath;
    Ref<IScriptingModule> fModule;
    Ref<TQuillbusRemote> fRemote;
};

} // namespace

TEST_F(QuillbusScriptPluginTest, AScriptSetsTheSensorsOfTheRemoteItFinds)
{
    fRemote = Ref<TQuillbusRemote>(NewObject<TQuillbusRemote>(fInstance));
    Ref<IConfigValues> config = fRemote->GetConfig();
    config->WriteString(QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    fRemote->SetConfig(config);
    fInstance->GetRemoteController()->Add(Ref<IRemote>(fRemote.get()));
    fRemote->SetActive(true);
    ASSERT_TRUE(fRemote->GetActive()) << LogOf(lcError).join(u'\n').toStdString();

    EXPECT_EQ(
        Run(QStringLiteral("var r: IQuillbusRemote; begin r := QuillbusRemote(0); "
                           "r.SetSensor(QUILLBUS_SENSOR_COUNT - 1, true); r.SetSensor(5, true); "
                           "r.SetSensor(5, false); end.")),
        QString());
    EXPECT_EQ(Sensor(1151), 1);
    EXPECT_EQ(Sensor(1093), 0);

    EXPECT_TRUE(Run(QStringLiteral("begin QuillbusRemote(1).SetSensor(0, true); end."))
                    .contains(QStringLiteral("Unable to locate remote: ")));
    EXPECT_TRUE(Run(QStringLiteral("begin QuillbusRemote(0).SetSensor(64, true); end."))
                    .contains(QStringLiteral("Range check error")));
    EXPECT_EQ(Sensor(1152), -1);
}
