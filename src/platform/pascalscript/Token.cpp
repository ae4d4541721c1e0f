/*
 * Translates between token kinds and text through two constant tables, one for keywords and one
 * for the other kinds. A word has to be folded by UpperCase before KeywordKind can find it. For
 * messages, TokenText hands everything but identifiers to TokenKindText, which searches both
 * tables. The searches are linear and keep no state between calls.
 */
#include "platform/pascalscript/Token.h"

#include <array>
#include <utility>

namespace pascalscript {

namespace {

    struct TKeyword {
        std::string_view Upper;
        TTokenKind Kind;
    };

    // The count must match the entries. One too small does not compile; one too large leaves an
    // entry with an empty word and kind EndOfFile, which KeywordKind would return for an empty
    // text.
    constexpr std::array<TKeyword, 46> kKeywords { {
        { "AND", TTokenKind::And },
        { "ARRAY", TTokenKind::Array },
        { "AS", TTokenKind::As },
        { "BEGIN", TTokenKind::Begin },
        { "CASE", TTokenKind::Case },
        { "CONST", TTokenKind::Const },
        { "CONSTRUCTOR", TTokenKind::Constructor },
        { "DIV", TTokenKind::Div },
        { "DO", TTokenKind::Do },
        { "DOWNTO", TTokenKind::Downto },
        { "ELSE", TTokenKind::Else },
        { "END", TTokenKind::End },
        { "EXCEPT", TTokenKind::Except },
        { "FINALLY", TTokenKind::Finally },
        { "FOR", TTokenKind::For },
        { "FUNCTION", TTokenKind::Function },
        { "GOTO", TTokenKind::Goto },
        { "IF", TTokenKind::If },
        { "IN", TTokenKind::In },
        { "INTERFACE", TTokenKind::Interface },
        { "IS", TTokenKind::Is },
        { "LABEL", TTokenKind::Label },
        { "MOD", TTokenKind::Mod },
        { "NIL", TTokenKind::Nil },
        { "NOT", TTokenKind::Not },
        { "OF", TTokenKind::Of },
        { "OR", TTokenKind::Or },
        { "PACKED", TTokenKind::Packed },
        { "PROCEDURE", TTokenKind::Procedure },
        { "PROGRAM", TTokenKind::Program },
        { "RAISE", TTokenKind::Raise },
        { "RECORD", TTokenKind::Record },
        { "REPEAT", TTokenKind::Repeat },
        { "SET", TTokenKind::Set },
        { "SHL", TTokenKind::Shl },
        { "SHR", TTokenKind::Shr },
        { "THEN", TTokenKind::Then },
        { "TO", TTokenKind::To },
        { "TRY", TTokenKind::Try },
        { "TYPE", TTokenKind::Type },
        { "UNTIL", TTokenKind::Until },
        { "USES", TTokenKind::Uses },
        { "VAR", TTokenKind::Var },
        { "WHILE", TTokenKind::While },
        { "WITH", TTokenKind::With },
        { "XOR", TTokenKind::Xor },
    } };

    // Kinds that are not keywords, with the quotes already in the text where a message needs them.
    // A new symbol kind without an entry here shows up as plain "token".
    constexpr std::array<std::pair<TTokenKind, std::string_view>, 28> kSymbols { {
        { TTokenKind::EndOfFile, "end of file" },
        { TTokenKind::Identifier, "identifier" },
        { TTokenKind::Integer, "integer constant" },
        { TTokenKind::Float, "real constant" },
        { TTokenKind::String, "string constant" },
        { TTokenKind::Directive, "directive" },
        { TTokenKind::Plus, "'+'" },
        { TTokenKind::Minus, "'-'" },
        { TTokenKind::Star, "'*'" },
        { TTokenKind::Slash, "'/'" },
        { TTokenKind::Equal, "'='" },
        { TTokenKind::NotEqual, "'<>'" },
        { TTokenKind::Less, "'<'" },
        { TTokenKind::Greater, "'>'" },
        { TTokenKind::LessEqual, "'<='" },
        { TTokenKind::GreaterEqual, "'>='" },
        { TTokenKind::LParen, "'('" },
        { TTokenKind::RParen, "')'" },
        { TTokenKind::LBracket, "'['" },
        { TTokenKind::RBracket, "']'" },
        { TTokenKind::Dot, "'.'" },
        { TTokenKind::DotDot, "'..'" },
        { TTokenKind::Comma, "','" },
        { TTokenKind::Colon, "':'" },
        { TTokenKind::Semicolon, "';'" },
        { TTokenKind::Assign, "':='" },
        { TTokenKind::Caret, "'^'" },
        { TTokenKind::At, "'@'" },
    } };

} // namespace

// Compares exactly, so "BEGIN" gives Begin but "begin" gives Identifier.
TTokenKind KeywordKind(std::string_view iUpper)
{
    for (const auto& keyword : kKeywords)
        if (keyword.Upper == iUpper)
            return keyword.Kind;
    return TTokenKind::Identifier;
}

std::string TokenKindText(TTokenKind iKind)
{
    for (const auto& [kind, text] : kSymbols)
        if (kind == iKind)
            return std::string(text);
    for (const auto& keyword : kKeywords)
        if (keyword.Kind == iKind) {
            std::string lower;
            // Shifts each letter by the distance between the cases, so BEGIN becomes 'begin'. This
            // holds because the table's words consist of A to Z alone; a digit or underscore in a
            // keyword would come out garbled.
            for (char c : keyword.Upper)
                lower += static_cast<char>(c - 'A' + 'a');
            return "'" + lower + "'";
        }
    return "token";
}

std::string TokenText(const TToken& iToken)
{
    // Only identifiers show their own spelling. A string token reads "string constant", without
    // its value.
    if (iToken.Kind == TTokenKind::Identifier)
        return "'" + iToken.Text + "'";
    return TokenKindText(iToken.Kind);
}

std::string UpperCase(std::string_view iText)
{
    std::string result(iText);
    // Folds a to z only, whatever the locale, and leaves other bytes as they are. The length stays
    // the same and multi-byte UTF-8 characters survive, but accented letters keep their case:
    // "naïve" becomes "NAïVE".
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

} // namespace pascalscript
