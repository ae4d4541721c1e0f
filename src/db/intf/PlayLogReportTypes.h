#pragma once

// The four reports over a station's plays, as the play-log route answers them and as the
// reports and the campaign report of the database program ask for them: each with the
// key it goes by in a request's "type" parameter.

#include <QString>

enum TReportType { rtLog, rtItemStats, rtArtistStats, rtItemTypeStats };

// The report a "type" key names; any other key (an empty one included) is the log.
TReportType ReportTypeOf(const QString& iKey);
// The key of a report, as a request sends it ("Log", "ItemStats", ...).
QString ReportTypeKey(TReportType iType);
