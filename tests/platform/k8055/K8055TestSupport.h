#pragma once

// Simulated experiment boards behind the HID layer: each takes the output reports the
// library writes (the test reads back the outputs) and sends input reports of the inputs
// the test switches, queued as a real board queues them; a board can be made to fail.
// TSimulatedBoards is the set attached, by card address, and opens them for the library.

#include "platform/hid/HIDDevice.h"
#include "platform/k8055/K8055HidLibrary.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace k8055test {

struct TBoardState {
    std::mutex Lock;
    std::int32_t Inputs = 0; // inputs 1 to 5 in bits 0 to 4
    std::deque<QByteArray> Queued; // input reports not read yet
    std::uint8_t Digital = 0;
    std::uint8_t Analog1 = 0;
    std::uint8_t Analog2 = 0;
    int Writes = 0;
    bool Failing = false;
    bool Open = false;

    QByteArray Report()
    {
        QByteArray report(8, '\0');
        report[0] = static_cast<char>(TK8055HidLibrary::ReportOfInputs(Inputs));
        return report;
    }
    void SetInputs(std::int32_t iMask)
    {
        std::lock_guard guard(Lock);
        Inputs = iMask;
        Queued.push_back(Report());
    }
    std::uint8_t Outputs()
    {
        std::lock_guard guard(Lock);
        return Digital;
    }
    int WriteCount()
    {
        std::lock_guard guard(Lock);
        return Writes;
    }
    std::uint8_t AnalogOutput(int iChannel)
    {
        std::lock_guard guard(Lock);
        return iChannel == 1 ? Analog1 : Analog2;
    }
    void SetFailing(bool iValue)
    {
        std::lock_guard guard(Lock);
        Failing = iValue;
    }
    bool IsOpen()
    {
        std::lock_guard guard(Lock);
        return Open;
    }
};

class TSimulatedBoard : public THIDDevice {
public:
    explicit TSimulatedBoard(std::shared_ptr<TBoardState> iState)
        : fState(std::move(iState))
    {
        std::lock_guard guard(fState->Lock);
        fState->Open = true;
    }
    ~TSimulatedBoard() override
    {
        std::lock_guard guard(fState->Lock);
        fState->Open = false;
    }

    void SetNonBlockingRead(bool) override { }

protected:
    void DoWrite(const QByteArray& iReport) override
    {
        std::lock_guard guard(fState->Lock);
        if (fState->Failing)
            throw std::runtime_error("HID write failed: the board is gone");
        if (iReport.size() != 9 || iReport[0] != 0 || iReport[1] != 5)
            throw std::runtime_error("not an output report");
        fState->Digital = static_cast<std::uint8_t>(iReport[2]);
        fState->Analog1 = static_cast<std::uint8_t>(iReport[3]);
        fState->Analog2 = static_cast<std::uint8_t>(iReport[4]);
        ++fState->Writes;
    }

public:
    QByteArray Read(std::int32_t iTimeoutMs) override
    {
        std::lock_guard guard(fState->Lock);
        if (fState->Failing)
            throw std::runtime_error("HID read failed: the board is gone");
        if (!fState->Queued.empty()) {
            QByteArray report = fState->Queued.front();
            fState->Queued.pop_front();
            return report;
        }
        // The board sends its state again and again; a read that waits gets the next one.
        return iTimeoutMs > 0 ? fState->Report() : QByteArray();
    }

private:
    std::shared_ptr<TBoardState> fState;
};

class TSimulatedBoards {
public:
    std::shared_ptr<TBoardState> Attach(std::int32_t iAddress)
    {
        std::lock_guard guard(fLock);
        auto& state = fBoards[iAddress];
        if (!state)
            state = std::make_shared<TBoardState>();
        return state;
    }
    TK8055HidLibrary::TOpener Opener()
    {
        return [this](std::int32_t iAddress, QString& oError) -> std::unique_ptr<THIDDevice> {
            std::lock_guard guard(fLock);
            const auto it = fBoards.find(iAddress);
            if (it == fBoards.end()) {
                oError = QStringLiteral("no board");
                return nullptr;
            }
            return std::make_unique<TSimulatedBoard>(it->second);
        };
    }

private:
    std::mutex fLock;
    std::map<std::int32_t, std::shared_ptr<TBoardState>> fBoards;
};

} // namespace k8055test
