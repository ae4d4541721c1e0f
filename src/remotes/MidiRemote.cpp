/*
 * Runs a list of MIDI commands against the messages of one input port. The remote observes the
 * MIDI module for its whole life, but holds a port only between DoActivate and DoDeactivate. The
 * module's notifications come in through HandleMessage, which drops those of other ports and
 * offers the rest to each command. Configuration keeps the commands in a section of their own, and
 * loading also accepts an older form of numbered text entries, which become ordinary commands.
 */
#include "remotes/MidiRemote.h"

#include "remotes/MidiCommand.h"
#include "remotes/MidiCommandList.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

#include <QRegularExpression>

const TClassInfo& TMidiRemote::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TMidiRemote, TBaseRemote>("TMidiRemote",
        Attributes(ClassIDAttribute("MIDI"), ClassCategoryAttribute("Generic"),
            ClassDescriptionAttribute("MIDI"),
            PersistentFields(Field(&TMidiRemote::fDevice,
                PersistentIntegerAttribute("Device", 0, 0, DEVICE_CHANGED)))));
    return sInfo;
}

TMidiRemote::TMidiRemote(const Ref<IInstanceData>& iInstance)
    : TBaseRemote(iInstance)
{
    fCommands = Ref<IMidiCommandList>(NewObject<TMidiCommandList>(iInstance));
    const Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : Ref<IModuleList>();
    // With no instance, module list or MIDI module, fModule stays null; the remote can still be
    // configured and activated but receives nothing.
    fModule = modules ? Supports<IMidiModule>(modules->Find(IMidiModule::IID, true))
                      : Ref<IMidiModule>();
}

TMidiRemote::~TMidiRemote() = default;

HRESULT TMidiRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMidiRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

void TMidiRemote::AfterConstruction()
{
    if (fModule)
        fModule->AddObserver(GetMessageHandle());
    TBaseRemote::AfterConstruction();
}

void TMidiRemote::BeforeDestruction()
{
    // Undoes AddObserver while the message handle still exists, before the base class starts its
    // own teardown.
    if (fModule && HasMessageQueue())
        fModule->RemoveObserver(GetMessageHandle());
    TBaseRemote::BeforeDestruction();
}

std::int32_t TMidiRemote::GetDevice()
{
    return ReadField(fDevice);
}

void TMidiRemote::SetDevice(std::int32_t iValue)
{
    TUpdateScope update(this);
    // Only the field changes here, with DEVICE_CHANGED marking the update; this method does not
    // touch the port.
    UpdateField(fDevice, iValue, DEVICE_CHANGED);
    update.End();
}

bool TMidiRemote::ParseLegacyMessage(const QString& iValue, TLegacyPattern& oPattern)
{
    // Exactly six hex digits, so the number fits in 24 bits and the conversion below cannot
    // overflow.
    static const QRegularExpression sForm(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    if (!sForm.match(iValue).hasMatch())
        return false;
    const std::uint32_t value = iValue.toUInt(nullptr, 16);
    oPattern.Status = static_cast<std::int32_t>((value >> 16) & 0xFF);
    // Data bytes use 7 bits in MIDI; the old form keeps part of the condition in the spare top bit
    // of each, so the mask removes it.
    oPattern.Data1 = static_cast<std::int32_t>((value >> 8) & 0x7F);
    oPattern.Data2 = static_cast<std::int32_t>(value & 0x7F);
    const bool high1 = (value & 0x8000) != 0;
    const bool high2 = (value & 0x80) != 0;
    // Both top bits mean any value, the first alone greater, the second alone less, neither equal.
    // "90BC40" gives status 0x90, data 1 0x3C and data 2 0x40 with dcGreater, so it matches note
    // 60 at a velocity above 64.
    oPattern.Condition = high1 && high2 ? dcAny : high1 ? dcGreater : high2 ? dcLess : dcEquals;
    return true;
}

Ref<IConfigValues> TMidiRemote::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseRemote::DoGetConfig();
    // Commands read from the old numbered entries are in fCommands too, so they are written in
    // this form.
    config->WriteSubSection(QStringLiteral("Command"), fCommands->GetConfig());
    return config;
}

void TMidiRemote::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseRemote::DoSetConfig(iConfig);
    fCommands->SetConfig(iConfig->ReadSubSection(QStringLiteral("Command")));
    // Reads Message0, Message1 and so on up to the first missing or empty one; with no Message2, a
    // Message3 is not read. This runs after the list's own SetConfig, so the entries are added to
    // what that loaded.
    for (int n = 0;; ++n) {
        const QString message = iConfig->ReadString(QStringLiteral("Message%1").arg(n), QString());
        if (message.isEmpty())
            break;
        TLegacyPattern pattern;
        // A malformed entry still becomes a command and keeps its action text, but gets status 0,
        // which no MIDI status byte has, as those start at 0x80.
        if (!ParseLegacyMessage(message, pattern))
            ParseLegacyMessage(QStringLiteral("000000"), pattern);
        Ref<IMidiCommand> command(static_cast<IMidiCommand*>(NewObject<TMidiCommand>(fInstance)));
        command->SetStatus(pattern.Status);
        command->SetData1(pattern.Data1);
        command->SetData2(pattern.Data2);
        command->SetData2Condition(pattern.Condition);
        command->SetCommand(iConfig->ReadString(QStringLiteral("Action%1").arg(n), QString()));
        fCommands->Add(Ref<IInterface>(command.get()));
    }
}

void TMidiRemote::DoActivate()
{
    TBaseRemote::DoActivate();
    if (!fModule)
        return;
    fModule->AcquireInputDevice(fDevice);
    // Set only after the port was acquired; if that throws, there is nothing for DoDeactivate to
    // release.
    fAcquired = fDevice;
}

void TMidiRemote::DoDeactivate()
{
    if (fAcquired >= 0 && fModule) {
        // Releases the port that was acquired, not fDevice, which may have changed since.
        // fAcquired is cleared first, so the same hold is not given back twice even if the release
        // throws.
        const std::int32_t held = fAcquired;
        fAcquired = -1;
        fModule->ReleaseInputDevice(held);
    }
    TBaseRemote::DoDeactivate();
}

void TMidiRemote::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseRemote::HandleMessage(iMessage);
    // The module notifies every observer of all open ports, so messages of other ports arrive here
    // too. Four values are needed: port, status, data 1 and data 2.
    if (IsDeleting() || !fEnabled || !fActive
        || iMessage->GetMessageType() != QLatin1String("MIDI_MESSAGE")
        || iMessage->GetDataCount() < 4 || iMessage->GetData(0).toInt() != fDevice)
        return;
    const auto byte = [&](int iIndex) {
        return static_cast<std::uint8_t>(iMessage->GetData(iIndex).toInt() & 0xFF);
    };
    const std::uint8_t status = byte(1);
    const std::uint8_t data1 = byte(2);
    const std::uint8_t data2 = byte(3);
    // The loop does not stop at a match: several commands may answer one message, and they run in
    // list order.
    for (std::int32_t i = 0; i < fCommands->GetCount(); ++i)
        fCommands->GetItem(i)->ExecuteIfMatches(status, data1, data2);
}
