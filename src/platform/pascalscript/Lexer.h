#pragma once
// Splits one source text into tokens: identifiers, numbers ($FF hexadecimal, %101 binary,
// reals), strings with doubled quotes and #13#10 character codes, symbols and keywords.
// Comments ({ }, (* *), //) are skipped; {$...} comments come out as directives.

#include "platform/pascalscript/Token.h"

#include <optional>
#include <string_view>

namespace pascalscript {

class TLexer {
public:
    TLexer(std::string_view iText, int iFile);

    // The next token; after an error, EndOfFile and Error() holds the message.
    TToken Next();
    const std::optional<TDiagnostic>& Error() const { return fError; }

private:
    char Peek(size_t iAhead = 0) const;
    void Advance();
    TSourcePos Here() const { return { fFile, fRow, fCol }; }
    TToken Fail(TSourcePos iPos, std::string iMessage);
    bool SkipBlanksAndComments(TToken& oDirective, bool& oFailed);
    TToken Number();
    TToken StringRun();

    std::string_view fText;
    int fFile;
    size_t fAt = 0;
    int fRow = 1;
    int fCol = 1;
    std::optional<TDiagnostic> fError;
};

} // namespace pascalscript
