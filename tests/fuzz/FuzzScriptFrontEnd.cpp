// The script front end (preprocessor, lexer, parser, checker and code generation) on any
// text, against the test host's declarations. Scripts are compiled, not run: a script can
// reach files through its string lists.

#include "ScriptTestHost.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    using namespace pascalscript;
    static TCompiler sCompiler(test::TestEnvironment());
    const std::string text(reinterpret_cast<const char*>(iData), iSize);
    std::shared_ptr<const TCompiledScript> script = sCompiler.Compile(text);
    if (!script->Ok())
        script->ErrorTexts();
    return 0;
}
