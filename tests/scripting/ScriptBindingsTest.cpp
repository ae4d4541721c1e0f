// The bindings as scripts use them: the program's constants and types, the JSON value
// tree, the XML wrapper, SQL through a real SQLite file, and enumerations that two
// modules declare alike.

#include "ScriptTestFixture.h"

#include "scripting/ScriptImport.h"

#include "support/ToolRunner.h"

namespace scripttest {
namespace {

    using ScriptBindings = ScriptFixture;

    // One row of a constant check. Expression is pasted between the brackets of a script's Report
    // call, so it has to be a Pascal expression that yields a string; numbers therefore go through
    // IntToStr. Expected is the exact text that must come back.
    struct TProbe {
        const char* Expression;
        const char* Expected;
    };

    TEST_F(ScriptBindings, ConstantsAndTypesReadAsDeclared)
    {
        // The two largest rows also guard the sign: 2147483648 and 4294967295 do not fit a signed
        // 32-bit integer, so a binding that narrowed them would read -2147483648 and -1. The range
        // rows pin the lower bound as well as the upper one, since TRegionStringArray starts at 1
        // but TRegionMappingArray at 0.
        const TProbe probes[] = {
            { "IntToStr(MAX_REGION)", "255" },
            { "IntToStr(pidOther)", "2147483648" },
            { "IntToStr(AllPlaylistItemChangedDetails)", "4294967295" },
            { "IntToStr(cdDBConnectionDetails)", "65540" },
            { "IntToStr(AllLogCategories)", "7" },
            { "IntToStr(DefaultEventLogCategories)", "1" },
            { "IntToStr(ntCustom)", "128" },
            { "IntToStr(DefaultAutoCueThresholdCue)", "-200" },
            { "ccMain", "Quorvane" },
            { "HTTPBearerUser", "___BEARER___" },
            { "IntToStr(Ord(apHigh))", "1" },
            { "IntToStr(Ord(pitCustom3))", "31" },
            { "IntToStr(Low(TRegionStringArray)) + '..' + IntToStr(High(TRegionStringArray))",
                "1..255" },
            { "IntToStr(Low(TRegionMappingArray)) + '..' + IntToStr(High(TRegionMappingArray))",
                "0..255" },
            { "IntToStr(High(TPeakData))", "4095" },
            { "IntToStr(Low(TWeekdayHourFilter)) + '..' + IntToStr(High(TWeekdayHourFilter))",
                "1..7" },
            { "IntToStr(Ord(ptObject))", "6" },
            { "IntToStr(Ord(ilSerializable))", "5" },
        };
        // A script is run per row, and EXPECT lets the loop go on after a mismatch; the streamed
        // expression tells which row failed.
        for (const auto& probe : probes)
            EXPECT_EQ(Run(QStringLiteral("begin Report(%1); end.").arg(probe.Expression)),
                QStringList { probe.Expected })
                << probe.Expression;
    }

    TEST_F(ScriptBindings, TypesTakeTheirDeclaredShapes)
    {
        // The report depends on both halves of the script: it comes out if psPFL is found in the
        // set, and it reads "{}" if the record field e.Data still holds the empty object assigned
        // to it. The write to PlayerCount has to be accepted at index MAX_PLAYLIST_COUNT - 1, the
        // last one of a zero-based array of that length.
        EXPECT_EQ(Run("var e: TSystemLogEntry; s: TPlayerStates; c: TPlayoutConfig;\n"
                      "begin\n  e.LogLevel := lcWarning; e.Data := CreatePersistentObject;\n"
                      "  s := [psPlaying, psPFL];\n  c.PlayerCount[MAX_PLAYLIST_COUNT - 1] := 3;\n"
                      "  if psPFL in s then Report(e.Data.AsJSon(false, false));\nend."),
            QStringList { "{}" });
    }

    TEST_F(ScriptBindings, MisspeltMemberDoesNotCompile)
    {
        // The declared name is apHigh, which the constants test reads as 1. The message must quote
        // the misspelt word, so that a script's author can find it.
        EXPECT_TRUE(Failure("begin Report(IntToStr(Ord(aqHigh))); end.").contains("aqHigh"));
    }

    TEST_F(ScriptBindings, ScriptBuildsJSONAndEnumeratesAnArray)
    {
        // Seven reports are expected: the whole object, its four array elements, the hour and the
        // parsed number. Members must come out in the order they were set. AddObject hands back
        // the new element, so SetBoolean writes into that one and not into the array's owner.
        // MoveNext has to run before the first GetCurrent. FindArray then points the variable a at
        // the parsed list, where GetItem(1) counts from zero and gives 20.
        EXPECT_EQ(
            Run("var o: IPersistentObject; a: IPersistentArray; e: IPersistentArrayEnumerator;\n"
                "  v: IPersistentStorage;\nbegin\n"
                "  o := CreatePersistentObject;\n"
                "  o.SetString('name', 'Morning').SetNumber('hour', 7);\n"
                "  a := o.CreateArray('items');\n"
                "  a.AddNumber(1); a.AddString('two'); a.AddBoolean(true);\n"
                "  a.AddObject.SetBoolean('x', false);\n"
                "  Report(o.AsJSon(false, false));\n"
                "  e := a.GetEnumerator;\n"
                "  while e.MoveNext do Report(e.GetCurrent.AsJSon(false, false));\n"
                "  if o.TryGetValue('hour', v) then Report(FloatToStr(v.AsNumber.GetValue));\n"
                "  v := JSONToPersistentStorage('{\"list\": [10, 20]}');\n"
                "  if v.AsObject.FindArray('list', a) then\n"
                "    Report(IntToStr(a.GetItem(1).AsNumber.GetIntValue));\n"
                "end."),
            (QStringList {
                "{\"name\":\"Morning\",\"hour\":7,\"items\":[1,\"two\",true,{\"x\":false}]}", "1",
                "\"two\"", "true", "{\"x\":false}", "7", "20" }));
    }

    TEST_F(ScriptBindings, SavedJSONAndXMLReadBackWithOutsideTools)
    {
        // Both paths end up inside single-quoted Pascal literals in the script, so the folder's
        // path must not contain an apostrophe.
        const QString json = fFolder.path() + "/out.json";
        const QString xml = fFolder.path() + "/out.xml";
        // The two paths are filled in by one arg call, which replaces %1 and %2 together; chained
        // calls would also replace a "%2" that happened to stand in the first path.
        Run(QStringLiteral("var o: IPersistentObject; d: ISXMLDocument;\nbegin\n"
                           "  o := CreatePersistentObject;\n"
                           "  o.CreateArray('hours').AddNumber(7);\n"
                           "  o.SetString('title', 'Caf\u00e9 \"live\"');\n"
                           "  o.Save('%1');\n"
                           "  d := CreateXMLDoc;\n"
                           "  d.SetDocumentElement(d.CreateElement('show'));\n"
                           "  d.GetDocumentElement.AddChild('title', 'Caf\u00e9 & co');\n"
                           "  d.SaveToFile('%2', true);\nend.")
                .arg(json, xml));
        // The filter joins the title and the first hour with a bar, which checks text and number
        // in one line. With -r jq prints the bare string, so the inner quotes come out unescaped,
        // and trimmed drops the line end that jq adds.
        TToolResult jq = RunTool("jq", { "-r", ".title + \"|\" + (.hours[0] | tostring)", json });
        // Stops here if the tool failed, because its output would say nothing about the saved
        // file; the tool's own error text goes into the failure.
        ASSERT_EQ(jq.ExitCode, 0) << jq.Errors.toStdString();
        EXPECT_EQ(QString::fromUtf8(jq.Output.trimmed()), QStringLiteral("Caf\u00e9 \"live\"|7"));
        // string() returns the text with entities resolved. A plain "&" in the saved file would
        // make it malformed and xmllint would exit with an error, so this also shows that the
        // ampersand was escaped on saving.
        TToolResult lint = RunTool("xmllint", { "--xpath", "string(/show/title)", xml });
        ASSERT_EQ(lint.ExitCode, 0) << lint.Errors.toStdString();
        EXPECT_EQ(QString::fromUtf8(lint.Output.trimmed()), QStringLiteral("Caf\u00e9 & co"));
    }

    TEST_F(ScriptBindings, TextThatIsNoJSONStopsTheScript)
    {
        // The message is searched and not compared whole, as a runtime error also carries its
        // position in the script.
        EXPECT_TRUE(Failure(
            "var v: IPersistentStorage;\nbegin\n  v := JSONToPersistentStorage('{oops');\nend.")
                        .contains("Unexpected JSON value class"));
        // A script may handle it.
        EXPECT_EQ(Run("var v: IPersistentStorage;\nbegin\n  try\n"
                      "    v := JSONToPersistentStorage('{oops');\n"
                      "  except\n    Report('handled');\n  end;\nend."),
            QStringList { "handled" });
    }

    TEST_F(ScriptBindings, ScriptReadsAndWritesXML)
    {
        // The enumerator walks the nodes that SelectNodes found, giving attribute and text as "1a"
        // and "2b". The third item is added after that loop, and the child count then includes it.
        // The source text has no white space between its tags, so no text nodes can add to the
        // count of 3.
        EXPECT_EQ(Run("var d: ISXMLDocument; e: ISXMLNodeListEnumerator;\nbegin\n"
                      "  d := CreateXMLDocFromXML('<list><item n=\"1\">a</item><item "
                      "n=\"2\">b</item></list>');\n"
                      "  e := d.GetDocumentElement.SelectNodes('item').GetEnumerator;\n"
                      "  while e.MoveNext do Report(e.GetCurrent.GetAttribute('n') + "
                      "e.GetCurrent.GetNodeText);\n"
                      "  d.GetDocumentElement.AddChild('item', 'c');\n"
                      "  Report(IntToStr(d.GetDocumentElement.GetChildNodes.GetCount));\n"
                      "end."),
            (QStringList { "1a", "2b", "3" }));
    }

    TEST_F(ScriptBindings, ScriptWritesAndReadsSQLiteWithBoundParameters)
    {
        const QString database = fFolder.path() + "/script.qvdb";
        // Pascal doubles an apostrophe inside a literal, so the bound value is O'Brien'); DROP
        // TABLE t; -- and would end the INSERT early if it were pasted into the statement. The
        // insert binds by name and the query by position; parameter and column positions both
        // count from 1.
        const QString text = QStringLiteral(
            "var c: ISQLConnection; s: ISQLPreparedStatement; i: ISQLPreparedInsertStatement;\n"
            "  r: ISQLResultSet;\nbegin\n"
            "  c := CreateSQLConnection('DriverID=SQLite;Database=\"%1\";OpenMode=CreateUTF8');\n"
            "  c.PrepareStatement('CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER)')"
            ".ExecuteUpdatePrepared;\n"
            "  i := c.PrepareInsertStatement('id', 'INSERT INTO t (name, n) VALUES (:name, :n)');\n"
            "  i.SetStringByName('name', 'O''Brien''); DROP TABLE t; --');\n"
            "  i.SetIntByName('n', 42);\n"
            "  Report(IntToStr(i.ExecuteInsert));\n"
            "  s := c.PrepareStatement('SELECT name, n FROM t WHERE n = :n');\n"
            "  s.SetInt(1, 42);\n"
            "  r := s.ExecuteQueryPrepared;\n"
            "  while r.Next do Report(r.GetString(1) + '|' + IntToStr(r.GetInt(2)));\n"
            "end.")
                                 .arg(database);
        // The first report is the new row's key: SQLite numbers an INTEGER PRIMARY KEY from 1 in
        // an empty table. The second shows that the table outlived the value and that the query
        // found the row by n = 42.
        EXPECT_EQ(Run(text), (QStringList { "1", "O'Brien'); DROP TABLE t; --|42" }));
        // The value went in as a parameter: the sqlite3 tool reads it back as it was.
        TToolResult read = RunTool("sqlite3", { database, "SELECT name || '|' || n FROM t" });
        // A failing tool ends the test here, with its error text, before its output is compared.
        ASSERT_EQ(read.ExitCode, 0) << read.Errors.toStdString();
        EXPECT_EQ(read.Output.trimmed(), "O'Brien'); DROP TABLE t; --|42");
    }

    TEST_F(ScriptBindings, SQLFailuresBecomeRuntimeErrors)
    {
        // The 4 is the script line of the failing statement, counting the var line as 1. The
        // column after the comma is left open.
        EXPECT_TRUE(
            Failure("var c: ISQLConnection;\nbegin\n"
                    "  c := CreateSQLConnection('DriverID=SQLite;Database=\":memory:\"');\n"
                    "  c.PrepareStatement('SELECT * FROM missing').ExecuteQueryPrepared;\nend.")
                .startsWith("Runtime error: (4,"));
    }

    // Two modules' bindings with option enumerations whose members have the same names.
    template <int Tag> class TOptionsImport : public TScriptImport {
    public:
        // The tag is part of the name, so the two instances report themselves as "Options0" and
        // "Options1".
        QString Name() const override { return QStringLiteral("Options%1").arg(Tag); }
        void CompileImport(TScriptRegistrar& ioRegistrar) const override
        {
            // Tag 0 gives the first set of names and any other tag the second. The types differ in
            // name alone: both enumerations list the same members in the same order, which is the
            // clash the test needs.
            const char* name = Tag == 0 ? "TFirstPlayerOption" : "TSecondPlayerOption";
            ioRegistrar.Type(name, "( cpoPFL, cpoUsePause )");
            // The set type refers to the enumeration by name, so the enumeration has to be
            // registered before it.
            ioRegistrar.Type(Tag == 0 ? "TFirstPlayerOptions" : "TSecondPlayerOptions",
                Tag == 0 ? "set of TFirstPlayerOption" : "set of TSecondPlayerOption");
        }
    };
    // Being a template, it yields a separate plugin class per tag, so that both can be registered
    // side by side in one factory.
    template <int Tag> class TOptionsPlugin : public TBaseScriptPlugin {
    public:
        static const TClassInfo& ClassInfo()
        {
            // The static belongs to one instantiation, so each tag has class information of its
            // own, built on the first call and kept for the rest of the run.
            static const TClassInfo sInfo = TClassInfo::Of<TOptionsPlugin, TBaseScriptPlugin>(
                Tag == 0 ? "TFirstOptionsPlugin" : "TSecondOptionsPlugin");
            return sInfo;
        }
        using TBaseScriptPlugin::TBaseScriptPlugin;
        void OnCreate(IScript& iScript) override
        {
            // The script takes ownership of the binding. This is the plugin's one contribution, so
            // the two hooks below stay empty.
            iScript.AddPSPlugin(std::make_unique<TOptionsImport<Tag>>());
        }
        void OnCompile(IScript&) override { }
        void Finalize() override { }
    };

    TEST_F(ScriptBindings, EnumeratorsThatTwoModulesDeclareAlikeBothCompile)
    {
        RegisterPlugin<TOptionsPlugin<0>>(5);
        RegisterPlugin<TOptionsPlugin<1>>(4);
        // The variable has the second module's set type while the member's name exists in both
        // enumerations; the script must compile all the same. cpoUsePause is the second member,
        // hence the ordinal 1.
        EXPECT_EQ(Run("var b: TSecondPlayerOptions;\nbegin\n  b := [cpoUsePause];\n"
                      "  if cpoUsePause in b then Report(IntToStr(Ord(cpoUsePause)));\nend."),
            QStringList { "1" });
    }

} // namespace
} // namespace scripttest

namespace scripttest {
namespace {

    // A module binding that extends a core interface at its end, as the bindings of a
    // newer module may.
    class TExtendingImport : public TScriptImport {
    public:
        QString Name() const override { return QStringLiteral("Extending"); }
        void CompileImport(TScriptRegistrar& ioRegistrar) const override
        {
            // Names an interface that is already declared and gets back the type to extend. The
            // method added next must land behind the methods already there, since a call goes by
            // slot position and a shift would send existing calls to the wrong native method.
            pascalscript::TType* type = ioRegistrar.Interface(
                "IPersistentStorage", "{0BACA3FF-80EC-475A-A308-5FF6EDE1BF2A}", "IPersistentArray");
            ioRegistrar.Method(type, "Function GetTag : integer");
        }
    };
    // Brings the extending binding into a script. It is registered by the one test that needs it,
    // so other tests see the interface unextended.
    class TExtendingPlugin : public TBaseScriptPlugin {
    public:
        static const TClassInfo& ClassInfo()
        {
            static const TClassInfo sInfo
                = TClassInfo::Of<TExtendingPlugin, TBaseScriptPlugin>("TExtendingPlugin");
            return sInfo;
        }
        using TBaseScriptPlugin::TBaseScriptPlugin;
        void OnCreate(IScript& iScript) override
        {
            // Ownership of the binding passes to the script.
            iScript.AddPSPlugin(std::make_unique<TExtendingImport>());
        }
        void OnCompile(IScript&) override { }
        void Finalize() override { }
    };

    TEST_F(ScriptBindings, ALaterBindingAppendsToAnInterfaceAnEarlierOneDeclared)
    {
        RegisterPlugin<TExtendingPlugin>(1);
        // GetTag stands alone on the sixth line of the text and Report on the fifth, so the line
        // in the error message tells exactly which call failed.
        const QString text = "var a: IPersistentArray; e: IPersistentArrayEnumerator;\nbegin\n"
                             "  a := CreatePersistentArray; a.AddNumber(3);\n"
                             "  e := a.GetEnumerator; e.MoveNext;\n"
                             "  Report(e.GetCurrent.AsJSon(false, false));\n"
                             "  a.GetTag;\nend.";
        // The new method has the slot after the last one; this program object lacks it.
        QString failure = Failure(text);
        EXPECT_TRUE(failure.startsWith("Runtime error: (6,")) << failure.toStdString();
        // The report made before the failure is still in the log and shows that the older slots
        // kept their places. value(0) yields an empty string if nothing was reported, so a miss is
        // a plain mismatch.
        EXPECT_EQ(Log().value(0), "3");
    }

} // namespace
} // namespace scripttest
