#pragma once

// TCoreGUINotificationScriptPlugin: the windows' events for background scripts. A script
// that declares OnCartwallShow, OnCartwallHide, OnMixEditorShow, OnMixEditorHide,
// OnCueEditorShow or OnCueEditorHide (no parameters) is called when the cartwall, the mix
// editor or the cue editor is shown or hidden; the windows broadcast "CARTWALL_SHOW",
// "CARTWALL_HIDE", "MIXEDITOR_SHOW", "MIXEDITOR_HIDE", "CUEEDITOR_SHOW" and "CUEEDITOR_HIDE".

#include "scripting/EventNotificationScriptPlugin.h"

class TCoreGUINotificationScriptPlugin : public TEventNotificationScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TCoreGUINotificationScriptPlugin(const Ref<IInstanceData>& iInstance);

protected:
    ~TCoreGUINotificationScriptPlugin() override = default;
};
