/*
 * Converts between QFont with QColor and the TFontData that the configuration reads and writes.
 * Reading starts from the caller's current font and colour, lets the stored keys replace parts of
 * them and applies the result back.
 */
#include "gui/toolwindows/FontKeys.h"

#include "gui/toolwindows/BaseTextToolWindowForm.h"

#include "gui/framework/QtColor.h"

#include "core/ConfigIntf.h"
#include "core/FontData.h"

#include <QColor>
#include <QFont>

#include <cmath>

TFontData FontDataOf(const QFont& iFont)
{
    TFontData data;
    data.Name = iFont.family();
    // pointSize() is -1 for a font sized in pixels, so its height is converted: 16 pixels * 72 /
    // 96 gives 12 points.
    data.Size = iFont.pointSize() > 0
        ? iFont.pointSize()
        : static_cast<int>(
            std::lround(TBaseTextToolWindowForm::FontPixelHeight(iFont) * 72.0 / 96.0));
    data.Style
        = static_cast<TFontStyles>((iFont.bold() ? fsBold : 0) | (iFont.italic() ? fsItalic : 0)
            | (iFont.underline() ? fsUnderline : 0) | (iFont.strikeOut() ? fsStrikeOut : 0));
    return data;
}

void ApplyFontData(const TFontData& iData, QFont& ioFont)
{
    ioFont.setFamily(iData.Name);
    if (iData.Size > 0)
        ioFont.setPointSize(iData.Size);
    ioFont.setBold(iData.Style & fsBold);
    ioFont.setItalic(iData.Style & fsItalic);
    ioFont.setUnderline(iData.Style & fsUnderline);
    ioFont.setStrikeOut(iData.Style & fsStrikeOut);
}

void WriteFontKeys(const Ref<IConfigValues>& iValues, const QFont& iFont, const QColor& iColor)
{
    TFontData data = FontDataOf(iFont);
    data.Color = FromQColor(iColor);
    iValues->WriteFont(QString(), data, true);
}

void ReadFontKeys(const Ref<IConfigValues>& iValues, QFont& ioFont, QColor& ioColor)
{
    TFontData data = FontDataOf(ioFont);
    // Marks the size as not read. If no key supplies one, ApplyFontData skips it and a font sized
    // in pixels keeps its exact size instead of a rounded point size.
    data.Size = -1;
    data.Color = FromQColor(ioColor);
    iValues->ReadFont(QString(), data);
    ApplyFontData(data, ioFont);
    ioColor = ToQColor(data.Color);
}
