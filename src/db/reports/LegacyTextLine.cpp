/*
 * Builds a line directly as code page bytes. Encode converts the text, and the field methods
 * append to one buffer and return the line itself, so that calls can be chained.
 */
#include "db/reports/LegacyTextLine.h"

#include "core/TextEncoding.h"

QByteArray TLegacyTextLine::Encode(const QString& iText)
{
    const QString text = iText.normalized(QString::NormalizationForm_C);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character in two QChars. Converted half by half it would take
        // more than one column.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        bytes.append(StringToAnsi(QString(c)));
    }
    return bytes;
}

TLegacyTextLine& TLegacyTextLine::Fixed(const QString& iText, int iWidth)
{
    QByteArray bytes = Encode(iText).left(iWidth);
    fBytes.append(bytes);
    fBytes.append(QByteArray(iWidth - bytes.size(), ' '));
    return *this;
}

TLegacyTextLine& TLegacyTextLine::Number(std::int64_t iValue, int iDigits)
{
    QByteArray digits = QByteArray::number(iValue < 0 ? -iValue : iValue);
    if (digits.size() < iDigits)
        digits.prepend(QByteArray(iDigits - digits.size(), '0'));
    // The sign comes after the padding and does not count as a digit: -5 with iDigits 3 gives
    // "-005".
    if (iValue < 0)
        digits.prepend('-');
    fBytes.append(digits);
    return *this;
}

TLegacyTextLine& TLegacyTextLine::Text(const QString& iText)
{
    fBytes.append(Encode(iText));
    return *this;
}
