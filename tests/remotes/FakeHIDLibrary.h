/*
 * Lets code that talks to HID devices run without hardware. The test adds a device to the
 * installed library and keeps its shared state; the code under test finds the device by IDs or
 * path and gets a handle onto that same state. Input passes from the test through a queue to a
 * read that waits on the condition variable, and written reports collect in a list for the test to
 * copy. Each device has its own mutex for this traffic.
 */
#pragma once

// A HID library of the tests: devices the test lists, each fed with input reports by the
// test and recording the reports written to it. Installed for the life of the object in
// place of hidapi.

#include "platform/hid/HIDDevice.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace remotetest {

// What a device and the test share.
struct TFakeHIDState {
    // Filled in by AddDevice before the state is handed out; the searches read it without taking
    // Lock.
    THIDDeviceInfo Info;
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<QByteArray> Input;
    std::vector<QByteArray> Written;
    // Set it under Lock and notify Changed to end a waiting read at once; without the notification
    // the read may notice only when its time runs out.
    bool Failing = false; // reads fail as an unplugged device's do
    // Counts successful opens and does not go down when a handle is destroyed.
    int Opens = 0;
    int ReportsTaken = 0;

    void Feed(const QByteArray& iReport)
    {
        {
            std::lock_guard guard(Lock);
            Input.push_back(iReport);
        }
        // Notified after the lock is released, so the woken reader does not run straight into a
        // held mutex.
        Changed.notify_all();
    }
    std::vector<QByteArray> WrittenReports()
    {
        std::lock_guard guard(Lock);
        return Written;
    }
};

class TFakeHIDDevice : public THIDDevice {
public:
    // Sharing ownership keeps the state alive for the handle even if the library object goes
    // first.
    explicit TFakeHIDDevice(std::shared_ptr<TFakeHIDState> iState)
        : fState(std::move(iState))
    {
    }
    // Does nothing because the timeout given to Read alone decides how long it waits.
    void SetNonBlockingRead(bool) override { }
    QByteArray Read(std::int32_t iTimeoutMs) override
    {
        std::unique_lock lock(fState->Lock);
        // The condition is tested before waiting, so a report fed earlier returns at once. With an
        // empty queue and a timeout of 100 the read gives an empty array after about 100 ms.
        fState->Changed.wait_for(lock, std::chrono::milliseconds(iTimeoutMs),
            [&] { return fState->Failing || !fState->Input.empty(); });
        // Tested before the queue: a failing device delivers none of the reports still waiting.
        if (fState->Failing)
            throw EHIDError("hid_read_timeout: device disconnected");
        if (fState->Input.empty())
            return {};
        QByteArray report = fState->Input.front();
        fState->Input.pop_front();
        ++fState->ReportsTaken;
        return report;
    }

protected:
    void DoWrite(const QByteArray& iData) override
    {
        std::lock_guard guard(fState->Lock);
        fState->Written.push_back(iData);
    }

private:
    std::shared_ptr<TFakeHIDState> fState;
};

class TFakeHIDLibrary : public THIDLibrary {
public:
    std::vector<THIDDeviceInfo> Enumerate(
        std::uint16_t iVendorID, std::uint16_t iProductID) override
    {
        // An ID of 0 matches any device, so (0, 0) lists them all, in the order they were added.
        std::vector<THIDDeviceInfo> result;
        for (const auto& device : fDevices)
            if ((iVendorID == 0 || device->Info.VendorID == iVendorID)
                && (iProductID == 0 || device->Info.ProductID == iProductID))
                result.push_back(device->Info);
        return result;
    }
    std::unique_ptr<THIDDevice> Open(
        std::uint16_t iVendorID, std::uint16_t iProductID, const QString& iSerial) override
    {
        for (const auto& device : fDevices)
            // As hidapi, which opens the first device its list gives for the IDs.
            if ((iVendorID == 0 || device->Info.VendorID == iVendorID)
                && (iProductID == 0 || device->Info.ProductID == iProductID)
                && (iSerial.isEmpty() || device->Info.SerialNumber == iSerial))
                return Opened(device);
        // A failed open throws and never gives a null handle.
        throw EHIDError("hid_open: no such device");
    }
    std::unique_ptr<THIDDevice> OpenPath(const QString& iPath) override
    {
        for (const auto& device : fDevices)
            if (device->Info.Path == iPath)
                return Opened(device);
        throw EHIDError("hid_open_path: no such device");
    }

    std::shared_ptr<TFakeHIDState> AddDevice(std::uint16_t iVendorID, std::uint16_t iProductID,
        const QString& iSerial, const QString& iPath)
    {
        auto state = std::make_shared<TFakeHIDState>();
        state->Info.VendorID = iVendorID;
        state->Info.ProductID = iProductID;
        state->Info.SerialNumber = iSerial;
        state->Info.Path = iPath;
        fDevices.push_back(state);
        return state;
    }

private:
    // Each open makes a new handle on the same state, so two handles share one input queue and a
    // report reaches only one of them.
    std::unique_ptr<THIDDevice> Opened(const std::shared_ptr<TFakeHIDState>& iDevice)
    {
        {
            std::lock_guard guard(iDevice->Lock);
            ++iDevice->Opens;
        }
        return std::make_unique<TFakeHIDDevice>(iDevice);
    }

    std::vector<std::shared_ptr<TFakeHIDState>> fDevices;
};

// Installs a fake library while it lives.
class TFakeHIDInstall {
public:
    TFakeHIDInstall()
        : fLibrary(std::make_shared<TFakeHIDLibrary>())
    {
        // The library replaced is kept for the destructor, so nested installs must end in reverse
        // order.
        fPrevious = SetHIDLibrary(fLibrary);
    }
    ~TFakeHIDInstall() { SetHIDLibrary(fPrevious); }
    TFakeHIDInstall(const TFakeHIDInstall&) = delete;
    TFakeHIDInstall& operator=(const TFakeHIDInstall&) = delete;

    TFakeHIDLibrary& operator*() { return *fLibrary; }
    TFakeHIDLibrary* operator->() { return fLibrary.get(); }

private:
    std::shared_ptr<TFakeHIDLibrary> fLibrary;
    std::shared_ptr<THIDLibrary> fPrevious;
};

} // namespace remotetest
