#pragma once

// A colour setting: how a colour is obtained, not only which colour it is. A fixed value,
// a pair for the light and the dark mode, a palette colour, a skin colour (resolved per
// mode by the skin manager), a colour or font colour of the visual style, a system colour,
// or a name kept as text and resolved among the skin's custom colours. One text form is used in
// configuration and skin files. A plain value type; any thread.

#include "gui/framework/GUITypes.h"

#include <QString>

#include <array>

enum TColorMode : std::uint8_t {
    cmFixed,
    cmFixedPair,
    cmPredefinedColor,
    cmSkinColor,
    cmStyleColor,
    cmStyleFont,
    cmSystemColor,
    cmUnknown,
};

using TColorPair = std::array<TColor, kSkinModeCount>;

struct TColorConfig {
    TColorMode Mode = cmFixed;
    TColor FixedColor = clNone;
    TColorPair FixedColorPair { clNone, clNone };
    TPredefinedColor PredefinedColor = pcRed;
    TSkinColor SkinColor = scButtonInactiveBackground;
    std::uint8_t StyleColor = 0; // StyleColors.h
    std::uint8_t StyleFont = 0;
    std::uint8_t SystemColor = 0;
    QString UnknownValue;

    static TColorConfig Fixed(TColor iColor);
    static TColorConfig Pair(TColor iLight, TColor iDark);
    static TColorConfig Skin(TSkinColor iColor);
    static TColorConfig Predefined(TPredefinedColor iColor);
    static TColorConfig Style(std::uint8_t iNumber);
    static TColorConfig StyleFontColor(std::uint8_t iNumber);
    static TColorConfig System(std::uint8_t iNumber);
    // The parsed text; a text that gives false yields cmFixed with no colour.
    static TColorConfig Parse(const QString& iText);
    // The parsed text, or iDefault when the text is empty.
    static TColorConfig NewFromString(const QString& iText, const TColorConfig& iDefault);

    // False for the empty text (the record stays as it is); any other text is taken.
    bool FromString(const QString& iText);
    QString ToString() const;

    bool operator==(const TColorConfig& iOther) const;
};
