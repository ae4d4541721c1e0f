/*
 * Supplies the base class with two event rows, one for short MIDI messages and one for
 * system-exclusive ones. Their lambdas read the message's data items by position and turn them
 * into the arguments of the script procedure.
 */
#include "scripting/MidiNotificationScriptPlugin.h"

#include "scripting/intf/ScriptValues.h"

#include "platform/pascalscript/Value.h"

const TClassInfo& TMidiNotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMidiNotificationScriptPlugin, TEventNotificationScriptPlugin>(
            "TMidiNotificationScriptPlugin");
    return sInfo;
}

TMidiNotificationScriptPlugin::TMidiNotificationScriptPlugin(const Ref<IInstanceData>& iInstance)
    : TEventNotificationScriptPlugin(iInstance,
        { { "MIDI_MESSAGE", "OnMidiMessage",
              [](const Ref<IBaseMessage>& iMessage) {
                  pascalscript::TValues values;
                  // Items 0 to 3 become Port, Status, Data1 and Data2, in that order.
                  for (int i = 0; i < 4; ++i)
                      values.push_back(pascalscript::TValue::OfInt(DataAt(iMessage, i).toInt()));
                  return values;
              } },
            { "MIDI_SYSEX", "OnMidiSysEx", [](const Ref<IBaseMessage>& iMessage) {
                 // The second item is a byte array, converted by OfBytes to match the AnsiString
                 // parameter.
                 return pascalscript::TValues { pascalscript::TValue::OfInt(
                                                    DataAt(iMessage, 0).toInt()),
                     scriptvalues::OfBytes(DataAt(iMessage, 1).toByteArray()) };
             } } })
{
}
