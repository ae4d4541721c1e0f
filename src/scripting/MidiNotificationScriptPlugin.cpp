#include "scripting/MidiNotificationScriptPlugin.h"

#include "scripting/ScriptValues.h"

#include "core/BaseMessage.h"
#include "core/StringsIntf.h"

#include "platform/pascalscript/Value.h"

namespace {

const QString kMidiMessage = QStringLiteral("MIDI_MESSAGE");
const QString kMidiSysEx = QStringLiteral("MIDI_SYSEX");

} // namespace

const TClassInfo& TMidiNotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMidiNotificationScriptPlugin, TBaseNotificationScriptPlugin>(
            "TMidiNotificationScriptPlugin");
    return sInfo;
}

void TMidiNotificationScriptPlugin::AfterCompile(IScript& iScript)
{
    fOnMidiMessage = iScript.GetProcMethod(QStringLiteral("ONMIDIMESSAGE"));
    fOnMidiSysEx = iScript.GetProcMethod(QStringLiteral("ONMIDISYSEX"));
}

void TMidiNotificationScriptPlugin::SubscribeToMessages(const Ref<IStrings>& iMessages)
{
    iMessages->Add(kMidiMessage);
    iMessages->Add(kMidiSysEx);
}

void TMidiNotificationScriptPlugin::ProcessMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseNotificationScriptPlugin::ProcessMessage(iMessage);
    using pascalscript::TValue;
    const QString type = iMessage->GetMessageType();
    if (type == kMidiMessage && fOnMidiMessage) {
        fOnMidiMessage({ TValue::OfInt(DataAt(iMessage, 0).toInt()),
            TValue::OfInt(DataAt(iMessage, 1).toInt()), TValue::OfInt(DataAt(iMessage, 2).toInt()),
            TValue::OfInt(DataAt(iMessage, 3).toInt()) });
    } else if (type == kMidiSysEx && fOnMidiSysEx) {
        fOnMidiSysEx({ TValue::OfInt(DataAt(iMessage, 0).toInt()),
            scriptvalues::OfBytes(DataAt(iMessage, 1).toByteArray()) });
    }
}
