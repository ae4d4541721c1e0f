// The run time: errors with their positions, the limits that stop a runaway script,
// host objects and their lifetimes, and calls into a loaded script.

#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <atomic>
#include <thread>
#include <unistd.h>

namespace pascalscript::test {
namespace {

    TEST(Interpreter, RuntimeErrorsCarryTheStatementPosition)
    {
        struct TCase {
            const char* Script;
            const char* Error;
        } cases[] = {
            { "var n: Integer;\nbegin\n  n := 0;\n  n := 10 div n;\nend.",
                "Runtime error: (4,3) Division by zero" },
            { "var a: array[1..3] of Integer; i: Integer;\nbegin\n  i := 4;\n  a[i] := 1;\nend.",
                "Runtime error: (4,3) Range check error" },
            { "var d: array of Integer;\nbegin\n  WriteLn(IntToStr(d[0]));\nend.",
                "Runtime error: (3,3) Range check error" },
            { "begin\n  WriteLn('a');\n    raise Exception.Create('mine');\nend.",
                "Runtime error: (3,5) mine" },
            { "begin\n  StrToInt('12x');\nend.",
                "Runtime error: (2,3) '12x' is not a valid integer value" },
            { "var s: IStrings;\nbegin\n  s.Add('x');\nend.",
                "Runtime error: (3,3) Access violation: a method called on nil" },
            { "begin\n  try\n    raise Exception.Create('kept');\n  finally\n    WriteLn('f');\n  "
              "end;\nend.",
                "Runtime error: (3,5) kept" },
        };
        for (const auto& c : cases) {
            TRunResult result = RunScript(c.Script);
            // A script that does not compile has no run-time error to compare, so the test ends
            // here and prints the script with its error.
            ASSERT_TRUE(result.Compiled) << c.Script << "\n" << result.Error;
            EXPECT_FALSE(result.Ok) << c.Script;
            EXPECT_EQ(result.Error, c.Error) << c.Script;
        }
    }

    // The failing statement is in the included text and the call to it is in the main script. The
    // error has to use the line count of the include, (5,3), and put its name before the message;
    // the call Boom at (3,3) of the main script is not what gets reported.
    TEST(Interpreter, AnErrorInsideAnIncludeNamesItsFile)
    {
        std::map<std::string, std::string> files { { "lib.qvs",
            "procedure Boom;\nvar z: Integer;\nbegin\n  z := 0;\n  z := 1 mod z;\nend;\n" } };
        TCompiler compiler(TestEnvironment());
        // The resolver holds files by reference, so the map has to outlive the compile. An unknown
        // name gives nullopt instead of an empty file.
        compiler.SetIncludeResolver(
            [&](const std::string& iName, const std::string&) -> std::optional<TIncludeFile> {
                auto found = files.find(iName);
                if (found == files.end())
                    return std::nullopt;
                return TIncludeFile { iName, found->second };
            });
        std::shared_ptr<const TCompiledScript> script
            = compiler.Compile("{$I lib.qvs}\nbegin\n  Boom;\nend.");
        ASSERT_TRUE(script->Ok()) << script->ErrorTexts().front();
        TInterpreter interpreter(script);
        EXPECT_FALSE(interpreter.Run());
        EXPECT_EQ(
            interpreter.Error()->ToString(), "Runtime error: (5,3) lib.qvs: Division by zero");
    }

    TEST(Interpreter, RunawayScriptsAreStopped)
    {
        // The loop body is empty, so the stop has to come from the loop itself and not from a
        // statement inside it. The check below compares only the start of the text, up to the line
        // number, and leaves the column open.
        TRunResult loop = RunScript("begin\n  while True do ;\nend.", 100000);
        EXPECT_EQ(loop.Error.rfind("Runtime error: (2,", 0), 0u) << loop.Error;
        EXPECT_NE(loop.Error.find("The script ran too long and was stopped"), std::string::npos);
        // The repeat form tests its condition after the body, so it is tried separately from
        // while.
        TRunResult repeatLoop
            = RunScript("var i: Integer;\nbegin\n  repeat Inc(i) until False;\nend.", 1000);
        EXPECT_FALSE(repeatLoop.Ok);
        // A handler of the script does not catch the stop, and no statement runs after it,
        // not even a finally part (it might loop again).
        TRunResult swallowing
            = RunScript("var i: Integer;\nbegin\n  while True do\n"
                        "    try try while True do Inc(i); finally WriteLn('f'); end;\n"
                        "    except on E: Exception do WriteLn('caught'); end;\nend.",
                1000);
        // Had the except part caught the stop, the outer while would have started the inner loop
        // again. The empty output proves that neither 'f' nor 'caught' was written.
        EXPECT_FALSE(swallowing.Ok);
        EXPECT_EQ(swallowing.Output, "");
        EXPECT_NE(swallowing.Error.find("ran too long"), std::string::npos) << swallowing.Error;

        // The + 1 after the inner call means each level still has work to do when the call
        // returns, so the frames pile up. The depth must end in an ordinary script error that the
        // test can read, not in a crash of the process.
        TRunResult recursion = RunScript(
            "function Down(n: Integer): Integer;\nbegin\n  Result := Down(n + 1) + 1;\nend;\n"
            "begin\n  WriteLn(IntToStr(Down(0)));\nend.");
        EXPECT_NE(recursion.Error.find("Stack overflow"), std::string::npos) << recursion.Error;

        // A watchdog on another thread.
        auto script = TCompiler(TestEnvironment()).Compile("begin\n  while True do ;\nend.");
        TInterpreter interpreter(std::move(script));
        // A run forgets a stop asked for before it began: the watchdog asks until the run
        // has ended, however late the run starts.
        std::atomic<bool> ended { false };
        // The thread uses interpreter and ended by reference, so it has to be joined before either
        // goes out of scope.
        std::thread watchdog([&] {
            while (!ended) {
                interpreter.RequestStop();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        // This is an EXPECT and not an ASSERT on purpose: an early return would destroy a thread
        // that is still joinable, and that ends the whole program.
        EXPECT_FALSE(interpreter.Run());
        // The flag has to be set before the join, since the thread leaves its loop only when it
        // sees it; the other way round the join would wait forever.
        ended = true;
        watchdog.join();
        // The text differs from the "ran too long" one above, which tells a stop asked for by the
        // host from one caused by the limit.
        EXPECT_EQ(interpreter.Error()->Message, "The script was stopped");
    }

    // IStrings of the test bindings: Add, Clear, GetItem, GetCount, Join from slot 3.
    class TStrings : public THostObject {
    public:
        // The counter belongs to the test and is kept by reference, so it must outlive every
        // object made here. The tests declare it before the interpreter for that reason.
        explicit TStrings(int& ioFreed)
            : fFreed(ioFreed)
        {
        }
        ~TStrings() override { ++fFreed; }
        // The slot number alone picks the method. Arguments may arrive as references to script
        // variables, so each is read through Deref. Methods without a result return an empty
        // value, and a slot outside 3 to 7 throws.
        TValue Invoke(int iSlot, TValues& ioArgs) override
        {
            switch (iSlot) {
            case 3:
                fItems.push_back(ioArgs[0].Deref().Str);
                return {};
            case 4:
                fItems.clear();
                return {};
            case 5:
                // The checked at() throws for an index past the end. A negative index turns into a
                // huge size_t in the cast and is refused in the same way.
                return TValue::OfString(fItems.at(static_cast<size_t>(ioArgs[0].Deref().Int)));
            case 6:
                return TValue::OfInt(static_cast<std::int64_t>(fItems.size()));
            case 7: {
                std::string out;
                // The separator goes before each item except the first: items a and b with '+'
                // give "a+b", and an empty list gives an empty string.
                for (size_t i = 0; i < fItems.size(); ++i)
                    out += (i ? ioArgs[0].Deref().Str : "") + fItems[i];
                return TValue::OfString(out);
            }
            default:
                throw std::runtime_error("no slot " + std::to_string(iSlot));
            }
        }
        bool Supports(const std::string& iGuid) const override
        {
            // One identifier is accepted and all others are refused. The cast tests below rely on
            // this: a cast to IStrings passes and one to IPlaylist fails.
            return iGuid == "{5A1E6C3B-0F4D-4E2A-9B7C-1D2E3F405163}";
        }

    private:
        int& fFreed;
        std::vector<std::string> fItems;
    };

    // Follows one object through a global, a parameter and a local. Setting local to nil inside
    // Use must not free it, because s still holds it; the later Joined(s) finds both items and
    // writes "a+b2". Only s := nil at the end frees it.
    TEST(Interpreter, HostObjectsAreCalledBySlotAndFreedOnce)
    {
        int freed = 0;
        auto script
            = TCompiler(TestEnvironment())
                  .Compile("var kept: IStrings;\n"
                           "procedure Use(iList: IStrings);\nvar local: IStrings;\n"
                           "begin\n  local := iList;\n  local.Add('b');\n  local := nil;\nend;\n"
                           "function Joined(iList: IStrings): string;\n"
                           "begin\n  Result := iList.Join('+') + IntToStr(iList.GetCount);\nend;\n"
                           "var s: IStrings;\nbegin\n  s := CreateStrings;\n  s.Add('a');\n"
                           "  Use(s);\n  WriteLn(Joined(s));\n  s := nil;\nend.");
        ASSERT_TRUE(script->Ok()) << script->ErrorTexts().front();
        std::string output;
        {
            // The inner block ends the interpreter's life before the last checks, so a second
            // release during its destruction would show up in freed.
            TInterpreter interpreter(std::move(script));
            interpreter.Bind("CreateStrings",
                [&](TValues&) { return TValue::OfHost(std::make_shared<TStrings>(freed)); });
            interpreter.Bind("WriteLn", [&](TValues& ioArgs) {
                output += ioArgs[0].Deref().Str;
                return TValue();
            });
            ASSERT_TRUE(interpreter.Run()) << interpreter.Error()->ToString();
            // The script dropped its last reference: the object is gone already.
            EXPECT_EQ(freed, 1);

            // An object the host passes in is kept while the script holds it.
            auto passed = std::make_shared<TStrings>(freed);
            // A weak pointer sees whether the object is alive without keeping it alive itself.
            std::weak_ptr<TStrings> watch = passed;
            // Moving passed hands over the test's only strong reference. Once the call is over and
            // its argument list is gone, the object can survive only if the interpreter still
            // holds it, so an expired watch shows that no frame kept a copy.
            ASSERT_TRUE(interpreter.Call("Use", { TValue::OfHost(std::move(passed)) }));
            EXPECT_TRUE(watch.expired());
            EXPECT_EQ(freed, 2);
        }
        EXPECT_EQ(output, "a+b2");
        EXPECT_EQ(freed, 2);
    }

    TEST(Interpreter, FailedInterfaceCastStopsTheScript)
    {
        int freed = 0;
        auto script = TCompiler(TestEnvironment())
                          .Compile("var s: IStrings; p: IPlaylist;\nbegin\n  s := CreateStrings;\n"
                                   "  s := IStrings(s);\n  p := IPlaylist(s);\nend.");
        ASSERT_TRUE(script->Ok()) << script->ErrorTexts().front();
        TInterpreter interpreter(std::move(script));
        interpreter.Bind("CreateStrings",
            [&](TValues&) { return TValue::OfHost(std::make_shared<TStrings>(freed)); });
        EXPECT_FALSE(interpreter.Run());
        EXPECT_EQ(interpreter.Error()->ToString(), "Runtime error: (5,3) Cannot cast an interface");
    }

    // The variable x is declared as TObject, yet the test for EMessage succeeds, so the object's
    // own class decides. For interfaces the host object is asked through Supports. A nil passes
    // through as unchanged, while the last line, with a real object that lacks the interface,
    // fails at (10,3). The four words written show that each earlier check was reached.
    TEST(Interpreter, IsAndAsLookAtWhatAValueReallyIs)
    {
        int freed = 0;
        auto script = TCompiler(TestEnvironment())
                          .Compile("var s: IStrings; p: IPlaylist; o: TObject;\nbegin\n"
                                   "  try raise EMessage.Create; except on x: TObject do begin\n"
                                   "    if x is EMessage then WriteLn('message;');\n"
                                   "    if not (x is EMaxAge) then WriteLn('no age;');\n"
                                   "    o := x as EMessage; end; end;\n"
                                   "  s := CreateStrings; if s is IStrings then WriteLn('list;');\n"
                                   "  if not (s is IPlaylist) then WriteLn('no playlist;');\n"
                                   "  p := nil; p := p as IPlaylist; s := s as IStrings;\n"
                                   "  p := s as IPlaylist;\nend.");
        ASSERT_TRUE(script->Ok()) << script->ErrorTexts().front();
        std::string output;
        TInterpreter interpreter(std::move(script));
        interpreter.Bind("CreateStrings",
            [&](TValues&) { return TValue::OfHost(std::make_shared<TStrings>(freed)); });
        interpreter.Bind("WriteLn", [&](TValues& ioArgs) {
            output += ioArgs[0].Deref().Str;
            return TValue();
        });
        EXPECT_FALSE(interpreter.Run());
        EXPECT_EQ(output, "message;no age;list;no playlist;");
        EXPECT_EQ(
            interpreter.Error()->ToString(), "Runtime error: (10,3) Cannot cast an interface");
    }

    TEST(Interpreter, StringListsAreFilledByTheHostAndKeepTheirLinesInFiles)
    {
        // This test declares its routines in an environment of its own, since the script calls
        // Fill. AddFunction gives the compiler the declaration, and Bind below supplies the code
        // that runs.
        auto env = std::make_shared<TEnvironment>();
        ASSERT_TRUE(env->AddFunction("procedure Fill(iList: TStrings);"));
        ASSERT_TRUE(env->AddFunction("procedure WriteLn(const S: string);"));
        // The process id in the name keeps test processes running at the same time from writing to
        // the same file.
        std::filesystem::path file = std::filesystem::temp_directory_path()
            / ("quorvane_list_" + std::to_string(getpid()) + ".txt");
        // The text mixes three line endings, CR LF, LF and CR, and each must split it: four lines
        // a, b, c, d, and a fifth from Fill.
        auto script = TCompiler(env).Compile("var sl: TStringList;\nbegin\n"
                                             "  sl := TStringList.Create;\n"
                                             "  sl.Text := 'a'#13#10'b'#10'c'#13'd';\n"
                                             "  Fill(sl); WriteLn(sl.CommaText);\n"
                                             "  sl.SaveToFile('"
            + file.string() + "');\n  sl.Clear; sl.LoadFromFile('" + file.string()
            + "');\n  WriteLn(IntToStr(sl.Count) + sl[4]);\n  sl.Free;\nend.");
        ASSERT_TRUE(script->Ok()) << script->ErrorTexts().front();
        std::string output;
        TInterpreter interpreter(std::move(script));
        interpreter.Bind("Fill", [&](TValues& ioArgs) {
            // The host writes straight into the list the script holds, so the script sees the new
            // line without any copying back.
            ioArgs[0].Deref().Object->Strings.push_back("from host");
            return TValue();
        });
        interpreter.Bind("WriteLn", [&](TValues& ioArgs) {
            output += ioArgs[0].Deref().Str + "|";
            return TValue();
        });
        ASSERT_TRUE(interpreter.Run()) << interpreter.Error()->ToString();
        // CommaText quotes only the item with a space in it. After Clear and the reload, the count
        // 5 and the item at index 4 come from the file alone.
        EXPECT_EQ(output, "a,b,c,d,\"from host\"|5from host|");
        // Binary mode keeps the stream from translating line ends, so the bytes compared are the
        // ones on disk. Whatever ending a line came in with, it is saved with CR LF, the last line
        // included.
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(bytes.str(), "a\r\nb\r\nc\r\nd\r\nfrom host\r\n");
        std::filesystem::remove(file);
    }

    TEST(Interpreter, EventProceduresRunAgainstTheGlobalsOfTheMainBlock)
    {
        auto script = TCompiler(TestEnvironment())
                          .Compile("var count: Integer; last: string;\n"
                                   "procedure OnEvent(const iName: string; var ioTotal: Integer);\n"
                                   "begin\n  Inc(count);\n  last := iName;\n  ioTotal := ioTotal + "
                                   "count;\nend;\n"
                                   "function Total: Integer;\nbegin\n  Result := count;\nend;\n"
                                   "begin\n  count := 10;\nend.");
        ASSERT_TRUE(script->Ok()) << script->ErrorTexts().front();
        TInterpreter interpreter(std::move(script));
        // The globals get their values in the main block, so a call before Run is refused and
        // count stays untouched.
        EXPECT_FALSE(interpreter.Call("OnEvent", {})); // before the main block ran
        ASSERT_TRUE(interpreter.Run());
        TValue total = TValue::OfInt(100);
        // A var parameter is passed as a Ref value that points at the host's own TValue. The
        // script writes through that pointer, so total has to stay alive for the whole call.
        TValue ref;
        ref.Kind = TValue::TKind::Ref;
        ref.Ref = &total;
        // Routine names are matched without regard to case. The call raises count from 10 to 11
        // and then adds it to the total: 100 + 11 = 111.
        ASSERT_TRUE(interpreter.Call("onevent", { TValue::OfString("x"), ref }));
        EXPECT_EQ(total.Int, 111);
        TValue result;
        // The third argument receives the function's result. It is 11 because the globals keep
        // their values from one call to the next.
        ASSERT_TRUE(interpreter.Call("Total", {}, &result));
        EXPECT_EQ(result.Int, 11);
        // An unknown name and a wrong number of arguments both make Call return false; Total takes
        // no parameters.
        EXPECT_FALSE(interpreter.Call("NoSuchRoutine", {}));
        EXPECT_FALSE(interpreter.Call("Total", { TValue::OfInt(1) }));
    }

    TEST(Interpreter, AHostRoutineMayCallBackIntoTheRunningScript)
    {
        auto env = std::make_shared<TEnvironment>();
        ASSERT_TRUE(env->AddFunction("procedure Each(iCount: Integer);"));
        // Depth(2) visits 0 and 1, which makes gSeen 'a01', but the assignment around it had
        // already read 'a' and overwrites that with 'a20;'. Depth(3) then appends 0, 1 and 2
        // before 10 div 0 fails, and the handler adds a space and the message.
        auto script = TCompiler(env).Compile(
            "var gSeen: string;\n"
            "procedure Visit(i: Integer);\nbegin\n  gSeen := gSeen + IntToStr(i);\n"
            "  if i = 2 then gSeen := gSeen + IntToStr(10 div (i - 2));\nend;\n"
            "function Depth(n: Integer): Integer;\nbegin\n  Each(n);\n  Result := n * 10;\nend;\n"
            "function Seen: string;\nbegin\n  Result := gSeen;\nend;\n"
            "begin\n  gSeen := 'a';\n  gSeen := gSeen + IntToStr(Depth(2)) + ';';\n"
            "  try Depth(3); except on E: EDivByZero do gSeen := gSeen + ' ' + E.Message; end;\n"
            "end.");
        ASSERT_TRUE(script->Ok()) << script->ErrorTexts().front();
        TInterpreter interpreter(std::move(script));
        // The lambda calls the same interpreter that is in the middle of running it, so Call has
        // to work with the outer frames still in place.
        interpreter.Bind("Each", [&](TValues& ioArgs) {
            // A failed inner call returns false and does not throw, so the error is passed on by
            // hand. The exception carries only the text, yet the script's handler for EDivByZero
            // still has to match it.
            for (std::int64_t i = 0; i < ioArgs[0].Deref().Int; ++i)
                if (!interpreter.Call("Visit", { TValue::OfInt(i) }))
                    throw std::runtime_error(interpreter.Error()->Message);
            return TValue();
        });
        // The run succeeds although an inner call failed, because the script handled the error.
        // The call to Seen afterwards shows that the interpreter is still usable.
        ASSERT_TRUE(interpreter.Run()) << interpreter.Error()->ToString();
        TValue seen;
        ASSERT_TRUE(interpreter.Call("Seen", {}, &seen));
        // The text read before Depth ran is the one extended, as the language evaluates
        // left to right; the callback's error reached the outer script as an exception.
        EXPECT_EQ(seen.Str, "a20;012 Division by zero");
    }

} // namespace
} // namespace pascalscript::test
