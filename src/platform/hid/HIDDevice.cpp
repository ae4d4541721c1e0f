/*
 * Lists and opens HID devices through hidapi, and lets another library take its place. HIDLibrary
 * returns the installed library or, when there is none, the built-in one, whose Open and OpenPath
 * set hidapi up and wrap the handle in a device that closes it when destroyed. Failed opens, reads
 * and writes are thrown as EHIDError with the hidapi call's name in front. Without
 * QUORVANE_HAVE_HIDAPI the built-in library lists nothing and refuses to open a device.
 */
#include "platform/hid/HIDDevice.h"

#include <cwchar>

#ifdef QUORVANE_HAVE_HIDAPI
#include <hidapi.h>
#endif

namespace {

#ifdef QUORVANE_HAVE_HIDAPI

QString FromWide(const wchar_t* iText)
{
    return iText ? QString::fromWCharArray(iText) : QString();
}

// A null iDevice asks hidapi for its last error outside an open device, as after a failed open.
std::string ErrorText(const char* iCall, hid_device* iDevice)
{
    const QString text = FromWide(hid_error(iDevice));
    return std::string(iCall) + ": "
        + (text.isEmpty() ? std::string("unknown error") : text.toStdString());
}

void InitLibrary()
{
    // May run any number of times; the library keeps its state once made.
    if (hid_init() != 0)
        throw EHIDError(ErrorText("hid_init", nullptr));
}

class THidapiDevice final : public THIDDevice {
public:
    explicit THidapiDevice(hid_device* iDevice)
        : fDevice(iDevice)
    {
    }
    ~THidapiDevice() override { hid_close(fDevice); }

    void SetNonBlockingRead(bool iValue) override { hid_set_nonblocking(fDevice, iValue ? 1 : 0); }

    QByteArray Read(std::int32_t iTimeoutMs) override
    {
        QByteArray buffer(static_cast<qsizetype>(BufferSize()), '\0');
        const int n = hid_read_timeout(fDevice, reinterpret_cast<unsigned char*>(buffer.data()),
            static_cast<size_t>(buffer.size()), iTimeoutMs);
        if (n < 0)
            throw EHIDError(ErrorText("hid_read_timeout", fDevice));
        // On a timeout n is 0, which gives the empty array; a 64-byte report cuts the default
        // 2048-byte buffer to 64.
        buffer.truncate(n);
        return buffer;
    }

protected:
    void DoWrite(const QByteArray& iData) override
    {
        if (hid_write(fDevice, reinterpret_cast<const unsigned char*>(iData.constData()),
                static_cast<size_t>(iData.size()))
            < 0)
            throw EHIDError(ErrorText("hid_write", fDevice));
    }

private:
    hid_device* fDevice;
};

class THidapiLibrary final : public THIDLibrary {
public:
    std::vector<THIDDeviceInfo> Enumerate(
        std::uint16_t iVendorID, std::uint16_t iProductID) override
    {
        InitLibrary();
        std::vector<THIDDeviceInfo> result;
        // Null when nothing matches, so the loop is skipped and the result is empty.
        hid_device_info* list = hid_enumerate(iVendorID, iProductID);
        for (const hid_device_info* entry = list; entry; entry = entry->next) {
            THIDDeviceInfo info;
            // The text is copied, since the list is freed below. OpenPath encodes with the
            // matching toLocal8Bit, so a listed path can be handed back to it.
            info.Path = QString::fromLocal8Bit(entry->path);
            info.VendorID = entry->vendor_id;
            info.ProductID = entry->product_id;
            info.SerialNumber = FromWide(entry->serial_number);
            info.ReleaseNumber = entry->release_number;
            info.ManufacturerString = FromWide(entry->manufacturer_string);
            info.ProductString = FromWide(entry->product_string);
            info.UsagePage = entry->usage_page;
            info.Usage = entry->usage;
            info.InterfaceNumber = entry->interface_number;
            result.push_back(std::move(info));
        }
        hid_free_enumeration(list);
        return result;
    }

    std::unique_ptr<THIDDevice> Open(
        std::uint16_t iVendorID, std::uint16_t iProductID, const QString& iSerial) override
    {
        InitLibrary();
        // Kept in a named variable so that the pointer from c_str stays valid during hid_open. An
        // empty serial is passed as null, which matches any device with these IDs.
        const std::wstring serial = iSerial.toStdWString();
        hid_device* device
            = hid_open(iVendorID, iProductID, iSerial.isEmpty() ? nullptr : serial.c_str());
        if (!device)
            throw EHIDError(ErrorText("hid_open", nullptr));
        return std::make_unique<THidapiDevice>(device);
    }

    std::unique_ptr<THIDDevice> OpenPath(const QString& iPath) override
    {
        InitLibrary();
        hid_device* device = hid_open_path(iPath.toLocal8Bit().constData());
        if (!device)
            throw EHIDError(ErrorText("hid_open_path", nullptr));
        return std::make_unique<THidapiDevice>(device);
    }
};

#else

// Built without hidapi: no device is there.
class THidapiLibrary final : public THIDLibrary {
public:
    std::vector<THIDDeviceInfo> Enumerate(std::uint16_t, std::uint16_t) override { return {}; }
    std::unique_ptr<THIDDevice> Open(std::uint16_t, std::uint16_t, const QString&) override
    {
        // Raises the same type with the same prefix as the hidapi build, so callers can handle
        // both alike.
        throw EHIDError("hid_open: built without hidapi");
    }
    std::unique_ptr<THIDDevice> OpenPath(const QString&) override
    {
        throw EHIDError("hid_open_path: built without hidapi");
    }
};

#endif

// Guards the installed pointer only, not the calls made into a library.
std::mutex& LibraryLock()
{
    static std::mutex sLock;
    return sLock;
}

std::shared_ptr<THIDLibrary>& Installed()
{
    static std::shared_ptr<THIDLibrary> sLibrary;
    return sLibrary;
}

} // namespace

void THIDDevice::Write(const QByteArray& iData)
{
    std::lock_guard guard(fWriteLock);
    DoWrite(iData);
}

// Number 5 with three data bytes makes a four-byte report. It is put together before Write takes
// the lock.
void THIDDevice::WriteReport(std::uint8_t iID, const QByteArray& iData)
{
    QByteArray report;
    report.reserve(iData.size() + 1);
    report.append(static_cast<char>(iID));
    report.append(iData);
    Write(report);
}

THIDLibrary& HIDLibrary()
{
    static THidapiLibrary sHidapi;
    std::lock_guard guard(LibraryLock());
    // The returned reference does not keep an installed library alive, so whoever replaces that
    // library must hold on to it until such references are out of use.
    THIDLibrary* installed = Installed().get();
    return installed ? *installed : sHidapi;
}

std::shared_ptr<THIDLibrary> SetHIDLibrary(std::shared_ptr<THIDLibrary> iLibrary)
{
    std::lock_guard guard(LibraryLock());
    // After the swap iLibrary holds the previous library, or null if hidapi was in use.
    std::swap(Installed(), iLibrary);
    return iLibrary;
}
