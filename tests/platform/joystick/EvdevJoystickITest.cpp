// The input event backend on a virtual gamepad made through /dev/uinput, where the
// machine lets the test make one (skipped elsewhere): the pad is listed with its ID, its
// buttons are read as the test presses them, and once it is gone it does not answer.

#include "platform/joystick/EvdevJoystick.h"

#include "support/TestSupport.h"

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

TEST(EvdevJoystickITest, AVirtualPadIsListedReadAndLost)
{
    const int uinput = ::open("/dev/uinput", O_RDWR | O_CLOEXEC);
    if (uinput < 0)
        GTEST_SKIP() << "no /dev/uinput here";
    // The process number in the name and the place keeps this pad apart from real devices and from
    // pads of other test runs at the same time.
    const QByteArray name = "Quorvane test pad " + QByteArray::number(::getpid());
    const QByteArray phys = "quorvane-test/" + QByteArray::number(::getpid());
    libevdev* model = libevdev_new();
    libevdev_set_name(model, name.constData());
    libevdev_set_phys(model, phys.constData());
    libevdev_set_id_bustype(model, BUS_USB);
    libevdev_set_id_vendor(model, 0x1234);
    libevdev_set_id_product(model, 0x5678);
    libevdev_enable_event_type(model, EV_KEY);
    for (unsigned int key : { BTN_SOUTH, BTN_EAST, BTN_NORTH })
        libevdev_enable_event_code(model, EV_KEY, key, nullptr);
    libevdev_uinput* pad = nullptr;
    const int rc = libevdev_uinput_create_from_device(model, uinput, &pad);
    // The virtual device has been made from the description by now, so the model can go whether or
    // not the creation worked.
    libevdev_free(model);
    if (rc < 0) {
        ::close(uinput);
        GTEST_SKIP() << "no virtual device could be made";
    }

    const auto backend = CreateEvdevJoystickBackend();
    // Bus, vendor and product in hex, then the place: the model has no serial set, so the ID ends
    // in phys. BUS_USB is 3, hence 0003.
    const QString id = QStringLiteral("0003:1234:5678/") + QString::fromLatin1(phys);
    TJoystickInfo info;
    // The device node appears, and becomes readable, some time after uinput returns, so the list
    // is asked again until the pad is in it.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            for (const TJoystickInfo& device : backend->Devices())
                if (device.ID == id)
                    info = device;
            return !info.ID.isEmpty();
        },
        std::chrono::seconds(20)))
        << "the pad was not listed (no permission to read /dev/input?)";
    EXPECT_EQ(info.Name, QString::fromLatin1(name));
    EXPECT_EQ(info.ButtonCount, 3);

    std::unique_ptr<TJoystickDevice> device = backend->Open(id);
    const auto press = [&](unsigned int iKey, int iValue) {
        libevdev_uinput_write_event(pad, EV_KEY, iKey, iValue);
        // SYN_REPORT ends the group of events; without it the kernel would hold the key change
        // back from readers.
        libevdev_uinput_write_event(pad, EV_SYN, SYN_REPORT, 0);
    };
    // Polls until the whole mask matches, since an event written to the pad reaches the reader
    // with a delay. A failed Poll counts as not yet.
    const auto buttonsAre = [&](unsigned long iMask) {
        return testsupport::WaitFor(
            [&] {
                TJoystickButtons buttons;
                return device->Poll(buttons) && buttons.to_ulong() == iMask;
            },
            std::chrono::seconds(20));
    };
    press(BTN_EAST, 1);
    // Buttons are numbered by rising key code: South is bit 0, East bit 1 and North bit 2, so East
    // alone gives 0x2.
    EXPECT_TRUE(buttonsAre(0x2));
    press(BTN_NORTH, 1);
    press(BTN_EAST, 0);
    // North is down and East is up again: only bit 2 is left, 0x4.
    EXPECT_TRUE(buttonsAre(0x4));

    // The descriptor was opened by the test and not by libevdev, so destroying the pad leaves it
    // open and it is closed separately.
    libevdev_uinput_destroy(pad);
    ::close(uinput);
    TJoystickButtons buttons;
    // Reads may still succeed for a moment after the pad is destroyed, so this waits for the first
    // Poll that fails.
    EXPECT_TRUE(
        testsupport::WaitFor([&] { return !device->Poll(buttons); }, std::chrono::seconds(20)));
}
