/*
 * Turns the text of a skin value into the list's value type; a false result makes LoadSkin drop
 * that line.
 */
#include "gui/playout/playlistview/NodeSkinEntryList.h"

bool TStringSkinEntryList::ParseValue(const QString& iText, QString& oValue)
{
    oValue = iText;
    return true;
}

bool TIntegerSkinEntryList::ParseValue(const QString& iText, std::int32_t& oValue)
{
    bool ok = false;
    // Base 10 is fixed: " 12 " gives 12, while "0x10" and "12px" are refused.
    const int value = iText.trimmed().toInt(&ok, 10);
    if (ok)
        oValue = value;
    return ok;
}

bool TColorSkinEntryList::ParseValue(const QString& iText, TColorConfig& oValue)
{
    TColorConfig color;
    if (!color.FromString(iText))
        return false;
    oValue = color;
    return true;
}

bool TFontStylesSkinEntryList::ParseValue(const QString& iText, TFontStyles& oValue)
{
    // No text is refused, so a style line is never dropped for its value.
    oValue = LettersToFontStyle(iText, 0);
    return true;
}

bool TTitleDisplayModeSkinEntryList::ParseValue(const QString& iText, TTitleDisplayMode& oValue)
{
    return TEnum<TTitleDisplayMode>::TryFromKey(iText, oValue);
}
