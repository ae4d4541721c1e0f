/*
 * Works from a table of events held in two parallel vectors: the index at which a message type is
 * found in fEvents also picks the procedure in fProcedures. AfterCompile has to fill the
 * procedures before messages can reach the script.
 */
#include "scripting/EventNotificationScriptPlugin.h"

#include "core/BaseMessage.h"
#include "core/StringsIntf.h"

#include "platform/pascalscript/Value.h"

const TClassInfo& TEventNotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEventNotificationScriptPlugin, TBaseNotificationScriptPlugin>(
            "TEventNotificationScriptPlugin");
    return sInfo;
}

// fProcedures takes its size from fEvents, which works because fEvents is declared first and is
// therefore already filled.
TEventNotificationScriptPlugin::TEventNotificationScriptPlugin(
    const Ref<IInstanceData>& iInstance, std::vector<TEvent> iEvents)
    : TBaseNotificationScriptPlugin(iInstance)
    , fEvents(std::move(iEvents))
    , fProcedures(fEvents.size())
{
}

void TEventNotificationScriptPlugin::AfterCompile(IScript& iScript)
{
    for (std::size_t i = 0; i < fEvents.size(); ++i)
        fProcedures[i] = iScript.GetProcMethod(QString::fromLatin1(fEvents[i].Procedure).toUpper());
}

void TEventNotificationScriptPlugin::SubscribeToMessages(const Ref<IStrings>& iMessages)
{
    for (const TEvent& event : fEvents)
        iMessages->Add(QString::fromLatin1(event.Message));
}

void TEventNotificationScriptPlugin::ProcessMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseNotificationScriptPlugin::ProcessMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    for (std::size_t i = 0; i < fEvents.size(); ++i)
        if (type == QLatin1String(fEvents[i].Message)) {
            // The arguments are built only when the script has the procedure, so an unheard
            // message costs no conversion.
            if (fProcedures[i])
                fProcedures[i](fEvents[i].Arguments ? fEvents[i].Arguments(iMessage)
                                                    : pascalscript::TValues());
            // The first matching row ends the search; a second row with the same message type
            // would not be called.
            return;
        }
}
