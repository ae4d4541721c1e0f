/*
 * Produces the timestamped text line for one request and, separately, the time it needs.
 * CurrentLocalTime yields a wall-clock time with its zone offset, and FormatAccessLogLine takes
 * both as plain arguments without reading the clock.
 */
#include "net/AccessLogLine.h"

#include <ctime>

QString FormatAccessLogLine(const QString& iIP, const QDateTime& iLocalTime, int iOffsetSeconds,
    const QByteArray& iRequestLine, int iStatus, const QByteArray& iUserAgent)
{
    static const char* const kMonths[12]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const QDate date = iLocalTime.date();
    const QTime time = iLocalTime.time();
    // The sign is printed on its own, so hours and minutes come from the absolute offset: -12600
    // seconds give 210 minutes, printed as "-0330".
    const int magnitude = std::abs(iOffsetSeconds) / 60;
    return QString::asprintf(
        "%s - \"%s\" [%.2d/%s/%d:%.2d:%.2d:%.2d %s%.2d%.2d] \"%s\" %d - \"-\" \"%s\"",
        iIP.toUtf8().constData(), "-", date.day(), kMonths[date.month() - 1], date.year(),
        time.hour(), time.minute(), time.second(), iOffsetSeconds >= 0 ? "+" : "-", magnitude / 60,
        magnitude % 60, iRequestLine.constData(), iStatus, iUserAgent.constData());
}

void CurrentLocalTime(QDateTime& oLocalTime, int& oOffsetSeconds)
{
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (!localtime_r(&now, &local)) {
        oLocalTime = QDateTime::currentDateTimeUtc();
        oOffsetSeconds = 0;
        return;
    }
    oOffsetSeconds = static_cast<int>(local.tm_gmtoff);
    // The local fields are labelled UTC so that Qt keeps them as they are and date() and time()
    // return them unshifted.
    oLocalTime = QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
        QTime(local.tm_hour, local.tm_min, local.tm_sec), Qt::UTC);
}
