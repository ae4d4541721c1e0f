#pragma once
// What a compile gives: the checked tree with the types and symbols it refers to, or the
// messages that stopped it. It keeps the environment it was compiled against alive.

#include "platform/pascalscript/Ast.h"
#include "platform/pascalscript/Symbol.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pascalscript {

class TEnvironment;

class TCompiledScript {
public:
    bool Ok() const { return fErrors.empty() && fProgram; }
    // "(row,col) message" each, in the order found; inside includes "file(row,col) ...".
    const TDiagnostics& Errors() const { return fErrors; }
    std::vector<std::string> ErrorTexts() const;
    const TProgram* Program() const { return fProgram.get(); }
    const std::vector<std::string>& FileNames() const { return fFileNames; }
    // A routine of the script's outermost level, by name without regard to case.
    const TSymbol* FindRoutine(const std::string& iName) const;
    const TEnvironment& Environment() const { return *fEnvironment; }

private:
    friend class TCompiler;

    std::shared_ptr<const TEnvironment> fEnvironment;
    std::unique_ptr<TProgram> fProgram;
    TTypeTable fTypes;
    std::deque<TSymbol> fSymbols;
    TDiagnostics fErrors;
    std::vector<std::string> fFileNames;
};

} // namespace pascalscript
