/*
 * Hands out the result of a compile: the messages as lines of text, and top-level routines looked
 * up by name.
 */
#include "platform/pascalscript/CompiledScript.h"

namespace pascalscript {

std::vector<std::string> TCompiledScript::ErrorTexts() const
{
    std::vector<std::string> texts;
    for (const auto& error : fErrors)
        texts.push_back(error.ToString());
    return texts;
}

const TSymbol* TCompiledScript::FindRoutine(const std::string& iName) const
{
    if (!Ok())
        return nullptr;
    std::string key = UpperCase(iName);
    // Declarations of other kinds and routines without a symbol are passed over; the first match
    // in the order of Decls wins.
    for (const auto& decl : fProgram->Block.Decls)
        if (const auto* routine = std::get_if<std::unique_ptr<TRoutineDecl>>(&decl))
            if ((*routine)->Symbol && UpperCase((*routine)->Header.Name) == key)
                return (*routine)->Symbol;
    return nullptr;
}

} // namespace pascalscript
