#include "app/IniValueCodec.h"

#include "core/StringsAdapter.h"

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

} // namespace

QString EncodeIniValue(const QString& iValue)
{
    QString result = iValue;
    if (result.contains(u'\r') || result.contains(u'\n'))
        result = QString::fromLatin1(IniMultilineMarker)
            + TStringsAdapter::LinesToCommaText(SplitLines(result));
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
    for (const QString& line : TStringsAdapter::CommaTextToLines(text.mid(marker.size())))
        result += line + QStringLiteral("\r\n");
    return result;
}
