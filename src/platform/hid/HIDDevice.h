#pragma once

// USB human-interface devices: the entries of the device list (THIDDeviceInfo), one open
// device (THIDDevice) and the library that lists and opens them (THIDLibrary). The
// program's library is hidapi on the kernel's hidraw nodes; tests install a library of
// their own with SetHIDLibrary, so that a remote opens a device the test feeds.
//
// Threads: a device is read by one thread (a remote's read thread) while others write to
// it; Write holds the device's write lock, so reports of several writers never mix. The
// library's calls may come from any thread; the installed library is swapped only while
// no device of it is open.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

// A failure of the library: "hid_open: ...", "hid_read_timeout: ...".
class EHIDError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct THIDDeviceInfo {
    QString Path;
    std::uint16_t VendorID = 0;
    std::uint16_t ProductID = 0;
    QString SerialNumber;
    std::uint16_t ReleaseNumber = 0;
    QString ManufacturerString;
    QString ProductString;
    std::uint16_t UsagePage = 0;
    std::uint16_t Usage = 0;
    std::int32_t InterfaceNumber = 0;
};

class THIDDevice {
public:
    static constexpr std::size_t DefaultBufferSize = 2048;

    virtual ~THIDDevice() = default;

    virtual void SetNonBlockingRead(bool iValue) = 0;
    // One report of at most BufferSize bytes; empty when iTimeoutMs passed first. Raises
    // EHIDError "hid_read_timeout: ..." when the device fails (it went away).
    virtual QByteArray Read(std::int32_t iTimeoutMs) = 0;
    // The bytes as one report (the first byte is the report's number), under the write
    // lock. Raises EHIDError "hid_write: ..." when the device refuses them.
    void Write(const QByteArray& iData);
    // iID followed by iData.
    void WriteReport(std::uint8_t iID, const QByteArray& iData);

    std::size_t BufferSize() const { return fBufferSize; }
    void SetBufferSize(std::size_t iValue) { fBufferSize = iValue; }

protected:
    virtual void DoWrite(const QByteArray& iData) = 0;

private:
    std::size_t fBufferSize = DefaultBufferSize;
    std::mutex fWriteLock;
};

class THIDLibrary {
public:
    virtual ~THIDLibrary() = default;

    // The devices with these IDs (0 matches any), in the library's order.
    virtual std::vector<THIDDeviceInfo> Enumerate(std::uint16_t iVendorID, std::uint16_t iProductID)
        = 0;
    // The first device with these IDs, and with this serial number unless it is empty.
    // Raises EHIDError "hid_open: ...".
    virtual std::unique_ptr<THIDDevice> Open(
        std::uint16_t iVendorID, std::uint16_t iProductID, const QString& iSerial)
        = 0;
    // Raises EHIDError "hid_open_path: ...".
    virtual std::unique_ptr<THIDDevice> OpenPath(const QString& iPath) = 0;
};

// The library in use: hidapi unless a test installed another.
THIDLibrary& HIDLibrary();
// Installs iLibrary (null: hidapi again); returns the one it replaces.
std::shared_ptr<THIDLibrary> SetHIDLibrary(std::shared_ptr<THIDLibrary> iLibrary);

inline std::vector<THIDDeviceInfo> EnumerateHIDDevices(
    std::uint16_t iVendorID, std::uint16_t iProductID)
{
    return HIDLibrary().Enumerate(iVendorID, iProductID);
}
