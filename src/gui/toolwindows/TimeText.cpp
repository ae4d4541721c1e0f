/*
 * Turns a time value into shown text in two stages: the offset value is written as a duration,
 * then placed into the text format. Format lets errors through, while Caption turns them into
 * text.
 */
#include "gui/toolwindows/TimeText.h"

// With the argument "5", "In %s, 100%%" gives "In 5, 100%".
QString FormatWithText(const QString& iFormat, const QString& iArgument)
{
    QString result;
    result.reserve(iFormat.size() + iArgument.size());
    bool used = false;
    for (qsizetype i = 0; i < iFormat.size(); ++i) {
        const QChar c = iFormat.at(i);
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        // A "%" at the very end yields a null character here, which matches no case and raises the
        // error.
        const QChar next = i + 1 < iFormat.size() ? iFormat.at(i + 1) : QChar();
        if (next == QLatin1Char('%')) {
            result += c;
            ++i;
        } else if ((next == QLatin1Char('s') || next == QLatin1Char('S')) && !used) {
            result += iArgument;
            used = true;
            ++i;
        } else {
            throw EFormatError(
                QStringLiteral("Format '%1' invalid or incompatible with argument").arg(iFormat));
        }
    }
    return result;
}

QString TTimeText::Format(TDateTime iValue) const
{
    return FormatWithText(TextFormat, FormatDuration(TimeFormat, iValue + Offset / kSecondsPerDay));
}

QString TTimeText::Caption(TDateTime iValue) const
{
    try {
        return Format(iValue);
    } catch (const Exception& e) {
        return e.Message();
    }
}
