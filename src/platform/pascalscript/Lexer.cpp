/*
 * Walks one text from front to back and turns characters into tokens on request. Each call of
 * Next() first skips blanks and comments, then chooses the token by its first character and leaves
 * numbers and strings to their own readers. Outside the constructor and Fail(), the position moves
 * only through Advance(), which keeps row and column in step with it. An error is stored and the
 * position jumps to the end of the text, so a caller has to look at Error() to tell a failure from
 * a real end.
 */
#include "platform/pascalscript/Lexer.h"

#include "platform/pascalscript/FormatRoutines.h"

#include <cmath>
#include <cstdlib>

namespace pascalscript {

namespace {

    bool IsIdentStart(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    bool IsDigit(char c)
    {
        return c >= '0' && c <= '9';
    }
    bool IsIdentChar(char c)
    {
        return IsIdentStart(c) || IsDigit(c);
    }
    // Gives -1 for anything that is no digit, including the '\0' that Peek() returns at the end,
    // so digit loops stop there by themselves.
    int HexValue(char c)
    {
        if (IsDigit(c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Writes one code point as one to four bytes. 0x20AC takes the three-byte branch and gives E2
    // 82 AC. The caller keeps iCode at or below 0x10FFFF, as StringRun() does.
    void AppendUtf8(std::string& ioText, std::uint32_t iCode)
    {
        if (iCode < 0x80) {
            ioText += static_cast<char>(iCode);
        } else if (iCode < 0x800) {
            ioText += static_cast<char>(0xC0 | (iCode >> 6));
            ioText += static_cast<char>(0x80 | (iCode & 0x3F));
        } else if (iCode < 0x10000) {
            ioText += static_cast<char>(0xE0 | (iCode >> 12));
            ioText += static_cast<char>(0x80 | ((iCode >> 6) & 0x3F));
            ioText += static_cast<char>(0x80 | (iCode & 0x3F));
        } else {
            ioText += static_cast<char>(0xF0 | (iCode >> 18));
            ioText += static_cast<char>(0x80 | ((iCode >> 12) & 0x3F));
            ioText += static_cast<char>(0x80 | ((iCode >> 6) & 0x3F));
            ioText += static_cast<char>(0x80 | (iCode & 0x3F));
        }
    }

} // namespace

TLexer::TLexer(std::string_view iText, int iFile)
    : fText(iText)
    , fFile(iFile)
{
    // The byte order mark is stepped over without Advance(), so the first real character is still
    // at column 1.
    if (fText.substr(0, 3) == "\xEF\xBB\xBF")
        fAt = 3;
}

// '\0' stands for the end of the text, so lookahead needs no bounds check. A zero byte in the text
// looks the same, so code that must know the real end compares fAt with the size.
char TLexer::Peek(size_t iAhead) const
{
    return fAt + iAhead < fText.size() ? fText[fAt + iAhead] : '\0';
}

void TLexer::Advance()
{
    if (fAt >= fText.size())
        return;
    char c = fText[fAt++];
    if (c == '\n') {
        ++fRow;
        fCol = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++fCol; // columns count characters, not the continuation bytes of UTF-8
    }
}

// Moving to the end makes later calls of Next() yield EndOfFile instead of more errors from the
// middle of a broken construct.
TToken TLexer::Fail(TSourcePos iPos, std::string iMessage)
{
    fError = TDiagnostic { iPos, {}, std::move(iMessage) };
    fAt = fText.size();
    TToken token;
    token.Pos = iPos;
    return token;
}

// Returns true when a directive was put in oDirective, false when a token or the end comes next.
// An unterminated comment also returns false; oFailed tells that case apart.
bool TLexer::SkipBlanksAndComments(TToken& oDirective, bool& oFailed)
{
    for (;;) {
        char c = Peek();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            Advance();
        } else if (c == '/' && Peek(1) == '/') {
            while (fAt < fText.size() && Peek() != '\n')
                Advance();
        } else if (c == '{' || (c == '(' && Peek(1) == '*')) {
            TSourcePos start = Here();
            bool brace = c == '{';
            Advance();
            // Both characters of '(*' have to go before the search for the end, otherwise the star
            // in '(*)' would count as part of the closing '*)'.
            if (!brace)
                Advance();
            bool directive = Peek() == '$';
            size_t bodyStart = fAt + (directive ? 1 : 0);
            for (;;) {
                if (fAt >= fText.size()) {
                    oDirective = Fail(start, "Unterminated comment");
                    oFailed = true;
                    return false;
                }
                // Only the partner of the opening ends a comment, so '{ *) }' is one comment.
                // Openings inside are not counted: '{ a { b }' ends at the '}'.
                if (brace ? Peek() == '}' : (Peek() == '*' && Peek(1) == ')'))
                    break;
                Advance();
            }
            size_t bodyEnd = fAt;
            Advance();
            if (!brace)
                Advance();
            if (directive) {
                oDirective.Kind = TTokenKind::Directive;
                oDirective.Pos = start;
                oDirective.Text = std::string(fText.substr(bodyStart, bodyEnd - bodyStart));
                return true;
            }
        } else {
            return false;
        }
    }
}

TToken TLexer::Next()
{
    TToken token;
    bool failed = false;
    if (SkipBlanksAndComments(token, failed) || failed)
        return token;
    token.Pos = Here();
    char c = Peek();
    // Tested by position and not by c == '\0', so a zero byte inside the text goes on to be
    // reported as an invalid character.
    if (fAt >= fText.size()) {
        token.Kind = TTokenKind::EndOfFile;
        return token;
    }
    if (IsIdentStart(c)) {
        size_t start = fAt;
        while (IsIdentChar(Peek()))
            Advance();
        // Text keeps the spelling of the source; Key is in upper case, so 'Begin' and 'BEGIN' find
        // the same keyword.
        token.Text = std::string(fText.substr(start, fAt - start));
        token.Key = UpperCase(token.Text);
        token.Kind = KeywordKind(token.Key);
        return token;
    }
    if (IsDigit(c) || c == '$' || c == '%')
        return Number();
    if (c == '\'' || c == '#')
        return StringRun();

    auto symbol = [&](TTokenKind iKind, int iLength) {
        for (int i = 0; i < iLength; ++i)
            Advance();
        token.Kind = iKind;
        return token;
    };
    // Longer symbols are tested before their first character alone: ':=' must become Assign, not
    // Colon and Equal.
    char n = Peek(1);
    switch (c) {
    case '+':
        return symbol(TTokenKind::Plus, 1);
    case '-':
        return symbol(TTokenKind::Minus, 1);
    case '*':
        return symbol(TTokenKind::Star, 1);
    case '/':
        return symbol(TTokenKind::Slash, 1);
    case '=':
        return symbol(TTokenKind::Equal, 1);
    case '<':
        if (n == '>')
            return symbol(TTokenKind::NotEqual, 2);
        if (n == '=')
            return symbol(TTokenKind::LessEqual, 2);
        return symbol(TTokenKind::Less, 1);
    case '>':
        if (n == '=')
            return symbol(TTokenKind::GreaterEqual, 2);
        return symbol(TTokenKind::Greater, 1);
    case '(':
        return symbol(TTokenKind::LParen, 1);
    case ')':
        return symbol(TTokenKind::RParen, 1);
    case '[':
        return symbol(TTokenKind::LBracket, 1);
    case ']':
        return symbol(TTokenKind::RBracket, 1);
    case '.':
        if (n == '.')
            return symbol(TTokenKind::DotDot, 2);
        return symbol(TTokenKind::Dot, 1);
    case ',':
        return symbol(TTokenKind::Comma, 1);
    case ':':
        if (n == '=')
            return symbol(TTokenKind::Assign, 2);
        return symbol(TTokenKind::Colon, 1);
    case ';':
        return symbol(TTokenKind::Semicolon, 1);
    case '^':
        return symbol(TTokenKind::Caret, 1);
    case '@':
        return symbol(TTokenKind::At, 1);
    default:
        break;
    }
    // Control characters and bytes outside ASCII are shown by number, such as #195 for the byte
    // C3, which keeps the message printable.
    std::string shown
        = (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
        ? "#" + std::to_string(static_cast<unsigned char>(c))
        : std::string(1, c);
    return Fail(token.Pos, "Invalid character '" + shown + "'");
}

// Reads a number without sign; a sign is a token of its own. Left-over letters or digits are an
// error and do not start a new token, so '12ab' and '%102' fail as a whole.
TToken TLexer::Number()
{
    TToken token;
    token.Pos = Here();
    token.Kind = TTokenKind::Integer;
    char c = Peek();
    if (c == '$' || c == '%') {
        int base = c == '$' ? 16 : 2;
        Advance();
        int digits = 0;
        std::uint64_t value = 0;
        for (;;) {
            int digit = HexValue(Peek());
            if (digit < 0 || digit >= base)
                break;
            // Tested before multiplying, as the product could wrap round unnoticed. Sixteen F
            // digits just pass, a seventeenth hexadecimal digit fails.
            if (value > (UINT64_MAX - static_cast<std::uint64_t>(digit))
                    / static_cast<std::uint64_t>(base))
                return Fail(token.Pos, "Integer constant too large");
            value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
            ++digits;
            Advance();
        }
        if (digits == 0 || IsIdentChar(Peek()))
            return Fail(token.Pos, "Invalid number");
        token.IntValue = value;
        return token;
    }
    size_t start = fAt;
    while (IsDigit(Peek()))
        Advance();
    bool real = false;
    // The point needs a digit after it, so '1..10' gives 1, DotDot and 10 and not a real number.
    if (Peek() == '.' && IsDigit(Peek(1))) {
        real = true;
        Advance();
        while (IsDigit(Peek()))
            Advance();
    }
    // Without a digit after it the 'e' is left over, and the letter check below reports '1e+' as
    // invalid.
    if ((Peek() == 'e' || Peek() == 'E')
        && (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
        real = true;
        Advance();
        if (Peek() == '+' || Peek() == '-')
            Advance();
        while (IsDigit(Peek()))
            Advance();
    }
    if (IsIdentStart(Peek()))
        return Fail(token.Pos, "Invalid number");
    std::string text(fText.substr(start, fAt - start));
    if (real) {
        token.Kind = TTokenKind::Float;
        token.FloatValue = StrToDoubleC(text.c_str(), nullptr);
        return token;
    }
    std::uint64_t value = 0;
    for (char d : text) {
        auto digit = static_cast<std::uint64_t>(d - '0');
        // 18446744073709551615 just fits: before the last digit the value is 1844674407370955161,
        // equal to (UINT64_MAX - 5) / 10. A last digit of 6 lowers the limit by one and fails.
        if (value > (UINT64_MAX - digit) / 10)
            return Fail(token.Pos, "Integer constant too large");
        value = value * 10 + digit;
    }
    token.IntValue = value;
    return token;
}

// Joins quoted parts and character codes that touch into one token: 'a'#13#10'b' is four bytes
// long. A blank between parts ends the token.
TToken TLexer::StringRun()
{
    TToken token;
    token.Pos = Here();
    token.Kind = TTokenKind::String;
    for (;;) {
        char c = Peek();
        if (c == '\'') {
            TSourcePos start = Here();
            Advance();
            for (;;) {
                if (fAt >= fText.size() || Peek() == '\n' || Peek() == '\r')
                    return Fail(start, "Unterminated string");
                // Of two quotes in a row the first is skipped and the second added, so 'it''s'
                // yields it's.
                if (Peek() == '\'') {
                    if (Peek(1) != '\'')
                        break;
                    Advance();
                }
                token.Text += Peek();
                Advance();
            }
            Advance();
        } else if (c == '#') {
            TSourcePos start = Here();
            Advance();
            std::uint32_t code = 0;
            int digits = 0;
            if (Peek() == '$') {
                Advance();
                // The bound keeps code within 32 bits: it is at most 0x10FFFF before the
                // multiplication and 0x10FFFFF after it. The check below the loops then refuses
                // the value.
                while (HexValue(Peek()) >= 0 && code <= 0x10FFFF) {
                    code = code * 16 + static_cast<std::uint32_t>(HexValue(Peek()));
                    ++digits;
                    Advance();
                }
            } else {
                while (IsDigit(Peek()) && code <= 0x10FFFF) {
                    code = code * 10 + static_cast<std::uint32_t>(Peek() - '0');
                    ++digits;
                    Advance();
                }
            }
            if (digits == 0 || code > 0x10FFFF)
                return Fail(start, "Invalid character code");
            AppendUtf8(token.Text, code);
        } else {
            return token;
        }
    }
}

} // namespace pascalscript
