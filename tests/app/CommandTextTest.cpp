#include "app/CommandText.h"

#include "CommandTestSupport.h"
#include "core/CoreErrors.h"

#include <gtest/gtest.h>

TEST(CommandText, SplitsAtSemicolons)
{
    struct TCase {
        const char* Text;
        QStringList Parts;
    };
    const TCase cases[] = {
        { "PLAYER 1-1 START", { "PLAYER 1-1 START" } },
        { "A;SLEEP 500;B", { "A", "SLEEP 500", "B" } },
        { "  A \t;  B  ", { "A", "B" } },
        { "A;;B;", { "A", "B" } },
        { "A;\"SYSTEMLOG x;y\";B", { "A", "SYSTEMLOG x;y", "B" } },
        { "\"say \"\"hi\"\"\";B", { "say \"hi\"", "B" } },
        { "\"a;b\"tail;c", { "a;b", "tail", "c" } },
        { "A;\"open;end", { "A", "open;end" } },
        { "\"quoted alone\"", { "\"quoted alone\"" } },
        { " B \"x\" ;C", { "B \"x\"", "C" } },
        { "", {} },
        { " ; ", {} },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitCommandText(QString::fromLatin1(c.Text)), c.Parts) << c.Text;
}

TEST(CommandText, RecognisesThePause)
{
    EXPECT_EQ(ParseSleepCommand(QStringLiteral("SLEEP 500")), 500);
    EXPECT_EQ(ParseSleepCommand(QStringLiteral("SLEEP 0")), 0);
    EXPECT_EQ(ParseSleepCommand(QStringLiteral("SLEEP 2147483647")), 2147483647);
    for (const char* other : { "sleep 500", "SLEEP  500", "SLEEP", "SLEEP x", "XSLEEP 5" })
        EXPECT_FALSE(ParseSleepCommand(QString::fromLatin1(other))) << other;
    EXPECT_THROW(ParseSleepCommand(QStringLiteral("SLEEP 2147483648")), EConvertError);
}
