#include "scripting/CoreGUINotificationScriptPlugin.h"

#include "core/BaseMessage.h"
#include "core/StringsIntf.h"

namespace {

struct TGUIEvent {
    const char* Message;
    const char* Procedure;
};

constexpr std::array<TGUIEvent, 6> kGUIEvents { {
    { "CARTWALL_SHOW", "ONCARTWALLSHOW" },
    { "CARTWALL_HIDE", "ONCARTWALLHIDE" },
    { "MIXEDITOR_SHOW", "ONMIXEDITORSHOW" },
    { "MIXEDITOR_HIDE", "ONMIXEDITORHIDE" },
    { "CUEEDITOR_SHOW", "ONCUEEDITORSHOW" },
    { "CUEEDITOR_HIDE", "ONCUEEDITORHIDE" },
} };

} // namespace

const TClassInfo& TCoreGUINotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCoreGUINotificationScriptPlugin, TBaseNotificationScriptPlugin>(
            "TCoreGUINotificationScriptPlugin");
    return sInfo;
}

void TCoreGUINotificationScriptPlugin::AfterCompile(IScript& iScript)
{
    for (std::size_t i = 0; i < kGUIEvents.size(); ++i)
        fEvents[i] = iScript.GetProcMethod(QString::fromLatin1(kGUIEvents[i].Procedure));
}

void TCoreGUINotificationScriptPlugin::SubscribeToMessages(const Ref<IStrings>& iMessages)
{
    for (const TGUIEvent& event : kGUIEvents)
        iMessages->Add(QString::fromLatin1(event.Message));
}

void TCoreGUINotificationScriptPlugin::ProcessMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseNotificationScriptPlugin::ProcessMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    for (std::size_t i = 0; i < kGUIEvents.size(); ++i)
        if (type == QLatin1String(kGUIEvents[i].Message)) {
            if (fEvents[i])
                fEvents[i]({});
            return;
        }
}
