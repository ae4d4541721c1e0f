#include "app/IniValueCodec.h"

namespace {

bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

// Lines split at CR LF, CR or LF; a final line break adds no empty line.
QStringList SplitLines(const QString& iText)
{
    QStringList lines;
    QString line;
    const qsizetype n = iText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = iText.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            if (c == u'\r' && i + 1 < n && iText.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// The comma text of lines: joined by ","; a line with a blank, a control character, a ","
// or a double quote is quoted with inner double quotes doubled; one empty line alone is "".
QString CommaText(const QStringList& iLines)
{
    if (iLines.size() == 1 && iLines.first().isEmpty())
        return QStringLiteral("\"\"");
    QString result;
    for (qsizetype i = 0; i < iLines.size(); ++i) {
        if (i > 0)
            result += u',';
        const QString& line = iLines.at(i);
        bool quote = false;
        for (QChar c : line)
            if ((c.unicode() >= 1 && c.unicode() <= 32) || c == u',' || c == u'"') {
                quote = true;
                break;
            }
        if (quote) {
            QString inner = line;
            inner.replace(u'"', QStringLiteral("\"\""));
            result += u'"' + inner + u'"';
        } else {
            result += line;
        }
    }
    return result;
}

bool IsSeparator(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// Reads a comma text back into its items.
QStringList ParseCommaText(const QString& iText)
{
    QStringList items;
    const qsizetype n = iText.size();
    qsizetype p = 0;
    while (p < n && IsSeparator(iText.at(p)))
        ++p;
    while (p < n) {
        QString item;
        if (iText.at(p) == u'"') {
            ++p;
            while (p < n) {
                if (iText.at(p) == u'"') {
                    if (p + 1 < n && iText.at(p + 1) == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += iText.at(p++);
            }
        } else {
            while (p < n && iText.at(p) != u',' && !IsSeparator(iText.at(p)))
                item += iText.at(p++);
        }
        items.append(item);
        while (p < n && IsSeparator(iText.at(p)))
            ++p;
        if (p < n && iText.at(p) == u',') {
            ++p;
            if (p == n)
                items.append(QString());
            while (p < n && IsSeparator(iText.at(p)))
                ++p;
        }
    }
    return items;
}

} // namespace

QString EncodeIniValue(const QString& iValue)
{
    QString result = iValue;
    if (result.contains(u'\r') || result.contains(u'\n'))
        result = QString::fromLatin1(IniMultilineMarker) + CommaText(SplitLines(result));
    if (!result.isEmpty()
        && (IsBlankOrControl(result.front()) || IsBlankOrControl(result.back())
            || (result.size() >= 2 && result.startsWith(u'"') && result.endsWith(u'"'))))
        result = u'"' + result + u'"';
    return result;
}

QString DecodeIniValue(const QString& iText)
{
    QString text = iText;
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    const QString marker = QString::fromLatin1(IniMultilineMarker);
    if (!text.startsWith(marker))
        return text;
    QString result;
    for (const QString& line : ParseCommaText(text.mid(marker.size())))
        result += line + QStringLiteral("\r\n");
    return result;
}
