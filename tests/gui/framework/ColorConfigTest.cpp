/*
 * Checks how colour texts, named colours and font settings are read, and how they are written
 * back. A text is parsed into a mode plus a value, and writing it gives one normal spelling that
 * parses to the same colour again. The named families are walked through their own key tables, so
 * a name claimed by two families would show up as a wrong mode. Style and system names are then
 * resolved against the light and dark palettes, and fonts are loaded from prefixed values over
 * their defaults.
 */
#include "gui/framework/ColorConfig.h"
#include "gui/framework/FontConfig.h"
#include "gui/framework/SkinManager.h"
#include "gui/framework/StyleColors.h"

#include "core/ConfigIntf.h"

#include <QPalette>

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
    // The written form has to be stable: "#f80" is written as "#FF8800", and parsing that must
    // give the same colour as the short text did.
    EXPECT_EQ(TColorConfig::Parse(config.ToString()), config);
}

// Names match in any letter case and are written in the spelling of their table. Plain numbers
// carry red in the lowest byte, so 255 is 0x0000FF and comes out as "#FF0000". Three codes are
// neither a single colour nor a pair, so the text is kept as unknown, like a name of no family.
INSTANTIATE_TEST_SUITE_P(Texts, ColorConfigTextTest,
    ::testing::Values(TColorTextCase { "#FF0000", cmFixed, "#FF0000" },
        TColorTextCase { "#f80", cmFixed, "#FF8800" },
        TColorTextCase { "#FFFFFF, #000000", cmFixedPair, "#FFFFFF,#000000" },
        TColorTextCase { "#FFFFFF,#000000,#FF0000", cmUnknown, "#FFFFFF,#000000,#FF0000" },
        TColorTextCase { "Red", cmPredefinedColor, "Red" },
        TColorTextCase { "buttonborder", cmSkinColor, "ButtonBorder" },
        TColorTextCase { "BtnFace", cmSystemColor, "BtnFace" },
        TColorTextCase { "3ddkshadow", cmSystemColor, "3DDkShadow" },
        TColorTextCase { "scWindow", cmStyleColor, "scWindow" },
        TColorTextCase { "SCEDITDISABLED", cmStyleColor, "scEditDisabled" },
        TColorTextCase { "sfWindowTextNormal", cmStyleFont, "sfWindowTextNormal" },
        TColorTextCase { "sfCatgeoryButtonsHot", cmStyleFont, "sfCatgeoryButtonsHot" },
        // Style names carry their own prefix; a skin colour's key does not.
        TColorTextCase { "scButtonBorder", cmUnknown, "scButtonBorder" },
        TColorTextCase { "Window", cmSystemColor, "Window" },
        TColorTextCase { "255", cmFixed, "#FF0000" },
        TColorTextCase { "$00FF00", cmFixed, "#00FF00" },
        TColorTextCase { "MyAccent", cmUnknown, "MyAccent" }));

TEST(ColorConfigTest, EmptyTextIsNoColour)
{
    // Starts from a colour that is not the default, so it shows if the refused text changed
    // anything.
    TColorConfig config = TColorConfig::Skin(scButtonBorder);
    EXPECT_FALSE(config.FromString(QString()));
    EXPECT_EQ(config.Mode, cmSkinColor);
    // Parse has no earlier colour to keep and falls back on clNone, whereas NewFromString returns
    // the default it is given.
    EXPECT_EQ(TColorConfig::Parse(QString()), TColorConfig::Fixed(clNone));
    EXPECT_EQ(TColorConfig::NewFromString(QString(), config), config);
}

// Every name of every family reads back as itself, in its own mode.
TEST(ColorConfigTest, EveryNamedColourRoundTrips)
{
    // Lets one loop serve families whose key functions take different types. The lambdas capture
    // nothing, so they convert to the plain function pointer, and each casts the index to its
    // family's type.
    struct TFamily {
        TColorMode Mode;
        int Count;
        QString (*Key)(int);
    };
    const TFamily families[] = {
        { cmPredefinedColor, kPredefinedColorCount,
            [](int i) { return PredefinedColorKey(static_cast<TPredefinedColor>(i)); } },
        { cmSkinColor, kSkinColorCount,
            [](int i) { return SkinColorKey(static_cast<TSkinColor>(i)); } },
        { cmStyleColor, kStyleColorCount,
            [](int i) { return StyleColorKey(static_cast<std::uint8_t>(i)); } },
        { cmStyleFont, kStyleFontCount,
            [](int i) { return StyleFontKey(static_cast<std::uint8_t>(i)); } },
        { cmSystemColor, kSystemColorCount,
            [](int i) { return SystemColorKey(static_cast<std::uint8_t>(i)); } },
    };
    int named = 0;
    for (const TFamily& family : families) {
        for (int i = 0; i < family.Count; ++i) {
            const QString key = family.Key(i);
            if (key.isEmpty())
                continue; // system colour 25 has no name
            ++named;
            SCOPED_TRACE(key.toStdString());
            const TColorConfig config = TColorConfig::Parse(key);
            EXPECT_EQ(config.Mode, family.Mode);
            EXPECT_EQ(config.ToString(), key);
            EXPECT_EQ(TColorConfig::Parse(key.toLower()), config);
        }
    }
    // Empty keys are skipped above without failing, so this total, 227 in the order of the
    // families, is what notices names lost from or added to a table.
    EXPECT_EQ(named, 22 + 60 + 30 + 85 + 30);
}

TEST(ColorConfigTest, StyleNamesTakeTheirColourFromThePaletteOfTheMode)
{
    for (TSkinMode mode : { smLight, smDark }) {
        const QPalette& palette = TSkinManager::StylePalette(mode);
        // Brings a palette colour into the form the lookups return; alpha is dropped.
        const auto rgb = [](const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); };
        // The lookup result is dereferenced directly, so the keys used here must exist in their
        // tables.
        EXPECT_EQ(StyleColorOf(palette, *StyleColorFromKey("scWindow")),
            rgb(palette.color(QPalette::Window)));
        EXPECT_EQ(StyleColorOf(palette, *StyleColorFromKey("scEdit")),
            rgb(palette.color(QPalette::Base)));
        EXPECT_EQ(StyleFontOf(palette, *StyleFontFromKey("sfListItemTextSelected")),
            rgb(palette.color(QPalette::HighlightedText)));
        EXPECT_EQ(StyleFontOf(palette, *StyleFontFromKey("sfEditBoxTextDisabled")),
            rgb(palette.color(QPalette::Disabled, QPalette::Text)));
        EXPECT_EQ(SystemColorOf(palette, *SystemColorFromKey("BtnFace")),
            rgb(palette.color(QPalette::Button)));
    }
    // Valid indexes end at kStyleColorCount - 1; the first one beyond gives 0.
    EXPECT_EQ(StyleColorOf(TSkinManager::StylePalette(smLight), kStyleColorCount), 0);
}

TEST(FontConfigTest, LoadKeepsWhatTheValuesLeaveOut)
{
    // Both fonts share one set of values and are told apart by prefix alone: "Title" with
    // "FontName" gives the key "TitleFontName".
    Ref<IConfigValues> values = CreateConfigValues();
    values->SetValue("TitleFontName", "DejaVu Sans");
    values->SetValue("TitleFontStyle", "BI");
    values->SetValue("TitleFontColor", "#FFFFFF,#000000");
    values->SetValue("TimeFontSize", "24");
    values->SetValue("TimeFontColor", "");

    TFontConfig title;
    title.Load(values, "Title");
    EXPECT_EQ(title.Name, "DejaVu Sans");
    // No TitleFontSize was set, so the size stays at the default of 10.
    EXPECT_EQ(title.Size, 10);
    EXPECT_EQ(title.Style, fsBold | fsItalic);
    EXPECT_EQ(title.Color, TColorConfig::Pair(RGBColor(255, 255, 255), 0));

    TFontConfig time;
    // Set before loading, because TimeFontColor is present but empty and must not replace it.
    time.Color = TColorConfig::Predefined(pcRed);
    time.Load(values, "Time");
    EXPECT_EQ(time.Name, TFontConfig().Name);
    EXPECT_EQ(time.Size, 24);
    EXPECT_EQ(time.Style, 0);
    EXPECT_EQ(time.Color, TColorConfig::Predefined(pcRed)) << "an empty colour keeps the colour";
    // 24 * 96 / 72 = 32; the minus sign follows the Windows convention for a height that measures
    // the characters, not the whole line cell.
    EXPECT_EQ(time.GetHeight(), -32) << "24 points at 96 dots per inch, without a screen";
}

} // namespace
