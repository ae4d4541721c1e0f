#pragma once

// THidDevice: one opened USB HID device, written and read in reports. OpenHidDevice opens
// the first device with a vendor and product ID through hidapi (the kernel's hidraw
// devices); tests give a board of their own in its place.
//
// Threads: a device is used from one thread at a time; opening and closing from any.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class THidDevice {
public:
    virtual ~THidDevice() = default;

    // An output report; iReport starts with the report ID (0 where the device has none).
    // Throws std::runtime_error when the device does not take it.
    virtual void Write(const QByteArray& iReport) = 0;
    // The next input report (without a report ID of 0), waiting at most iTimeoutMs (0: no
    // wait); empty when none came. Throws std::runtime_error when the device fails.
    virtual QByteArray Read(int iTimeoutMs) = 0;
};

// Null when no such device is attached or it cannot be opened (oError says why).
std::unique_ptr<THidDevice> OpenHidDevice(
    std::uint16_t iVendorID, std::uint16_t iProductID, QString& oError);
