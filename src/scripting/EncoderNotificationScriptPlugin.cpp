#include "scripting/EncoderNotificationScriptPlugin.h"

#include "scripting/PSImport_EncoderInterfaces.h"

#include "encoder/EncoderIntf.h"

#include "core/BaseMessage.h"
#include "core/StringsIntf.h"

#include "platform/pascalscript/Value.h"

namespace {

const QString kInputToggle = QStringLiteral("ENCODER_INPUTTOGGLE");
const QString kConnectionStateChange = QStringLiteral("ENCODERCONNECTION_STATECHANGE");

} // namespace

const TClassInfo& TEncoderNotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEncoderNotificationScriptPlugin, TBaseNotificationScriptPlugin>(
            "TEncoderNotificationScriptPlugin");
    return sInfo;
}

void TEncoderNotificationScriptPlugin::AfterCompile(IScript& iScript)
{
    fOnEncoderInputToggle = iScript.GetProcMethod(QStringLiteral("ONENCODERINPUTTOGGLE"));
    fOnEncoderConnectionStateChange
        = iScript.GetProcMethod(QStringLiteral("ONENCODERCONNECTIONSTATECHANGE"));
}

void TEncoderNotificationScriptPlugin::SubscribeToMessages(const Ref<IStrings>& iMessages)
{
    iMessages->Add(kInputToggle);
    iMessages->Add(kConnectionStateChange);
}

void TEncoderNotificationScriptPlugin::ProcessMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseNotificationScriptPlugin::ProcessMessage(iMessage);
    using pascalscript::TValue;
    const QString type = iMessage->GetMessageType();
    if (type == kInputToggle && fOnEncoderInputToggle) {
        fOnEncoderInputToggle({ TValue::OfInt(DataAt(iMessage, 0).toInt()),
            TValue::OfBool(DataAt(iMessage, 1).toBool()) });
    } else if (type == kConnectionStateChange && fOnEncoderConnectionStateChange) {
        const Ref<IEncoderConnection> connection
            = Supports<IEncoderConnection>(DataAt(iMessage, 0).value<Ref<IInterface>>());
        fOnEncoderConnectionStateChange({ encoderscript::ConnectionValue(connection),
            TValue::OfInt(DataAt(iMessage, 1).toInt()),
            TValue::OfInt(DataAt(iMessage, 2).toInt()) });
    }
}
