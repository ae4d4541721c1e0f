#pragma once
// Compiles a script against the test environment and runs it, collecting what it
// writes with WriteLn, one line each.

#include "ScriptTestHost.h"
#include "platform/pascalscript/Interpreter.h"

#include <memory>
#include <string>

namespace pascalscript::test {

struct TRunResult {
    bool Compiled = false;
    bool Ok = false;
    std::string Output;
    std::string Error; // compile messages, or the run-time error
};

inline TRunResult RunScript(const std::string& iText, std::uint64_t iStepLimit = 0)
{
    TRunResult result;
    std::shared_ptr<const TCompiledScript> script = TCompiler(TestEnvironment()).Compile(iText);
    if (!script->Ok()) {
        for (const auto& text : script->ErrorTexts())
            result.Error += text + "\n";
        return result;
    }
    result.Compiled = true;
    TInterpreter interpreter(script);
    interpreter.SetStepLimit(iStepLimit);
    interpreter.Bind("WriteLn", [&](TValues& ioArgs) {
        const TValue& v = ioArgs[0].Deref();
        result.Output += (v.Kind == TValue::TKind::Int ? CodePointText(v.Int) : v.Str) + "\n";
        return TValue();
    });
    result.Ok = interpreter.Run();
    if (!result.Ok)
        result.Error = interpreter.Error()->ToString();
    return result;
}

} // namespace pascalscript::test
