/*
 * Checks that colour texts parse to the expected mode, are written in one normal form and parse
 * back to an equal value, and how empty text is handled. A table drives the first part, with each
 * row run as its own test.
 */
#include "gui/ColorConfig.h"

#include <gtest/gtest.h>

namespace {

struct TColorTextCase {
    const char* Text;
    TColorMode Mode;
    const char* Written; // what ToString gives back
};

class ColorConfigTextTest : public ::testing::TestWithParam<TColorTextCase> { };

TEST_P(ColorConfigTextTest, ParsesAndWritesBack)
{
    const TColorTextCase& c = GetParam();
    TColorConfig config;
    ASSERT_TRUE(config.FromString(QString::fromUtf8(c.Text)));
    EXPECT_EQ(config.Mode, c.Mode);
    EXPECT_EQ(config.ToString(), QString::fromUtf8(c.Written));
    EXPECT_EQ(TColorConfig::Parse(config.ToString()), config);
}

// A plain decimal number holds red in its lowest byte: 255 is 0x0000FF and comes back as #FF0000.
// Three colours match no known mode, yet their text is kept.
INSTANTIATE_TEST_SUITE_P(Texts, ColorConfigTextTest,
    ::testing::Values(TColorTextCase { "#FF0000", cmFixed, "#FF0000" },
        TColorTextCase { "#f80", cmFixed, "#FF8800" },
        TColorTextCase { "#FFFFFF, #000000", cmFixedPair, "#FFFFFF,#000000" },
        TColorTextCase { "#FFFFFF,#000000,#FF0000", cmUnknown, "#FFFFFF,#000000,#FF0000" },
        TColorTextCase { "Red", cmPredefinedColor, "Red" },
        TColorTextCase { "buttonborder", cmSkinColor, "ButtonBorder" },
        TColorTextCase { "BtnFace", cmSystemColor, "BtnFace" },
        TColorTextCase { "255", cmFixed, "#FF0000" },
        TColorTextCase { "$00FF00", cmFixed, "#00FF00" },
        TColorTextCase { "MyAccent", cmUnknown, "MyAccent" }));

TEST(ColorConfigTest, EmptyTextIsNoColour)
{
    TColorConfig config = TColorConfig::Skin(scButtonBorder);
    // The failed parse leaves the earlier skin colour in place, and the last check passes that as
    // the fallback.
    EXPECT_FALSE(config.FromString(QString()));
    EXPECT_EQ(config.Mode, cmSkinColor);
    EXPECT_EQ(TColorConfig::Parse(QString()), TColorConfig::Fixed(clNone));
    EXPECT_EQ(TColorConfig::NewFromString(QString(), config), config);
}

} // namespace
