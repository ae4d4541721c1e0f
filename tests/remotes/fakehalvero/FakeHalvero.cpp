// A stand-in of the USB desk's vendor library for the desk remote's tests: it notes every
// call as a line ("open", "led 255 0" ...), answers halveroOpen with a result the test
// sets, and fires the registered callbacks from a thread of its own, as the real library
// does. The fake_halvero_* exports let the test steer it. It lacks the entries the remote
// binds but never calls.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using TSignalCallback = void (*)(std::int32_t, std::uint8_t, void*);
using TEncoderCallback = void (*)(std::int32_t, std::uint8_t, void*);

struct TFake {
    std::mutex Lock;
    std::string Calls;
    std::int32_t OpenResult = 0;
    TSignalCallback Signal = nullptr;
    void* SignalData = nullptr;
    TEncoderCallback Encoder = nullptr;
    void* EncoderData = nullptr;
};

TFake gFake;

void Note(const char* iFormat, int a = 0, int b = 0, int c = 0, int d = 0)
{
    char line[128];
    std::snprintf(line, sizeof line, iFormat, a, b, c, d);
    std::lock_guard guard(gFake.Lock);
    gFake.Calls += line;
    gFake.Calls += '\n';
}

} // namespace

FAKE_EXPORT std::int32_t halveroOpen()
{
    Note("open");
    std::lock_guard guard(gFake.Lock);
    return gFake.OpenResult;
}

FAKE_EXPORT void halveroClose()
{
    Note("close");
}

FAKE_EXPORT void halveroEnableLogging(std::uint8_t iOn)
{
    Note("logging %d", iOn);
}

FAKE_EXPORT void halveroSetReadMode(std::int32_t iTimeout)
{
    Note("readmode %d", iTimeout);
}

FAKE_EXPORT void halveroSetControlSignalChangeCB(TSignalCallback iCallback, void* iData)
{
    Note("set signal callback");
    std::lock_guard guard(gFake.Lock);
    gFake.Signal = iCallback;
    gFake.SignalData = iData;
}

FAKE_EXPORT void halveroClearControlSignalChangeCB()
{
    Note("clear signal callback");
    std::lock_guard guard(gFake.Lock);
    gFake.Signal = nullptr;
}

FAKE_EXPORT void halveroSetEncoderChangeCB(TEncoderCallback iCallback, void* iData)
{
    Note("set encoder callback");
    std::lock_guard guard(gFake.Lock);
    gFake.Encoder = iCallback;
    gFake.EncoderData = iData;
}

FAKE_EXPORT void halveroClearEncoderChangeCB()
{
    Note("clear encoder callback");
    std::lock_guard guard(gFake.Lock);
    gFake.Encoder = nullptr;
}

FAKE_EXPORT void halveroSetLed(std::int32_t iLed, std::int32_t iColor)
{
    Note("led %d %d", iLed, iColor);
}

FAKE_EXPORT void halveroSetLedBlink(
    std::int32_t iLed, std::int32_t iOn, std::int32_t iOff, std::int32_t iSpeed)
{
    Note("blink %d %d %d %d", iLed, iOn, iOff, iSpeed);
}

FAKE_EXPORT void fake_halvero_set_open_result(std::int32_t iResult)
{
    std::lock_guard guard(gFake.Lock);
    gFake.OpenResult = iResult;
}

// The calls noted since the last time, one per line, into oText (NUL-terminated).
FAKE_EXPORT void fake_halvero_take_calls(char* oText, std::int32_t iSize)
{
    std::lock_guard guard(gFake.Lock);
    std::snprintf(oText, static_cast<std::size_t>(iSize), "%s", gFake.Calls.c_str());
    gFake.Calls.clear();
}

FAKE_EXPORT void fake_halvero_signal(std::int32_t iSignal, std::uint8_t iPressed)
{
    std::thread([=] {
        std::lock_guard guard(gFake.Lock);
        if (gFake.Signal)
            gFake.Signal(iSignal, iPressed, gFake.SignalData);
    }).join();
}

FAKE_EXPORT void fake_halvero_encoder(std::int32_t iDirection, std::uint8_t iValue)
{
    std::thread([=] {
        std::lock_guard guard(gFake.Lock);
        if (gFake.Encoder)
            gFake.Encoder(iDirection, iValue, gFake.EncoderData);
    }).join();
}
