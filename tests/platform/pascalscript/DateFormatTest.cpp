// Date and time texts by the format letters scripts use, in the forms of a locale: the
// C locale, and German where the machine has it.

#include "platform/pascalscript/DateFormat.h"

#include <gtest/gtest.h>

#include <locale.h>

namespace pascalscript::test {
namespace {

    // 17 December 2026, a Thursday, 15:04:05.007.
    double Sample()
    {
        return static_cast<double>(DaysOf(2026, 12, 17))
            + (15 * 3600000.0 + 4 * 60000.0 + 5 * 1000.0 + 7) / 86400000.0;
    }

    struct TDateCase {
        const char* Format;
        const char* C;
        const char* German;
    };

    TEST(DateFormat, LettersFollowTheLocale)
    {
        const TDateCase cases[] = {
            { "ddddd", "12/17/26", "17.12.2026" },
            { "tt", "15:04:05", "15:04:05" },
            { "t", "15:04", "15:04" },
            { "c", "12/17/26 15:04:05", "17.12.2026 15:04:05" },
            { "dddd d mmmm yyyy", "Thursday 17 December 2026", "Donnerstag 17 Dezember 2026" },
            { "ddd mmm yy", "Thu Dec 26", "Do Dez 26" },
            { "dddddd", "Thursday, December 17, 2026", "Donnerstag, 17 Dezember 2026" },
            { "yyyy/mm/dd hh:nn", "2026/12/17 15:04", "2026.12.17 15:04" },
            { "h:mm am/pm", "3:04 pm", "3:04 pm" },
            { "hh:nn:ss.zzz a/p", "03:04:05.007 p", "03:04:05.007 p" },
            { "'week' d", "week 17", "week 17" },
        };
        TFormatSettings c = TFormatSettings::FromLocale("C");
        for (const auto& row : cases)
            EXPECT_EQ(FormatDateTimeText(row.Format, Sample(), c), row.C) << row.Format;

        locale_t german = newlocale(LC_TIME_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
        if (!german)
            GTEST_SKIP() << "no German locale on this machine";
        freelocale(german);
        TFormatSettings de = TFormatSettings::FromLocale("de_DE.UTF-8");
        for (const auto& row : cases)
            EXPECT_EQ(FormatDateTimeText(row.Format, Sample(), de), row.German) << row.Format;
    }

    TEST(DateFormat, MidnightShowsTheDateAloneAndDaysRoll)
    {
        TFormatSettings c = TFormatSettings::FromLocale("C");
        EXPECT_EQ(FormatDateTimeText("c", static_cast<double>(DaysOf(2026, 1, 2)), c), "01/02/26");
        // A time a hair before midnight rounds into the next day, never to 24:00.
        double late = static_cast<double>(DaysOf(2026, 12, 31)) + 0.9999999999;
        EXPECT_EQ(FormatDateTimeText("yyyy-mm-dd hh:nn:ss", late, c), "2027-01-01 00:00:00");
    }

} // namespace
} // namespace pascalscript::test
