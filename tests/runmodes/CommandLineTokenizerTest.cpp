// The command-line split by the quoting rules of the Windows C run time: each line of the
// table is one command line (the first token a program) and the arguments after it.

#include "runmodes/CommandLineTokenizer.h"

#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct TLineCase {
    const char16_t* Line;
    QStringList Arguments;
};

TEST(CommandLineTokenizerTest, SplitsByTheQuotingRules)
{
    const TLineCase cases[] = {
        // An odd run of backslashes escapes the quote.
        { u"p a\\\"b", { u"a\"b"_qs } },
        // An even run halves, and the quote opens a quoted part.
        { u"p a\\\\\"b c\"", { u"a\\b c"_qs } },
        // A quoted blank stays; the blank after the quote separates.
        { u"p \"x y\" z", { u"x y"_qs, u"z"_qs } },
        // Backslashes before anything but a quote stay as they are.
        { u"p a\\\\b", { u"a\\\\b"_qs } },
        { u"p C:\\Music\\ \"D:\\Jingles\\\\\"", { u"C:\\Music\\"_qs, u"D:\\Jingles\\"_qs } },
        // Two quotes in a row toggle twice and give nothing.
        { u"p \"a\"\"b\"", { u"ab"_qs } },
        { u"p \"\"", { QString() } },
        // Tabs and control characters separate like blanks; a run counts once.
        { u"p\ta \x01 b   ", { u"a"_qs, u"b"_qs } },
        // Characters beyond the basic plane pass whole.
        { u"p \U0001F3B5x", { u"\U0001F3B5x"_qs } },
        { u"   ", {} },
        { u"", {} },
        { u"p", {} },
    };
    for (const TLineCase& c : cases) {
        const QString line = QString::fromUtf16(c.Line);
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(CommandLineParamCount(line), c.Arguments.size());
        for (qsizetype i = 0; i < c.Arguments.size(); ++i)
            EXPECT_EQ(CommandLineParamStr(line, int(i + 1)), c.Arguments[i]);
        EXPECT_EQ(CommandLineParamStr(line, int(c.Arguments.size() + 1)), QString())
            << "past the last argument";
    }
}

TEST(CommandLineTokenizerTest, TheProgramTokenFollowsTheSameRules)
{
    const QString line = QStringLiteral("\"C:\\Program Files\\q.exe\"x -mode tag");
    qsizetype position = 0;
    QString token;
    ASSERT_TRUE(SplitCommandLineToken(line, position, &token));
    EXPECT_EQ(token, QStringLiteral("C:\\Program Files\\q.exex"));
    ASSERT_TRUE(SplitCommandLineToken(line, position, &token));
    EXPECT_EQ(token, QStringLiteral("-mode"));
    ASSERT_TRUE(SplitCommandLineToken(line, position));
    EXPECT_FALSE(SplitCommandLineToken(line, position, &token));
    EXPECT_EQ(token, QString());

    // Index 0 is the program file itself, not the first token.
    EXPECT_FALSE(CommandLineParamStr(line, 0).isEmpty());
    EXPECT_NE(CommandLineParamStr(line, 0), QStringLiteral("C:\\Program Files\\q.exex"));
    EXPECT_EQ(CommandLineParamStr(line, -1), CommandLineParamStr(line, 0));
}

} // namespace
