#pragma once

// A font with its colour under the keys "FontName", "FontSize" (points), "FontStyle" and
// "FontColor" (# and six hexadecimal digits). Reading keeps what an absent key names.

#include "core/FontData.h"
#include "core/Interface.h"

class IConfigValues;
class QColor;
class QFont;

// Name, size in points (a pixel size turned into points at 96 dpi) and style of a font.
TFontData FontDataOf(const QFont& iFont);
// Name and style, and the size when above zero.
void ApplyFontData(const TFontData& iData, QFont& ioFont);
void WriteFontKeys(const Ref<IConfigValues>& iValues, const QFont& iFont, const QColor& iColor);
void ReadFontKeys(const Ref<IConfigValues>& iValues, QFont& ioFont, QColor& ioColor);
