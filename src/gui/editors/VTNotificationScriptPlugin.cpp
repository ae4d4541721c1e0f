/*
 * Turns voice-tracking messages into calls of script procedures. AfterCompile looks the procedures
 * up in the compiled script, SubscribeToMessages adds the message types to the list it is given,
 * and HandleMessage picks the procedure by the type of the message. The three overrides run the
 * step of the base class first.
 */
#include "gui/editors/VTNotificationScriptPlugin.h"

#include "scripting/intf/ScriptValues.h"

#include "core/MessageDispatcherIntf.h"
#include "core/StringsIntf.h"

const TClassInfo& TVTNotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TVTNotificationScriptPlugin, TBaseNotificationScriptPlugin>(
            "TVTNotificationScriptPlugin");
    return sInfo;
}

void TVTNotificationScriptPlugin::AfterCompile(IScript& iScript)
{
    TBaseNotificationScriptPlugin::AfterCompile(iScript);
    fOnVTOn = iScript.GetProcMethod(QStringLiteral("ONVTON"));
    fOnVTOff = iScript.GetProcMethod(QStringLiteral("ONVTOFF"));
    fOnVTVolume = iScript.GetProcMethod(QStringLiteral("ONVTVOLUME"));
}

void TVTNotificationScriptPlugin::SubscribeToMessages(const Ref<IStrings>& iMessages)
{
    TBaseNotificationScriptPlugin::SubscribeToMessages(iMessages);
    // HandleMessage compares with the same three names, so a new event needs its type in both
    // places.
    for (const char* type : { "VT_START", "VT_STOP", "VT_VOLUME" })
        iMessages->Add(QString::fromLatin1(type));
}

void TVTNotificationScriptPlugin::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseNotificationScriptPlugin::HandleMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("VT_START")) {
        if (fOnVTOn)
            fOnVTOn({});
    } else if (type == QLatin1String("VT_STOP")) {
        if (fOnVTOff)
            fOnVTOff({});
    } else if (type == QLatin1String("VT_VOLUME")) {
        // The count is checked because items 0 to 2 are read by index: a message with two items
        // calls nothing.
        if (fOnVTVolume && iMessage->GetDataCount() >= 3)
            fOnVTVolume({ scriptvalues::Of(iMessage->GetData(0).toString()),
                scriptvalues::Of(static_cast<double>(iMessage->GetData(1).toFloat())),
                scriptvalues::Of(iMessage->GetData(2).toString()) });
    }
}
