/*
 * Opens a USB HID device by its vendor and product numbers through hidapi. A failed open returns
 * null with a text in oError, while failed reads and writes on the open device throw. One lock
 * covers set-up, opening and closing; Read and Write run outside it, so a waiting read does not
 * hold up another open.
 */
#include "platform/hid/HidDevice.h"

#ifdef QUORVANE_HAVE_HIDAPI

#include <hidapi.h>

#include <mutex>
#include <stdexcept>

namespace {

// hidapi is set up once; its enumeration and opening are not safe on several threads.
std::mutex& LibraryLock()
{
    static std::mutex sLock;
    return sLock;
}

QString ErrorText(hid_device* iDevice)
{
    const wchar_t* text = hid_error(iDevice);
    return text ? QString::fromWCharArray(text) : QStringLiteral("unknown error");
}

class THidApiDevice : public THidDevice {
public:
    explicit THidApiDevice(hid_device* iDevice)
        : fDevice(iDevice)
    {
    }
    ~THidApiDevice() override
    {
        // Closing takes the same lock as opening, so the two do not overlap on different threads.
        std::lock_guard guard(LibraryLock());
        hid_close(fDevice);
    }
    THidApiDevice(const THidApiDevice&) = delete;
    THidApiDevice& operator=(const THidApiDevice&) = delete;

    void Write(const QByteArray& iReport) override
    {
        const int written
            = hid_write(fDevice, reinterpret_cast<const unsigned char*>(iReport.constData()),
                static_cast<std::size_t>(iReport.size()));
        if (written < 0)
            throw std::runtime_error("HID write failed: " + ErrorText(fDevice).toStdString());
    }

    QByteArray Read(int iTimeoutMs) override
    {
        unsigned char buffer[256];
        const int read = hid_read_timeout(fDevice, buffer, sizeof buffer, iTimeoutMs);
        if (read < 0)
            throw std::runtime_error("HID read failed: " + ErrorText(fDevice).toStdString());
        // When the time runs out read is 0 and the array is empty; one call returns at most 256
        // bytes.
        return QByteArray(reinterpret_cast<const char*>(buffer), read);
    }

private:
    hid_device* fDevice;
};

} // namespace

std::unique_ptr<THidDevice> OpenHidDevice(
    std::uint16_t iVendorID, std::uint16_t iProductID, QString& oError)
{
    std::lock_guard guard(LibraryLock());
    // Repeating hid_init after it has succeeded does no harm, so each open begins with it.
    if (hid_init() != 0) {
        oError = QStringLiteral("the HID library could not be set up");
        return nullptr;
    }
    hid_device* device = hid_open(iVendorID, iProductID, nullptr);
    if (!device) {
        // Both numbers are shown as four hexadecimal digits, so 0x1a reads 001a.
        oError = QStringLiteral("no HID device %1:%2 could be opened")
                     .arg(iVendorID, 4, 16, QLatin1Char('0'))
                     .arg(iProductID, 4, 16, QLatin1Char('0'));
        return nullptr;
    }
    return std::make_unique<THidApiDevice>(device);
}

#else

std::unique_ptr<THidDevice> OpenHidDevice(std::uint16_t, std::uint16_t, QString& oError)
{
    oError = QStringLiteral("USB HID devices are not supported in this build");
    return nullptr;
}

#endif
