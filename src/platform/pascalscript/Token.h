#pragma once
// The tokens of the script language. Keywords and identifiers are matched without regard
// to case: every identifier carries its spelling and its upper-case key.

#include "platform/pascalscript/Diagnostic.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pascalscript {

enum class TTokenKind : std::uint8_t {
    EndOfFile,
    Identifier,
    Integer,
    Float,
    String, // a quoted text, #nn character codes or a run of both
    Directive, // {$...} or (*$...*): Text holds what is between the braces, after the $
    // Symbols
    Plus,
    Minus,
    Star,
    Slash,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Dot,
    DotDot,
    Comma,
    Colon,
    Semicolon,
    Assign,
    Caret,
    At,
    // Keywords
    And,
    Array,
    As,
    Begin,
    Case,
    Const,
    Constructor,
    Div,
    Do,
    Downto,
    Else,
    End,
    Except,
    Finally,
    For,
    Function,
    Goto,
    If,
    In,
    Interface,
    Is,
    Label,
    Mod,
    Nil,
    Not,
    Of,
    Or,
    Packed,
    Procedure,
    Program,
    Raise,
    Record,
    Repeat,
    Set,
    Shl,
    Shr,
    Then,
    To,
    Try,
    Type,
    Until,
    Uses,
    Var,
    While,
    With,
    Xor,
};

struct TToken {
    TTokenKind Kind = TTokenKind::EndOfFile;
    TSourcePos Pos;
    std::string Text; // spelling of an identifier, value of a string, body of a directive
    std::string Key; // upper-case identifier
    std::uint64_t IntValue = 0;
    double FloatValue = 0;
};

// The keyword of an upper-case word, or Identifier.
TTokenKind KeywordKind(std::string_view iUpper);
// How a token kind is shown in messages: "';'", "'begin'", "identifier".
std::string TokenKindText(TTokenKind iKind);
// How a token is shown in messages: its kind, or an identifier's spelling.
std::string TokenText(const TToken& iToken);

// Whether a comparison operator holds for an order (negative, zero or positive, as
// a three-way compare gives it). Any other operator is taken for ">=".
inline bool OrderHolds(TTokenKind iOp, int iOrder)
{
    switch (iOp) {
    case TTokenKind::Equal:
        return iOrder == 0;
    case TTokenKind::NotEqual:
        return iOrder != 0;
    case TTokenKind::Less:
        return iOrder < 0;
    case TTokenKind::Greater:
        return iOrder > 0;
    case TTokenKind::LessEqual:
        return iOrder <= 0;
    default:
        return iOrder >= 0;
    }
}

// ASCII upper case, as identifiers are compared.
std::string UpperCase(std::string_view iText);

} // namespace pascalscript
