#pragma once

// The access-log line of one request, in the common log form:
//   <ip> - "-" [19/Dec/2026:14:05:09 +0100] "<request line>" <status> - "-" "<user agent>"
// (the inner quotes are part of the form). The time is local; the offset is the zone's
// distance from UTC at that moment.

#include <QByteArray>
#include <QDateTime>
#include <QString>

// iOffsetSeconds: local time minus UTC.
QString FormatAccessLogLine(const QString& iIP, const QDateTime& iLocalTime, int iOffsetSeconds,
    const QByteArray& iRequestLine, int iStatus, const QByteArray& iUserAgent);

// The current local time and its offset from UTC, as the C library's zone (TZ) gives them.
void CurrentLocalTime(QDateTime& oLocalTime, int& oOffsetSeconds);
