// The console's reports: each datagram of the table gives the expected callback, or none.

#include "SessionFixture.h"

using namespace lumetratest;

namespace {

// The class sits in the top two bits of the message byte and the message number in the low six: R
// | 2 is 0x82 and E | 2 is 0xC2.
constexpr uint8_t R = 0x80; // reply class
constexpr uint8_t E = 0xC0; // event class

// Rows that expect no report stop after false and leave the rest at its defaults. In type, 0
// stands for a reply and 1 for an event.
struct TDecodeCase {
    const char* name;
    Bytes datagram;
    bool expectReport;
    int id = -1;
    int type = -1;
    std::vector<double> values = {};
    std::string text = {};
};

// GoogleTest finds this operator when it prints a parameter; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& oStream, const TDecodeCase& iCase)
{
    return oStream << iCase.name;
}

std::vector<double> Zeros(std::size_t iCount)
{
    return std::vector<double>(iCount, 0.0);
}

// Expected for the payload 1B 00 00 00 00 C0, where b2 is the first value byte. 0x1B is 00 01 10
// 11 in binary, so read from the low bits it holds 3, 2, 1 and 0. The active and inactive pairs of
// eight modules fill b2 to b5, and the active_and_fader pairs follow in b6 and b7.
std::vector<double> ConfigOnExpected()
{
    // Per module: active, active_and_fader, inactive.
    std::vector<double> values = Zeros(24);
    values[0] = 3; // module 1 active: bits 0-1 of b2
    values[2] = 2; // module 1 inactive: bits 2-3 of b2
    values[3] = 1; // module 2 active: bits 4-5 of b2
    values[22] = 3; // module 8 active_and_fader: bits 6-7 of b7
    return values;
}

// Expected for the payload E4 00 00 00 00 FF. 0xE4 is 11 10 01 00 in binary, giving 0 and 1 for
// the first cue, 2 and 3 for the second. Eleven cues take 44 bits, so the last cue sits in the low
// half of the sixth byte and the set bits of its high half must appear nowhere.
std::vector<double> ConfigCueExpected()
{
    // Per cue: active, inactive.
    std::vector<double> values = Zeros(22);
    values[1] = 1;
    values[2] = 2;
    values[3] = 3;
    values[20] = 3;
    values[21] = 3;
    return values;
}

// Eight different values, so that a swapped or shifted byte shows up.
const std::vector<double> kOneToEight { 1, 2, 3, 4, 5, 6, 7, 8 };

// Ids are written as numbers rather than constants, so a renumbered constant fails here. In the
// Levels row the low six bits of a byte give whole steps from -50 and the top two bits add
// quarters: 0xF2 is 50 - 50 + 3 * 0.25 = 0.75, and 0x40 is -50 + 0.25 = -49.75. In
// StateCueSomeBits, 0x05 sets cues 0 and 2, and 0x02 in the second byte sets cue 9. The threshold
// byte 0xD8 is read as signed, giving -40.
const TDecodeCase kDecodeCases[] = {
    // The console's firmware answer; byte 0 of the payload is not looked at.
    { "FirmwareReply", Datagram({ 0x0A, 0x81, 0x02, 0x05 }), true, 0, 0, { 2, 5 },
        "K&V Lumetra Firmware v2.5" },
    { "FirmwareIgnoresByteZero", Datagram({ 0x55, 0x81, 0x0C, 0x22 }), true, 0, 0, { 12, 34 },
        "K&V Lumetra Firmware v12.34" },
    { "FirmwareAsEvent", Datagram({ 0x0A, 0xC1, 0x02, 0x05 }), false },
    { "CtrlLedEvent", Report(E | 2, { 5, 2 }), true, 32, 1, { 5, 2 } },
    { "CtrlLedAsReply", Report(R | 2, { 5, 2 }), false },
    { "CtrlLedBlinkEvent", Report(E | 3, { 1, 2, 0, 2 }), true, 33, 1, { 1, 2, 0, 2 } },
    { "CtrlSwitchMask", Report(E | 4, { 0x34, 0x12 }), true, 34, 1, { 0x1234 } },
    { "CtrlSwitchAsReply", Report(R | 4, { 0x34, 0x12 }), false },
    { "StateComm", Report(R | 11, { 1, 2, 3 }), true, 109, 0, { 1, 2, 3 } },
    { "StateCough", Report(E | 12, { 4, 5, 6 }), true, 110, 1, { 4, 5, 6 } },
    { "StateVT", Report(E | 13, { 1, 2, 3, 4, 5, 6, 7, 8 }), true, 111, 1, kOneToEight },
    { "ConfigAutoOn", Report(R | 17, { 1, 2, 3, 4, 5, 6, 7, 8 }), true, 64, 0, kOneToEight },
    { "ConfigCueReset", Report(R | 18, { 0xFF, 0x80, 3, 4, 5, 6, 7, 8 }), true, 65, 0,
        { 255, 128, 3, 4, 5, 6, 7, 8 } },
    { "ConfigOnAir", Report(E | 19, { 1, 2, 3, 4, 5, 6, 7, 0xF0 }), true, 66, 1,
        { 1, 2, 3, 4, 5, 6, 7, 240 } },
    { "ConfigCrmMute", Report(R | 20, { 1, 0, 1 }), true, 67, 0, { 1, 0, 1 } },
    { "ConfigCrmAutoCueReset", Report(R | 21, { 7, 8, 9 }), true, 68, 0, { 7, 8, 9 } },
    { "ConfigStudioRemote", Report(R | 22, { 0x81, 2, 3 }), true, 69, 0, { 129, 2, 3 } },
    { "ConfigCueInterlock", Report(R | 23, { 1 }), true, 70, 0, { 1 } },
    { "ConfigGpo", Report(R | 24, { 1, 2, 3, 4, 5, 6, 7, 8 }), true, 71, 0, kOneToEight },
    { "ConfigCueBitFields", Report(R | 25, { 0xE4, 0, 0, 0, 0, 0xFF }), true, 72, 0,
        ConfigCueExpected() },
    { "ConfigOnBitFields", Report(R | 26, { 0x1B, 0, 0, 0, 0, 0xC0 }), true, 73, 0,
        ConfigOnExpected() },
    { "ConfigOnFaderOfModuleOne", Report(R | 26, { 0, 0, 0, 0, 0x03 }), true, 73, 0,
        [] {
            // The fifth value byte is b6, where the active_and_fader pairs begin, so its low two
            // bits belong to module 1.
            auto v = Zeros(24);
            v[1] = 3;
            return v;
        }() },
    { "ConfigFaderReserve", Report(E | 27, { 1, 2, 3, 4, 5, 6, 7, 8 }), true, 74, 1, kOneToEight },
    { "ConfigSilenceDetection", Report(R | 28, { 0xD8, 10, 1, 2, 3 }), true, 75, 0,
        { -40, 10, 1, 2, 3 } },
    { "ConfigPhantom", Report(R | 29, { 1, 1, 0 }), true, 76, 0, { 1, 1, 0 } },
    { "ConfigMicAtLine", Report(R | 30, { 0, 1, 1 }), true, 77, 0, { 0, 1, 1 } },
    { "StateOnReply", Report(R | 32, { 1, 2, 3, 4, 5, 6, 7, 8 }), true, 96, 0, kOneToEight },
    { "StateOnEvent", Report(E | 32, { 1, 0, 0, 0, 0, 0, 0, 1 }), true, 96, 1,
        { 1, 0, 0, 0, 0, 0, 0, 1 } },
    { "StateOnClass40", Report(0x40 | 32, { 1 }), false },
    { "StateOnClass00", Report(32, { 1 }), false },
    { "StateCueAllBits", Report(E | 33, { 0xFF, 0xFF }), true, 97, 1,
        std::vector<double>(11, 1.0) },
    { "StateCueSomeBits", Report(E | 33, { 0x05, 0x02 }), true, 97, 1,
        { 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0 } },
    { "StateFader", Report(E | 34, { 1, 2, 3, 4, 5, 6, 7, 8 }), true, 98, 1, kOneToEight },
    { "Report99", Report(E | 35, { 7, 8 }), true, 99, 1, { 7, 8 } },
    { "StateSrcSel", Report(R | 36, { 1, 0, 1, 0, 1, 0, 1, 0 }), true, 100, 0,
        { 1, 0, 1, 0, 1, 0, 1, 0 } },
    { "NonStop", Report(E | 37, { 1 }), true, 101, 1, { 1 } },
    { "MicOn", Report(E | 38, { 1 }), true, 102, 1, { 1 } },
    { "Report103", Report(E | 39, { 3, 4 }), true, 103, 1, { 3, 4 } },
    { "Report104", Report(R | 40, { 5, 6 }), true, 104, 0, { 5, 6 } },
    { "SilenceDetection", Report(E | 41, { 1 }), true, 105, 1, { 1 } },
    { "StateModule", Report(E | 42, { 1, 2, 3, 4, 5, 6, 7, 8 }), true, 106, 1, kOneToEight },
    { "Report107", Report(E | 43, { 9 }), true, 107, 1, { 9 } },
    { "TrackState", Report(R | 44, { 0, 1, 2, 0, 1, 2, 0, 1 }), true, 108, 0,
        { 0, 1, 2, 0, 1, 2, 0, 1 } },
    { "Report112", Report(E | 45, { 9 }), true, 112, 1, { 9 } },
    { "Report112AsReply", Report(R | 45, { 9 }), false },
    { "Levels", Report(E | 48, { 0x32, 0x00, 0xFF, 0x40, 0x80, 0xF2 }), true, 128, 1,
        { 0.0, -50.0, 13.75, -49.75, -49.5, 0.75 } },
    { "LevelsAsReply", Report(R | 48, { 0x32 }), false },
    { "UnknownMessage5", Report(E | 5, { 1 }), false },
    { "UnknownMessage31", Report(R | 31, { 1 }), false },
    { "UnknownMessage63", Report(E | 63, { 1 }), false },
};

// Each row runs as its own test with a newly opened session, so no row depends on an earlier one.
class DecodeTest : public TSessionFixture<::testing::TestWithParam<TDecodeCase>> { };

TEST_P(DecodeTest, GivesTheExpectedCallback)
{
    const TDecodeCase& c = GetParam();
    // This returns after the marker has come back, so an empty list means the datagram was dropped
    // and not that its report is late.
    auto reports = ReportsOf(c.datagram);
    if (!c.expectReport) {
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(reports.empty()) << "got callback id " << reports.front().id;
        return;
    }
    // ASSERT leaves the test here on a wrong count, before reports[0] is read.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, c.id);
    EXPECT_EQ(reports[0].type, c.type);
    // Exact equality works for the levels too, since quarters have an exact binary form.
    EXPECT_EQ(reports[0].values, c.values);
    EXPECT_EQ(reports[0].text, c.text);
}

// Row names become test names, so they must be unique and made of characters that GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(Reports, DecodeTest, ::testing::ValuesIn(kDecodeCases),
    [](const auto& iInfo) { return std::string(iInfo.param.name); });

// Datagrams that are not a report of this console never reach the callback.
class FramingTest : public TSessionFixture<> { };

TEST_F(FramingTest, ForeignShortAndLongDatagramsGiveNoCallback)
{
    // Each variant below departs from this one in a single way, and the last part of the test
    // shows that this one is accepted.
    const Bytes good = Report(E | 32, { 1 });
    Bytes wrongHeader = good;
    wrongHeader[1] = 0xA1;
    // Eleven bytes, one too few; the next has thirteen, one too many.
    Bytes shortOne(good.begin(), good.end() - 1);
    Bytes longOne = good;
    longOne.push_back(0);
    Bytes huge = good;
    // 300 is beyond what one byte can count, so a length narrowed to eight bits would become 44.
    huge.resize(300, 0);

    for (const Bytes& datagram : { wrongHeader, shortOne, longOne, huge }) {
        SCOPED_TRACE(Hex(datagram));
        EXPECT_TRUE(ReportsOf(datagram).empty());
    }

    // The same good report from another host is ignored; from another port of the console's
    // host it is taken.
    TUdpPeer otherHost("127.0.0.2");
    // The marker still comes from the console's own address, so the wait ends although the
    // datagram under test is ignored.
    EXPECT_TRUE(ReportsOf(good, otherHost).empty());
    TUdpPeer otherPort("127.0.0.1");
    auto reports = ReportsOf(good, otherPort);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, LUMETRA_CB_STATE_ON);
}

} // namespace
