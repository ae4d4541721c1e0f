// The report keys of the play-log route: each report's key names it again, and any other
// key is the log.

#include "db/intf/PlayLogReportTypes.h"

#include <gtest/gtest.h>

TEST(PlayLogReportTypesTest, KeysNameTheirReportsAndAnythingElseIsTheLog)
{
    for (TReportType type : { rtLog, rtItemStats, rtArtistStats, rtItemTypeStats })
        EXPECT_EQ(ReportTypeOf(ReportTypeKey(type)), type) << ReportTypeKey(type).toStdString();
    EXPECT_EQ(ReportTypeKey(rtArtistStats), QStringLiteral("ArtistStats"));
    for (const char* other : { "", "itemstats", "Stats", "Log " })
        EXPECT_EQ(ReportTypeOf(QString::fromLatin1(other)), rtLog) << other;
}
