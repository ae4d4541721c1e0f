// The cartwall skin: the built-in defaults of a skin that does not mention the cartwall,
// the precedence of mode keys over mode-less keys, and keys that keep their defaults.

#include "gui/cartwall/CartwallSkin.h"

#include "core/ConfigIntf.h"

#include <gtest/gtest.h>

namespace {

// Feeds a skin hand-written Key=Value lines and compares the resolved colours, fonts and
// dimensions with the values expected. Each test builds its own skin and loads it through this
// helper, which adds the lines in the order given, so a test can put a mode key before or after
// the mode-less one. Loading overlays what the skin already holds, so a test that loads twice has
// to call LoadDefaults in between if it wants a fresh start.
Ref<IConfigValues> Values(const QStringList& iLines)
{
    Ref<IConfigValues> values = CreateConfigValues();
    for (const QString& line : iLines)
        values->Add(line);
    return values;
}

TColorConfig Green()
{
    return TColorConfig::Parse(QStringLiteral("#00FF00"));
}
TColorConfig Blue()
{
    return TColorConfig::Parse(QStringLiteral("#0000FF"));
}

TEST(CartwallSkinTest, ASkinWithoutTheCartwallGivesTheDefaults)
{
    TCartwallSkin skin;
    // The one key here means nothing to the cartwall, so what is checked below is what the skin
    // holds when no line applies to it.
    skin.LoadSkin(Values({ QStringLiteral("Unrelated=1") }));
    EXPECT_EQ(skin.Colors[ccNormalFont], TColorConfig::Fixed(0x101010));
    EXPECT_EQ(skin.Colors[ccInverseFont], TColorConfig::Fixed(0xFFFFFF));
    EXPECT_EQ(skin.Colors[ccResizeNodeActive], TColorConfig::Predefined(pcRed));
    EXPECT_EQ(skin.Colors[ccResizeNodeInactive], TColorConfig::Predefined(pcBlack));
    EXPECT_EQ(skin.Dimensions[cdIconMargin], 4);
    EXPECT_EQ(skin.Dimensions[cdInverseFontColorThreshold], 128);
    EXPECT_EQ(skin.Fonts[cfTitle].Name, QStringLiteral("Tahoma"));
    EXPECT_EQ(skin.Fonts[cfTitle].Size, 10);
    EXPECT_EQ(skin.Fonts[cfIndex].Size, 12);
    EXPECT_EQ(skin.Fonts[cfTime].Style, fsBold);

    // The table of player colours, mode by mode.
    struct TCase {
        TCartwallOnAirMode Mode;
        TSkinColor Active;
        TSkinColor Inactive;
        TSkinColor Flash;
    };
    // Off air, the active, inactive and flash colours are all the disabled one. PFL differs from
    // on air only in its active colour. In each row the flash colour equals the inactive one.
    const TCase cases[] = {
        { oamOnAir, scCartwallPlayerActive, scCartwallPlayerInactive, scCartwallPlayerInactive },
        { oamOffAir, scCartwallPlayerDisabled, scCartwallPlayerDisabled, scCartwallPlayerDisabled },
        { oamPFL, scCartwallPlayerPFL, scCartwallPlayerInactive, scCartwallPlayerInactive },
        { oamVT, scCartwallPlayerActive, scCartwallPlayerInactive, scCartwallPlayerInactive },
    };
    for (const TCase& c : cases) {
        // Adds the mode's number to a failure message; without it a failed check in the loop would
        // not tell which row it came from.
        SCOPED_TRACE(static_cast<int>(c.Mode));
        EXPECT_EQ(skin.PlayerColor(c.Mode, cpscActivePlayer), TColorConfig::Skin(c.Active));
        EXPECT_EQ(skin.PlayerColor(c.Mode, cpscInactivePlayer), TColorConfig::Skin(c.Inactive));
        EXPECT_EQ(skin.PlayerColor(c.Mode, cpscFlashEOF), TColorConfig::Skin(c.Flash));
        // From here on the expected colour does not depend on the mode, so these categories have
        // no column in the table.
        EXPECT_EQ(skin.PlayerColor(c.Mode, cpscSelectedPlayer),
            TColorConfig::Skin(scCartwallPlayerSelected));
        EXPECT_EQ(skin.PlayerColor(c.Mode, cpscDisabledPlayer),
            TColorConfig::Skin(scCartwallPlayerDisabled));
        EXPECT_EQ(
            skin.PlayerColor(c.Mode, cpscBackground), TColorConfig::Skin(scCartwallBackground));
        EXPECT_EQ(skin.PlayerColor(c.Mode, cpscGrid), TColorConfig::Skin(scCartwallGrid));
    }
}

TEST(CartwallSkinTest, AModeKeyWinsOverTheModeLessKeyForItsModeOnly)
{
    TCartwallSkin skin;
    // With no mode key present, the mode-less key reaches all four modes, including off air, where
    // the default would be the disabled colour.
    skin.LoadSkin(Values({ QStringLiteral("ActivePlayerColor=#00FF00") }));
    for (TCartwallOnAirMode mode : { oamOnAir, oamOffAir, oamPFL, oamVT })
        EXPECT_EQ(skin.PlayerColor(mode, cpscActivePlayer), Green());

    // Either order of the lines: the mode key is read after the mode-less one.
    skin.LoadDefaults();
    // The mode key stands first on purpose. If the lines were simply applied in turn, the later
    // mode-less line would turn PFL green as well and the check for blue would fail.
    skin.LoadSkin(Values({ QStringLiteral("PFLActivePlayerColor=#0000FF"),
        QStringLiteral("ActivePlayerColor=#00FF00") }));
    EXPECT_EQ(skin.PlayerColor(oamPFL, cpscActivePlayer), Blue());
    for (TCartwallOnAirMode mode : { oamOnAir, oamOffAir, oamVT })
        EXPECT_EQ(skin.PlayerColor(mode, cpscActivePlayer), Green());
    // Both keys name the active player, so the inactive colour of the same mode keeps its default.
    EXPECT_EQ(
        skin.PlayerColor(oamPFL, cpscInactivePlayer), TColorConfig::Skin(scCartwallPlayerInactive));
}

TEST(CartwallSkinTest, EmptyValuesKeepAndOtherKeysOverlay)
{
    TCartwallSkin skin;
    // An empty value and an unrecognised one end differently: the empty one leaves the default
    // 0x101010 in place, while NoSuchColour replaces the default white with an unknown colour that
    // keeps the text.
    skin.LoadSkin(Values({ QStringLiteral("NormalFontColor="),
        QStringLiteral("InverseFontColor=NoSuchColour"), QStringLiteral("OnAirGridColor=#123456"),
        QStringLiteral("IconMargin=9"), QStringLiteral("TitleFontName=DejaVu Sans"),
        QStringLiteral("TitleFontSize=14"), QStringLiteral("ProgressBarElapsedColor=#FF0000") }));
    EXPECT_EQ(skin.Colors[ccNormalFont], TColorConfig::Fixed(0x101010));
    EXPECT_EQ(skin.Colors[ccInverseFont].Mode, cmUnknown);
    EXPECT_EQ(skin.Colors[ccInverseFont].UnknownValue, QStringLiteral("NoSuchColour"));
    EXPECT_EQ(skin.PlayerColor(oamOnAir, cpscGrid), TColorConfig::Parse(QStringLiteral("#123456")));
    // OnAirGridColor is a mode key with no mode-less partner here, so PFL still has the default
    // grid colour.
    EXPECT_EQ(skin.PlayerColor(oamPFL, cpscGrid), TColorConfig::Skin(scCartwallGrid));
    EXPECT_EQ(skin.Dimensions[cdIconMargin], 9);
    EXPECT_EQ(skin.Dimensions[cdInverseFontColorThreshold], 128);
    EXPECT_EQ(skin.Fonts[cfTitle].Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(skin.Fonts[cfTitle].Size, 14);
    // The title font keys change the title font alone; the time font keeps the default name.
    EXPECT_EQ(skin.Fonts[cfTime].Name, QStringLiteral("Tahoma"));
    EXPECT_EQ(
        skin.ProgressBarSkin.Colors[pbcElapsed], TColorConfig::Parse(QStringLiteral("#FF0000")));

    // No reset: a second load overlays the first.
    skin.LoadSkin(Values({ QStringLiteral("IconMargin=2") }));
    // The second load names only IconMargin, so the margin goes from 9 to 2 while the font name
    // from the first load remains.
    EXPECT_EQ(skin.Fonts[cfTitle].Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(skin.Dimensions[cdIconMargin], 2);
}

} // namespace
