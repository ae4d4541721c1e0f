#include "platform/sql/SQLValues.h"

#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// The stored form "yyyy-MM-dd HH:mm:ss" (or with "T", and a fraction of one to six digits
// after it, of which the milliseconds count) read directly: parsing it by format strings
// costs more than the rest of a row. False for other texts.
// iAt(i) is the text's i-th character as a code unit.
template <class TAt> bool ParseStoredDateTime(int iLength, const TAt& iAt, TSQLDateTime& oValue)
{
    const int n = iLength;
    if (n != 19 && (n < 21 || n > 26))
        return false;
    const auto digits = [&](int iFrom, int iCount, int& oNumber) {
        oNumber = 0;
        for (int i = iFrom; i < iFrom + iCount; ++i) {
            const char16_t c = iAt(i);
            if (c < u'0' || c > u'9')
                return false;
            oNumber = oNumber * 10 + (c - u'0');
        }
        return true;
    };
    int year, month, day, hour, minute, second, ms = 0;
    int digitsAfter = 0;
    if (iAt(4) != u'-' || iAt(7) != u'-' || (iAt(10) != u' ' && iAt(10) != u'T') || iAt(13) != u':'
        || iAt(16) != u':' || (n > 19 && iAt(19) != u'.'))
        return false;
    if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day) || !digits(11, 2, hour)
        || !digits(14, 2, minute) || !digits(17, 2, second)
        || (n > 19 && !digits(20, n - 20, digitsAfter)))
        return false;
    if (n > 19) {
        // The fraction's first three digits, as many as there are.
        ms = digitsAfter;
        for (int i = n - 20; i < 3; ++i)
            ms *= 10;
        for (int i = 3; i < n - 20; ++i)
            ms /= 10;
    }
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return false;
    const double days = static_cast<double>(kEpoch.daysTo(date));
    const double fraction = (((hour * 60 + minute) * 60 + second) * 1000 + ms) / kMsPerDay;
    oValue = days < 0 ? days - fraction : days + fraction;
    return true;
}

bool ParseStoredDateTime(const QString& iText, TSQLDateTime& oValue)
{
    return ParseStoredDateTime(
        int(iText.size()), [&](int i) { return iText[i].unicode(); }, oValue);
}

// The calendar day and the time of day of a date-time number, as the wall clock reads them:
// no time zone is asked, so an hour that the local clock skips in spring is as good as any.
void SplitSQLDateTime(TSQLDateTime iValue, QDate& oDate, QTime& oTime)
{
    // The whole part counts days; the fraction is the time of day also before the epoch
    // (-1.25 is 1899-12-29 06:00).
    const double whole = std::trunc(iValue);
    const double fraction = std::fabs(iValue - whole);
    qint64 ms = std::llround(fraction * kMsPerDay);
    qint64 days = static_cast<qint64>(whole);
    if (ms >= qint64(kMsPerDay)) {
        ms -= qint64(kMsPerDay);
        days += iValue < 0 ? -1 : 1;
    }
    oDate = kEpoch.addDays(days);
    oTime = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

} // namespace

QDateTime SQLDateTimeToQDateTime(TSQLDateTime iValue)
{
    QDate date;
    QTime time;
    SplitSQLDateTime(iValue, date, time);
    return QDateTime(date, time);
}

TSQLDateTime QDateTimeToSQLDateTime(const QDateTime& iValue)
{
    if (!iValue.isValid())
        return 0;
    const QDateTime local = iValue.timeSpec() == Qt::LocalTime ? iValue : iValue.toLocalTime();
    const double days = static_cast<double>(kEpoch.daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / kMsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDate SQLDateTimeDate(TSQLDateTime iValue)
{
    QDate date;
    QTime time;
    SplitSQLDateTime(iValue, date, time);
    return date;
}

QTime SQLDateTimeTime(TSQLDateTime iValue)
{
    QDate date;
    QTime time;
    SplitSQLDateTime(iValue, date, time);
    return time;
}

QString SQLDateTimeText(TSQLDateTime iValue)
{
    QDate date;
    QTime time;
    SplitSQLDateTime(iValue, date, time);
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u' '
        + time.toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString SQLDateText(TSQLDateTime iValue)
{
    return SQLDateTimeDate(iValue).toString(QStringLiteral("yyyy-MM-dd"));
}

QString SQLTimeText(TSQLDateTime iValue)
{
    return SQLDateTimeTime(iValue).toString(QStringLiteral("HH:mm:ss.zzz"));
}

TSQLDateTime VariantToSQLDateTime(const QVariant& iValue)
{
    if (iValue.isNull())
        return 0;
    switch (iValue.typeId()) {
    case QMetaType::QDateTime:
        return QDateTimeToSQLDateTime(iValue.toDateTime());
    case QMetaType::QDate:
        return QDateTimeToSQLDateTime(QDateTime(iValue.toDate(), QTime(0, 0)));
    case QMetaType::QTime:
        return iValue.toTime().msecsSinceStartOfDay() / kMsPerDay;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = iValue.toString().trimmed();
        if (TSQLDateTime value = 0; ParseStoredDateTime(text, value))
            return value;
        static const char* const kForms[] = { "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss",
            "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm" };
        for (const char* form : kForms) {
            const QDateTime dt = QDateTime::fromString(text, QLatin1String(form));
            if (dt.isValid())
                return QDateTimeToSQLDateTime(dt);
        }
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return QDateTimeToSQLDateTime(QDateTime(d, QTime(0, 0)));
        for (const char* form : { "HH:mm:ss.zzz", "HH:mm:ss" }) {
            const QTime t = QTime::fromString(text, QLatin1String(form));
            if (t.isValid())
                return t.msecsSinceStartOfDay() / kMsPerDay;
        }
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok ? v : 0;
    }
    default: {
        bool ok = false;
        const double v = iValue.toDouble(&ok);
        return ok ? v : 0;
    }
    }
}

bool StoredDateTimeFromText(const char* iText, int iLength, TSQLDateTime& oValue)
{
    return ParseStoredDateTime(
        iLength, [&](int i) { return char16_t(static_cast<unsigned char>(iText[i])); }, oValue);
}
