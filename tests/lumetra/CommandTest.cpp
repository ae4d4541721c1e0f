// The commands and requests: each export sends one datagram with the expected payload.

#include "SessionFixture.h"

#include <algorithm>
#include <functional>

using namespace lumetratest;

namespace {

// One parameter for both tests below. The call is stored as a function of the session, so the same
// row can run with the fixture's session and with a null one.
struct TCommandCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<int(lumetra_session*)> send;
    // In the command rows the first byte is the length, itself included, and the second the
    // command's code: RemoteOn's 04 05 07 01 is four bytes long. Request rows have 00 in place of
    // the length.
    Bytes payload; // the payload bytes before the zero padding
};

// GoogleTest uses this to describe the parameter of a failing test; without it the report would
// show the struct's raw bytes.
std::ostream& operator<<(std::ostream& oStream, const TCommandCase& iCase)
{
    return oStream << iCase.name;
}

using S = lumetra_session*;

// Some rows pass arguments wider than a byte to fix what is sent: 0x1FF goes out as FF, 0x104 as
// 04, and -40 as D8 (256 - 40 = 216). Request numbers are mapped, not copied throughout: 64 gives
// 51 and 77 gives 5E, while 96 gives 60 unchanged. The unknown requests 5, 33 and 0xFFFFFFFF still
// succeed and send 00 00.
const TCommandCase kCommandCases[] = {
    { "CtrlLedAllOff", [](S s) { return lumetra_ctrl_led(s, 255, 0); },
        { 0x04, 0x02, 0xFF, 0x00 } },
    { "CtrlLedLowEightBits", [](S s) { return lumetra_ctrl_led(s, 0x1FF, 0x102); },
        { 0x04, 0x02, 0xFF, 0x02 } },
    { "CtrlLedBlink", [](S s) { return lumetra_ctrl_led_blink(s, 3, 1, 2, 2); },
        { 0x06, 0x03, 0x03, 0x01, 0x02, 0x02 } },
    { "RemoteOn", [](S s) { return lumetra_remote_on(s, 7, 1); }, { 0x04, 0x05, 0x07, 0x01 } },
    { "RemoteCue", [](S s) { return lumetra_remote_cue(s, 10, 2); }, { 0x04, 0x06, 0x0A, 0x02 } },
    { "RemoteCueReset", [](S s) { return lumetra_remote_cue_reset(s); }, { 0x02, 0x07 } },
    { "RemoteAutoCueAnnouncer", [](S s) { return lumetra_remote_auto_cue_announcer(s, 1); },
        { 0x03, 0x08, 0x01 } },
    { "RemoteAutoCueCrm", [](S s) { return lumetra_remote_auto_cue_crm(s, 2); },
        { 0x03, 0x09, 0x02 } },
    { "RemoteNonStop", [](S s) { return lumetra_remote_non_stop(s, 1); }, { 0x03, 0x0A, 0x01 } },
    { "RemoteComm", [](S s) { return lumetra_remote_comm(s, 1, 1); }, { 0x04, 0x0B, 0x01, 0x01 } },
    { "RemoteCough", [](S s) { return lumetra_remote_cough(s, 2, 0); },
        { 0x04, 0x0C, 0x02, 0x00 } },
    { "RemoteVT", [](S s) { return lumetra_remote_vt(s, 255, 2); }, { 0x04, 0x0D, 0xFF, 0x02 } },
    { "ConfigSave", [](S s) { return lumetra_config_save(s); }, { 0x02, 0x10 } },
    { "ConfigAutoOn", [](S s) { return lumetra_config_auto_on(s, 3, 1); },
        { 0x04, 0x11, 0x03, 0x01 } },
    { "ConfigCueReset", [](S s) { return lumetra_config_cue_reset(s, 4, 0xA5); },
        { 0x04, 0x12, 0x04, 0xA5 } },
    { "ConfigOnAir", [](S s) { return lumetra_config_on_air(s, 5, 0x0F); },
        { 0x04, 0x13, 0x05, 0x0F } },
    { "ConfigCrmMute", [](S s) { return lumetra_config_crm_mute(s, 6, 1); },
        { 0x04, 0x14, 0x06, 0x01 } },
    { "ConfigCrmAutoCueReset", [](S s) { return lumetra_config_crm_auto_cue_reset(s, 7, 0); },
        { 0x04, 0x15, 0x07, 0x00 } },
    { "ConfigStudioRemote", [](S s) { return lumetra_config_studio_remote(s, 0, 0x81); },
        { 0x04, 0x16, 0x00, 0x81 } },
    { "ConfigCueInterlock", [](S s) { return lumetra_config_cue_interlock(s, 1); },
        { 0x03, 0x17, 0x01 } },
    { "ConfigGpo", [](S s) { return lumetra_config_gpo(s, 1, 2, 3, 0x104, 0x55); },
        { 0x07, 0x18, 0x01, 0x02, 0x03, 0x04, 0x55 } },
    { "ConfigCue", [](S s) { return lumetra_config_cue(s, 8, 1, 2); },
        { 0x05, 0x19, 0x08, 0x01, 0x02 } },
    { "ConfigOn", [](S s) { return lumetra_config_on(s, 2, 1, 2, 3); },
        { 0x06, 0x1A, 0x02, 0x01, 0x02, 0x03 } },
    { "ConfigFaderReserve", [](S s) { return lumetra_config_fader_reserve(s, 1, 1); },
        { 0x04, 0x1B, 0x01, 0x01 } },
    { "ConfigSilenceDetection",
        [](S s) { return lumetra_config_silence_detection(s, -40, 30, 1, 2, 3); },
        { 0x07, 0x1C, 0xD8, 0x1E, 0x01, 0x02, 0x03 } },
    { "ConfigPhantom", [](S s) { return lumetra_config_phantom(s, 3, 1); },
        { 0x04, 0x1D, 0x03, 0x01 } },
    { "ConfigMicAtLine", [](S s) { return lumetra_config_mic_at_line(s, 4, 0); },
        { 0x04, 0x1E, 0x04, 0x00 } },
    { "TrackState", [](S s) { return lumetra_track_state(s, 0, 2); }, { 0x04, 0x2C, 0x00, 0x02 } },
    { "RequestFirmware", [](S s) { return lumetra_request(s, 0); }, { 0x00, 0x41 } },
    { "RequestCtrlLed", [](S s) { return lumetra_request(s, 32); }, { 0x00, 0x44 } },
    { "RequestConfigAutoOn", [](S s) { return lumetra_request(s, 64); }, { 0x00, 0x51 } },
    { "RequestConfigMicAtLine", [](S s) { return lumetra_request(s, 77); }, { 0x00, 0x5E } },
    { "RequestStateOn", [](S s) { return lumetra_request(s, 96); }, { 0x00, 0x60 } },
    { "RequestSrcSel", [](S s) { return lumetra_request(s, 100); }, { 0x00, 0x64 } },
    { "RequestTrackState", [](S s) { return lumetra_request(s, 108); }, { 0x00, 0x6C } },
    { "RequestStateComm", [](S s) { return lumetra_request(s, 109); }, { 0x00, 0x4B } },
    { "RequestStateVT", [](S s) { return lumetra_request(s, 111); }, { 0x00, 0x4D } },
    { "RequestUnknownFive", [](S s) { return lumetra_request(s, 5); }, { 0x00, 0x00 } },
    { "RequestUnknown33", [](S s) { return lumetra_request(s, 33); }, { 0x00, 0x00 } },
    { "RequestUnknownHuge", [](S s) { return lumetra_request(s, 0xFFFFFFFFu); }, { 0x00, 0x00 } },
};

// The fixture template takes the GoogleTest base as its argument, which puts the session and
// GetParam() into one class.
class CommandTest : public TSessionFixture<::testing::TestWithParam<TCommandCase>> { };

// Compares the whole datagram, so a wrong lead byte, length or padding fails a row just as a wrong
// payload does.
TEST_P(CommandTest, SendsItsPayload)
{
    const TCommandCase& c = GetParam();
    // An assertion, so that a refused call ends the test before a datagram is asked for.
    ASSERT_EQ(c.send(fSession), 0);
    // Parentheses matter here: they make twelve zero bytes, where braces would make the two bytes
    // 12 and 0. What the payload leaves untouched is the expected padding.
    Bytes expected(12, 0);
    // Two A0 bytes lead each datagram. RemoteOn is thus expected as A0 A0 04 05 07 01 followed by
    // six zeros.
    expected[0] = expected[1] = 0xA0;
    // The copy does not check its target's size: a payload may have at most 10 bytes, and the
    // longest row now has 7.
    std::copy(c.payload.begin(), c.payload.end(), expected.begin() + 2);
    EXPECT_EQ(Hex(NextCommand()), Hex(expected));
}

// Runs the same rows without a session. Even the unknown requests, which return 0 with a session,
// must return -1 here.
TEST_P(CommandTest, FailsOnANullHandle)
{
    EXPECT_EQ(GetParam().send(nullptr), -1);
}

// Each row yields both tests, named after it, such as
// Commands/CommandTest.SendsItsPayload/RemoteOn. Without the name function the rows would be
// numbered, and inserting one would rename those after it.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, ::testing::ValuesIn(kCommandCases),
    [](const auto& iInfo) { return std::string(iInfo.param.name); });

} // namespace
