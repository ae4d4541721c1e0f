#pragma once

// The font settings a configuration section keeps: name, size, style and colour. The
// GUI turns them into its own font objects; the core only stores them.

#include "core/TextRoutines.h"

#include <QString>

#include <cstdint>

// Style bits: bold 1, italic 2, underline 4, strike-out 8.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

struct TFontData {
    QString Name = QStringLiteral("Sans Serif");
    int Size = 10;
    TFontStyles Style = 0;
    TColor Color = 0;

    friend bool operator==(const TFontData&, const TFontData&) = default;
};

// "B", "I", "U", "S" in this order, one per style held; empty for none.
QString FontStyleToLetters(TFontStyles iStyle);
// Empty text: iDefault; a decimal whole number: the style bits; otherwise the styles
// whose letters occur (letter case counts, other characters are ignored).
TFontStyles LettersToFontStyle(const QString& iText, TFontStyles iDefault);
