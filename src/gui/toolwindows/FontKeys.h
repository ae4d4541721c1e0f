#pragma once

// A font with its colour under the keys "FontName", "FontSize" (points), "FontStyle" and
// "FontColor" (# and six hexadecimal digits). Reading keeps what an absent key names.

#include "core/Interface.h"

class IConfigValues;
class QColor;
class QFont;

void WriteFontKeys(const Ref<IConfigValues>& iValues, const QFont& iFont, const QColor& iColor);
void ReadFontKeys(const Ref<IConfigValues>& iValues, QFont& ioFont, QColor& ioColor);
