/*
 * Simulates attached joysticks, with one shared state per device as the meeting point of the test
 * and the code that polls. Add creates the state and returns it to the test; Open wraps the same
 * state in a device, so a change made by the test shows at the next Poll. The state's lock covers
 * both sides, and a test that sets the fields directly has to hold it.
 */
#pragma once

// A joystick backend of the tests' own (the machine has no input event devices to spare):
// devices whose buttons the test presses, that stop answering when unplugged and whose
// next readings may fail.

#include "platform/joystick/JoystickBackend.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace joysticktest {

struct TFakeJoystickState {
    std::mutex Lock;
    // Counted from 0: Press(2, true) holds down the button whose commands are stored under number
    // 3.
    TJoystickButtons Buttons;
    // While false, Poll returns false and leaves the caller's buttons untouched.
    bool Answering = true;
    int Failures = 0; // readings still to fail
    int Polls = 0;

    void Press(int iButton, bool iPressed)
    {
        std::lock_guard guard(Lock);
        Buttons[static_cast<std::size_t>(iButton)] = iPressed;
    }
    int PollCount()
    {
        std::lock_guard guard(Lock);
        return Polls;
    }
};

class TFakeJoystick : public TJoystickDevice {
public:
    explicit TFakeJoystick(std::shared_ptr<TFakeJoystickState> iState)
        : fState(std::move(iState))
    {
    }
    bool Poll(TJoystickButtons& oButtons) override
    {
        std::lock_guard guard(fState->Lock);
        // Counted before the reading can fail, so a test can wait for a number of attempts even
        // while they throw or go unanswered.
        ++fState->Polls;
        if (fState->Failures > 0) {
            --fState->Failures;
            throw std::runtime_error("the device stalled");
        }
        if (!fState->Answering)
            return false;
        oButtons = fState->Buttons;
        return true;
    }

private:
    std::shared_ptr<TFakeJoystickState> fState;
};

class TFakeJoystickBackend : public TJoystickBackend {
public:
    std::shared_ptr<TFakeJoystickState> Add(
        const QString& iID, const QString& iName, int iButtonCount)
    {
        auto state = std::make_shared<TFakeJoystickState>();
        fDevices.push_back({ { iID, iName, iName, iButtonCount }, state });
        return state;
    }

    // Lists the devices in the order they were added, which decides which one is the first.
    std::vector<TJoystickInfo> Devices() override
    {
        std::vector<TJoystickInfo> infos;
        for (const TDevice& device : fDevices)
            infos.push_back(device.Info);
        return infos;
    }
    std::unique_ptr<TJoystickDevice> Open(const QString& iID) override
    {
        for (const TDevice& device : fDevices)
            if (device.Info.ID == iID)
                return std::make_unique<TFakeJoystick>(device.State);
        throw std::runtime_error("no joystick " + iID.toStdString() + " is attached");
    }

private:
    struct TDevice {
        TJoystickInfo Info;
        std::shared_ptr<TFakeJoystickState> State;
    };
    std::vector<TDevice> fDevices;
};

} // namespace joysticktest
