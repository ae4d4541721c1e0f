#include "core/FontData.h"

QString FontStyleToLetters(TFontStyles iStyle)
{
    QString r;
    if (iStyle & fsBold)
        r += 'B';
    if (iStyle & fsItalic)
        r += 'I';
    if (iStyle & fsUnderline)
        r += 'U';
    if (iStyle & fsStrikeOut)
        r += 'S';
    return r;
}

TFontStyles LettersToFontStyle(const QString& iText, TFontStyles iDefault)
{
    if (iText.isEmpty())
        return iDefault;
    bool ok = false;
    const int bits = iText.toInt(&ok, 10);
    if (ok)
        return static_cast<TFontStyles>(bits & 0x0F);
    TFontStyles r = 0;
    if (iText.contains('B'))
        r |= fsBold;
    if (iText.contains('I'))
        r |= fsItalic;
    if (iText.contains('U'))
        r |= fsUnderline;
    if (iText.contains('S'))
        r |= fsStrikeOut;
    return r;
}
