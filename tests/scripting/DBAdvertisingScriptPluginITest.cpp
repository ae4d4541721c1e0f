// The advertising module's script functions in scripts run by the scripting module of a
// real central instance: UpdateAdvertising logs its summary, UpdateAdvertisingEx hands the
// counters and the error list back, and a container of no database reaches the script as
// its error.

#include "scheduler/advertising/DBAdvertisingModule.h"
#include "scripting/ScriptingModule.h"

#include "app/InstanceFixture.h"
#include "core/Exception.h"
#include "core/ModuleListIntf.h"
#include "support/QtPrinters.h"

namespace {

class DBAdvertisingScriptPluginTest : public instancetest::TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        CreateInstance(
            { &TScriptingModule::ClassInfo(), &TDBAdvertisingModule::ClassInfo() }, rmOther);
        fInstance->Initialize();
        fModule = Supports<IScriptingModule>(
            fInstance->GetModules()->Find(IScriptingModule::IID, true));
        ASSERT_TRUE(fModule);
    }
    void TearDown() override
    {
        fModule = nullptr;
        TInstanceFixture::TearDown();
    }
    // Runs the script text; the error it raised, or empty.
    QString Run(const QString& iText)
    {
        testsupport::WriteFileBytes(fDir.File("ads.qvs"), iText.toUtf8());
        try {
            fModule->RunScript(QStringLiteral("ads.qvs"), QString(), {});
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    Ref<IScriptingModule> fModule;
};

TEST_F(DBAdvertisingScriptPluginTest, UpdateLogsItsSummaryAndTheExVariantHandsBackTheCounts)
{
    EXPECT_EQ(
        Run(QStringLiteral("begin UpdateAdvertising(Factory.CreatePlaylist); end.")), QString());
    EXPECT_EQ(LogOf(lcInfo).filter(QStringLiteral("Advertising")),
        QStringList { "Advertising containers inspected: 0, changed: 0" });
    EXPECT_TRUE(LogOf(lcError).isEmpty());

    EXPECT_EQ(Run(QStringLiteral("var i, c: integer; e: IStrings; begin i := 7; c := 7; e := nil; "
                                 "UpdateAdvertisingEx(Factory.CreatePlaylist, i, c, e); "
                                 "if (i = 0) and (c = 0) and (e <> nil) and (e.GetCount = 0) then "
                                 "SystemLog('counts handed back'); end.")),
        QString());
    EXPECT_EQ(LogOf(lcInfo).filter(QStringLiteral("counts")), QStringList { "counts handed back" });

    EXPECT_TRUE(Run(QStringLiteral("var p: IPlaylist; begin p := Factory.CreatePlaylist; "
                                   "p.Add(Factory.CreateAdContainerPlaylistItem); "
                                   "UpdateAdvertising(p); end."))
                    .contains(QStringLiteral("Database information missing")));
}

} // namespace
