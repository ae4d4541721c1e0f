/*
 * Checks how a button skin is filled from key=value lines, text commands or another skin, and how
 * a graphic button is painted from it. A skin holds one set of colours and fonts for each of four
 * states (inactive, active, disabled, disabled and active), so most tests change one state and
 * then look at the others too. Colours are compared after the skin manager has resolved them,
 * because a state may hold a reference to a skin colour instead of a fixed value. The painting
 * tests read single pixels from a grabbed button, which exercises the path from skin through paint
 * handler to screen.
 */
#include "../SkinnedWidgetFixture.h"

#include "gui/widgets/ALButtonSkin.h"
#include "gui/widgets/ALGraphicButtonEx.h"
#include "gui/framework/QtColor.h"

#include "core/ConfigIntf.h"

#include <QEnterEvent>

namespace {

class ALButtonSkinTest : public SkinnedWidgetTest {
protected:
    // Resolves the state's background through the skin manager, so that a skin reference and a
    // literal colour can be compared as plain values.
    TColor ColorOf(const TALButtonSkin& iSkin, TButtonState iState)
    {
        return SkinManager()->GetEffectiveColor(iSkin.StateConfig(iState).Color);
    }
};

constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kGreen = RGBColor(0, 255, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);

// Which key wins: a state key over the plain key of the same prefix, whatever their order
// in the section; a later prefix over an earlier one, even its plain key over the earlier
// prefix's state key. Prefixes are matched with their letter case.
TEST_F(ALButtonSkinTest, SkinKeysOverrideInTheirOrderOfPrecedence)
{
    // Taken from the skin manager before any key is loaded, this is what the inactive state must
    // still show when a line has no effect.
    const TColor inactiveDefault
        = SkinManager()->GetEffectiveColor(TColorConfig::Skin(scButtonInactiveBackground));
    // Expected is indexed by state: inactive, active, disabled, disabled and active. A 0 in the
    // second place means that only the inactive state is checked, so a case cannot use black as
    // its expected active colour.
    struct TCase {
        const char* Name;
        QStringList Lines;
        QStringList Prefixes;
        std::array<TColor, kButtonStateCount> Expected;
    };
    // In the second case ButtonColor turns all four states red and ButtonActiveColor then turns
    // the active one green, giving red, green, red, red. The third case swaps the two lines and
    // must give the same result.
    const TCase cases[] = {
        { "plain key sets every state", { "ButtonColor=#FF0000" }, { "Button" },
            { kRed, kRed, kRed, kRed } },
        { "state key after the plain key", { "ButtonColor=#FF0000", "ButtonActiveColor=#00FF00" },
            { "Button" }, { kRed, kGreen, kRed, kRed } },
        { "state key before the plain key", { "ButtonActiveColor=#00FF00", "ButtonColor=#FF0000" },
            { "Button" }, { kRed, kGreen, kRed, kRed } },
        { "disabled does not reach disabled+active",
            { "ButtonColor=#FF0000", "ButtonDisabledColor=#00FF00" }, { "Button" },
            { kRed, kRed, kGreen, kRed } },
        { "later prefix's state key",
            { "ButtonColor=#FF0000", "ButtonActiveColor=#00FF00", "AutoButtonActiveColor=#0000FF" },
            { "Button", "AutoButton" }, { kRed, kBlue, kRed, kRed } },
        { "later prefix's plain key beats the earlier state key",
            { "ButtonActiveColor=#00FF00", "AutoButtonColor=#0000FF" }, { "Button", "AutoButton" },
            { kBlue, kBlue, kBlue, kBlue } },
        { "empty value keeps the colour", { "ButtonColor=" }, { "Button" },
            { inactiveDefault, 0, 0, 0 } },
        { "prefix letter case counts", { "buttonColor=#FF0000" }, { "Button" },
            { inactiveDefault, 0, 0, 0 } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TALButtonSkin skin(SkinManager());
        Ref<IConfigValues> values = Values(c.Lines);
        // Each prefix is loaded by a call of its own, so a later prefix is laid over what the
        // earlier one left. With Button and then AutoButton, AutoButtonColor=#0000FF turns even
        // the active state blue, although ButtonActiveColor had made it green.
        for (const QString& prefix : c.Prefixes)
            skin.LoadSkinWithPrefixes(values, { prefix });
        EXPECT_EQ(ColorOf(skin, bsInactive), c.Expected[0]);
        if (c.Expected[1] == 0)
            continue;
        EXPECT_EQ(ColorOf(skin, bsActive), c.Expected[1]);
        EXPECT_EQ(ColorOf(skin, bsDisabled), c.Expected[2]);
        EXPECT_EQ(ColorOf(skin, bsDisabledActive), c.Expected[3]);
    }
}

TEST_F(ALButtonSkinTest, FontsBordersAndGradientsLoadAndRoundTrip)
{
    TALButtonSkin skin(SkinManager());
    // The values of a skin nothing was loaded into; the command test below relies on the same 14
    // and Tahoma.
    EXPECT_EQ(skin.StateConfig(bsActive).FontSize, 14);
    EXPECT_EQ(skin.StateConfig(bsActive).FontName, "Tahoma");
    // PlayFontSize appears twice: the 20 is taken and the later x is ignored. PlayActiveFontStyle
    // touches the active state only, while the plain PlayUseGradient reaches all states.
    skin.LoadSkin(Values({ "PlayBorderColor=#010203", "PlayHoverBorderColor=Red", "PlayFontSize=20",
                      "PlayActiveFontStyle=BI", "PlayUseGradient=on",
                      "PlayDisabledGradientColor=#00FF00", "PlayFontSize=x" }),
        "Play");
    EXPECT_EQ(SkinManager()->GetEffectiveColor(skin.BorderColor), RGBColor(1, 2, 3));
    EXPECT_EQ(skin.StateConfig(bsInactive).FontSize, 20) << "the first line of a key counts";
    EXPECT_EQ(skin.StateConfig(bsActive).FontStyle, fsBold | fsItalic);
    EXPECT_EQ(skin.StateConfig(bsInactive).FontStyle, 0);
    EXPECT_TRUE(skin.StateConfig(bsDisabledActive).UseGradient);

    // GetConfig writes the skin out without the Play prefix, and SetConfig reads that form back.
    // Comparing the text of both configurations covers all that is written.
    TALButtonSkin copy(SkinManager());
    copy.SetConfig(skin.GetConfig());
    EXPECT_EQ(copy.GetConfig()->GetText(), skin.GetConfig()->GetText());
    EXPECT_EQ(SkinManager()->GetEffectiveColor(copy.StateConfig(bsDisabled).GradientColor), kGreen);
    EXPECT_EQ(skin.GetConfig()->ReadString("ActiveFontStyle", {}), "BI");
    // The plain key was spread over the states when it was loaded, so it comes back as a key for
    // each state.
    EXPECT_EQ(skin.GetConfig()->ReadString("InactiveUseGradient", {}), "on");

    TALButtonSkin other(SkinManager());
    other.Assign(skin);
    EXPECT_EQ(other.GetConfig()->GetText(), skin.GetConfig()->GetText());
    // The plain size key gave every state 20, so the active font stands for the largest. QFontInfo
    // reports the size of the font really used, which may differ from the one requested.
    QFont large = skin.StateConfig(bsActive).Font();
    EXPECT_EQ(skin.GetMaxFontHeight(), QFontInfo(large).pixelSize());
}

TEST_F(ALButtonSkinTest, FontCommandsChangeOnlyTheirState)
{
    struct TCase {
        const char* Command;
        const char* Prefix;
        TButtonState State;
    };
    // The command words contain one another: DISABLEDACTIVEFONTSIZE ends in ACTIVEFONTSIZE.
    // Matching on a part of the word would change the wrong state. The third case also has several
    // blanks before its value, and the last a prefix in front of the state.
    const TCase cases[] = {
        { "DISABLEDACTIVEFONTSIZE 20", "", bsDisabledActive },
        { "DISABLEDFONTSIZE 20", "", bsDisabled },
        { "ACTIVEFONTSIZE   20", "", bsActive },
        { "BTNINACTIVEFONTSIZE 20", "BTN", bsInactive },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        TALButtonSkin skin(SkinManager());
        skin.ExecuteCommand(QString::fromLatin1(c.Command), QString::fromLatin1(c.Prefix));
        // All four states are read after each command: the named one must have 20, the other three
        // the default 14.
        for (int s = 0; s < kButtonStateCount; ++s)
            EXPECT_EQ(
                skin.StateConfig(static_cast<TButtonState>(s)).FontSize, s == c.State ? 20 : 14)
                << s;
    }
    TALButtonSkin skin(SkinManager());
    skin.ExecuteCommand("ACTIVEFONTNAME Liberation Sans", {});
    // The style is given as a number of combined flags; 5 stands for bold and underline together.
    skin.ExecuteCommand("ACTIVEFONTSTYLE 5", {});
    // Only the first word after the command is read as the colour, whereas the font name above
    // keeps its blank.
    skin.ExecuteCommand("ACTIVEFONTCOLOR #00FF00 and more", {});
    skin.ExecuteCommand("activefontsize 30", {}); // command words are compared exactly
    // A size that is no number leaves the old one, so 14 is expected below after both this line
    // and the lower-case one.
    skin.ExecuteCommand("ACTIVEFONTSIZE big", {});
    const TALButtonSkinStateConfig& active = skin.StateConfig(bsActive);
    EXPECT_EQ(active.FontName, "Liberation Sans");
    EXPECT_EQ(active.FontStyle, fsBold | fsUnderline);
    EXPECT_EQ(SkinManager()->GetEffectiveColor(active.FontColor), kGreen);
    EXPECT_EQ(active.FontSize, 14);
    EXPECT_EQ(skin.StateConfig(bsInactive).FontName, "Tahoma");
}

// The face follows the button's state, the border the mouse, the colours the skin mode.
TEST_F(ALButtonSkinTest, GraphicButtonPaintsTheColoursOfItsState)
{
    // The inactive background differs between the two modes. The skin below loads no key for the
    // inactive face, which therefore keeps following the skin manager.
    WriteSkin("[Colors]\r\nButtonInactiveBackground=#102030\r\n"
              "[Colors.Dark]\r\nButtonInactiveBackground=#405060\r\n");
    TALButtonSkin skin(SkinManager());
    skin.LoadSkin(Values({ "ButtonActiveColor=#00FF00", "ButtonDisabledColor=#0000FF",
                      "ButtonDisabledActiveColor=#FF0000", "ButtonBorderColor=#FFFFFF",
                      "ButtonHoverBorderColor=#000000" }),
        "Button");
    TALGraphicButtonEx button(nullptr);
    button.resize(80, 40);
    bool active = false;
    // The handler captures active by reference. Each grab() paints the button anew, so a changed
    // flag shows in the next pixel read without an update call.
    button.SetOnPaint(
        [&](TALGraphicButton* iButton) { skin.HandleGraphicButton(iButton, active); });
    // The point (5, 5) lies inside the face, while (0, 20) is on the left edge at half the height
    // of 40 and so hits the border.
    auto face = [&] { return button.grab().toImage().pixelColor(5, 5); };
    auto border = [&] { return button.grab().toImage().pixelColor(0, 20); };

    EXPECT_EQ(face(), ToQColor(RGBColor(0x10, 0x20, 0x30)));
    EXPECT_EQ(border(), QColor(Qt::white));
    active = true;
    EXPECT_EQ(face(), QColor(Qt::green));
    button.setEnabled(false);
    // Disabled and active at once is a state of its own with its own colour, red, and not the blue
    // of the disabled state.
    EXPECT_EQ(face(), QColor(Qt::red));
    active = false;
    EXPECT_EQ(face(), QColor(Qt::blue));
    button.setEnabled(true);
    // The enter event is sent by hand, so the hover border can be tested without moving a real
    // pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.IsMouseOver());
    EXPECT_EQ(border(), QColor(Qt::black));
    SkinManager()->SetMode(smDark);
    // The button is enabled and inactive again, so its face comes from the dark section without
    // the skin being reloaded.
    EXPECT_EQ(face(), ToQColor(RGBColor(0x40, 0x50, 0x60)));
}

TEST_F(ALButtonSkinTest, DynamicCaptionShowsOverTheFixedOne)
{
    TALGraphicButtonEx button(nullptr);
    button.SetFixedCaption("Elapsed");
    EXPECT_EQ(button.text(), "Elapsed");
    button.SetDynamicCaption("00:01:02");
    EXPECT_EQ(button.text(), "00:01:02");
    // A fixed caption set while a dynamic one is showing is remembered but not shown. Clearing the
    // dynamic caption then reveals Time, not the older Elapsed.
    button.SetFixedCaption("Time");
    EXPECT_EQ(button.text(), "00:01:02");
    button.SetDynamicCaption({});
    EXPECT_EQ(button.text(), "Time");
}

} // namespace
