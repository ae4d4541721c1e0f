/*
 * Cuts the text first and then escapes what is left character by character, so the limit counts
 * input characters and the result may be longer than it.
 */
#include "core/LogText.h"

namespace {

void AppendEscaped(QString& ioText, QChar iChar)
{
    switch (iChar.unicode()) {
    case u'\r':
        ioText += QLatin1String("\\r");
        return;
    case u'\n':
        ioText += QLatin1String("\\n");
        return;
    case u'\t':
        ioText += QLatin1String("\\t");
        return;
    default:
        break;
    }
    const bool narrow = iChar.unicode() < 0x100;
    ioText += (narrow ? QLatin1String("\\x") : QLatin1String("\\u"))
        + QString::number(iChar.unicode(), 16).rightJustified(narrow ? 2 : 4, u'0').toUpper();
}

bool NeedsEscape(QChar iChar)
{
    return iChar.category() == QChar::Other_Control || iChar == QChar::LineSeparator
        || iChar == QChar::ParagraphSeparator;
}

} // namespace

QString TextForLog(QStringView iText, qsizetype iMaxChars)
{
    // A negative limit is taken as 0; a text of 5 characters then gives just " [5 more
    // characters]".
    const QStringView kept = iText.left(std::max<qsizetype>(iMaxChars, 0));
    QString result;
    result.reserve(kept.size());
    for (QChar c : kept) {
        if (NeedsEscape(c))
            AppendEscaped(result, c);
        else
            result += c;
    }
    if (iText.size() > kept.size())
        result += QStringLiteral(" [%1 more characters]").arg(iText.size() - kept.size());
    return result;
}
