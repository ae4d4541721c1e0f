#pragma once
// Turns a script and its includes into one token stream: {$I name} and {$INCLUDE name}
// read a file through the host's resolver, {$DEFINE}/{$UNDEF} set names, and
// {$IFDEF}/{$IFNDEF}/{$ELSE}/{$ENDIF} keep or drop what they enclose. Every token keeps
// the file it came from, so messages inside includes name that file.

#include "platform/pascalscript/Token.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pascalscript {

struct TIncludeFile {
    std::string Name; // the resolved name, shown in messages
    std::string Text;
};

// Given the requested name and the name of the including file (empty for the main
// script), the file to read, or nothing when it cannot be found or read.
using TIncludeResolver = std::function<std::optional<TIncludeFile>(
    const std::string& iRequested, const std::string& iFrom)>;

class TPreprocessor {
public:
    static constexpr int kMaxIncludeDepth = 16;

    TPreprocessor(TIncludeResolver iResolver, std::set<std::string> iDefines);

    // Appends the tokens to oTokens, ending with one EndOfFile; false after an error,
    // which is added to oErrors.
    bool Run(std::string_view iText, std::vector<TToken>& oTokens, TDiagnostics& oErrors);

    // Names of the files read, by file number; the main script's is empty.
    const std::vector<std::string>& FileNames() const { return fFileNames; }

private:
    struct TCondition {
        bool Taking; // tokens inside are kept
        bool ParentTaking;
        bool SawElse;
    };

    bool RunFile(std::string_view iText, int iFile, int iDepth, std::vector<TToken>& oTokens);
    bool Directive(const TToken& iToken, int iFile, int iDepth, std::vector<TToken>& oTokens);
    bool Fail(TSourcePos iPos, std::string iMessage);
    bool Taking() const { return fConditions.empty() || fConditions.back().Taking; }

    TIncludeResolver fResolver;
    std::set<std::string> fDefines; // upper case
    std::vector<std::string> fFileNames;
    std::vector<TCondition> fConditions;
    TDiagnostics* fErrors = nullptr;
};

} // namespace pascalscript
