#pragma once
// Compiles script texts against a host's environment: preprocessing with the host's
// include resolver, parsing and type checking. A compiler holds no state between
// compiles beyond its settings; the environment is shared, never copied or replayed.

#include "platform/pascalscript/CompiledScript.h"
#include "platform/pascalscript/Preprocessor.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace pascalscript {

class TCompiler {
public:
    explicit TCompiler(std::shared_ptr<const TEnvironment> iEnvironment);

    void SetIncludeResolver(TIncludeResolver iResolver) { fResolver = std::move(iResolver); }
    // A name that {$IFDEF} sees as defined from the start.
    void Define(const std::string& iName) { fDefines.insert(iName); }

    std::unique_ptr<TCompiledScript> Compile(std::string_view iText) const;

private:
    std::shared_ptr<const TEnvironment> fEnvironment;
    TIncludeResolver fResolver;
    std::set<std::string> fDefines;
};

} // namespace pascalscript
