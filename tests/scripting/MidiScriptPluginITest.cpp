// Scripts' MIDI output through the script host of a real central instance, on a stand-in
// for the computer's output ports (this machine has no ALSA sequencer): the bytes each
// call sends, a short message cut to its status byte's length, a port shared until it is
// closed, the device list in the system log, and the errors of ports that are not open.

#include "../remotes/MidiTestSupport.h"

#include "scripting/MidiScriptPlugin.h"
#include "scripting/NotificationScript.h"
#include "scripting/ScriptingModule.h"

#include "remotes/MidiModule.h"

#include "app/InstanceFixture.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/LoggerIntf.h"
#include "core/ModuleListIntf.h"
#include "platform/midi/MidiOutput.h"
#include "support/QtPrinters.h"

#include <memory>
#include <set>
#include <stdexcept>

namespace {

class TRecordingMidiOutput : public TMidiOutput {
public:
    struct TState {
        std::vector<std::vector<std::uint8_t>> Sent;
        std::set<std::int32_t> Open;
    };
    explicit TRecordingMidiOutput(std::shared_ptr<TState> iState)
        : fState(std::move(iState))
    {
    }
    QStringList PortNames() override { return { "Desk lamps", "Light board" }; }
    void Open(std::int32_t iPort) override
    {
        if (iPort < 0 || iPort > 1)
            throw std::runtime_error("no such port");
        fState->Open.insert(iPort);
    }
    void Close(std::int32_t iPort) override { fState->Open.erase(iPort); }
    void Send(std::int32_t iPort, const std::vector<std::uint8_t>& iMessage) override
    {
        if (fState->Open.count(iPort) == 0)
            throw std::runtime_error("not open");
        fState->Sent.push_back(iMessage);
    }

private:
    std::shared_ptr<TState> fState;
};

class MidiScriptPluginTest : public instancetest::TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        TMidiScriptPlugin::SetOutput(std::make_unique<TRecordingMidiOutput>(fPorts));
        CreateInstance({ &TScriptingModule::ClassInfo() }, rmOther);
        fInstance->Initialize();
        RegisterMidiScriptClasses(*fInstance->GetFactory());
        fModule = Supports<IScriptingModule>(
            fInstance->GetModules()->Find(IScriptingModule::IID, true));
        ASSERT_TRUE(fModule);
    }
    void TearDown() override
    {
        fModule = nullptr;
        TInstanceFixture::TearDown();
        TMidiScriptPlugin::SetOutput(nullptr);
    }
    // Runs the script text; the error it raised, or empty.
    QString Run(const QString& iText)
    {
        testsupport::WriteFileBytes(fDir.File("midi.qvs"), iText.toUtf8());
        try {
            fModule->RunScript(QStringLiteral("midi.qvs"), QString(), {});
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    std::shared_ptr<TRecordingMidiOutput::TState> fPorts
        = std::make_shared<TRecordingMidiOutput::TState>();
    Ref<IScriptingModule> fModule;
};

TEST_F(MidiScriptPluginTest, ScriptsSendTheBytesOfEachMessage)
{
    EXPECT_EQ(Run(QStringLiteral("begin MidiOutOpen(1); MidiOutOpen(1); MidiOut(1, $90, 60, 100); "
                                 "MidiOut(1, $C0, 5, 99); MidiOut(1, $F8, 1, 2); "
                                 "MidiOutSysEx(1, #$F0#$7E#$7F#$09#$01#$F7); "
                                 "if midiOutGetNumDevs <> 2 then MidiOut(9, 0, 0, 0); "
                                 "MidiOutListDevices; end.")),
        QString());
    using TBytes = std::vector<std::uint8_t>;
    EXPECT_EQ(fPorts->Sent,
        (std::vector<TBytes> {
            { 0x90, 60, 100 }, { 0xC0, 5 }, { 0xF8 }, { 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7 } }));
    EXPECT_EQ(LogOf(lcInfo).filter(QStringLiteral("Device ")),
        (QStringList { "Device 0: Desk lamps", "Device 1: Light board" }));

    // The port stays open for the next script until one closes it.
    EXPECT_EQ(
        Run(QStringLiteral("begin MidiOut(1, $80, 60, 0); MidiOutClose(1); end.")), QString());
    EXPECT_EQ(fPorts->Sent.back(), (TBytes { 0x80, 60, 0 }));
    EXPECT_TRUE(fPorts->Open.empty());
}

TEST_F(MidiScriptPluginTest, PortsThatAreNotOpenAndEmptyMessagesAreErrors)
{
    EXPECT_TRUE(Run(QStringLiteral("begin MidiOut(0, $90, 1, 1); end."))
                    .contains(QStringLiteral("MIDI device 0 is not open")));
    EXPECT_TRUE(Run(QStringLiteral("begin MidiOutClose(1); end."))
                    .contains(QStringLiteral("MIDI device 1 is not open")));
    EXPECT_TRUE(Run(QStringLiteral("begin MidiOutOpen(7); end."))
                    .contains(QStringLiteral("MidiOutOpen (device 7): Error")));
    EXPECT_FALSE(Run(QStringLiteral("begin MidiOutOpen(0); MidiOutSysEx(0, ''); end.")).isEmpty());
    EXPECT_TRUE(fPorts->Sent.empty());
}

TEST_F(MidiScriptPluginTest, BackgroundScriptsHearTheMessagesOfOpenPorts)
{
    auto input = std::make_unique<miditest::TFakeMidiInput>(QStringList { "Keys", "Pads" });
    miditest::TFakeMidiInput& ports = *input;
    Ref<TMidiModule> midi(NewObject<TMidiModule>(fInstance, std::move(input)));
    testsupport::WriteFileBytes(fDir.File("bg.qvs"),
        "procedure OnMidiMessage(iPort, iStatus, iData1, iData2: integer);\n"
        "begin SystemLog(Format('said %d %x %d %d', [iPort, iStatus, iData1, iData2])); end;\n"
        "procedure ONMIDISYSEX(iPort: integer; iData: AnsiString);\n"
        "var i: integer; s: string;\n"
        "begin\n"
        "  s := 'said ' + IntToStr(iPort) + ' sysex';\n"
        "  for i := 1 to Length(iData) do s := s + ' ' + IntToHex(Ord(iData[i]), 2);\n"
        "  SystemLog(s);\n"
        "end;\n");
    // One without the procedures hears nothing and fails nothing.
    testsupport::WriteFileBytes(fDir.File("quiet.qvs"), "procedure OnTimer; begin end;\n");
    QList<Ref<TNotificationScript>> scripts;
    for (const char* name : { "bg.qvs", "quiet.qvs" }) {
        Ref<TNotificationScript> script(NewObject<TNotificationScript>(fInstance));
        script->SetFilename(fDir.File(name));
        script->SetActive(true);
        ASSERT_TRUE(script->IsLoaded()) << LogOf(lcError).join(u'\n').toStdString();
        scripts.append(script);
    }

    midi->AcquireInputDevice(1);
    ports.Send(1, { 0x90, 60, 100 });
    ports.Send(1, { 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7 });
    // A port nobody opened sends nothing.
    ports.Send(0, { 0x80, 60, 0 });
    ports.Send(1, { 0xB0, 7, 0 });
    const auto said = [&] { return LogOf(lcInfo, QStringLiteral("said ")); };
    ASSERT_TRUE(testsupport::WaitFor([&] { return said().size() == 3; }))
        << LogOf(lcError).join(u'\n').toStdString();
    EXPECT_EQ(said(), (QStringList { "1 90 60 100", "1 sysex F0 7E 7F 09 01 F7", "1 B0 7 0" }));
    EXPECT_TRUE(LogOf(lcError).isEmpty()) << LogOf(lcError).join(u'\n').toStdString();
    for (const Ref<TNotificationScript>& script : scripts)
        script->SetActive(false);
    midi->Finalize();
}

} // namespace
