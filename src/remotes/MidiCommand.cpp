/*
 * Holds one MIDI pattern with its command text, and tests received messages against it.
 * ExecuteIfMatches is the way in for a received message: it asks Matches, puts data 2 into the
 * text with ExpandCommand, logs the result and passes it to the remote controller. The setters
 * change one field each inside an update scope, while the tests read the fields under the read
 * lock.
 */
#include "remotes/MidiCommand.h"

#include "app/RemoteControllerIntf.h"
#include "core/ClassAttributes.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateScope.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDataCondition>()
{
    // Names and captions follow the order of the TDataCondition enumerators, so all three must be
    // changed together.
    static const TEnumTypeInfo kInfo {
        "TDataCondition",
        "dc",
        { "dcEquals", "dcNotEquals", "dcLess", "dcLessOrEqual", "dcGreaterOrEqual", "dcGreater",
            "dcAny" },
        { "=", "!=", "<", "<=", ">=", ">", "*" },
        {},
    };
    return kInfo;
}

const TClassInfo& TMidiCommand::ClassInfo()
{
    // The field names given here are the keys in the stored configuration; renaming one would
    // leave existing values unread. The defaults agree with the member initialisers in the class.
    static const TClassInfo sInfo = TClassInfo::Of<TMidiCommand, TConfigObject>("TMidiCommand",
        Attributes(ClassIDAttribute("MidiCommand"), ClassDescriptionAttribute("MIDI Command"),
            PersistentXMLNodeNameAttribute("Command"),
            PersistentFields(Field(&TMidiCommand::fStatus, PersistentIntegerAttribute("Status", 0)),
                Field(&TMidiCommand::fData1, PersistentIntegerAttribute("Data1", 0)),
                Field(&TMidiCommand::fData2, PersistentIntegerAttribute("Data2", 0)),
                Field(&TMidiCommand::fData2Condition,
                    PersistentEnumAttribute("Data2Condition", "Equals")),
                Field(&TMidiCommand::fCommand, PersistentStringAttribute("Command", QString())))));
    return sInfo;
}

TMidiCommand::TMidiCommand(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
{
}

HRESULT TMidiCommand::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMidiCommand>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

// The value is stored as given, without a range check; one outside 0 to 255 can never equal a
// received byte.
void TMidiCommand::SetStatus(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fStatus, iValue, 1u);
    update.End();
}

void TMidiCommand::SetData1(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fData1, iValue, 1u);
    update.End();
}

void TMidiCommand::SetData2(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fData2, iValue, 1u);
    update.End();
}

void TMidiCommand::SetData2Condition(TDataCondition iValue)
{
    TUpdateScope update(this);
    UpdateField(fData2Condition, iValue, 1u);
    update.End();
}

void TMidiCommand::SetCommand(const QString& iValue)
{
    TUpdateScope update(this);
    UpdateField(fCommand, iValue, 1u);
    update.End();
}

bool TMidiCommand::Matches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2)
{
    TReadScope read(this);
    // Status is compared whole, channel included: a pattern of 0x90 does not match 0x91, the same
    // message on channel 2.
    if (iStatus != fStatus || iData1 != fData1)
        return false;
    // The received value stands on the left of the comparison. With fData2 at 64, dcGreaterOrEqual
    // accepts 64 and 127 but not 63; dcAny ignores fData2.
    switch (fData2Condition) {
    case dcEquals:
        return iData2 == fData2;
    case dcNotEquals:
        return iData2 != fData2;
    case dcLess:
        return iData2 < fData2;
    case dcLessOrEqual:
        return iData2 <= fData2;
    case dcGreaterOrEqual:
        return iData2 >= fData2;
    case dcGreater:
        return iData2 > fData2;
    case dcAny:
        return true;
    }
    // Reached only when the condition holds a value outside the enumerators; such a command
    // matches nothing.
    return false;
}

QString TMidiCommand::ExpandCommand(const QString& iCommand, std::uint8_t iData2)
{
    QString text = iCommand;
    // The replacement looks at the letters alone, not at word ends: with data 2 at 5, "$DATA20"
    // becomes "50".
    return text.replace(QStringLiteral("$DATA2"), QString::number(iData2));
}

bool TMidiCommand::ExecuteIfMatches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2)
{
    // Matches takes the read lock again inside this one, so the lock has to allow nested reads.
    TReadScope read(this);
    if (!fEnabled || !Matches(iStatus, iData1, iData2))
        return false;
    const QString text = ExpandCommand(fCommand, iData2);
    // An empty text is not logged, though it still goes to the controller below.
    if (!text.isEmpty())
        if (const Ref<ISystemLog> log = InstanceSystemLog(fInstance))
            log->Log(lcInfo, QStringLiteral("MIDI: Remote command: %1").arg(text), {}, false);
    if (const Ref<IRemoteController> controller
        = fInstance ? fInstance->GetRemoteController() : Ref<IRemoteController>())
        controller->ExecuteCommand(text);
    // True reports the match, even when there was no controller to take the text.
    return true;
}
