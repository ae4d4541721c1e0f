#include "playlist/StandInTextTemplate.h"

#include "playlist/PlaylistIntf.h"

namespace {

QString TwoDigits(int iValue)
{
    return QStringLiteral("%1").arg(iValue, 2, 10, QLatin1Char('0'));
}

QString PlaceholderValue(QChar iLetter, const Ref<IPlaylistItem>& iItem, const QDateTime& iTime)
{
    switch (iLetter.unicode()) {
    case 'Y':
        return QString::number(iTime.date().year());
    case 'y':
        return TwoDigits(iTime.date().year() % 100);
    case 'M':
        return TwoDigits(iTime.date().month());
    case 'D':
        return TwoDigits(iTime.date().day());
    case 'h':
        return TwoDigits(iTime.time().hour());
    case 'm':
        return TwoDigits(iTime.time().minute());
    case 's':
        return TwoDigits(iTime.time().second());
    case 't':
        return QStringLiteral("\t");
    case 'r':
        return QStringLiteral("\r");
    case 'n':
        return QStringLiteral("\n");
    case '%':
        return QStringLiteral("%");
    case 'a':
        return iItem ? iItem->GetArtist() : QString();
    case 'b':
        return iItem ? iItem->GetTitle() : QString();
    default:
        return QString();
    }
}

} // namespace

QString ExpandTextTemplate(const QString& iTemplate, const Ref<IInstanceData>&,
    const Ref<IPlaylistItem>& iItem, TDateTime iTime)
{
    const QDateTime time = DateTimeToQDateTime(iTime);
    QString result;
    qsizetype i = 0;
    while (i < iTemplate.size()) {
        const QChar c = iTemplate[i];
        if (c != QLatin1Char('%') || i + 1 >= iTemplate.size() || iTemplate[i + 1].isSpace()) {
            result += c;
            ++i;
            continue;
        }
        qsizetype letter = i + 1;
        const bool upper = iTemplate[letter] == QLatin1Char('^');
        if (upper && (letter + 1 >= iTemplate.size() || iTemplate[letter + 1].isSpace())) {
            result += c;
            ++i;
            continue;
        }
        if (upper)
            ++letter;
        qsizetype next = letter + 1;
        // An argument in braces belongs to the placeholder; it ends at the first "}".
        if (next < iTemplate.size() && iTemplate[next] == QLatin1Char('{')) {
            const qsizetype close = iTemplate.indexOf(QLatin1Char('}'), next);
            if (close >= 0)
                next = close + 1;
        }
        QString value = PlaceholderValue(iTemplate[letter], iItem, time);
        result += upper ? value.toUpper() : value;
        i = next;
    }
    return result;
}
