#pragma once

// The colours of the visual style by name. Colour settings name them in three families:
// the style colours ("scBorder" ... "scWindow"), the style font colours
// ("sfButtonTextDisabled" ... "sfWindowTextNormal") and the system colours (the keys of
// GUITypes.h, "BtnFace" ...). Every name stands for one colour of a Qt palette: one table
// in StyleColors.cpp gives each its colour group and role, so a palette (the style of a
// skin mode) answers all three families alike. Keys are matched without regard to the case
// of ASCII letters. Plain functions on constant tables; any thread.

#include "core/TextRoutines.h"

#include <QString>

#include <cstdint>
#include <optional>

class QPalette;

inline constexpr int kStyleColorCount = 30;
inline constexpr int kStyleFontCount = 85;

QString StyleColorKey(std::uint8_t iNumber);
std::optional<std::uint8_t> StyleColorFromKey(const QString& iKey);
QString StyleFontKey(std::uint8_t iNumber);
std::optional<std::uint8_t> StyleFontFromKey(const QString& iKey);

// The colour the palette gives for a name of each family; black for a number out of range.
TColor StyleColorOf(const QPalette& iPalette, std::uint8_t iNumber);
TColor StyleFontOf(const QPalette& iPalette, std::uint8_t iNumber);
TColor SystemColorOf(const QPalette& iPalette, std::uint8_t iNumber);
