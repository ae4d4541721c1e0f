/*
 * Shares the MIDI input ports among their users and passes what they receive to the module's
 * observers. The constructor reads the port names and sets up one user count per port;
 * AcquireInputDevice and ReleaseInputDevice move that count and open or close the port when it
 * leaves or reaches zero. While a port is open, its messages arrive in Received, which turns them
 * into notifications. CloseAll ends whatever is still open, from Finalize or at the latest from
 * the destructor.
 */
#include "remotes/MidiModule.h"

#include "remotes/MidiCommand.h"
#include "remotes/MidiRemote.h"

#include "app/ModuleAttributes.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "platform/midi/MidiInput.h"

#include <QByteArray>

namespace {

// The status byte that starts a system-exclusive message.
constexpr std::uint8_t kSysEx = 0xF0;

} // namespace

const TClassInfo& TMidiModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TMidiModule, TModule>("TMidiModule",
        Attributes(ClassIDAttribute("MIDI"), ClassDescriptionAttribute("MIDI remote control"),
            ProvidesClassAttribute(IRemote::IID, TMidiRemote::ClassInfo(), 0),
            ProvidesClassAttribute(IMidiCommand::IID, TMidiCommand::ClassInfo(), 0)));
    return sInfo;
}

TMidiModule::TMidiModule(const Ref<IInstanceData>& iInstance)
    : TMidiModule(iInstance, CreateSequencerMidiInput())
{
}

TMidiModule::TMidiModule(const Ref<IInstanceData>& iInstance, std::unique_ptr<TMidiInput> iInput)
    : TModule(iInstance)
    , fInput(std::move(iInput))
{
    // Without an input object the name list stays empty, so every port number fails the range
    // checks and fInput is not used.
    if (fInput)
        fNames = fInput->PortNames();
    // fUsers has one entry per name, and a port number indexes both.
    fUsers.assign(static_cast<std::size_t>(fNames.size()), 0);
}

TMidiModule::~TMidiModule()
{
    // The port callbacks hold a plain pointer to this module, so no port may stay open past this
    // point.
    CloseAll();
}

HRESULT TMidiModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMidiModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

void TMidiModule::CloseAll()
{
    // The ports' threads end before the module goes.
    for (std::size_t port = 0; port < fUsers.size(); ++port)
        if (fUsers[port] > 0 && fInput) {
            fInput->Close(static_cast<std::int32_t>(port));
            // With the count at zero a second call finds nothing to close, so Finalize followed by
            // the destructor is fine.
            fUsers[port] = 0;
        }
}

void TMidiModule::Finalize()
{
    {
        // The inner block ends the update scope before the base class finalizes.
        TUpdateScope update(this);
        CloseAll();
        update.End();
    }
    TModule::Finalize();
}

Ref<IStrings> TMidiModule::GetInputDevices()
{
    Ref<IStrings> result = CreateStrings();
    for (const QString& name : fNames)
        result->Add(name);
    return result;
}

Ref<IStrings> TMidiModule::GetOutputDevices()
{
    // Output ports are not offered: the list is always empty.
    return CreateStrings();
}

void TMidiModule::AcquireInputDevice(std::int32_t iDevice)
{
    TUpdateScope update(this);
    if (iDevice < 0 || iDevice >= fNames.size())
        throw Exception(_("No MIDI input device %1").arg(iDevice));
    std::int32_t& users = fUsers[static_cast<std::size_t>(iDevice)];
    // Only the first user opens the port; later ones just raise the count.
    if (users == 0) {
        try {
            fInput->Open(
                iDevice, [this](std::int32_t iPort, const std::vector<std::uint8_t>& iMessage) {
                    Received(iPort, iMessage);
                });
        } catch (const std::runtime_error& e) {
            // The last two values go in with one arg call, so a "%3" inside a port name is not
            // taken for a placeholder.
            throw Exception(_("MIDI input device %1 (%2): %3")
                                .arg(iDevice)
                                .arg(fNames.at(iDevice), QString::fromLocal8Bit(e.what())));
        }
    }
    // Counted only after Open succeeded: a failed open leaves the count at 0, and the next caller
    // tries again.
    ++users;
    update.End();
}

void TMidiModule::ReleaseInputDevice(std::int32_t iDevice)
{
    TUpdateScope update(this);
    // Refusing a port with no users keeps the count from going below zero.
    if (iDevice < 0 || iDevice >= fNames.size() || fUsers[static_cast<std::size_t>(iDevice)] <= 0)
        throw Exception(_("MIDI input device %1 is not in use").arg(iDevice));
    // With two users, the first release leaves 1 and the port open; the second reaches 0 and
    // closes it.
    if (--fUsers[static_cast<std::size_t>(iDevice)] == 0)
        fInput->Close(iDevice);
    update.End();
}

std::int32_t TMidiModule::GetInputDeviceUsers(std::int32_t iDevice)
{
    TReadScope read(this);
    return iDevice >= 0 && iDevice < fNames.size() ? fUsers[static_cast<std::size_t>(iDevice)] : 0;
}

void TMidiModule::Received(std::int32_t iPort, const std::vector<std::uint8_t>& iMessage)
{
    if (iMessage.empty())
        return;
    if (iMessage[0] == kSysEx) {
        // The message can have any length, so it goes out whole as one byte array, which copies
        // the bytes out of iMessage.
        NotifyObserversWithData(QStringLiteral("MIDI_SYSEX"),
            { iPort,
                QByteArray(reinterpret_cast<const char*>(iMessage.data()),
                    static_cast<qsizetype>(iMessage.size())) });
        return;
    }
    // Missing bytes read as 0, so observers get four values whatever the length: program change C0
    // 05 on port 1 is sent as 1, 0xC0, 5, 0.
    const auto byte = [&](std::size_t iIndex) -> int {
        return iIndex < iMessage.size() ? iMessage[iIndex] : 0;
    };
    NotifyObserversWithData(QStringLiteral("MIDI_MESSAGE"), { iPort, byte(0), byte(1), byte(2) });
}
