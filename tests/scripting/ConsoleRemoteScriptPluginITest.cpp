// The console remotes as scripts reach them, through the script host of a real central
// instance: a script finds the remotes of the controller by kind and index, reads the
// console model, calls the remote switches (refused while the remote is off) and the desk's
// LEDs, and a remote that is not there is an error in the script's words.

#include "scripting/ConsoleRemoteScriptPlugin.h"
#include "scripting/ScriptingModule.h"

#include "remotes/HalveroRemote.h"
#include "remotes/LumetraRemote.h"
#include "remotes/MirapostelRemote.h"

#include "app/InstanceFixture.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/ModuleListIntf.h"
#include "support/QtPrinters.h"

namespace {

class ConsoleRemoteScriptPluginTest : public instancetest::TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        CreateInstance({ &TScriptingModule::ClassInfo() }, rmOther);
        fInstance->Initialize();
        RegisterConsoleRemoteScriptClasses(*fInstance->GetFactory());
        fModule = Supports<IScriptingModule>(
            fInstance->GetModules()->Find(IScriptingModule::IID, true));
        ASSERT_TRUE(fModule);
        const Ref<IRemoteController> controller = fInstance->GetRemoteController();
        ASSERT_TRUE(controller);
        // A desk between the two consoles: the index counts the remotes of one kind.
        controller->Add(Ref<IRemote>(NewObject<TLumetraRemote>(fInstance.get())));
        controller->Add(Ref<IRemote>(NewObject<THalveroRemote>(fInstance.get())));
        controller->Add(Ref<IRemote>(NewObject<TMirapostelRemote>(fInstance.get())));
    }
    void TearDown() override
    {
        fInstance->GetRemoteController()->Clear();
        fModule = nullptr;
        TInstanceFixture::TearDown();
    }
    // Runs the script text; the error it raised, or empty.
    QString Run(const QString& iText)
    {
        testsupport::WriteFileBytes(fDir.File("console.qvs"), iText.toUtf8());
        try {
            fModule->RunScript(QStringLiteral("console.qvs"), QString(), {});
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    Ref<IScriptingModule> fModule;
};

TEST_F(ConsoleRemoteScriptPluginTest, ScriptsReachTheConsolesByKindAndIndex)
{
    const QString error = Run(QStringLiteral(
        "var m: TLumetraModelConfig; o: THalveroPlayerOptions;\n"
        "begin\n"
        "  m := LumetraRemote(1).GetModelConfig;\n"
        "  SystemLog('modules ' + IntToStr(m.ModuleCount) + ' offset '\n"
        "    + IntToStr(m.USBModuleOffset));\n"
        "  if lusButton7A in m.Switches then SystemLog('7A');\n"
        "  if lusMicOn in m.Switches then SystemLog('mic on');\n"
        "  SystemLog('crm ' + IntToStr(LumetraRemote(0).RemoteAutoCueCRM(luaToggle)));\n"
        "  o := [cpoPFL];\n"
        "  if cpoPFL in o then SystemLog('pfl');\n"
        "  HalveroRemote(0).SetLEDBlink(HALVERO_LED_ALL, hcYellow, hcNone, hbsFast);\n"
        "  SystemLog('signals ' + IntToStr(HALVERO_SW_USB2_CUE) + ' '\n"
        "    + IntToStr(HALVERO_SW_MAX));\n"
        "end."));
    EXPECT_EQ(error.toStdString(), "");
    EXPECT_EQ(LogOf(lcInfo).filter(
                  QRegularExpression(QStringLiteral("^(modules|7A|mic|crm|pfl|signals)"))),
        (QStringList { "modules 6 offset 2", "mic on", "crm -1", "pfl", "signals 32 39" }));
}

TEST_F(ConsoleRemoteScriptPluginTest, AMissingRemoteIsTheScriptsError)
{
    const QString error = Run(QStringLiteral("begin LumetraRemote(2).RemoteCueReset; end."));
    EXPECT_TRUE(error.contains(QStringLiteral("Unable to locate remote: "))) << error.toStdString();
    EXPECT_TRUE(Run(QStringLiteral("begin HalveroRemote(1).SetLED(1, hcRed); end."))
                    .contains(QStringLiteral("Unable to locate remote: ")));
}

} // namespace
