/*
 * Looks names up from a scope outwards through fOuter, so an inner declaration hides an outer one
 * with the same key.
 */
#include "platform/pascalscript/Scope.h"

namespace pascalscript {

bool TScope::Add(const std::string& iKey, TSymbol* iSymbol)
{
    // emplace leaves an existing entry alone, so the first symbol keeps the name.
    return fSymbols.emplace(iKey, iSymbol).second;
}

TSymbol* TScope::FindLocal(const std::string& iKey) const
{
    auto found = fSymbols.find(iKey);
    return found == fSymbols.end() ? nullptr : found->second;
}

TSymbol* TScope::Find(const std::string& iKey) const
{
    for (const TScope* scope = this; scope; scope = scope->fOuter)
        if (TSymbol* symbol = scope->FindLocal(iKey))
            return symbol;
    return nullptr;
}

} // namespace pascalscript
