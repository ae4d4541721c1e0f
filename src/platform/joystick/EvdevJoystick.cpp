/*
 * Finds joysticks among the input event devices and reads their buttons through libevdev. The
 * backend opens each event file in turn, keeps those that qualify and either describes them or
 * hands one over as a TEvdevJoystick, which then owns the libevdev handle and the file descriptor.
 * Polling drains the waiting events and reports the state libevdev has gathered. After a device
 * vanishes, the same object searches the folder by the remembered ID.
 */
#include "platform/joystick/EvdevJoystick.h"

#include <QDir>

#include <libevdev/libevdev.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr auto kSearchInterval = std::chrono::seconds(1);

QString DefaultFolder(const QString& iFolder)
{
    return iFolder.isEmpty() ? QStringLiteral("/dev/input") : iFolder;
}

// The event devices of the folder, by their number.
QStringList EventFiles(const QString& iFolder)
{
    // Device nodes are neither regular files nor folders, and QDir lists them only with the System
    // filter.
    QStringList files = QDir(iFolder).entryList({ QStringLiteral("event*") }, QDir::System);
    // Compares the number after the five letters of "event", so that event9 comes before event10,
    // which sorting by text would reverse.
    std::sort(files.begin(), files.end(),
        [](const QString& a, const QString& b) { return a.mid(5).toInt() < b.mid(5).toInt(); });
    for (QString& file : files)
        file = iFolder + QLatin1Char('/') + file;
    return files;
}

// Opens the file as a joystick: the device and its file, or none.
bool OpenJoystick(const QString& iFile, libevdev*& oDevice, int& oFd)
{
    // Non-blocking, because Poll reads until the device has nothing left and must then get -EAGAIN
    // and not wait.
    const int fd = ::open(iFile.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    libevdev* device = nullptr;
    if (libevdev_new_from_fd(fd, &device) < 0) {
        ::close(fd);
        return false;
    }
    // libevdev_free does not close the descriptor, so each path that gives a device up does both.
    // The output arguments are set only on success, when ownership passes to the caller.
    if (!TEvdevJoystick::IsJoystick(device)) {
        libevdev_free(device);
        ::close(fd);
        return false;
    }
    oDevice = device;
    oFd = fd;
    return true;
}

class TEvdevJoystickBackend : public TJoystickBackend {
public:
    explicit TEvdevJoystickBackend(const QString& iFolder)
        : fFolder(DefaultFolder(iFolder))
    {
    }

    std::vector<TJoystickInfo> Devices() override
    {
        std::vector<TJoystickInfo> result;
        for (const QString& file : EventFiles(fFolder)) {
            libevdev* device = nullptr;
            int fd = -1;
            if (!OpenJoystick(file, device, fd))
                continue;
            result.push_back(TEvdevJoystick::Info(device));
            libevdev_free(device);
            ::close(fd);
        }
        return result;
    }

    // Scans afresh, so the device may have a different event number than when it was listed. If
    // two devices share an ID, the one with the lower number is taken. Throws when none matches.
    std::unique_ptr<TJoystickDevice> Open(const QString& iID) override
    {
        for (const QString& file : EventFiles(fFolder)) {
            libevdev* device = nullptr;
            int fd = -1;
            if (!OpenJoystick(file, device, fd))
                continue;
            // The new object takes over both handle and descriptor, hence no release on this path.
            if (TEvdevJoystick::ID(device) == iID)
                return std::make_unique<TEvdevJoystick>(device, fd, fFolder);
            libevdev_free(device);
            ::close(fd);
        }
        throw std::runtime_error("no joystick " + iID.toStdString() + " is attached");
    }

private:
    QString fFolder;
};

} // namespace

TEvdevJoystick::TEvdevJoystick(libevdev* iDevice, int iFd, const QString& iFolder)
    : fDevice(iDevice)
    , fFd(iFd)
    , fFolder(DefaultFolder(iFolder))
    , fID(ID(iDevice))
    , fCodes(ButtonCodes(iDevice))
{
}

TEvdevJoystick::~TEvdevJoystick()
{
    Close();
}

// May be called repeatedly. The null fDevice it leaves is what tells Poll to search for the
// device.
void TEvdevJoystick::Close()
{
    if (fDevice)
        libevdev_free(fDevice);
    if (fFd >= 0)
        ::close(fFd);
    fDevice = nullptr;
    fFd = -1;
}

// Called with no device open. Searching opens each event file, so frequent polls are held to one
// search per interval; calls in between return false at once.
bool TEvdevJoystick::Reopen()
{
    const auto now = std::chrono::steady_clock::now();
    if (fLastSearch != std::chrono::steady_clock::time_point {}
        && now - fLastSearch < kSearchInterval)
        return false;
    // Set before the search, so that an unsuccessful one also starts the interval.
    fLastSearch = now;
    for (const QString& file : EventFiles(fFolder)) {
        libevdev* device = nullptr;
        int fd = -1;
        if (!OpenJoystick(file, device, fd))
            continue;
        if (ID(device) == fID) {
            fDevice = device;
            fFd = fd;
            // Read again from the reopened device, so that the codes match the handle now in use.
            fCodes = ButtonCodes(device);
            return true;
        }
        libevdev_free(device);
        ::close(fd);
    }
    return false;
}

// False means the device is absent, and oButtons is left untouched. Otherwise it receives the
// state at the time of the call, not the single events since the last one.
bool TEvdevJoystick::Poll(TJoystickButtons& oButtons)
{
    if (!fDevice && !Reopen())
        return false;
    input_event event {};
    int rc = 0;
    for (;;) {
        // The event itself is not used: reading it makes libevdev update the state that Buttons
        // queries below.
        rc = libevdev_next_event(fDevice, LIBEVDEV_READ_FLAG_NORMAL, &event);
        if (rc == LIBEVDEV_READ_STATUS_SYNC) {
            // Events were dropped: the device's state is brought up to date.
            do
                rc = libevdev_next_event(fDevice, LIBEVDEV_READ_FLAG_SYNC, &event);
            while (rc == LIBEVDEV_READ_STATUS_SYNC);
            // The inner loop ends when the resync has nothing more to deliver, which is not yet
            // the end of the normal events; reading goes on in normal mode.
            continue;
        }
        if (rc != LIBEVDEV_READ_STATUS_SUCCESS)
            break;
    }
    // The device was unplugged. Starting the interval here puts the first search a second later.
    if (rc == -ENODEV) {
        Close();
        fLastSearch = std::chrono::steady_clock::now();
        return false;
    }
    // -EAGAIN is the regular end, with no events left. Other codes are negative errno values,
    // hence the sign change for strerror.
    if (rc != -EAGAIN)
        throw std::runtime_error(
            "reading the joystick " + fID.toStdString() + " failed: " + std::strerror(-rc));
    oButtons = Buttons(fDevice, fCodes);
    return true;
}

// The range from BTN_JOYSTICK up to BTN_DIGI holds the joystick and gamepad buttons. Mouse buttons
// lie below it and tablet tools start at BTN_DIGI, so neither makes a device a joystick.
bool TEvdevJoystick::IsJoystick(const libevdev* iDevice)
{
    if (!libevdev_has_event_type(iDevice, EV_KEY))
        return false;
    for (unsigned int code = BTN_JOYSTICK; code < BTN_DIGI; ++code)
        if (libevdev_has_event_code(iDevice, EV_KEY, code))
            return true;
    for (unsigned int code = BTN_TRIGGER_HAPPY; code <= BTN_TRIGGER_HAPPY40; ++code)
        if (libevdev_has_event_code(iDevice, EV_KEY, code))
            return true;
    return false;
}

QString TEvdevJoystick::ID(const libevdev* iDevice)
{
    const auto hex = [](int iValue) {
        // Four upper-case digits, zero-padded: 0x46D becomes "046D".
        return QStringLiteral("%1").arg(iValue & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
    };
    const char* uniq = libevdev_get_uniq(iDevice);
    const char* phys = libevdev_get_phys(iDevice);
    // An empty serial number counts as none. With the physical place used instead, a device is
    // found again only at the same port; with neither, the ID ends in the slash.
    const QString place = uniq && *uniq ? QString::fromUtf8(uniq)
        : phys                          ? QString::fromUtf8(phys)
                                        : QString();
    return QStringLiteral("%1:%2:%3/%4")
        .arg(hex(libevdev_get_id_bustype(iDevice)), hex(libevdev_get_id_vendor(iDevice)),
            hex(libevdev_get_id_product(iDevice)), place);
}

// The position in this list is the button's number, so the order must stay stable. A device with
// codes 0x100 and 0x120 yields 0x120 as button 0 and 0x100 as button 1.
std::vector<unsigned int> TEvdevJoystick::ButtonCodes(const libevdev* iDevice)
{
    std::vector<unsigned int> codes;
    for (unsigned int code = BTN_JOYSTICK; code <= KEY_MAX; ++code)
        if (libevdev_has_event_code(iDevice, EV_KEY, code))
            codes.push_back(code);
    for (unsigned int code = BTN_MISC; code < BTN_JOYSTICK; ++code)
        if (libevdev_has_event_code(iDevice, EV_KEY, code))
            codes.push_back(code);
    return codes;
}

TJoystickButtons TEvdevJoystick::Buttons(
    const libevdev* iDevice, const std::vector<unsigned int>& iCodes)
{
    TJoystickButtons buttons;
    // Codes beyond the state's capacity are left out: of 40 buttons the first 32 are reported,
    // though Info still counts 40.
    const std::size_t count = std::min<std::size_t>(iCodes.size(), JoystickStateButtons);
    for (std::size_t i = 0; i < count; ++i)
        buttons[i] = libevdev_get_event_value(iDevice, EV_KEY, iCodes[i]) != 0;
    return buttons;
}

TJoystickInfo TEvdevJoystick::Info(const libevdev* iDevice)
{
    TJoystickInfo info;
    info.ID = ID(iDevice);
    const char* name = libevdev_get_name(iDevice);
    info.Name = name ? QString::fromUtf8(name) : QString();
    info.ProductName = info.Name;
    info.ButtonCount = static_cast<int>(ButtonCodes(iDevice).size());
    return info;
}

// An empty folder name selects /dev/input.
std::unique_ptr<TJoystickBackend> CreateEvdevJoystickBackend(const QString& iFolder)
{
    return std::make_unique<TEvdevJoystickBackend>(iFolder);
}
