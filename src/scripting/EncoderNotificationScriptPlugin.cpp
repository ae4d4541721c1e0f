/*
 * Supplies two event rows to the base class, which does the subscribing, the lookup and the
 * calling. Each row pairs a message type with a script procedure and a lambda that turns the
 * message's data items into script values. The values must stand in the order of the procedure's
 * parameters, so a change to a message's items has to be followed here.
 */
#include "scripting/EncoderNotificationScriptPlugin.h"

#include "scripting/PSImport_EncoderInterfaces.h"

#include "encoder/EncoderIntf.h"

#include "platform/pascalscript/Value.h"

const TClassInfo& TEncoderNotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEncoderNotificationScriptPlugin, TEventNotificationScriptPlugin>(
            "TEncoderNotificationScriptPlugin");
    return sInfo;
}

TEncoderNotificationScriptPlugin::TEncoderNotificationScriptPlugin(
    const Ref<IInstanceData>& iInstance)
    : TEventNotificationScriptPlugin(iInstance,
        { { "ENCODER_INPUTTOGGLE", "OnEncoderInputToggle",
              [](const Ref<IBaseMessage>& iMessage) {
                  return pascalscript::TValues { pascalscript::TValue::OfInt(
                                                     DataAt(iMessage, 0).toInt()),
                      pascalscript::TValue::OfBool(DataAt(iMessage, 1).toBool()) };
              } },
            { "ENCODERCONNECTION_STATECHANGE", "OnEncoderConnectionStateChange",
                [](const Ref<IBaseMessage>& iMessage) {
                    // The item is carried as a plain interface, so it is queried for
                    // IEncoderConnection before being wrapped for the script.
                    const Ref<IEncoderConnection> connection = Supports<IEncoderConnection>(
                        DataAt(iMessage, 0).value<Ref<IInterface>>());
                    return pascalscript::TValues { encoderscript::ConnectionValue(connection),
                        pascalscript::TValue::OfInt(DataAt(iMessage, 1).toInt()),
                        pascalscript::TValue::OfInt(DataAt(iMessage, 2).toInt()) };
                } } })
{
}
