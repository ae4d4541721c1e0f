/*
 * Gives scripts MIDI output through one process-wide set of ports, which is created at first use
 * and guarded by one lock. A script opens a device by number, sends to it and closes it; the set
 * of open numbers is checked before a send or a close. Errors of the output arrive as
 * std::runtime_error and, when opening or sending, are rethrown as Exception. Device listing and
 * counting need no open port.
 */
#include "scripting/MidiScriptPlugin.h"
#include "scripting/MidiNotificationScriptPlugin.h"

#include "scripting/intf/ScriptValues.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"
#include "core/SystemLogIntf.h"

#include "platform/midi/MidiOutput.h"

#include <mutex>
#include <set>
#include <stdexcept>

using namespace scriptvalues;
using pascalscript::TValue;
using pascalscript::TValues;

namespace {

// The process's output ports and which of them scripts opened.
struct TScriptMidiPorts {
    // Guards both Output and Open. The two methods below do not lock by themselves: their callers
    // already hold this mutex, and locking it twice on one thread is not allowed.
    std::mutex Lock;
    std::unique_ptr<TMidiOutput> Output;
    std::set<std::int32_t> Open;

    // Creates the sequencer output at the first call that needs it, and again after SetOutput has
    // installed a null one.
    TMidiOutput& Ports()
    {
        if (!Output)
            Output = CreateSequencerMidiOutput();
        return *Output;
    }
    void CheckOpen(std::int32_t iDevice)
    {
        if (Open.count(iDevice) == 0)
            throw Exception(QStringLiteral("MIDI device %1 is not open").arg(iDevice));
    }
};

TScriptMidiPorts& MidiPorts()
{
    // One object for the whole process; its initialization at the first call is thread-safe by the
    // language.
    static TScriptMidiPorts sPorts;
    return sPorts;
}

std::int32_t Device(const TValue& iValue)
{
    return static_cast<std::int32_t>(Int(iValue));
}

std::uint8_t Byte(const TValue& iValue)
{
    // Keeps the low eight bits, so 400 (0x190) becomes 0x90.
    return static_cast<std::uint8_t>(Int(iValue) & 0xFF);
}

} // namespace

const TClassInfo& TMidiScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMidiScriptPlugin, TBaseScriptPlugin>("TMidiScriptPlugin");
    return sInfo;
}

TMidiScriptPlugin::TMidiScriptPlugin(const Ref<IInstanceData>& iInstance)
    : TBaseScriptPlugin(iInstance)
{
}

void TMidiScriptPlugin::SetOutput(std::unique_ptr<TMidiOutput> iOutput)
{
    TScriptMidiPorts& ports = MidiPorts();
    std::lock_guard guard(ports.Lock);
    // The open devices are closed on the output that opened them, before it is replaced. The set
    // is then cleared, because none of its numbers is open on the new output.
    if (ports.Output)
        for (std::int32_t device : ports.Open)
            ports.Output->Close(device);
    ports.Open.clear();
    ports.Output = std::move(iOutput);
}

void TMidiScriptPlugin::OnCompile(IScript& iScript)
{
    auto method = [&](const char* iDeclaration, TScriptFunction iCode) {
        iScript.AddMethod(this, QString::fromLatin1(iDeclaration), std::move(iCode));
    };
    method("procedure MidiOutOpen(iDevice: integer);", [](TValues& a) {
        TScriptMidiPorts& ports = MidiPorts();
        std::lock_guard guard(ports.Lock);
        const std::int32_t device = Device(a[0]);
        // Opening an open device is a silent success. Openings are not counted: after two calls of
        // MidiOutOpen a single MidiOutClose closes the device for all scripts.
        if (ports.Open.count(device) != 0)
            return TValue();
        try {
            ports.Ports().Open(device);
        } catch (const std::runtime_error& e) {
            throw Exception(QStringLiteral("MidiOutOpen (device %1): Error %2")
                                .arg(device)
                                .arg(QString::fromStdString(e.what())));
        }
        // Recorded only after Open has succeeded, so a device that failed to open stays unlisted
        // and can be tried again.
        ports.Open.insert(device);
        return TValue();
    });
    method("procedure MidiOutClose(iDevice: integer);", [](TValues& a) {
        TScriptMidiPorts& ports = MidiPorts();
        std::lock_guard guard(ports.Lock);
        const std::int32_t device = Device(a[0]);
        // Raises before Close is reached, so the output is not asked to close a device that
        // scripts have not opened.
        ports.CheckOpen(device);
        ports.Ports().Close(device);
        ports.Open.erase(device);
        return TValue();
    });
    method("procedure MidiOut(iDevice: integer; iStatus, iData1, iData2: byte);", [](TValues& a) {
        TScriptMidiPorts& ports = MidiPorts();
        std::lock_guard guard(ports.Lock);
        const std::int32_t device = Device(a[0]);
        ports.CheckOpen(device);
        std::vector<std::uint8_t> message { Byte(a[1]), Byte(a[2]), Byte(a[3]) };
        // The script passes three bytes whatever the message is, and the surplus is cut here. A
        // program change, status 0xC0, has one data byte, so two bytes are sent and iData2 is
        // dropped.
        message.resize(static_cast<std::size_t>(MidiMessageLength(message[0])));
        try {
            ports.Ports().Send(device, message);
        } catch (const std::runtime_error& e) {
            throw Exception(QString::fromStdString(e.what()));
        }
        return TValue();
    });
    method("procedure MidiOutSysEx(iDevice: integer; iData: AnsiString);", [](TValues& a) {
        TScriptMidiPorts& ports = MidiPorts();
        std::lock_guard guard(ports.Lock);
        const std::int32_t device = Device(a[0]);
        ports.CheckOpen(device);
        // Each character of the text is one byte of the message.
        const QByteArray data = Text(a[1]).toLatin1();
        // Tested after CheckOpen, so a closed device is reported first even when the data is empty
        // too.
        if (data.isEmpty())
            throw Exception(QStringLiteral("Range check error"));
        try {
            ports.Ports().Send(device, std::vector<std::uint8_t>(data.begin(), data.end()));
        } catch (const std::runtime_error& e) {
            throw Exception(QString::fromStdString(e.what()));
        }
        return TValue();
    });
    const Ref<IInstanceData> instance = fInstance;
    method("procedure MidiOutListDevices;", [instance](TValues&) {
        QStringList names;
        {
            // The names are fetched under the lock and logged after its release, so writing the
            // log does not hold up other scripts' MIDI calls.
            TScriptMidiPorts& ports = MidiPorts();
            std::lock_guard guard(ports.Lock);
            names = ports.Ports().PortNames();
        }
        if (const Ref<ISystemLog> log = InstanceSystemLog(instance)) {
            if (names.isEmpty())
                log->Log(lcInfo, QStringLiteral("No MIDI output devices found."), {}, false);
            // The logged number is the position in the name list, counted from 0.
            for (qsizetype i = 0; i < names.size(); ++i)
                log->Log(lcInfo, QStringLiteral("Device %1: %2").arg(i).arg(names[i]), {}, false);
        }
        return TValue();
    });
    method("function midiOutGetNumDevs: cardinal;", [](TValues&) {
        TScriptMidiPorts& ports = MidiPorts();
        std::lock_guard guard(ports.Lock);
        return TValue::OfInt(ports.Ports().PortNames().size());
    });
}

void RegisterMidiScriptClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(
        IScriptPlugin::IID, TInstanceObject::CreateAdapter(TMidiScriptPlugin::ClassInfo()), 0);
    iFactory.RegisterClass(INotificationScriptPlugin::IID,
        TInstanceObject::CreateAdapter(TMidiNotificationScriptPlugin::ClassInfo()), 0);
}
