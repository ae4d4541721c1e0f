#pragma once

// TToggleButtonState: what the extended button is (push or toggle button, active,
// enabled, its captions) and what a press or a remote command does to it. It answers
// which action list to run; the window runs it. Plain C++, main thread only.
//
// Commands, the first applicable row acting (a word whose condition fails falls through):
// ENABLE, DISABLE; ACTIVATE or ON (toggle, enabled, inactive); DEACTIVATE or OFF (toggle,
// enabled, active); ACTIVATE/DEACTIVATE or ON/OFF (toggle, enabled: inverts); PRESS (push
// button, enabled); TEXT text (the default caption); INACTIVETEXT, ACTIVETEXT,
// DISABLEDTEXT, DISABLEDACTIVETEXT text (that state's caption). A remote state change
// runs the actions only with ExecuteActions.

#include "gui/widgets/ALButtonSkin.h"

#include <QString>

#include <array>
#include <cstdint>

enum TButtonStyle : std::uint8_t { bsButton, bsToggle };

class TToggleButtonState {
public:
    enum TRun : std::uint8_t { runNone, runActivate, runDeactivate };

    TButtonStyle Style() const { return fStyle; }
    // A push button is never active.
    void SetStyle(TButtonStyle iStyle);
    bool Active() const { return fActive; }
    void SetActive(bool iValue) { fActive = fStyle == bsToggle && iValue; }
    bool Enabled() const { return fEnabled; }
    bool DefaultActive = false;
    bool ExecuteActions = false;
    bool ScriptControlled = false;
    QString DefaultCaption = QStringLiteral("Button");
    std::array<QString, kButtonStateCount> StateCaptions;

    TButtonState State() const { return TALButtonSkin::StateOf(fEnabled, fActive); }
    // The state's caption, or the default caption when that is empty.
    QString ShownCaption() const;
    // After loading: the state the settings start in.
    void Reset() { SetActive(DefaultActive); }
    // A press by the mouse (the window ignores it while disabled).
    TRun Press();
    TRun Execute(const QString& iCommand);

    static QString StyleToText(TButtonStyle iStyle);
    // "Button" or "Toggle"; another word keeps iDefault.
    static TButtonStyle TextToStyle(const QString& iText, TButtonStyle iDefault);

private:
    TRun Toggle(bool iRunActions);

    TButtonStyle fStyle = bsButton;
    bool fActive = false;
    bool fEnabled = true;
};
