/*
 * Scans a template once from left to right, copies the text between placeholders and asks a
 * callback for the value of each placeholder. ExpandTextTemplate supplies such a callback: it
 * hands the letter to InstancePlaceholderValue, which tries TimePlaceholderValue first and then
 * its own letters. Both answer an unknown letter with false and an empty value; ExpandTextTemplate
 * ignores the result, so such a placeholder vanishes from the text.
 */
#include "core/TextTemplate.h"

#include "core/InstanceDataIntf.h"
#include "core/ListenerCountIntf.h"
#include "core/SystemRoutines.h"
#include "core/TextRoutines.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Pads but never cuts: 7 gives "07", while 123 stays "123".
QString TwoDigits(int iValue)
{
    return QStringLiteral("%1").arg(iValue, 2, 10, QLatin1Char('0'));
}

} // namespace

QString ExpandPlaceholders(
    const QString& iTemplate, const TPlaceholderValue& iValue, bool iCountPlus)
{
    // Groups: the plus signs, the "^", the letter, the argument.
    static const QRegularExpression kPlaceholder(QStringLiteral("%()(\\^)?(\\S)(?:\\{(.*?)\\})?"),
        QRegularExpression::DotMatchesEverythingOption);
    // The two patterns differ in the first group only. The empty group above always captures
    // length 0, so the group numbers below fit both patterns, and there a "+" falls to the letter
    // group.
    static const QRegularExpression kCountedPlaceholder(
        QStringLiteral("%(\\+*)(\\^)?(\\S)(?:\\{(.*?)\\})?"),
        QRegularExpression::DotMatchesEverythingOption);
    QString result;
    qsizetype from = 0;
    auto match = (iCountPlus ? kCountedPlaceholder : kPlaceholder).globalMatch(iTemplate);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        result += QStringView(iTemplate).mid(from, m.capturedStart() - from);
        // The letter group must match for the pattern to match, so at(0) has a character to read.
        // The upper-casing below works on the finished value, not on the argument.
        QString value = iValue(int(m.capturedLength(1)), m.captured(3).at(0), m.captured(4));
        if (m.capturedLength(2) > 0)
            value = QLocale::system().toUpper(value);
        result += value;
        // In "%h:%m" the first match ends at 2 and the second starts at 3, so the next turn copies
        // the one character ":" between them.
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
        // 2005 % 100 is 5, which is padded to "05".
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
        // The year of an ISO week can differ from the calendar year: 1 January 2021 lies in week
        // 53 of 2020. So parts.Year would be wrong here around New Year.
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

bool InstancePlaceholderValue(const Ref<IInstanceData>& iInstance, QChar iLetter,
    const QString& iArgument, TDateTime iTime, TDateTime iStart, const QString& iText,
    std::int64_t iNumber, QString& oValue)
{
    // The letters of the time win: a letter handled there never reaches the switch below, so a new
    // one must be free in both.
    if (TimePlaceholderValue(iLetter, iArgument, iTime, iStart, oValue))
        return true;
    switch (iLetter.unicode()) {
    case 'g':
        oValue = iText;
        return true;
    case 'R':
        oValue = iInstance ? iInstance->GetRuntimeData(iArgument) : QString();
        return true;
    case 'x':
        oValue = GetComputerNameStr();
        return true;
    case 'X':
        oValue = iInstance ? iInstance->GetName() : QString();
        return true;
    case '#':
        oValue = QString::number(InstanceListenerCount(iInstance));
        return true;
    case '$': {
        bool ok = false;
        const int digits = iArgument.toInt(&ok);
        // An argument that is empty or no number counts as 1 digit, and the width is capped:
        // "%${500}" pads to 64.
        oValue = IntToStrZeroPad(ok ? std::min(digits, 64) : 1, iNumber);
        return true;
    }
    default:
        oValue.clear();
        return false;
    }
}

QString ExpandTextTemplate(const QString& iTemplate, const Ref<IInstanceData>& iInstance,
    std::int64_t iNumber, const QString& iText, TDateTime iTime, double iDuration)
{
    const TDateTime start = iTime - SecondsToDateTime(iDuration);
    // The count of plus signs is left unnamed because the scan doesn't count them here. Capturing
    // by reference is enough, as the callback is used only during this call.
    return ExpandPlaceholders(iTemplate, [&](int, QChar iLetter, const QString& iArgument) {
        QString value;
        InstancePlaceholderValue(
            iInstance, iLetter, iArgument, iTime, start, iText, iNumber, value);
        return value;
    });
}
