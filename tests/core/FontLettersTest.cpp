// The letter form of font styles: "B", "I", "U", "S" in that order.

#include "core/FontData.h"

#include <gtest/gtest.h>

namespace {

TEST(FontLettersTest, StylesAndLettersConvertBothWays)
{
    struct TCase {
        const char* Text;
        TFontStyles Default;
        TFontStyles Style;
    };
    const TCase cases[] = {
        { "", fsItalic, fsItalic }, // empty: the default
        { "B", 0, fsBold },
        { "SUIB", 0, fsBold | fsItalic | fsUnderline | fsStrikeOut },
        { "bs", fsBold, 0 }, // lower case letters are no styles
        { "7", 0, fsBold | fsItalic | fsUnderline }, // a number: the style bits
        { "xUz", 0, fsUnderline },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LettersToFontStyle(c.Text, c.Default), c.Style) << c.Text;
    EXPECT_EQ(FontStyleToLetters(0), "");
    EXPECT_EQ(FontStyleToLetters(fsStrikeOut | fsBold | fsUnderline), "BUS");
    for (TFontStyles style = 1; style < 16; ++style)
        EXPECT_EQ(LettersToFontStyle(FontStyleToLetters(style), 0), style);
}

} // namespace
