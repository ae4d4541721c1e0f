/*
 * Maps six window messages to parameterless script procedures by handing a table to the base
 * class, which does the rest. Each row pairs a message type with a procedure name; the null third
 * entry stands where these events have nothing to supply.
 */
#include "scripting/CoreGUINotificationScriptPlugin.h"

const TClassInfo& TCoreGUINotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCoreGUINotificationScriptPlugin, TEventNotificationScriptPlugin>(
            "TCoreGUINotificationScriptPlugin");
    return sInfo;
}

TCoreGUINotificationScriptPlugin::TCoreGUINotificationScriptPlugin(
    const Ref<IInstanceData>& iInstance)
    : TEventNotificationScriptPlugin(iInstance,
        { { "CARTWALL_SHOW", "OnCartwallShow", nullptr },
            { "CARTWALL_HIDE", "OnCartwallHide", nullptr },
            { "MIXEDITOR_SHOW", "OnMixEditorShow", nullptr },
            { "MIXEDITOR_HIDE", "OnMixEditorHide", nullptr },
            { "CUEEDITOR_SHOW", "OnCueEditorShow", nullptr },
            { "CUEEDITOR_HIDE", "OnCueEditorHide", nullptr } })
{
}
