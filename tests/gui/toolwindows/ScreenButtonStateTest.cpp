/*
 * Feeds command texts to the face command parser and to the button state and checks what each
 * makes of them, without creating a widget. TFaceCommand::Parse turns a text into a kind with its
 * value, which ApplyToFont can then put into a QFont. TToggleButtonState takes commands through
 * Execute and clicks through Press, and answers each with the run that is due, if there is one.
 * The state carries over from one call to the next within a test, so the order of the lines
 * matters.
 */
#include "gui/toolwindows/FaceCommand.h"
#include "gui/toolwindows/ToggleButtonState.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

using TRun = TToggleButtonState::TRun;

// One row of the parser table. Text and Number hold "" and 0 where the kind does not use them and
// are compared all the same; an empty Color is skipped.
struct TFaceCase {
    const char* Command;
    TFaceCommand::TKind Kind;
    const char* Text;
    int Number;
    const char* Color;
};

// The face commands keep the text's case, take "" for the empty text and accept colours
// only as # and six hexadecimal digits.
TEST(FaceCommandTest, Table)
{
    // The keyword must match as a whole and in upper case: "TEXTS x" and "fontsize 14" give
    // fcNone. Further spaces before the value are dropped, and a bare TEXT is no command, unlike
    // TEXT with a quoted empty value.
    const TFaceCase cases[] = {
        { "TEXT Jingles", TFaceCommand::fcText, "Jingles", 0, "" },
        { "TEXT  Breaking news", TFaceCommand::fcText, "Breaking news", 0, "" },
        { "TEXT \"\"", TFaceCommand::fcText, "", 0, "" },
        { "TEXT", TFaceCommand::fcNone, "", 0, "" },
        { "TEXTS x", TFaceCommand::fcNone, "", 0, "" },
        { "FONTNAME DejaVu Sans", TFaceCommand::fcFontName, "DejaVu Sans", 0, "" },
        { "FONTSIZE 14", TFaceCommand::fcFontSize, "", 14, "" },
        { "FONTSIZE big", TFaceCommand::fcNone, "", 0, "" },
        { "FONTSTYLE 3", TFaceCommand::fcFontStyle, "", 3, "" },
        { "FONTCOLOR #FF0000", TFaceCommand::fcFontColor, "", 0, "#ff0000" },
        { "FONTCOLOR red", TFaceCommand::fcNone, "", 0, "" },
        { "FONTCOLOR #FF00", TFaceCommand::fcNone, "", 0, "" },
        { "BACKGROUNDCOLOR #00ff00", TFaceCommand::fcBackgroundColor, "", 0, "#00ff00" },
        { "fontsize 14", TFaceCommand::fcNone, "", 0, "" },
    };
    for (const TFaceCase& c : cases) {
        const TFaceCommand face = TFaceCommand::Parse(QString::fromUtf8(c.Command));
        EXPECT_EQ(face.Kind, c.Kind) << c.Command;
        // For a rejected command only the kind is compared, so the other columns of those rows
        // have no effect.
        if (face.Kind == TFaceCommand::fcNone)
            continue;
        EXPECT_EQ(face.Text, QString::fromUtf8(c.Text)) << c.Command;
        EXPECT_EQ(face.Number, c.Number) << c.Command;
        // QColor::name() writes lower-case digits, so the row with #FF0000 expects #ff0000.
        if (*c.Color) {
            EXPECT_EQ(face.Color.name(), QString::fromLatin1(c.Color)) << c.Command;
        }
    }

    QFont font(QStringLiteral("Sans"), 10);
    // One number carries several styles: 10 sets italic and strike-out and leaves bold off.
    EXPECT_TRUE(TFaceCommand::Parse(QStringLiteral("FONTSTYLE 10")).ApplyToFont(font));
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.strikeOut());
    // A size of 0 is not applied: the call returns false and the font keeps its 10 points.
    EXPECT_FALSE(TFaceCommand::Parse(QStringLiteral("FONTSIZE 0")).ApplyToFont(font));
    EXPECT_EQ(font.pointSize(), 10);
}

// A toggle button with ExecuteActions off follows the commands without running actions;
// a word whose condition fails does nothing.
TEST(ToggleButtonStateTest, RemoteStateChanges)
{
    TToggleButtonState state;
    state.SetStyle(bsToggle);
    // The button becomes active, yet no run is due because ExecuteActions is still off.
    EXPECT_EQ(state.Execute(QStringLiteral("ACTIVATE")), TToggleButtonState::runNone);
    EXPECT_TRUE(state.Active());
    // ACTIVATE sets the state and does not flip it, so a second one changes nothing; ON/OFF does
    // flip it.
    state.Execute(QStringLiteral("ACTIVATE"));
    EXPECT_TRUE(state.Active());
    state.Execute(QStringLiteral("ON/OFF"));
    EXPECT_FALSE(state.Active());
    state.Execute(QStringLiteral("OFF"));
    EXPECT_FALSE(state.Active());

    // The button is inactive here. The first ON changes that and reports a run, the second finds
    // it active already and reports none, and the flip after it reports the deactivation.
    state.ExecuteActions = true;
    EXPECT_EQ(state.Execute(QStringLiteral("ON")), TToggleButtonState::runActivate);
    EXPECT_EQ(state.Execute(QStringLiteral("ON")), TToggleButtonState::runNone);
    EXPECT_EQ(
        state.Execute(QStringLiteral("ACTIVATE/DEACTIVATE")), TToggleButtonState::runDeactivate);
    EXPECT_EQ(state.Execute(QStringLiteral("PRESS")), TToggleButtonState::runNone);

    // Disabled and active: the DisabledActive caption, or the default one; no state change
    // until ENABLE.
    state.Execute(QStringLiteral("ON"));
    // DISABLE keeps the active state underneath, which gives the combined state bsDisabledActive
    // with a caption of its own.
    state.Execute(QStringLiteral("DISABLE"));
    EXPECT_EQ(state.State(), bsDisabledActive);
    EXPECT_EQ(state.ShownCaption(), QStringLiteral("Button"));
    state.Execute(QStringLiteral("DISABLEDACTIVETEXT Locked"));
    EXPECT_EQ(state.ShownCaption(), QStringLiteral("Locked"));
    for (const char* command : { "ACTIVATE", "DEACTIVATE", "OFF", "ON/OFF", "ACTIVATE/DEACTIVATE" })
        EXPECT_EQ(state.Execute(QString::fromLatin1(command)), TToggleButtonState::runNone);
    EXPECT_TRUE(state.Active());
    // OFF reports a deactivation once the button is enabled again, so it was still active through
    // all the commands ignored before.
    state.Execute(QStringLiteral("ENABLE"));
    EXPECT_EQ(state.Execute(QStringLiteral("OFF")), TToggleButtonState::runDeactivate);
}

TEST(ToggleButtonStateTest, PushButtonAndScriptControlledToggle)
{
    TToggleButtonState push;
    // A push button runs on PRESS even with ExecuteActions at its default, while the words that
    // set a state do nothing to it.
    EXPECT_EQ(push.Execute(QStringLiteral("PRESS")), TToggleButtonState::runActivate);
    push.ExecuteActions = true;
    for (const char* command : { "ACTIVATE", "DEACTIVATE", "ON/OFF" })
        EXPECT_EQ(push.Execute(QString::fromLatin1(command)), TToggleButtonState::runNone);
    EXPECT_FALSE(push.Active());
    // A press reports the activation but leaves no active state behind.
    EXPECT_EQ(push.Press(), TToggleButtonState::runActivate);
    EXPECT_FALSE(push.Active());
    push.Execute(QStringLiteral("DISABLE"));
    EXPECT_EQ(push.Execute(QStringLiteral("PRESS")), TToggleButtonState::runNone);

    TToggleButtonState toggle;
    toggle.SetStyle(bsToggle);
    // A user's press on a toggle reports its run although ExecuteActions was not turned on; that
    // switch matters for commands.
    EXPECT_EQ(toggle.Press(), TToggleButtonState::runActivate);
    EXPECT_TRUE(toggle.Active());
    EXPECT_EQ(toggle.Press(), TToggleButtonState::runDeactivate);
    EXPECT_FALSE(toggle.Active());

    // Under script control a press still reports the run that fits the current state but does not
    // change it. Inactive gives runActivate and stays inactive until the command ON; active then
    // gives runDeactivate and stays active.
    toggle.ScriptControlled = true;
    EXPECT_EQ(toggle.Press(), TToggleButtonState::runActivate);
    EXPECT_FALSE(toggle.Active());
    toggle.Execute(QStringLiteral("ON"));
    EXPECT_EQ(toggle.Press(), TToggleButtonState::runDeactivate);
    EXPECT_TRUE(toggle.Active());

    // Back to a push button: inactive.
    toggle.SetStyle(bsButton);
    // The toggle was active just before, so the change of style has cleared it.
    EXPECT_FALSE(toggle.Active());
}

TEST(ToggleButtonStateTest, CaptionsAndDefaultActive)
{
    TToggleButtonState state;
    state.SetStyle(bsToggle);
    state.DefaultActive = true;
    state.StateCaptions[bsActive] = QStringLiteral("Live");
    // Reset puts DefaultActive into effect, so the caption for the active state is the one shown.
    state.Reset();
    EXPECT_EQ(state.ShownCaption(), QStringLiteral("Live"));
    state.Execute(QStringLiteral("ACTIVETEXT On air"));
    EXPECT_EQ(state.ShownCaption(), QStringLiteral("On air"));
    // The quoted empty text removes the caption for the active state, and the default caption
    // shows again.
    state.Execute(QStringLiteral("ACTIVETEXT \"\""));
    EXPECT_EQ(state.ShownCaption(), QStringLiteral("Button"));
    state.Execute(QStringLiteral("TEXT Mic"));
    EXPECT_EQ(state.ShownCaption(), QStringLiteral("Mic"));
    // The button is active, so this text is stored for later. The active caption is still empty,
    // which shows that TEXT changed the default caption and not that of the current state.
    state.Execute(QStringLiteral("INACTIVETEXT Off"));
    EXPECT_EQ(state.StateCaptions[bsInactive], QStringLiteral("Off"));
    EXPECT_EQ(state.StateCaptions[bsActive], QString());

    // Style names are matched with their case, and a name without a match returns the fallback
    // given as second argument.
    EXPECT_EQ(TToggleButtonState::TextToStyle(QStringLiteral("Toggle"), bsButton), bsToggle);
    EXPECT_EQ(TToggleButtonState::TextToStyle(QStringLiteral("toggle"), bsButton), bsButton);
}

} // namespace
