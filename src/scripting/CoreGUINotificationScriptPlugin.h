#pragma once

// TCoreGUINotificationScriptPlugin: the windows' events for background scripts. A script
// that declares OnCartwallShow, OnCartwallHide, OnMixEditorShow, OnMixEditorHide,
// OnCueEditorShow or OnCueEditorHide (no parameters) is called when the cartwall, the mix
// editor or the cue editor is shown or hidden; the windows broadcast "CARTWALL_SHOW",
// "CARTWALL_HIDE", "MIXEDITOR_SHOW", "MIXEDITOR_HIDE", "CUEEDITOR_SHOW" and "CUEEDITOR_HIDE".
//
// Threads: messages come one at a time on the background script's message thread.

#include "scripting/BaseNotificationScriptPlugin.h"

#include <array>

class TCoreGUINotificationScriptPlugin : public TBaseNotificationScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseNotificationScriptPlugin::TBaseNotificationScriptPlugin;

    void AfterCompile(IScript& iScript) override;
    void ProcessMessage(const Ref<IBaseMessage>& iMessage) override;
    void SubscribeToMessages(const Ref<IStrings>& iMessages) override;

protected:
    ~TCoreGUINotificationScriptPlugin() override = default;

private:
    // In the order of the messages.
    std::array<TScriptProc, 6> fEvents;
};
