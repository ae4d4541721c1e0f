/*
 * Takes a script text through preprocessing, parsing and checking, where a stage runs only if the
 * one before it succeeded. The messages end up in the script's error list, so a script object
 * comes back even on failure and the caller has to ask Ok().
 */
#include "platform/pascalscript/Compiler.h"

#include "platform/pascalscript/Checker.h"
#include "platform/pascalscript/Environment.h"
#include "platform/pascalscript/Parser.h"

namespace pascalscript {

TCompiler::TCompiler(std::shared_ptr<const TEnvironment> iEnvironment)
    : fEnvironment(std::move(iEnvironment))
{
}

std::unique_ptr<TCompiledScript> TCompiler::Compile(std::string_view iText) const
{
    auto script = std::make_unique<TCompiledScript>();
    script->fEnvironment = fEnvironment;
    std::vector<TToken> tokens;
    TPreprocessor preprocessor(fResolver, fDefines);
    bool preprocessed = preprocessor.Run(iText, tokens, script->fErrors);
    script->fFileNames = preprocessor.FileNames();
    if (preprocessed) {
        TParser parser(tokens);
        script->fProgram = parser.ParseProgram();
        if (!script->fProgram) {
            script->fErrors.push_back(*parser.Error());
        } else {
            TChecker checker(
                fEnvironment->Types(), script->fTypes, script->fSymbols, script->fErrors);
            checker.CheckProgram(*script->fProgram, fEnvironment->Scope());
        }
    }
    // Messages carry just a file number until here; a number outside the list gives an empty name.
    for (auto& error : script->fErrors) {
        auto file = static_cast<size_t>(error.Pos.File);
        error.FileName
            = file < script->fFileNames.size() ? script->fFileNames[file] : std::string();
    }
    // A tree the checker complained about is dropped, so Program() is null whenever there are
    // errors.
    if (!script->fErrors.empty())
        script->fProgram.reset();
    return script;
}

} // namespace pascalscript
