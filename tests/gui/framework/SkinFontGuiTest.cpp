// The skin manager's fonts: a font setting applied with its colour resolved for the mode,
// and its height in pixels.

#include "../SkinnedWidgetFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class SkinFontTest : public SkinnedWidgetTest { };

TEST_F(SkinFontTest, AFontSettingIsAppliedWithItsColourForTheMode)
{
    TFontConfig config;
    config.Name = QStringLiteral("DejaVu Sans");
    config.Size = 14;
    config.Style = fsBold | fsItalic;
    // The first colour of the pair is for light mode, the second for dark.
    config.Color = TColorConfig::Pair(RGBColor(0x10, 0x20, 0x30), RGBColor(0xE0, 0xD0, 0xC0));
    for (const auto& [mode, expected] : { std::pair { smLight, QColor(0x10, 0x20, 0x30) },
             std::pair { smDark, QColor(0xE0, 0xD0, 0xC0) } }) {
        SkinManager()->SetMode(mode);
        // Family, size and underline all start out different from the setting, so anything
        // AssignFont left untouched would show up below.
        QFont font(QStringLiteral("Other"), 6);
        font.setUnderline(true);
        QColor color;
        SkinManager()->AssignFont(font, color, config);
        EXPECT_EQ(font.family(), "DejaVu Sans");
        EXPECT_EQ(font.pointSize(), 14);
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
        EXPECT_FALSE(font.underline()) << "the setting's style replaces the font's";
        EXPECT_EQ(color, expected) << int(mode);
    }
    SkinManager()->SetMode(smLight);
    // Points are 1/72 inch, so the height is size times dpi over 72, rounded: at 96 dpi, 14 points
    // give 18.67 and thus 19 pixels.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    EXPECT_EQ(SkinManager()->GetFontHeight(config), std::lround(14 * dpi / 72));
    EXPECT_GT(SkinManager()->GetFontHeight(config), 0);
}

} // namespace
