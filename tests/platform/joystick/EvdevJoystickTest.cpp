// What is read of an input event device, on devices libevdev describes in memory: which
// devices are joysticks, their IDs, the order of their buttons and the state of the first
// 32.

#include "platform/joystick/EvdevJoystick.h"

#include <libevdev/libevdev.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lets unique_ptr release a device through libevdev_free, so a failed assertion does not leak it.
struct TFree {
    void operator()(libevdev* iDevice) const { libevdev_free(iDevice); }
};
using TDevice = std::unique_ptr<libevdev, TFree>;

// Builds a device that exists in memory only, with no file descriptor behind it. The name and
// numbers are fixed, and the tests below expect them in the ID and the info; iKeys are the key
// codes it claims to have.
TDevice MakeDevice(const std::vector<unsigned int>& iKeys)
{
    TDevice device(libevdev_new());
    libevdev_set_name(device.get(), "Pad");
    libevdev_set_id_bustype(device.get(), 0x03);
    libevdev_set_id_vendor(device.get(), 0x046d);
    libevdev_set_id_product(device.get(), 0xc216);
    libevdev_enable_event_type(device.get(), EV_KEY);
    for (unsigned int key : iKeys)
        libevdev_enable_event_code(device.get(), EV_KEY, key, nullptr);
    return device;
}

} // namespace

TEST(EvdevJoystickTest, JoysticksAreTheDevicesWithJoystickOrGamepadButtons)
{
    // One button is enough, from any of three ranges: joystick, gamepad or the trigger-happy
    // extras.
    EXPECT_TRUE(TEvdevJoystick::IsJoystick(MakeDevice({ BTN_TRIGGER }).get()));
    EXPECT_TRUE(TEvdevJoystick::IsJoystick(MakeDevice({ BTN_SOUTH, BTN_EAST }).get()));
    EXPECT_TRUE(TEvdevJoystick::IsJoystick(MakeDevice({ BTN_TRIGGER_HAPPY1 }).get()));
    EXPECT_FALSE(TEvdevJoystick::IsJoystick(MakeDevice({ KEY_A, KEY_ENTER }).get()));
    // Mouse buttons lie just below the joystick codes and pen tools just above the gamepad ones,
    // so these two cases pin both ends of the range.
    EXPECT_FALSE(TEvdevJoystick::IsJoystick(MakeDevice({ BTN_LEFT, BTN_RIGHT }).get()));
    EXPECT_FALSE(TEvdevJoystick::IsJoystick(MakeDevice({ BTN_TOOL_PEN }).get()));
}

TEST(EvdevJoystickTest, TheIDNamesTheDeviceByItsSerialElseItsPlace)
{
    const TDevice device = MakeDevice({ BTN_SOUTH });
    // With no serial set, the physical place is what tells two equal devices apart.
    libevdev_set_phys(device.get(), "usb-0000:00:14.0-2/input0");
    EXPECT_EQ(TEvdevJoystick::ID(device.get()), "0003:046D:C216/usb-0000:00:14.0-2/input0");
    // The place is still set, so this shows that the serial wins over it and does not merely fill
    // a gap.
    libevdev_set_uniq(device.get(), "A1B2");
    EXPECT_EQ(TEvdevJoystick::ID(device.get()), "0003:046D:C216/A1B2");
    const TJoystickInfo info = TEvdevJoystick::Info(device.get());
    EXPECT_EQ(info.Name, "Pad");
    EXPECT_EQ(info.ButtonCount, 1);
}

TEST(EvdevJoystickTest, ButtonsRunFromTheFirstJoystickButtonAndStopAt32)
{
    // Forty trigger-happy buttons, the gamepad's A, and one button below the joystick range.
    std::vector<unsigned int> keys { BTN_0, BTN_SOUTH };
    for (unsigned int k = BTN_TRIGGER_HAPPY1; k <= BTN_TRIGGER_HAPPY40; ++k)
        keys.push_back(k);
    const TDevice device = MakeDevice(keys);
    const std::vector<unsigned int> codes = TEvdevJoystick::ButtonCodes(device.get());
    // 1 gamepad button + 40 trigger-happy buttons + BTN_0 = 42: the list of codes is not cut at
    // 32, only the state is.
    ASSERT_EQ(codes.size(), 42u);
    EXPECT_EQ(codes[0], unsigned(BTN_SOUTH));
    EXPECT_EQ(codes[1], unsigned(BTN_TRIGGER_HAPPY1));
    // BTN_0 has the lowest code of all but lies below the joystick range, so it is numbered after
    // the buttons that start there.
    EXPECT_EQ(codes[41], unsigned(BTN_0));

    libevdev_set_event_value(device.get(), EV_KEY, BTN_SOUTH, 1);
    libevdev_set_event_value(device.get(), EV_KEY, BTN_TRIGGER_HAPPY3, 1);
    libevdev_set_event_value(device.get(), EV_KEY, BTN_TRIGGER_HAPPY40, 1); // button 41
    libevdev_set_event_value(device.get(), EV_KEY, BTN_0, 1); // button 42
    const TJoystickButtons buttons = TEvdevJoystick::Buttons(device.get(), codes);
    // BTN_SOUTH is index 0 and BTN_TRIGGER_HAPPY3 index 3 (HAPPY1 is 1, HAPPY2 is 2). The other
    // two pressed buttons have indexes 40 and 41, past the last bit, 31, and must be dropped
    // without disturbing the lower bits.
    EXPECT_EQ(buttons.to_ulong(), (1ul << 0) | (1ul << 3));
}

TEST(EvdevJoystickTest, AFolderWithoutDevicesOffersNone)
{
    const auto backend = CreateEvdevJoystickBackend(QStringLiteral("/nonexistent"));
    // A missing folder counts as having no devices and is not an error; opening a given ID there
    // is one, and throws.
    EXPECT_TRUE(backend->Devices().empty());
    EXPECT_THROW(backend->Open(QStringLiteral("0003:046D:C216/x")), std::runtime_error);
}
