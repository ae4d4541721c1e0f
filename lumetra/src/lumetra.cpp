// Sessions, the datagram transport, the decoding of console reports and the commands.
//
// A session is created by lumetra_open on the caller's thread and freed by lumetra_close.
// It runs two threads of its own:
// - the reader thread waits for datagrams on the session's socket (one round at most
//   100 ms), and decodes each accepted report while it holds the session mutex, so the
//   callback never runs twice at once and never after lumetra_unregister_callback returned;
// - the keep-alive thread (TKeepAlive, on the steady clock) sends the keep-alive datagram
//   at once and then every ten seconds.
// Commands go out from any thread through the one socket without a lock (one datagram per
// sendto). Closing wakes both threads through a pipe and a condition variable, so it does
// not wait out a round.
//
// Every exported function catches whatever is thrown beneath it: no exception crosses the
// C interface.

#include "lumetra.h"

#include "KeepAlive.h"
#include "logging.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr uint8_t kHeaderByte = 0xA0; // LUMETRA_UDP_HEADER: two of them
constexpr std::size_t kMessageSize = 10; // LUMETRA_PROTOCOL_MESSAGE_SIZE
constexpr std::size_t kDatagramSize = 12; // header and payload
// Larger than a report on purpose: a longer datagram then shows its real length and fails the size
// test, where a 12-byte buffer would cut it down to a seemingly valid report.
constexpr std::size_t kReceiveBufferSize = 256;
constexpr std::size_t kFormatBufferSize = 500;
constexpr std::size_t kLastErrorSize = 128;
// Upper limit of one poll, and so of the time the reader needs to notice fStopReader if the wake
// byte could not be written.
constexpr int kRoundMs = 100;

// The top two bits of a report's code byte give its class and the low six its message number. For
// example 0xA1 is a reply (0x80) with number 33, and 0xE1 is an event (0xC0) with the same number.
constexpr uint8_t kClassMask = 0xC0;
constexpr uint8_t kClassReply = 0x80;
constexpr uint8_t kClassEvent = 0xC0;

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 1;
constexpr int kVersionBuild = 88;
constexpr int kVersionRevision = 0;

const char* const kDashes = "----------------------------------------------------";

} // namespace

// Everything one console connection owns. lumetra_open fills the ports, the socket, the pipe and
// the console address before it starts the threads, and they stay unchanged until lumetra_close,
// which is why the threads and the commands read them without a lock. What changes later is atomic
// or has a mutex of its own.
struct lumetra_session {
    lumetra_session() = default;
    ~lumetra_session();
    lumetra_session(const lumetra_session&) = delete;
    lumetra_session& operator=(const lumetra_session&) = delete;

    void StopThreads();

    uint16_t fReceivePort = 0;
    uint16_t fSendPort = 0;
    // -1 means not open, here and in fWakePipe, so the destructor can clean up a session that
    // lumetra_open gave up halfway.
    int fSocket = -1;
    // The reader polls the read end beside the socket; StopThreads writes one byte to the other
    // end to break the poll.
    int fWakePipe[2] = { -1, -1 };
    // Touched by the reader thread alone, so receiving into it needs no lock.
    uint8_t fReceiveBuffer[kReceiveBufferSize] = {};
    // Serves both ways: the target of each send, and the address a datagram must come from to be
    // accepted.
    sockaddr_in fConsole {};

    std::thread fReaderThread;
    std::unique_ptr<lumetra::TKeepAlive> fKeepAlive;
    std::atomic<bool> fStopReader { false };

    // Guarded by fMutex; held by the reader thread while it decodes and calls back.
    std::mutex fMutex;
    lumetra_callback fCallback = nullptr;
    void* fUserData = nullptr;

    // Separate from fMutex, so that a command sent from inside the callback, where the reader
    // already holds fMutex, can still record an error.
    std::mutex fErrorMutex;
    char fLastError[kLastErrorSize] = {};

    // Tested before a line is formatted, so with logging off a command or report costs only this
    // read.
    std::atomic<bool> fLogging { false };
    lumetra::TLogFile fLog;
    // Guards only the folder setting; the open file has its own lock in TLogFile.
    std::mutex fLogFolderMutex;
    std::string fLogFolder;
};

namespace {

void Log(lumetra_session* iSession, const char* iFormat, ...) __attribute__((format(printf, 2, 3)));

// The flag can be cleared between this test and the write. The line then reaches TLogFile with no
// file open and is dropped there, so callers need no lock around Log.
void Log(lumetra_session* iSession, const char* iFormat, ...)
{
    if (!iSession->fLogging)
        return;
    va_list args;
    va_start(args, iFormat);
    iSession->fLog.WriteV(iFormat, args);
    va_end(args);
}

// Turns a pointer into an integer so that the log prints it in one fixed form, hexadecimal with at
// least eight digits.
uintptr_t Address(const void* iPointer)
{
    return reinterpret_cast<uintptr_t>(iPointer);
}

void lumetra_error(lumetra_session* iSession, const char* iFormat, ...)
    __attribute__((format(printf, 2, 3)));

// Keeps the text as the session's last error and also logs it. The text is built in a local buffer
// first, so fErrorMutex is held just for the copy and is free again before the log file is
// written.
void lumetra_error(lumetra_session* iSession, const char* iFormat, ...)
{
    char text[kFormatBufferSize];
    va_list args;
    va_start(args, iFormat);
    std::vsnprintf(text, sizeof(text), iFormat, args);
    va_end(args);
    {
        std::lock_guard lock(iSession->fErrorMutex);
        // The first 127 characters are kept.
        const std::size_t length = std::min(std::strlen(text), sizeof(iSession->fLastError) - 1);
        std::memcpy(iSession->fLastError, text, length);
        iSession->fLastError[length] = '\0';
    }
    Log(iSession, "ERROR: %s", text);
}

// Sends exactly one 12-byte datagram; the array reference makes the compiler reject any other
// size. 0 means that the system took the datagram, not that the console received it, since UDP
// confirms nothing.
int SendDatagram(lumetra_session* iSession, const uint8_t (&iDatagram)[kDatagramSize])
{
    ssize_t sent = ::sendto(iSession->fSocket, iDatagram, kDatagramSize, MSG_NOSIGNAL,
        reinterpret_cast<const sockaddr*>(&iSession->fConsole), sizeof(iSession->fConsole));
    return sent == static_cast<ssize_t>(kDatagramSize) ? 0 : -1;
}

int lumetra_send_udp(lumetra_session* iSession, const uint8_t* iPayload, std::size_t iLength)
{
    if (!iSession)
        return -1;
    // Checked before the copy below, which would otherwise run past the end of the datagram.
    if (iLength > kMessageSize) {
        lumetra_error(iSession, "UDP data length(%d) larger then LUMETRA_PROTOCOL_MESSAGE_SIZE(%d)",
            static_cast<int>(iLength), static_cast<int>(kMessageSize));
        return -1;
    }
    // Zeroed first, so a short payload is padded: the datagram is 12 bytes long whatever iLength
    // is.
    uint8_t datagram[kDatagramSize] = {};
    datagram[0] = kHeaderByte;
    datagram[1] = kHeaderByte;
    std::memcpy(datagram + 2, iPayload, iLength);
    return SendDatagram(iSession, datagram);
}

// Command payload: its used length, the code, then the low eight bits of each argument.
int SendCommand(lumetra_session* iSession, uint8_t iCode, std::initializer_list<int32_t> iArgs)
{
    // The ten bytes leave room for eight arguments after the length and the code, and the loop
    // does not test for more. The longest lists in use, for lumetra_config_gpo and
    // lumetra_config_silence_detection, have five.
    uint8_t payload[kMessageSize] = {};
    std::size_t length = 2;
    payload[1] = iCode;
    for (int32_t arg : iArgs)
        payload[length++] = static_cast<uint8_t>(arg & 0xFF);
    // The length counts itself and the code. Setting LED 5 to colour 2 gives the payload 04 02 05
    // 02, sent as A0 A0 04 02 05 02 and six zero bytes. LUMETRA_ALL goes out as FF; an argument of
    // 256 would go out as 00.
    payload[0] = static_cast<uint8_t>(length);
    return lumetra_send_udp(iSession, payload, length);
}

// Runs an export's body; a null handle and anything thrown give -1.
template <typename TBody> int Guarded(lumetra_session* iSession, TBody&& iBody) noexcept
{
    // Tested before the body runs, because the bodies use the handle without a check of their own.
    if (!iSession)
        return -1;
    try {
        // A body's own result passes through unchanged, so a failed send also reaches the caller
        // as -1.
        return iBody();
    } catch (...) {
        return -1;
    }
}

unsigned U(int32_t iValue)
{
    return static_cast<unsigned>(iValue);
}

// Decodes the report in the receive buffer into the callback and value records and calls
// back. Runs on the reader thread with the session mutex held.
void lumetra_message_handler(lumetra_session* iSession)
{
    // Skips the two header bytes, so b[0] is the first payload byte, b[1] the code and b[2] to
    // b[9] the data. The reader has already checked that 12 bytes arrived, which is what makes
    // b[9] the last index that may be read.
    const uint8_t* b = iSession->fReceiveBuffer + 2; // payload bytes 0-9
    const int messageId = b[1] & 0x3F;
    const uint8_t messageClass = b[1] & kClassMask;
    // Codes with the top bits 00 or 01 are neither a reply nor an event and are dropped.
    if (messageClass != kClassReply && messageClass != kClassEvent)
        return;
    const bool isReply = messageClass == kClassReply;

    // One record is in use per report, chosen by the message number. It lives on this stack frame,
    // so the pointer given to the callback is dead once the handler returns.
    union {
        lumetra_firmware_version firmware;
        lumetra_ctrl_led_values led;
        lumetra_ctrl_led_blink_values ledBlink;
        lumetra_ctrl_switch_values ctrlSwitch;
        lumetra_value1_values value1;
        lumetra_value2_values value2;
        lumetra_value3_values value3;
        lumetra_module_values modules;
        lumetra_flag8_values flag8;
        lumetra_flag3_values flag3;
        lumetra_config_gpo_values gpo;
        lumetra_config_cue_values cue;
        lumetra_config_on_values on;
        lumetra_config_silence_detection_values silence;
        lumetra_state_cue_values stateCue;
        lumetra_levels_values levels;
    } values;
    // Clears the whole union, so fields and text bytes that a case does not set read as zero in
    // the callback.
    std::memset(&values, 0, sizeof(values));

    // Widens one data byte to each int32_t, starting at b[2]. iCount may be at most 8, the number
    // of data bytes in a report.
    auto fillInts = [b](int32_t* oValues, int iCount) {
        for (int i = 0; i < iCount; ++i)
            oValues[i] = b[2 + i];
    };
    auto fillBytes = [b](uint8_t* oValues, int iCount) {
        for (int i = 0; i < iCount; ++i)
            oValues[i] = b[2 + i];
    };

    int32_t id = 0;
    // Both classes are accepted unless a case rules one out; the test after the switch applies the
    // choice.
    bool acceptsReply = true;
    bool acceptsEvent = true;
    switch (messageId) {
    case 1:
        id = LUMETRA_CB_FIRMWARE_VERSION;
        acceptsEvent = false;
        values.firmware.major = b[2];
        values.firmware.minor = b[3];
        // The longest text, with version 255.255, has 29 characters and fits the 32-byte field
        // with its terminator.
        std::snprintf(values.firmware.text, sizeof(values.firmware.text),
            "K&V Lumetra Firmware v%d.%d", b[2], b[3]);
        break;
    case 2:
        id = LUMETRA_CB_CTRL_LED;
        acceptsReply = false;
        values.led.id = b[2];
        values.led.color = b[3];
        break;
    case 3:
        id = LUMETRA_CB_CTRL_LED_BLINK;
        acceptsReply = false;
        values.ledBlink.id = b[2];
        values.ledBlink.color_on = b[3];
        values.ledBlink.color_off = b[4];
        values.ledBlink.blink_speed = b[5];
        break;
    case 4:
        id = LUMETRA_CB_CTRL_SWITCH;
        acceptsReply = false;
        // The low byte comes first: 0x01 then 0x02 gives 0x0201, which is switches 0 and 9.
        values.ctrlSwitch.mask = static_cast<uint16_t>(b[2] + 256 * b[3]);
        break;
    case 11:
    case 12:
        id = messageId == 11 ? LUMETRA_CB_STATE_COMM : LUMETRA_CB_STATE_COUGH;
        fillInts(values.value3.value, 3);
        break;
    case 13:
        id = LUMETRA_CB_STATE_VT;
        fillInts(values.modules.module, 8);
        break;
    case 17:
    case 27:
        id = messageId == 17 ? LUMETRA_CB_CONFIG_AUTO_ON : LUMETRA_CB_CONFIG_FADER_RESERVE;
        fillInts(values.modules.module, 8);
        break;
    case 18:
    case 19:
        id = messageId == 18 ? LUMETRA_CB_CONFIG_CUE_RESET : LUMETRA_CB_CONFIG_ON_AIR;
        fillBytes(values.flag8.flags, 8);
        break;
    case 20:
    case 21:
    case 29:
    case 30:
        // Maps 20, 21, 29 and 30 to the ids 67, 68, 76 and 77, which all carry three values.
        id = messageId + 47;
        fillInts(values.value3.value, 3);
        break;
    case 22:
        id = LUMETRA_CB_CONFIG_STUDIO_REMOTE;
        fillBytes(values.flag3.flags, 3);
        break;
    case 23:
        id = LUMETRA_CB_CONFIG_CUE_INTERLOCK;
        values.value1.value = b[2];
        break;
    case 24:
        id = LUMETRA_CB_CONFIG_GPO;
        // Each group takes four bytes, three values and then the flags: b[2] to b[5] for the first
        // group and b[6] to b[9] for the second.
        for (int g = 0; g < 2; ++g) {
            for (int i = 0; i < 3; ++i)
                values.gpo.group[g].value[i] = b[2 + 4 * g + i];
            values.gpo.group[g].flags = b[5 + 4 * g];
        }
        break;
    case 25:
        id = LUMETRA_CB_CONFIG_CUE;
        // The 11 cues have two fields of two bits each, active before inactive, packed four to a
        // byte from the low bits up, so 22 fields fill b[2] to b[7]. If b[2] is 0x1B, cue[0] gets
        // active 3 and inactive 2, and cue[1] gets active 1 and inactive 0.
        for (int k = 0; k < 22; ++k) {
            int32_t field = (b[2 + k / 4] >> (2 * (k % 4))) & 0x03;
            if (k % 2 == 0)
                values.cue.cue[k / 2].active = field;
            else
                values.cue.cue[k / 2].inactive = field;
        }
        break;
    case 26:
        id = LUMETRA_CB_CONFIG_ON;
        // Two modules share each of b[2] to b[5], with active in the lower two bits of a half byte
        // and inactive in the upper two. The active_and_fader fields follow separately, four to a
        // byte, in b[6] and b[7]. For m = 5, active is bits 4-5 and inactive bits 6-7 of b[4], and
        // active_and_fader is bits 2-3 of b[7].
        for (int m = 0; m < 8; ++m) {
            const uint8_t onByte = b[2 + m / 2];
            const int shift = 4 * (m % 2);
            values.on.module[m].active = (onByte >> shift) & 0x03;
            values.on.module[m].inactive = (onByte >> (shift + 2)) & 0x03;
            values.on.module[m].active_and_fader = (b[6 + m / 4] >> (2 * (m % 4))) & 0x03;
        }
        break;
    case 28:
        id = LUMETRA_CB_CONFIG_SILENCE_DETECTION;
        // The cast brings back the sign: 0xCE becomes -50, where a plain copy would give 206.
        values.silence.threshold = static_cast<int8_t>(b[2]);
        values.silence.interval = b[3];
        values.silence.interval_unit = b[4];
        values.silence.source = b[5];
        values.silence.config = b[6];
        break;
    case 32:
    case 34:
    case 36:
    case 42:
    case 44:
        // These numbers lie exactly 64 below their callback ids: 32 becomes 96,
        // LUMETRA_CB_STATE_ON, and 44 becomes 108, LUMETRA_CB_TRACK_STATE. A number may join this
        // group only if that offset holds for it.
        id = messageId + 64;
        fillInts(values.modules.module, 8);
        break;
    case 33:
        id = LUMETRA_CB_STATE_CUE;
        // One bit per cue: cue[0] to cue[7] come from b[2], cue[8] to cue[10] from the low three
        // bits of b[3].
        for (int k = 0; k < 11; ++k)
            values.stateCue.cue[k] = k < 8 ? (b[2] >> k) & 1 : (b[3] >> (k - 8)) & 1;
        break;
    case 35:
    case 39:
    case 40:
        id = messageId + 64;
        fillInts(values.value2.value, 2);
        break;
    case 37:
    case 38:
    case 41:
    case 43:
        id = messageId + 64;
        values.value1.value = b[2];
        break;
    case 45:
        // Named outright because the offset of 64 does not hold here: 45 + 64 is 109, the id of
        // LUMETRA_CB_STATE_COMM.
        id = LUMETRA_CB_REPORT_112;
        acceptsReply = false;
        values.value1.value = b[2];
        break;
    case 48:
        id = LUMETRA_CB_LEVELS;
        acceptsReply = false;
        // The low six bits are whole steps above -50 and the top two bits are quarters. 0x00 gives
        // -50, 0xF2 gives 50 - 50 + 3 * 0.25 = 0.75, and 0xFF gives 13.75.
        for (int i = 0; i < 6; ++i)
            values.levels.level[i] = static_cast<float>((b[2 + i] & 0x3F) - 50)
                + static_cast<float>(b[2 + i] >> 6) * 0.25f;
        break;
    default:
        return;
    }
    // A report in a class that its message does not have, such as a firmware version sent as an
    // event, is dropped without a callback or a log line.
    if (isReply ? !acceptsReply : !acceptsEvent)
        return;

    lumetra_callback_data data {};
    data.id = id;
    data.type = isReply ? LUMETRA_TYPE_REPLY : LUMETRA_TYPE_EVENT;
    data.values = &values;
    // With no callback registered the report is still decoded and logged. fMutex is held here, so
    // the function and its user data always belong together.
    if (iSession->fCallback)
        iSession->fCallback(&data, iSession->fUserData);
    // Level reports are kept out of the log. The line is written after the callback, so a report
    // whose callback throws is not logged.
    if (id != LUMETRA_CB_LEVELS)
        Log(iSession, "[%s]: id: 0x%.2x(%d)", isReply ? "REPLY" : "EVENT", U(id), id);
}

// Takes one datagram per round until fStopReader is set. The lock is taken only for a datagram
// that passed all checks, so a caller registering a callback waits for a running report at most,
// never for the network.
void lumetra_reader_thread(lumetra_session* iSession)
{
    while (!iSession->fStopReader) {
        pollfd fds[2] = { { iSession->fSocket, POLLIN, 0 }, { iSession->fWakePipe[0], POLLIN, 0 } };
        // A timeout, an interrupted poll and a byte in the wake pipe all lead back to the loop
        // condition, which is where a stop is noticed.
        if (::poll(fds, 2, kRoundMs) <= 0 || !(fds[0].revents & POLLIN))
            continue;
        sockaddr_in from {};
        socklen_t fromLength = sizeof(from);
        // MSG_DONTWAIT keeps the reader out of a blocking receive if the datagram that poll
        // announced is gone by now; waiting there would ignore the wake pipe.
        ssize_t received = ::recvfrom(iSession->fSocket, iSession->fReceiveBuffer,
            sizeof(iSession->fReceiveBuffer), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from),
            &fromLength);
        // Only a datagram of exactly 12 bytes, from the console's IPv4 address and with both
        // header bytes, goes on. The sender's port is not compared, so the console may send from a
        // port other than fSendPort.
        if (received != static_cast<ssize_t>(kDatagramSize) || fromLength < sizeof(from)
            || from.sin_family != AF_INET
            || from.sin_addr.s_addr != iSession->fConsole.sin_addr.s_addr
            || iSession->fReceiveBuffer[0] != kHeaderByte
            || iSession->fReceiveBuffer[1] != kHeaderByte)
            continue;
        try {
            std::lock_guard lock(iSession->fMutex);
            lumetra_message_handler(iSession);
        } catch (...) {
            // A callback that throws loses its report, not the session.
        }
    }
}

void SendKeepAlive(lumetra_session* iSession)
{
    // The bytes after the two letters are zero through the initialization. This datagram has no
    // length and code bytes, so it does not go through SendCommand.
    const uint8_t keepAlive[kDatagramSize] = { kHeaderByte, kHeaderByte, 'K', 'A' };
    // The result is ignored: a lost keep-alive is followed by the next one on the timer.
    SendDatagram(iSession, keepAlive);
}

void UnregisterCallback(lumetra_session* iSession)
{
    // Waits for a callback in progress, so once this returns the caller may free its user data.
    std::lock_guard lock(iSession->fMutex);
    iSession->fCallback = nullptr;
    iSession->fUserData = nullptr;
}

// "Mmm dd yyyy" of the compiler as YYYY-MM-DD.
void BuildDate(char (&oDate)[40])
{
    // The month names stand three letters apart, so month m starts at offset 3 * m; "Mar" matches
    // at offset 6, where m is 2, and gives 3.
    static const char* const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* date = __DATE__;
    int month = 0;
    for (int m = 0; m < 12; ++m) {
        if (std::strncmp(date, kMonths + 3 * m, 3) == 0)
            month = m + 1;
    }
    // The compiler pads a one-digit day with a blank, which atoi skips.
    int day = std::atoi(date + 4);
    int year = std::atoi(date + 7);
    std::snprintf(oDate, sizeof(oDate), "%04d-%02d-%02d", year, month, day);
}

} // namespace

lumetra_session::~lumetra_session()
{
    // The threads must end before the descriptors are closed: both use the socket, and the system
    // may give a closed number to another file at once.
    StopThreads();
    if (fSocket >= 0)
        ::close(fSocket);
    for (int& fd : fWakePipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

// Ends both threads and waits for them. A second call does nothing, since neither thread is
// joinable any more; that matters because lumetra_close calls this and the destructor does so
// again. It also copes with a session whose threads were never started.
void lumetra_session::StopThreads()
{
    if (fKeepAlive)
        fKeepAlive->Stop();
    if (fReaderThread.joinable()) {
        // Set before the byte is written, so the woken reader finds the flag already true.
        fStopReader = true;
        const char wake = 1;
        // The pipe does not block, so this cannot hang. A failed write only delays the join until
        // the current poll runs out.
        [[maybe_unused]] ssize_t written = ::write(fWakePipe[1], &wake, 1);
        fReaderThread.join();
    }
}

// The exports: their C linkage comes from the declarations in lumetra.h.

const char* lumetra_library_version(lumetra_version* version)
{
    // Two callers may build the text at the same time, and the lock keeps their writes to the
    // shared buffer apart. As the buffer is static, the returned pointer stays valid and the
    // caller must not free it.
    static std::mutex textMutex;
    static char text[96];
    try {
        // Null is allowed here, for a caller that wants only the text.
        if (version) {
            version->major = kVersionMajor;
            version->minor = kVersionMinor;
            version->build = kVersionBuild;
            version->revision = kVersionRevision;
        }
        char date[40];
        BuildDate(date);
        std::lock_guard lock(textMutex);
        std::snprintf(text, sizeof(text), "Lumetra Library v%d.%d.%d.%d - %s (%s) - K&V",
            kVersionMajor, kVersionMinor, kVersionBuild, kVersionRevision, date, __TIME__);
        return text;
    } catch (...) {
        return nullptr;
    }
}

lumetra_session* lumetra_open(const char* host, uint16_t receive_port, uint16_t send_port)
{
    try {
        // Only a dotted IPv4 address names a console; anything else fails here rather than
        // giving a session whose every send fails.
        in_addr consoleAddress {};
        if (!host || ::inet_pton(AF_INET, host, &consoleAddress) != 1)
            return nullptr;

        // Until release at the end, each early return and each exception destroys the session,
        // which stops the threads started so far and closes the open descriptors.
        auto session = std::make_unique<lumetra_session>();
        session->fReceivePort = receive_port;
        session->fSendPort = send_port;

        session->fSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
        if (session->fSocket < 0)
            return nullptr;
        if (::pipe2(session->fWakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return nullptr;

        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_port = htons(receive_port);
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        // Fails when another socket already holds the port, so two sessions cannot normally share
        // one receive port.
        if (::bind(session->fSocket, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
            return nullptr;

        session->fConsole.sin_family = AF_INET;
        session->fConsole.sin_port = htons(send_port);
        session->fConsole.sin_addr = consoleAddress;

        // The threads hold the plain pointer. It stays valid after release, because lumetra_close
        // joins both threads before it deletes the session.
        lumetra_session* raw = session.get();
        // Started only after the socket, pipe and console address are set, as the reader uses them
        // from its first round on.
        session->fReaderThread = std::thread([raw] { lumetra_reader_thread(raw); });
        session->fKeepAlive = std::make_unique<lumetra::TKeepAlive>(
            lumetra::TClock::Steady(), [raw] { SendKeepAlive(raw); });
        session->fKeepAlive->Start();
        return session.release();
    } catch (...) {
        return nullptr;
    }
}

int lumetra_close(lumetra_session* handle)
{
    // Taken outside the lambda, because inside it __func__ would name the lambda's call operator.
    // The other exports do the same.
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle, "%s(): handle: 0x%.8" PRIxPTR, name, Address(handle));
        // Done first, so no callback starts while the rest is taken down; a running one is waited
        // for.
        UnregisterCallback(handle);
        handle->StopThreads();
        ::close(handle->fSocket);
        // Keeps the destructor from closing the same number a second time, when it might already
        // belong to another file.
        handle->fSocket = -1;
        handle->fLog.Stop();
        // The handle is dead from here on, so no other thread may still be inside a call with it.
        delete handle;
        return 0;
    });
}

int lumetra_register_callback(lumetra_session* handle, lumetra_callback callback, void* userdata)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle,
            "%s(): handle: 0x%.8" PRIxPTR ", callback: 0x%.8" PRIxPTR ", userdata: 0x%.8" PRIxPTR,
            name, Address(handle), reinterpret_cast<uintptr_t>(callback), Address(userdata));
        // Replaces function and user data in one step, so no report meets the new function with
        // the old data. There is one slot: a second registration takes over from the first, and a
        // null callback has the effect of unregistering.
        std::lock_guard lock(handle->fMutex);
        handle->fCallback = callback;
        handle->fUserData = userdata;
        return 0;
    });
}

int lumetra_unregister_callback(lumetra_session* handle)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle, "%s(): handle: 0x%.8" PRIxPTR, name, Address(handle));
        UnregisterCallback(handle);
        return 0;
    });
}

const char* lumetra_get_last_error(lumetra_session* handle)
{
    return handle ? handle->fLastError : nullptr;
}

int lumetra_set_log_folder(lumetra_session* handle, const char* folder)
{
    return Guarded(handle, [&] {
        std::lock_guard lock(handle->fLogFolderMutex);
        // Null becomes an empty text, which TLogFile::Start takes as the request for its default
        // folder.
        handle->fLogFolder = folder ? folder : "";
        return 0;
    });
}

void lumetra_logging(lumetra_session* handle, uint8_t on)
{
    // The result is discarded as the function returns nothing; a null handle simply has no effect.
    Guarded(handle, [&] {
        if (!on) {
            if (handle->fLogging) {
                // Cleared before the file is closed, so new lines stop at the flag, and those
                // already past it are dropped by TLogFile.
                handle->fLogging = false;
                handle->fLog.Stop();
            }
            return 0;
        }
        // Copied under the lock, so that the file work in Start runs without holding up
        // lumetra_set_log_folder.
        std::string folder;
        {
            std::lock_guard lock(handle->fLogFolderMutex);
            folder = handle->fLogFolder;
        }
        // Must be set before the lines below, since Log drops everything while it is false.
        // Switching on when already on starts the file afresh. If the file cannot be opened the
        // flag stays set and lines are dropped.
        handle->fLogging = true;
        handle->fLog.Start(folder, handle->fReceivePort);
        char host[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &handle->fConsole.sin_addr, host, sizeof(host));
        Log(handle, "%s", kDashes);
        Log(handle, "%-20s: 0x%.8" PRIxPTR, "HANDLE", Address(handle));
        Log(handle, "%-20s: %d", "UDP RECEIVE PORT", handle->fReceivePort);
        Log(handle, "%-20s: %d", "UDP SEND PORT", handle->fSendPort);
        Log(handle, "%-20s: %s", "REMOTE HOST", host);
        Log(handle, "%s", kDashes);
        return 0;
    });
}

int lumetra_request(lumetra_session* handle, uint32_t id)
{
    return Guarded(handle, [&] {
        Log(handle, "[REQUEST]: id: 0x%.2x(%d)", id, static_cast<int>(id));
        // The configuration and state codes are 0x40 plus the message number that
        // lumetra_message_handler maps to the same id. Id 70 gives 70 - 64 + 0x51 = 0x57, which is
        // 0x40 + 23, and id 109 gives 0x4B, which is 0x40 + 11. An id outside the listed ranges
        // goes out with code 0x00, and the result still tells only whether the datagram was sent.
        uint8_t code = 0x00;
        if (id == LUMETRA_CB_FIRMWARE_VERSION)
            code = 0x41;
        else if (id == LUMETRA_CB_CTRL_LED)
            code = 0x44;
        else if (id >= 64 && id <= 77)
            code = static_cast<uint8_t>(id - 64 + 0x51);
        else if (id >= 96 && id <= 108)
            code = static_cast<uint8_t>(id);
        else if (id >= 109 && id <= 111)
            code = static_cast<uint8_t>(id - 109 + 0x4B);
        // Built by hand rather than by SendCommand: in a request the first byte is 0, not the
        // length.
        const uint8_t payload[2] = { 0x00, code };
        return lumetra_send_udp(handle, payload, sizeof(payload));
    });
}

int lumetra_ctrl_led(lumetra_session* handle, int32_t id, int32_t color)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle, "%s(): id: 0x%.2x, color: 0x%.2x", name, U(id), U(color));
        return SendCommand(handle, 0x02, { id, color });
    });
}

int lumetra_ctrl_led_blink(
    lumetra_session* handle, int32_t id, int32_t color_on, int32_t color_off, int32_t blink_speed)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle, "%s(): id: 0x%.2x, color_on: 0x%.2x, color_off: 0x%.2x, blink_speed: 0x%.2x",
            name, U(id), U(color_on), U(color_off), U(blink_speed));
        return SendCommand(handle, 0x03, { id, color_on, color_off, blink_speed });
    });
}

namespace {

// Shared body of the exports that send a module and an action. They pass their own __func__ as
// iName, so the log shows the exported name and not this helper's.
int ModuleAction(
    lumetra_session* iHandle, const char* iName, uint8_t iCode, int32_t iModule, int32_t iAction)
{
    return Guarded(iHandle, [&] {
        Log(iHandle, "%s(): module: 0x%.2x, action: 0x%.2x", iName, U(iModule), U(iAction));
        return SendCommand(iHandle, iCode, { iModule, iAction });
    });
}

int Action(lumetra_session* iHandle, const char* iName, uint8_t iCode, int32_t iAction)
{
    return Guarded(iHandle, [&] {
        Log(iHandle, "%s(): action: 0x%.2x", iName, U(iAction));
        return SendCommand(iHandle, iCode, { iAction });
    });
}

// The empty list gives a payload of just length and code: lumetra_remote_cue_reset sends 02 07.
int NoArguments(lumetra_session* iHandle, const char* iName, uint8_t iCode)
{
    return Guarded(iHandle, [&] {
        Log(iHandle, "%s()", iName);
        return SendCommand(iHandle, iCode, {});
    });
}

// Sends the same two-argument layout as ModuleAction; only the wording of the log line differs.
int ModuleConfig(
    lumetra_session* iHandle, const char* iName, uint8_t iCode, int32_t iModule, int32_t iConfig)
{
    return Guarded(iHandle, [&] {
        Log(iHandle, "%s(): module: 0x%.2x, config: 0x%.2x", iName, U(iModule), U(iConfig));
        return SendCommand(iHandle, iCode, { iModule, iConfig });
    });
}

int ModuleFlags(
    lumetra_session* iHandle, const char* iName, uint8_t iCode, int32_t iModule, uint8_t iFlags)
{
    return Guarded(iHandle, [&] {
        Log(iHandle, "%s(): module: 0x%.2x, flags: 0x%.2x", iName, U(iModule), iFlags);
        return SendCommand(iHandle, iCode, { iModule, iFlags });
    });
}

} // namespace

int lumetra_remote_on(lumetra_session* handle, int32_t module, int32_t action)
{
    return ModuleAction(handle, __func__, 0x05, module, action);
}

int lumetra_remote_cue(lumetra_session* handle, int32_t cue, int32_t action)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle, "%s(): cue: 0x%.2x, action: 0x%.2x", name, U(cue), U(action));
        return SendCommand(handle, 0x06, { cue, action });
    });
}

int lumetra_remote_cue_reset(lumetra_session* handle)
{
    return NoArguments(handle, __func__, 0x07);
}

int lumetra_remote_auto_cue_announcer(lumetra_session* handle, int32_t action)
{
    return Action(handle, __func__, 0x08, action);
}

int lumetra_remote_auto_cue_crm(lumetra_session* handle, int32_t action)
{
    return Action(handle, __func__, 0x09, action);
}

int lumetra_remote_non_stop(lumetra_session* handle, int32_t action)
{
    return Action(handle, __func__, 0x0A, action);
}

int lumetra_remote_comm(lumetra_session* handle, int32_t module, int32_t action)
{
    return ModuleAction(handle, __func__, 0x0B, module, action);
}

int lumetra_remote_cough(lumetra_session* handle, int32_t module, int32_t action)
{
    return ModuleAction(handle, __func__, 0x0C, module, action);
}

int lumetra_remote_vt(lumetra_session* handle, int32_t module, int32_t action)
{
    return ModuleAction(handle, __func__, 0x0D, module, action);
}

int lumetra_config_save(lumetra_session* handle)
{
    return NoArguments(handle, __func__, 0x10);
}

// The configuration commands use the codes 0x11 to 0x1E, which equal the numbers 17 to 30 under
// which the decoder reads the same settings back.
int lumetra_config_auto_on(lumetra_session* handle, int32_t module, int32_t config)
{
    return ModuleConfig(handle, __func__, 0x11, module, config);
}

int lumetra_config_cue_reset(lumetra_session* handle, int32_t module, uint8_t flags)
{
    return ModuleFlags(handle, __func__, 0x12, module, flags);
}

int lumetra_config_on_air(lumetra_session* handle, int32_t module, uint8_t flags)
{
    return ModuleFlags(handle, __func__, 0x13, module, flags);
}

int lumetra_config_crm_mute(lumetra_session* handle, int32_t module, int32_t config)
{
    return ModuleConfig(handle, __func__, 0x14, module, config);
}

int lumetra_config_crm_auto_cue_reset(lumetra_session* handle, int32_t module, int32_t config)
{
    return ModuleConfig(handle, __func__, 0x15, module, config);
}

int lumetra_config_studio_remote(lumetra_session* handle, int32_t module, uint8_t flags)
{
    return ModuleFlags(handle, __func__, 0x16, module, flags);
}

int lumetra_config_cue_interlock(lumetra_session* handle, int32_t config)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle, "%s(): config: 0x%.2x", name, U(config));
        return SendCommand(handle, 0x17, { config });
    });
}

int lumetra_config_gpo(lumetra_session* handle, int32_t gpo, int32_t trigger, int32_t mode,
    int32_t value, uint8_t flags)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle, "%s(): gpo: 0x%.2x, trigger: 0x%.2x, mode: 0x%.2x", name, U(gpo), U(trigger),
            U(mode));
        // Five arguments give the length byte 07. The order here is the order on the wire and must
        // not change.
        return SendCommand(handle, 0x18, { gpo, trigger, mode, value, flags });
    });
}

int lumetra_config_cue(lumetra_session* handle, int32_t cue, int32_t active, int32_t inactive)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle, "%s(): cue: 0x%.2x, active: 0x%.2x, inactive: 0x%.2x", name, U(cue), U(active),
            U(inactive));
        return SendCommand(handle, 0x19, { cue, active, inactive });
    });
}

int lumetra_config_on(lumetra_session* handle, int32_t module, int32_t active,
    int32_t active_and_fader, int32_t inactive)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle,
            "%s(): module: 0x%.2x, active: 0x%.2x, active_and_fader: 0x%.2x, inactive: 0x%.2x",
            name, U(module), U(active), U(active_and_fader), U(inactive));
        // Each setting takes a whole byte here, with active_and_fader before inactive, unlike the
        // packed two-bit fields in which the report returns them.
        return SendCommand(handle, 0x1A, { module, active, active_and_fader, inactive });
    });
}

int lumetra_config_fader_reserve(lumetra_session* handle, int32_t module, int32_t config)
{
    return ModuleConfig(handle, __func__, 0x1B, module, config);
}

int lumetra_config_silence_detection(lumetra_session* handle, int8_t threshold, uint8_t interval,
    int32_t interval_unit, int32_t source, int32_t config)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle,
            "%s(): threshold: 0x%.2x, interval: 0x%.2x, interval_unit: 0x%.2x, source: 0x%.2x, "
            "config: 0x%.2x",
            name, U(threshold), interval, U(interval_unit), U(source), U(config));
        // A negative threshold keeps its bit pattern: -50 goes out as 0xCE and the decoder turns
        // it back into -50. The log line shows the widened value, 0xffffffce.
        return SendCommand(handle, 0x1C, { threshold, interval, interval_unit, source, config });
    });
}

int lumetra_config_phantom(lumetra_session* handle, int32_t module, int32_t config)
{
    return ModuleConfig(handle, __func__, 0x1D, module, config);
}

int lumetra_config_mic_at_line(lumetra_session* handle, int32_t module, int32_t config)
{
    return ModuleConfig(handle, __func__, 0x1E, module, config);
}

int lumetra_track_state(lumetra_session* handle, int32_t module, int32_t state)
{
    const char* name = __func__;
    return Guarded(handle, [&] {
        Log(handle, "%s(): module: 0x%.2x, state: 0x%.2x", name, U(module), U(state));
        // Code 0x2C is 44, the number under which the decoder reports LUMETRA_CB_TRACK_STATE.
        return SendCommand(handle, 0x2C, { module, state });
    });
}
