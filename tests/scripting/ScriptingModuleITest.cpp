// The scripting module on a real central instance: RUNSCRIPT commands run one after the
// other and only inside the script folder, scripts run through the module by relative
// name (also from the run-script action), and background scripts load at the playout
// program's start only.

#include "scripting/NotificationScript.h"
#include "scripting/ScriptingModule.h"

#include "remotes/MidiIntf.h"
#include "remotes/MidiModule.h"

#include "app/InstanceFixture.h"
#include "app/RemoteControllerIntf.h"
#include "core/BaseMessage.h"
#include "core/FactoryIntf.h"
#include "core/LoggerIntf.h"
#include "core/ModuleListIntf.h"
#include "core/SerializableIntf.h"
#include "playlist/ItemRoutines.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playout/actions/PlayoutActionClasses.h"
#include "playout/actions/PlayoutActionsIntf.h"

#include "app/actions/ActionsIntf.h"

#include <QFile>

namespace {

// Runs the scripting module in a complete instance and judges scripts by what reaches the log. A
// test writes its scripts with Script, calls Start, then triggers them by a command, a direct call
// or a broadcast. Commands and broadcasts are handled later, so those tests wait with WaitFor
// before they compare; direct calls have finished when they return.
class ScriptingModuleTest : public instancetest::TInstanceFixture {
protected:
    // Builds the instance with the scripting module first and iOthers after it. It stops short of
    // Startup, so a test that needs the program's start calls that itself. It returns void because
    // the fatal ASSERT_TRUE below can only be used in a function without a result.
    void Start(TInstanceRunMode iRunMode, QList<TModuleClass> iOthers = {})
    {
        CreateInstance(QList<TModuleClass> { &TScriptingModule::ClassInfo() } + iOthers, iRunMode);
        fInstance->Initialize();
        // Initialising registers no playlist item classes here, so they are added by hand for
        // tests that create items.
        RegisterPlaylistItemClasses(fInstance->GetFactory());
        fModule = Supports<IScriptingModule>(
            fInstance->GetModules()->Find(IScriptingModule::IID, true));
        ASSERT_TRUE(fModule);
    }
    void TearDown() override
    {
        // The reference is given up before the base class takes the instance down, so the fixture
        // does not hold on to a module of an instance that is gone.
        fModule = nullptr;
        TInstanceFixture::TearDown();
    }
    void Script(const QString& iName, const QString& iText)
    {
        // The name is taken relative to fDir, the same folder the RUNSCRIPT names are resolved
        // against.
        testsupport::WriteFileBytes(fDir.File(iName), iText.toUtf8());
    }
    // What the scripts gave SystemLog, in order.
    QStringList Said() { return LogOf(lcInfo, QStringLiteral("said ")); }
    // No prefix is given, so this takes the error entries whatever their text, while Said picks
    // out the info entries that start with "said " and drops that prefix.
    QStringList Errors() { return LogOf(lcError); }

    // Set by Start and empty outside a running instance.
    Ref<IScriptingModule> fModule;
};

// The 100 ms pause inside both scripts is what makes an overlap visible: if they ran side by side,
// "b start" would be logged before "a end".
TEST_F(ScriptingModuleTest, RunScriptCommandsRunOneAfterTheOther)
{
    Start(rmPlayout);
    // QString::arg replaces both places of %1 in one call, so the script of "a" says "a start" and
    // "a end".
    for (const char* name : { "a", "b" })
        Script(QStringLiteral("%1.qvs").arg(QString::fromLatin1(name)),
            QStringLiteral(
                "begin SystemLog('said %1 start'); Sleep(100); SystemLog('said %1 end'); "
                "end.")
                .arg(QString::fromLatin1(name)));
    // The RUNSCRIPT in the middle has no file name. It must neither stop the commands after it nor
    // log an error, which the empty Errors list below confirms.
    fInstance->GetRemoteController()->ExecuteCommand(
        QStringLiteral("RUNSCRIPT a.qvs;RUNSCRIPT;RUNSCRIPT b.qvs"));
    EXPECT_TRUE(testsupport::WaitFor([&] { return Said().size() == 4; }))
        << Said().join('|').toStdString();
    EXPECT_EQ(Said(), (QStringList { "a start", "a end", "b start", "b end" }));
    EXPECT_EQ(Errors(), QStringList());
}

// Four commands that must fail are followed by one that works, so the test also shows that a
// failing script does not hold up the rest of the queue.
TEST_F(ScriptingModuleTest, RunScriptCommandsStayInsideTheScriptFolderAndLogTheirErrors)
{
    Start(rmPlayout);
    // The file really exists, one level above the script folder. Its refusal therefore comes from
    // where it lies and not from its absence.
    const QString outside = fDir.File("../outside.qvs");
    testsupport::WriteFileBytes(outside, "begin SystemLog('said outside'); end.");
    Script("broken.qvs", "begin x := ; end.");
    Script("last.qvs", "begin SystemLog('said last'); end.");
    // The outside file is asked for twice, by a relative path that climbs out of the folder and by
    // its full path, because both forms have to be refused.
    fInstance->GetRemoteController()->ExecuteCommand(
        QStringLiteral("RUNSCRIPT ../outside.qvs;RUNSCRIPT ") + outside
        + QStringLiteral(";RUNSCRIPT broken.qvs;RUNSCRIPT missing.qvs;RUNSCRIPT last.qvs"));
    // Commands run in order, so once the last script has spoken, the four before it have been
    // dealt with and their errors can be counted without another wait.
    EXPECT_TRUE(testsupport::WaitFor([&] { return Said().contains(QStringLiteral("last")); }));
    EXPECT_EQ(Said(), QStringList { "last" });
    const QStringList errors = Errors();
    ASSERT_EQ(errors.size(), 4) << errors.join('\n').toStdString();
    // The message repeats the name as the command gave it, not the resolved path.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error running script ../outside.qvs: The "
                                                    "script is not inside the script folder")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains(QStringLiteral("not inside the script folder")));
    // A compile error carries its position; the script is a single line, so the position opens
    // with 1.
    EXPECT_TRUE(errors[2].startsWith(QStringLiteral("Error running script broken.qvs: (1,")))
        << errors[2].toStdString();
    EXPECT_TRUE(errors[3].startsWith(QStringLiteral("Error running script missing.qvs:")));
    // Lying above the test's folder, the file has to be removed by hand.
    QFile::remove(outside);
}

// No wait is needed here: both the free function and the module's method run the script before
// they return.
TEST_F(ScriptingModuleTest, ScriptsRunThroughTheModuleByRelativeName)
{
    Start(rmOther);
    Script("inner.qvs", "begin SystemLog('said inner'); end.");
    Script("outer.qvs", "begin RunScript('inner.qvs'); SystemLog('said outer'); end.");
    RunScript(Ref<IInstanceData>(fInstance.get()), QStringLiteral("outer.qvs"), QString());
    // "inner" comes first because the nested RunScript finishes before the outer script goes on to
    // its own SystemLog.
    EXPECT_EQ(Said(), (QStringList { "inner", "outer" }));
    Script("failing.qvs", "begin RunScript('nothing.qvs'); end.");
    // The error of the nested call, a file that does not exist, passes through the outer script
    // and reaches the C++ caller as an exception.
    EXPECT_THROW(fModule->RunScript(QStringLiteral("failing.qvs"), QString(), {}), Exception);
}

TEST_F(ScriptingModuleTest, TheRunScriptActionRunsItsFileAndPassesItsErrorsOn)
{
    Start(rmOther);
    // Start registers the playlist item classes but not the action classes, so without this line
    // the factory could not find "RunScript" below.
    RegisterPlayoutActionClasses(*fInstance->GetFactory());
    const Ref<IAction> action = Supports<IAction>(
        fInstance->GetFactory()->CreateObjectByClassID(IAction::IID, QStringLiteral("RunScript")));
    ASSERT_TRUE(action);
    const Ref<IBaseFileAction> file = Supports<IBaseFileAction>(action);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->GetFilter().contains(QStringLiteral("*.qvs")))
        << file->GetFilter().toStdString();
    Script("action.qvs", "begin SystemLog('said action'); end.");
    // The file name is set as a serialised field, the way a stored action gets its values, so the
    // field's name is tested too.
    const Ref<ISerializable> fields = Supports<ISerializable>(action);
    fields->SetField(QStringLiteral("Filename"), QStringLiteral("action.qvs"));
    action->Execute(0, 0);
    EXPECT_EQ(Said(), QStringList { "action" });
    // The same action object is used again, which shows that Execute goes by the current file name
    // and keeps nothing from the run before.
    fields->SetField(QStringLiteral("Filename"), QStringLiteral("missing.qvs"));
    EXPECT_THROW(action->Execute(0, 0), Exception) << "the action list sees the error";
}

// One body runs in both modes with a fresh instance for each, so the mode is the one thing that
// differs between loading and not loading.
TEST_F(ScriptingModuleTest, BackgroundScriptsLoadAtThePlayoutProgramsStartOnly)
{
    Script("bg.qvs",
        "procedure ONLOAD; begin SystemLog('said loaded'); end;\n"
        "procedure ONUNLOAD; begin SystemLog('said unloaded'); end;\n"
        "procedure ONITEMSTART(iItem: IPlaylistItem; iRegion: integer; iOnAir: boolean; "
        "iID: string);\n"
        "begin SystemLog('said item ' + iItem.GetTitle); end;\n");
    // Written before Start because the module already lists the configured script after
    // Initialize, as the count of 1 below expects. The entry serves both passes of the loop.
    WriteConfig(QStringLiteral("scripting"),
        { QStringLiteral("[NotificationScript0]"), QStringLiteral("Type=NotificationScript"),
            QStringLiteral("Filename=") + fDir.File("bg.qvs") });
    for (TInstanceRunMode mode : { rmOther, rmPlayout }) {
        SCOPED_TRACE(mode == rmPlayout ? "playout" : "other");
        Start(mode);
        auto* module = dynamic_cast<TScriptingModule*>(fModule.get());
        ASSERT_TRUE(module);
        ASSERT_EQ(module->GetNotificationScripts()->GetCount(), 1);
        const Ref<INotificationScript> script
            = Supports<INotificationScript>(module->GetNotificationScripts()->GetListItem(0));
        fInstance->Startup();
        if (mode == rmPlayout) {
            // Startup does not wait for the script, so its loading is polled.
            EXPECT_TRUE(testsupport::WaitFor([&] { return script->IsLoaded(); }));
            EXPECT_EQ(Said(), QStringList { "loaded" });
            // The item log's start reaches the script through the broadcast it subscribed to.
            Ref<IPlaylistItem> item = fInstance->GetFactory()->CreateSilencePlaylistItem();
            item->SetTitle(QStringLiteral("News"));
            fInstance->GetLogger()->StartLogEx(item, 0, QString(), true);
            EXPECT_TRUE(testsupport::WaitFor([&] { return Said().size() == 2; }));
            // Shutdown unloads the script later as well. ONUNLOAD still runs and can still log, so
            // "unloaded" ends the list.
            fInstance->Shutdown();
            EXPECT_TRUE(testsupport::WaitFor([&] { return !script->IsLoaded(); }));
            EXPECT_EQ(Said(), (QStringList { "loaded", "item News", "unloaded" }));
        } else {
            // The broadcast has gone through the module's queue when a command after it has.
            fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("RUNSCRIPT none.qvs"));
            // There is no none.qvs, so its command ends in an error, and that entry marks the
            // moment when the queue has got past the start broadcast.
            EXPECT_TRUE(testsupport::WaitFor([&] { return !Errors().isEmpty(); }));
            EXPECT_FALSE(script->IsLoaded());
            EXPECT_EQ(Said(), QStringList());
        }
        // Each pass clears up by itself so that the next Start begins without an instance. The
        // framework calls TearDown once more after the body, then with both pointers empty.
        fModule = nullptr;
        TInstanceFixture::TearDown();
        fInstance = nullptr;
    }
}

TEST_F(ScriptingModuleTest, BackgroundScriptsHearTheWindowsShownAndHidden)
{
    QByteArray text;
    // The names are written in mixed, upper and lower case on purpose. Each procedure logs its
    // name as spelled here, so the log shows which one ran and that case does not matter in
    // finding it.
    for (const char* event : { "OnCartwallShow", "OnCartwallHide", "OnMixEditorShow",
             "OnMixEditorHide", "ONCUEEDITORSHOW", "oncueeditorhide" })
        text
            += QByteArray("procedure ") + event + "; begin SystemLog('said " + event + "'); end;\n";
    Script(QStringLiteral("windows.qvs"), QString::fromLatin1(text));
    WriteConfig(QStringLiteral("scripting"),
        { QStringLiteral("[NotificationScript0]"), QStringLiteral("Type=NotificationScript"),
            QStringLiteral("Filename=") + fDir.File("windows.qvs") });
    Start(rmPlayout);
    auto* module = dynamic_cast<TScriptingModule*>(fModule.get());
    ASSERT_TRUE(module);
    const Ref<INotificationScript> script
        = Supports<INotificationScript>(module->GetNotificationScripts()->GetListItem(0));
    fInstance->Startup();
    ASSERT_TRUE(testsupport::WaitFor([&] { return script->IsLoaded(); }));
    // As the windows broadcast them.
    for (const char* type : { "CUEEDITOR_HIDE", "CARTWALL_SHOW", "MIXEDITOR_SHOW", "CARTWALL_HIDE",
             "MIXEDITOR_HIDE", "CUEEDITOR_SHOW" })
        fInstance->GetMessageDispatcher()->BroadcastMessage(
            TBaseMessage::New(0, QString::fromLatin1(type)));
    EXPECT_TRUE(testsupport::WaitFor([&] { return Said().size() == 6; }))
        << Said().join(u',').toStdString();
    // The order is that of the broadcasts, beginning with the cue editor's hide, and not the order
    // in which the script declares its procedures.
    EXPECT_EQ(Said(),
        (QStringList { "oncueeditorhide", "OnCartwallShow", "OnMixEditorShow", "OnCartwallHide",
            "OnMixEditorHide", "ONCUEEDITORSHOW" }));
    fInstance->Shutdown();
    EXPECT_TRUE(testsupport::WaitFor([&] { return !script->IsLoaded(); }));
}

TEST_F(ScriptingModuleTest, AScriptFindsTheProgramsModulesByTheirInterface)
{
    // The MIDI remote's module, found by the GUID of its interface as the script writes it;
    // an interface no module has gives nil, or the error when the script insists.
    Script(QStringLiteral("find.qvs"),
        QStringLiteral("var m: IModule;\n"
                       "begin\n"
                       "  m := Instance.GetModules.Find(StringToGUID('%1'), False);\n"
                       "  if m <> nil then SystemLog('said ' + m.GetObjectClassID);\n"
                       "  if Instance.GetModules.Find(StringToGUID('%2'), False) = nil then\n"
                       "    SystemLog('said none');\n"
                       "  try Instance.GetModules.Find(StringToGUID('%2'), True);\n"
                       "  except on E: Exception do SystemLog('said ' + E.Message); end;\n"
                       "end.\n")
            .arg(IMidiModule::IID.ToString(),
                QStringLiteral("{00000000-1111-2222-3333-444444444444}")));
    // The MIDI module is created next to the scripting module. Startup is not called, since being
    // in the module list is enough for Find.
    Start(rmOther, { &TMidiModule::ClassInfo() });
    fModule->RunScript(QStringLiteral("find.qvs"), QString(), {});
    // The first two entries are compared exactly; the third holds an exception's message, of which
    // only a part is checked below.
    EXPECT_EQ(Said().mid(0, 2), (QStringList { "MIDI", "none" }))
        << Errors().join(u'\n').toStdString();
    ASSERT_EQ(Said().size(), 3);
    EXPECT_TRUE(Said()[2].contains(QStringLiteral("Module not found"))) << Said()[2].toStdString();
}

} // namespace
