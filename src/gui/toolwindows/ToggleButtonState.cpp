/*
 * Keeps style, active and enabled flags apart and derives the shown state from the last two. Mouse
 * presses and remote commands change the flags and return the action list to run; nothing is run
 * here.
 */
#include "gui/toolwindows/ToggleButtonState.h"

#include "gui/toolwindows/FaceCommand.h"

namespace {

// The order must follow the state values, because the same index selects the entry in
// StateCaptions. Index 0 plus "TEXT" gives the command word INACTIVETEXT.
const char* const kStateWords[kButtonStateCount]
    = { "INACTIVE", "ACTIVE", "DISABLED", "DISABLEDACTIVE" };

} // namespace

void TToggleButtonState::SetStyle(TButtonStyle iStyle)
{
    fStyle = iStyle;
    if (fStyle == bsButton)
        fActive = false;
}

QString TToggleButtonState::ShownCaption() const
{
    const QString& caption = StateCaptions[State()];
    return caption.isEmpty() ? DefaultCaption : caption;
}

// The state flips in either case; iRunActions decides only whether the caller is told to run a
// list.
TToggleButtonState::TRun TToggleButtonState::Toggle(bool iRunActions)
{
    fActive = !fActive;
    if (!iRunActions)
        return runNone;
    return fActive ? runActivate : runDeactivate;
}

// The result follows the state before the press. With ScriptControlled, pressing an active toggle
// returns runDeactivate but leaves it active until something else changes it.
TToggleButtonState::TRun TToggleButtonState::Press()
{
    if (fStyle == bsButton)
        return runActivate;
    const bool wasActive = fActive;
    if (!ScriptControlled)
        fActive = !fActive;
    return wasActive ? runDeactivate : runActivate;
}

// ENABLE and DISABLE leave fActive alone, so an active toggle is active again once re-enabled.
// ScriptControlled is not consulted: commands can still change the state.
TToggleButtonState::TRun TToggleButtonState::Execute(const QString& iCommand)
{
    const bool toggle = fStyle == bsToggle && fEnabled;
    if (iCommand == QLatin1String("ENABLE")) {
        fEnabled = true;
    } else if (iCommand == QLatin1String("DISABLE")) {
        fEnabled = false;
    } else if ((iCommand == QLatin1String("ACTIVATE") || iCommand == QLatin1String("ON")) && toggle
        && !fActive) {
        return Toggle(ExecuteActions);
    } else if ((iCommand == QLatin1String("DEACTIVATE") || iCommand == QLatin1String("OFF"))
        && toggle && fActive) {
        return Toggle(ExecuteActions);
    } else if ((iCommand == QLatin1String("ACTIVATE/DEACTIVATE")
                   || iCommand == QLatin1String("ON/OFF"))
        && toggle) {
        return Toggle(ExecuteActions);
    } else if (iCommand == QLatin1String("PRESS") && fStyle == bsButton && fEnabled) {
        return runActivate;
    } else if (QString text; TFaceCommand::MatchText(iCommand, QStringLiteral("TEXT"), text)) {
        DefaultCaption = text;
    } else {
        for (int state = 0; state < kButtonStateCount; ++state)
            if (TFaceCommand::MatchText(
                    iCommand, QLatin1String(kStateWords[state]) + QLatin1String("TEXT"), text)) {
                StateCaptions[state] = text;
                break;
            }
    }
    return runNone;
}

QString TToggleButtonState::StyleToText(TButtonStyle iStyle)
{
    return iStyle == bsToggle ? QStringLiteral("Toggle") : QStringLiteral("Button");
}

// The match is case-sensitive: "toggle" gives iDefault.
TButtonStyle TToggleButtonState::TextToStyle(const QString& iText, TButtonStyle iDefault)
{
    if (iText == QLatin1String("Button"))
        return bsButton;
    if (iText == QLatin1String("Toggle"))
        return bsToggle;
    return iDefault;
}
