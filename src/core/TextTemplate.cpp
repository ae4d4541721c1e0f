#include "core/TextTemplate.h"

#include <QRegularExpression>

namespace {

QString TwoDigits(int iValue)
{
    return QStringLiteral("%1").arg(iValue, 2, 10, QLatin1Char('0'));
}

} // namespace

QString ExpandPlaceholders(const QString& iTemplate, const TPlaceholderValue& iValue)
{
    static const QRegularExpression kPlaceholder(QStringLiteral("%(\\^)?(\\S)(\\{(.*?)\\})?"),
        QRegularExpression::DotMatchesEverythingOption);
    QString result;
    qsizetype from = 0;
    auto match = kPlaceholder.globalMatch(iTemplate);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        result += QStringView(iTemplate).mid(from, m.capturedStart() - from);
        QString value = iValue(m.captured(2).at(0), m.captured(4));
        if (m.capturedLength(1) > 0)
            value = value.toUpper();
        result += value;
        from = m.capturedEnd();
    }
    result += QStringView(iTemplate).mid(from);
    return result;
}

bool TimePlaceholderValue(
    QChar iLetter, const QString& iArgument, TDateTime iTime, TDateTime iStart, QString& oValue)
{
    const TDateTimeParts parts = DecodeDateTime(iTime);
    switch (iLetter.unicode()) {
    case 'Y':
        oValue = QStringLiteral("%1").arg(parts.Year, 4, 10, QLatin1Char('0'));
        return true;
    case 'y':
        oValue = TwoDigits(parts.Year % 100);
        return true;
    case 'M':
        oValue = TwoDigits(parts.Month);
        return true;
    case 'D':
        oValue = TwoDigits(parts.Day);
        return true;
    case 'h':
        oValue = TwoDigits(parts.Hour);
        return true;
    case 'm':
        oValue = TwoDigits(parts.Minute);
        return true;
    case 's':
        oValue = TwoDigits(parts.Second);
        return true;
    case 'w':
        oValue = QString::number(ISOWeekNumber(iTime));
        return true;
    case 'W': {
        int year = 0;
        ISOWeekNumber(iTime, &year);
        oValue = QString::number(year);
        return true;
    }
    case 'T':
        oValue = FormatDateTimeWithOffset(iArgument, iTime);
        return true;
    case 'S':
        oValue = FormatDuration(iArgument, iStart);
        return true;
    case 't':
        oValue = QStringLiteral("\t");
        return true;
    case 'r':
        oValue = QStringLiteral("\r");
        return true;
    case 'n':
        oValue = QStringLiteral("\n");
        return true;
    case '%':
        oValue = QStringLiteral("%");
        return true;
    default:
        oValue.clear();
        return false;
    }
}
