/*
 * Translates report types to text keys and back, with ReportTypeOf searching ReportTypeKey's
 * results so that each spelling is written once.
 */
#include "db/intf/PlayLogReportTypes.h"

TReportType ReportTypeOf(const QString& iKey)
{
    for (TReportType type : { rtItemStats, rtArtistStats, rtItemTypeStats })
        if (iKey == ReportTypeKey(type))
            return type;
    // Reached for "Log" as well as for an empty or unknown key.
    return rtLog;
}

QString ReportTypeKey(TReportType iType)
{
    switch (iType) {
    case rtItemStats:
        return QStringLiteral("ItemStats");
    case rtArtistStats:
        return QStringLiteral("ArtistStats");
    case rtItemTypeStats:
        return QStringLiteral("ItemTypeStats");
    case rtLog:
        break;
    }
    return QStringLiteral("Log");
}
