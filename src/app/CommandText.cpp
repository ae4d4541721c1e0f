/*
 * Splits a command text into single commands and recognizes the SLEEP pause among them.
 * SplitCommandText first cuts the text with SplitRaw, which handles the quotes, and only then
 * trims each part and drops the empty ones. ParseSleepCommand expects one such trimmed part.
 */
#include "app/CommandText.h"

#include "core/CoreErrors.h"

#include <QRegularExpression>

namespace {

QString TrimControls(const QString& iText)
{
    qsizetype first = 0;
    qsizetype last = iText.size();
    while (first < last && iText[first].unicode() <= u' ')
        ++first;
    while (last > first && iText[last - 1].unicode() <= u' ')
        --last;
    return iText.mid(first, last - first);
}

QStringList SplitRaw(const QString& iCommand)
{
    if (!iCommand.contains(u';'))
        return { iCommand };
    QStringList parts;
    const qsizetype n = iCommand.size();
    qsizetype i = 0;
    // A quote opens a quoted part only as the very first character of the part. In A "x;y" it is
    // an ordinary character, so the semicolon still splits.
    bool atPartStart = true;
    QString part;
    while (i < n) {
        const QChar c = iCommand[i];
        if (atPartStart && c == u'"') {
            // A quoted part: up to the matching quote, "" standing for one quote.
            ++i;
            while (i < n) {
                if (iCommand[i] == u'"') {
                    if (i + 1 < n && iCommand[i + 1] == u'"') {
                        part.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                part.append(iCommand[i]);
                ++i;
            }
            // For "A;B";C this adds A;B; the semicolon after the closing quote then adds an empty
            // part, which SplitCommandText removes, and C follows.
            parts.append(part);
            part.clear();
            // What stands between the closing quote and the next semicolon is a part of
            // its own.
            atPartStart = false;
            continue;
        }
        atPartStart = false;
        if (c == u';') {
            parts.append(part);
            part.clear();
            atPartStart = true;
        } else
            part.append(c);
        ++i;
    }
    parts.append(part);
    return parts;
}

} // namespace

QStringList SplitCommandText(const QString& iCommand)
{
    QStringList result;
    for (const QString& raw : SplitRaw(iCommand)) {
        QString part = TrimControls(raw);
        if (!part.isEmpty())
            result.append(part);
    }
    return result;
}

std::optional<std::int32_t> ParseSleepCommand(const QString& iPart)
{
    // Only the start is anchored: "SLEEP 500 X" gives 500, while "sleep 500" and "SLEEP  500" with
    // two blanks do not match.
    static const QRegularExpression kSleep(QStringLiteral("^SLEEP ([0-9]+)"));
    const QRegularExpressionMatch match = kSleep.match(iPart);
    if (!match.hasMatch())
        return std::nullopt;
    const QString digits = match.captured(1);
    bool ok = false;
    // Parsing in 64 bits lets 2147483648 be read and then refused by the range check; ok is false
    // for numbers too long even for that.
    const qlonglong value = digits.toLongLong(&ok);
    if (!ok || value > 2147483647LL)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    return static_cast<std::int32_t>(value);
}
