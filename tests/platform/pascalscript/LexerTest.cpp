// The literals and words of the language, as the lexer reads them.

#include "platform/pascalscript/Lexer.h"

#include <gtest/gtest.h>

namespace pascalscript {
namespace {

    // One case: a source text and the single token it must give. Text is held against the token's
    // key for an identifier and against its text for other kinds, and Int stays 0 where the token
    // is no number.
    struct TLiteral {
        const char* Name;
        std::string Source;
        TTokenKind Kind;
        std::string Text;
        std::uint64_t Int;
    };

    // PrintToStringParamName below prints the case through this operator, so Name becomes the end
    // of the test's name: it must be unique and hold only letters, digits and underscores.
    std::ostream& operator<<(std::ostream& ioStream, const TLiteral& iCase)
    {
        return ioStream << iCase.Name;
    }

    class Literal : public ::testing::TestWithParam<TLiteral> { };

    TEST_P(Literal, ReadsAsOneToken)
    {
        TLexer lexer(GetParam().Source, 0);
        TToken token = lexer.Next();
        ASSERT_FALSE(lexer.Error()) << lexer.Error()->Message;
        EXPECT_EQ(token.Kind, GetParam().Kind);
        EXPECT_EQ(token.Kind == TTokenKind::Identifier ? token.Key : token.Text, GetParam().Text);
        EXPECT_EQ(token.IntValue, GetParam().Int);
        // A source that breaks into two tokens fails here, such as a doubled quote read as the end
        // of one string and the start of the next.
        EXPECT_EQ(lexer.Next().Kind, TTokenKind::EndOfFile);
    }

    // A quoted part and character codes that touch form one string: 'a'#9'b'#$41 gives a, a tab, b
    // and A, as hexadecimal 41 is 65. Code 233 comes out as its two UTF-8 bytes.
    INSTANTIATE_TEST_SUITE_P(Lexer, Literal,
        ::testing::Values(TLiteral { "DoubledQuote", "'it''s'", TTokenKind::String, "it's", 0 },
            TLiteral { "EmptyString", "''", TTokenKind::String, "", 0 },
            TLiteral { "OnlyQuote", "''''", TTokenKind::String, "'", 0 },
            TLiteral { "CharacterCodes", "#13#10", TTokenKind::String, "\r\n", 0 },
            TLiteral { "CodesAndQuotesMixed", "'a'#9'b'#$41", TTokenKind::String, "a\tbA", 0 },
            TLiteral { "CodeAboveAscii", "#233", TTokenKind::String, "\xC3\xA9", 0 },
            TLiteral { "Utf8Kept", "'caf\xC3\xA9'", TTokenKind::String, "caf\xC3\xA9", 0 },
            TLiteral { "Hexadecimal", "$FF", TTokenKind::Integer, "", 255 },
            TLiteral { "HexadecimalLongWord", "$FFFFFFFF", TTokenKind::Integer, "", 0xFFFFFFFFu },
            TLiteral { "HexadecimalLowerCase", "$80000000", TTokenKind::Integer, "", 0x80000000u },
            TLiteral { "Binary", "%1010", TTokenKind::Integer, "", 10 },
            TLiteral { "Decimal", "4096", TTokenKind::Integer, "", 4096 },
            TLiteral {
                "LargestUnsigned", "18446744073709551615", TTokenKind::Integer, "", UINT64_MAX },
            TLiteral { "KeywordInAnyCase", "BeGiN", TTokenKind::Begin, "BeGiN", 0 },
            TLiteral { "IdentifierKey", "myVar_1", TTokenKind::Identifier, "MYVAR_1", 0 },
            TLiteral { "Directive", "{$I common.qvs}", TTokenKind::Directive, "I common.qvs", 0 },
            TLiteral {
                "DirectiveInParenStars", "(*$DEFINE X*)", TTokenKind::Directive, "DEFINE X", 0 }),
        ::testing::PrintToStringParamName());

    TEST(Lexer, RangesAreNotReals)
    {
        // A digit followed by two points has to stay an integer: 1..10 gives Integer, DotDot,
        // Integer, while 1.5e3 gives 1500 and 2E-2 gives 0.02. The point in x.y stands alone as
        // Dot.
        TLexer lexer("1..10 1.5e3 2E-2 x.y", 0);
        std::vector<TTokenKind> kinds;
        std::vector<double> reals;
        for (TToken token = lexer.Next(); token.Kind != TTokenKind::EndOfFile;
             token = lexer.Next()) {
            kinds.push_back(token.Kind);
            if (token.Kind == TTokenKind::Float)
                reals.push_back(token.FloatValue);
        }
        EXPECT_EQ(kinds,
            (std::vector<TTokenKind> { TTokenKind::Integer, TTokenKind::DotDot, TTokenKind::Integer,
                TTokenKind::Float, TTokenKind::Float, TTokenKind::Identifier, TTokenKind::Dot,
                TTokenKind::Identifier }));
        EXPECT_EQ(reals, (std::vector<double> { 1500, 0.02 }));
    }

    TEST(Lexer, PositionsCountCharactersAndSkipComments)
    {
        // A byte-order mark, comments of three kinds and a two-byte character before the token.
        TLexer lexer("\xEF\xBB\xBF{ one }\n(* two\n *) // three\n'\xC3\xA9' x", 0);
        // Three line ends lie before this token, after the first comment, inside the second and
        // after the third, which puts it on row 4.
        TToken text = lexer.Next();
        TToken name = lexer.Next();
        EXPECT_EQ(text.Pos.Row, 4);
        EXPECT_EQ(text.Pos.Col, 1);
        EXPECT_EQ(name.Pos.Row, 4);
        // The literal takes columns 1 to 3 and the space column 4; counting bytes instead of
        // characters would give 6.
        EXPECT_EQ(name.Pos.Col, 5);
    }

} // namespace
} // namespace pascalscript
