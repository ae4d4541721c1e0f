#pragma once

// A MIDI input stand-in for the MIDI tests: named ports whose messages the test sends, each
// handed to the module's handler on a thread of its own, as the sequencer's ports do; and
// a MIDI command made in one call.

#include "platform/midi/MidiInput.h"
#include "remotes/MidiCommand.h"

#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace miditest {

class TFakeMidiInput : public TMidiInput {
public:
    explicit TFakeMidiInput(QStringList iNames)
        : fNames(std::move(iNames))
    {
    }
    QStringList PortNames() override { return fNames; }
    void Open(std::int32_t iPort, THandler iHandler) override
    {
        std::lock_guard guard(fLock);
        if (fBroken.count(iPort) != 0)
            throw std::runtime_error("the port is busy");
        fOpen[iPort] = std::move(iHandler);
        ++fOpens;
    }
    void Close(std::int32_t iPort) override
    {
        std::lock_guard guard(fLock);
        fOpen.erase(iPort);
    }
    // The message arrives on an open port (from a thread of the port's own).
    void Send(std::int32_t iPort, std::vector<std::uint8_t> iMessage)
    {
        THandler handler;
        {
            std::lock_guard guard(fLock);
            auto it = fOpen.find(iPort);
            if (it == fOpen.end())
                return;
            handler = it->second;
        }
        std::thread([&] { handler(iPort, iMessage); }).join();
    }
    bool IsOpen(std::int32_t iPort)
    {
        std::lock_guard guard(fLock);
        return fOpen.count(iPort) != 0;
    }

    std::set<std::int32_t> fBroken;
    int fOpens = 0;

private:
    QStringList fNames;
    std::mutex fLock;
    std::map<std::int32_t, THandler> fOpen;
};

inline Ref<IMidiCommand> NewMidiCommand(const Ref<IInstanceData>& iInstance, int iStatus,
    int iData1, TDataCondition iCondition, int iData2, const QString& iCommand = QString())
{
    Ref<IMidiCommand> command(static_cast<IMidiCommand*>(NewObject<TMidiCommand>(iInstance)));
    command->SetStatus(iStatus);
    command->SetData1(iData1);
    command->SetData2Condition(iCondition);
    command->SetData2(iData2);
    command->SetCommand(iCommand);
    return command;
}

} // namespace miditest
