// The script host: includes, plugin order, compile and run-time error texts, interface
// identifiers and casts, and placeholders.

#include "ScriptTestFixture.h"

#include "scripting/CoreScriptPlugin.h"

#include "platform/pascalscript/CompiledScript.h"

#include "support/MemorySystemLog.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace scripttest {
namespace {

    using QuorvaneScript = ScriptFixture;

    // Scripts are compiled and run through the host, and the tests check what they report or the
    // exact text of their failure. Most follow one path: create a script, load a file or set a
    // text, compile, execute, then compare the log. That log also takes the entries of the test
    // plugins, so tests interested in the script's own output clear it after compiling. Run and
    // Failure shorten the path for scripts given as plain text. Tests of stopped runs also put in
    // a system log of their own, since those stops are logged by the host.
    TEST_F(QuorvaneScript, IncludesResolveAgainstTheRootFolderAndTheScriptFolder)
    {
        WriteFile("lib/common.qvs", "procedure Common; begin Report('common'); end;\n");
        WriteFile("lib/slash.qvs", "procedure Slash; begin Report('slash'); end;\n");
        WriteFile("scripts/local.qvs", "procedure Local; begin Report('local'); end;\n");
        // The prefix keeps its case: this one is a folder next to the script.
        WriteFile("scripts/$ROOTFOLDER/x.qvs", "procedure Upper; begin Report('upper'); end;\n");
        // The four includes cover a name without extension, a foreign extension (local.txt finds
        // local.qvs), the upper-case folder, and forward slashes in place of backslashes.
        QString main = WriteFile("scripts/main.qvs",
            "{$I $rootfolder\\lib\\common}\n{$I local.txt}\n{$I $ROOTFOLDER\\x.qvs}\n"
            "{$I $rootfolder/lib/slash}\nbegin Common; Local; Upper; Slash; end.\n");
        auto script = NewScript();
        script->LoadFromFile(main);
        script->Compile();
        // Drops what the plugins logged at creation and compilation, leaving only the script's own
        // reports.
        Log().clear();
        script->Execute();
        EXPECT_EQ(Log(), (QStringList { "common", "local", "upper", "slash" }));
    }

    TEST_F(QuorvaneScript, MissingIncludeIsACompileError)
    {
        QString main = WriteFile("main.qvs", "{$I nothing}\nbegin end.\n");
        auto script = NewScript();
        script->LoadFromFile(main);
        try {
            script->Compile();
            // Reached only if the missing file went unnoticed; FAIL ends the test here.
            FAIL() << "compiled";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().contains("nothing")) << error.Message().toStdString();
        }
    }

    TEST_F(QuorvaneScript, CompileErrorsComeInOneTextEachEndedByLineFeedAndReturn)
    {
        QString text = Failure("var a: TNothing;\nvar b: TNothingElse;\nbegin end.");
        // Line feed comes before return, the reverse of the usual pair. Two errors, each with its
        // ending, split into three parts, the last one empty.
        QStringList parts = text.split("\n\r");
        ASSERT_EQ(parts.size(), 3) << text.toStdString();
        EXPECT_TRUE(parts[0].startsWith("(1,")) << parts[0].toStdString();
        EXPECT_TRUE(parts[1].startsWith("(2,")) << parts[1].toStdString();
        EXPECT_TRUE(parts[2].isEmpty());
    }

    TEST_F(QuorvaneScript, RuntimeErrorsNameRowAndColumn)
    {
        QString text = Failure("var a, b: integer;\nbegin\n  b := 0;\n  a := 1 div b;\nend.");
        EXPECT_TRUE(text.startsWith("Runtime error: (4,")) << text.toStdString();
    }

    TEST_F(QuorvaneScript, PluginsComeInPriorityOrderAfterTheCorePlugin)
    {
        // The higher number goes first: with 20 this plugin stands ahead of the fixture's
        // reporting plugin.
        RegisterPlugin<TQuietPlugin>(20);
        {
            // The inner block releases the script, so the finalize entries are in the log before
            // it is compared.
            auto script = NewScript();
            ASSERT_EQ(script->Plugins().size(), 3);
            EXPECT_NE(dynamic_cast<TCoreScriptPlugin*>(script->Plugins()[0].get()), nullptr);
            script->SetText("begin Report('ran'); end.");
            script->Compile();
            script->Execute();
        }
        // Plugins are finalized in the order they were created in, not in reverse.
        EXPECT_EQ(Log(),
            (QStringList { "quiet.create", "report.create", "quiet.compile", "report.compile",
                "ran", "quiet.finalize", "report.finalize" }));
    }

    TEST_F(QuorvaneScript, InterfaceIdentifiersAndCasts)
    {
        // The names of the constants are found whatever their case.
        EXPECT_EQ(Run("begin Report(iid_ipersistentarray); Report(IID_ISQLCONNECTION); end."),
            (QStringList { "{0BACA3FF-80EC-475A-A308-5FF6EDE1BF2A}",
                "{2C6A9E45-81F3-4B0D-A7C2-E394B16D085F}" }));
        EXPECT_EQ(Run("var v: IPersistentStorage;\nbegin\n"
                      "  v := JSONToPersistentStorage('[1, 2]');\n"
                      "  Report(IntToStr(IPersistentArray(v).GetCount));\nend."),
            QStringList { "2" });
        // The value holds a JSON array, so the cast to an object has to fail while the array cast
        // above succeeds.
        EXPECT_TRUE(Failure("var v: IPersistentStorage; o: IPersistentObject;\nbegin\n"
                            "  v := JSONToPersistentStorage('[1, 2]');\n"
                            "  o := IPersistentObject(v);\nend.")
                        .contains("Cannot cast an interface"));
        // Here v was never assigned; casting an empty reference is an error too and does not yield
        // an empty result.
        EXPECT_TRUE(Failure("var v: IPersistentStorage; o: IPersistentObject;\nbegin\n"
                            "  o := IPersistentObject(v);\nend.")
                        .contains("Cannot cast an interface"));
    }

    TEST_F(QuorvaneScript, PlaceholdersAndMethodsOfUnknownTypesDoNotCompile)
    {
        // The declaration and the creation are valid, as they also compile in
        // ScriptsOfOneKindShareTheBindingTables, so the error belongs to the method call.
        EXPECT_TRUE(Failure("var a: IPersistentArray;\nbegin\n  a := CreatePersistentArray;\n"
                            "  a.FilteredMethod_5C0E27B4A1D94F6A8E3B71C6D2F09A48;\nend.")
                        .contains("cannot be called"));
    }

    TEST_F(QuorvaneScript, ProceduresOfTheCompiledScriptRunAgainstItsState)
    {
        auto script = NewScript();
        script->SetText("var n: integer;\nprocedure OnTick(iStep: integer);\nbegin n := n + iStep; "
                        "Report(IntToStr(n)); end;\nbegin n := 10; end.");
        script->Compile();
        // The main block must run first, as it sets n to 10; the later call adds 5 and reports 15.
        script->Execute();
        // A name the script does not declare gives an empty procedure, not an exception, so
        // callers test it before calling.
        EXPECT_FALSE(script->GetProcMethod("OnOther"));
        // The script spells it OnTick: procedures are looked up without regard to case.
        TScriptProc tick = script->GetProcMethod("ONTICK");
        ASSERT_TRUE(tick);
        Log().clear();
        tick({ pascalscript::TValue::OfInt(5) });
        EXPECT_EQ(Log(), QStringList { "15" });
    }

    // Returns the message of the exception, or a marker no real message equals, so that a run
    // without failure shows up in the comparison. Exceptions of other types pass through.
    QString RunFailure(const std::function<void()>& iRun)
    {
        try {
            iRun();
        } catch (const Exception& error) {
            return error.Message();
        }
        return QStringLiteral("<no failure>");
    }

    TEST_F(QuorvaneScript, ARunPastItsStepBudgetIsStoppedAndLogged)
    {
        TMemorySystemLog log;
        fInstance.UseSystemLog(&log);
        EXPECT_EQ(NewScript()->StepLimit(), TQuorvaneScript::kDefaultStepLimit);
        QString main = WriteFile("loop.qvs",
            "var n: integer;\nprocedure Count(iSteps: integer);\nvar i: integer;\nbegin\n"
            "  for i := 1 to iSteps do n := n + 1;\nend;\nbegin\n  while true do ;\nend.\n");
        auto script = NewScript();
        script->LoadFromFile(main);
        script->SetStepLimit(10000);
        script->Compile();
        EXPECT_EQ(RunFailure([&] { script->Execute(); }),
            "Runtime error: (8,17) The script ran too long and was stopped");
        // The log entry begins with the file name and has no position, while the exception has the
        // position and no file name.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Category, lcError);
        EXPECT_EQ(log.Entries()[0].Message, main + ": The script ran too long and was stopped");
        // Each call of a procedure has the whole budget; one that needs more is stopped.
        TScriptProc count = script->GetProcMethod("Count");
        ASSERT_TRUE(count);
        // Three calls of 4000 rounds make 12000, more than the limit of 10000, so they pass only
        // because the count starts afresh with each call. The stopped main block does not prevent
        // them.
        for (int i = 0; i < 3; ++i)
            EXPECT_NO_THROW(count({ pascalscript::TValue::OfInt(4000) }));
        EXPECT_TRUE(RunFailure([&] {
            count({ pascalscript::TValue::OfInt(20000) });
        }).endsWith("The script ran too long and was stopped"));
        EXPECT_EQ(log.Entries().size(), 2u);
        // Other run-time errors are the caller's to log.
        EXPECT_TRUE(Failure("var a, b: integer;\nbegin b := 0; a := 1 div b; end.")
                        .startsWith("Runtime error: (2,"));
        EXPECT_EQ(log.Entries().size(), 2u);
    }

    TEST_F(QuorvaneScript, AnotherThreadStopsARunningScript)
    {
        TMemorySystemLog log;
        fInstance.UseSystemLog(&log);
        auto script = NewScript();
        // Zero lifts the step limit, so that only Stop can end the loop.
        script->SetStepLimit(0);
        script->SetText("begin\n  while true do ;\nend.");
        script->Compile();
        std::atomic<bool> done { false };
        // Asks until the run has ended: a stop before the run begins does not count.
        std::thread stopper([&] {
            // Bounds how long the thread keeps asking, so it ends even if done is never set.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!done && std::chrono::steady_clock::now() < deadline) {
                script->Stop();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        // Catches the exception of the stopped run, so that control reaches the join below.
        const QString failure = RunFailure([&] { script->Execute(); });
        done = true;
        // A thread that is destroyed without being joined ends the whole program.
        stopper.join();
        // The stop lands wherever the loop was: at its condition or at its empty body.
        EXPECT_TRUE(failure == "Runtime error: (2,3) The script was stopped"
            || failure == "Runtime error: (2,17) The script was stopped")
            << failure.toStdString();
        // Stop may have been called many times, yet one stopped run gives one entry. It bears no
        // file name, as the script was set as text.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Message, "The script was stopped");
    }

} // namespace
} // namespace scripttest

namespace scripttest {
namespace {

    // One way of storing the same script; the name only tells which one failed.
    struct TEncoding {
        const char* Name;
        QByteArray Bytes;
    };

    TEST_F(QuorvaneScript, ScriptFilesAreReadInTheirEncoding)
    {
        const QString text = QStringLiteral("begin Report('Caf\u00e9'); end.");
        QByteArray utf16le = QByteArray("\xFF\xFE", 2);
        QByteArray utf16be = QByteArray("\xFE\xFF", 2);
        for (QChar c : text) {
            // Splits each unit into its two bytes: U+00E9 becomes E9 00 in little-endian order and
            // 00 E9 in big-endian order.
            char16_t u = c.unicode();
            utf16le.append(char(u & 0xFF)).append(char(u >> 8));
            utf16be.append(char(u >> 8)).append(char(u & 0xFF));
        }
        // Two of these have no byte order mark. In UTF-8 the accented letter is C3 A9; in Latin-1
        // it is a lone E9, which is not valid UTF-8 before the quote that follows.
        const TEncoding encodings[] = {
            { "UTF-8", text.toUtf8() },
            { "UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + text.toUtf8() },
            { "UTF-16LE", utf16le },
            { "UTF-16BE", utf16be },
            { "Latin-1", text.toLatin1() },
        };
        for (const auto& encoding : encodings) {
            QString path = fFolder.path() + "/enc.qvs";
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(encoding.Bytes);
            // Closing writes out the buffered bytes before the script reads the file.
            file.close();
            auto script = NewScript();
            script->LoadFromFile(path);
            script->Compile();
            Log().clear();
            script->Execute();
            EXPECT_EQ(Log(), QStringList { QStringLiteral("Caf\u00e9") }) << encoding.Name;
        }
    }

    TEST_F(QuorvaneScript, AFileThatCannotBeReadChangesNothing)
    {
        QString main = WriteFile("main.qvs", "begin Report('kept'); end.");
        auto script = NewScript();
        script->LoadFromFile(main);
        // The failed load must leave both the file name and the text of the first load, which the
        // rest of the test compiles and runs.
        EXPECT_THROW(script->LoadFromFile(fFolder.path() + "/missing.qvs"), Exception);
        EXPECT_EQ(script->ScriptFilename(), main);
        script->Compile();
        Log().clear();
        script->Execute();
        EXPECT_EQ(Log(), QStringList { "kept" });
    }

    TEST_F(QuorvaneScript, FailuresOfProgramObjectsCanBeHandledByTheScript)
    {
        // The script's handler receives the program's exception with its bare message, without the
        // row and column that an unhandled one is given.
        EXPECT_EQ(Run("var o: IPersistentObject;\nbegin\n  o := CreatePersistentObject;\n"
                      "  try\n    o.GetValue('missing');\n  except\n"
                      "    on E: Exception do Report(E.Message);\n  end;\nend."),
            QStringList { "No such item: missing" });
    }

} // namespace
} // namespace scripttest

namespace scripttest {
namespace {

    // Fails while a script is being created. Its own Finalize logs nothing, so the test's log
    // shows only what happens to the plugin before it.
    class TFailingPlugin : public TBaseScriptPlugin {
    public:
        static const TClassInfo& ClassInfo()
        {
            static const TClassInfo sInfo
                = TClassInfo::Of<TFailingPlugin, TBaseScriptPlugin>("TFailingPlugin");
            return sInfo;
        }
        using TBaseScriptPlugin::TBaseScriptPlugin;
        void OnCreate(IScript&) override { throw Exception("No hardware"); }
        void OnCompile(IScript&) override { }
        void Finalize() override { }
    };

    TEST_F(QuorvaneScript, APluginFailingAtCreationFinalizesTheOnesBeforeIt)
    {
        // Priority 5 puts it behind the reporting plugin, which is therefore already created when
        // this one throws.
        RegisterPlugin<TFailingPlugin>(5);
        // The caller gets no script to release, so the finalize entry must come from the failed
        // creation itself.
        EXPECT_THROW(NewScript(), Exception);
        EXPECT_EQ(Log(), (QStringList { "report.create", "report.finalize" }));
    }

} // namespace
} // namespace scripttest

namespace scripttest {
namespace {

    TEST_F(QuorvaneScript, ScriptsOfOneKindShareTheBindingTables)
    {
        auto first = NewScript();
        first->SetText("begin Report(IntToStr(MAX_REGION)); end.");
        first->Compile();
        auto second = NewScript();
        second->SetText("var a: IPersistentArray;\nbegin a := CreatePersistentArray; end.");
        second->Compile();
        // Compares addresses, so it must be the very same object. Both scripts are still alive,
        // which rules out memory used again by chance.
        EXPECT_EQ(&first->Compiled()->Environment(), &second->Compiled()->Environment());
        // A further plugin that declares nothing keeps them.
        RegisterPlugin<TQuietPlugin>(1);
        auto other = NewScript();
        other->SetText("begin end.");
        other->Compile();
        EXPECT_EQ(&other->Compiled()->Environment(), &first->Compiled()->Environment());
    }

} // namespace
} // namespace scripttest
