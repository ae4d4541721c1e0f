/*
 * Plays the console's side of a session over UDP: binds a socket, builds the fixed-size datagrams
 * that tests send, and turns each callback into a record that can be compared. A report travels
 * from SendTo through the session under test to TRecorder::Callback, where Flatten picks the
 * struct to read from the report id. The recorder's list is the state shared between the thread
 * that runs the callback and the test thread, so its mutex guards every access. Sending needs the
 * session's receive port, which tests choose with FreePort before they open the session.
 */
#include "ConsolePeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace lumetratest {

TUdpPeer::TUdpPeer(const char* iAddress, uint16_t iPort)
{
    // Close-on-exec keeps a child process from inheriting the descriptor and holding the port
    // after this object is gone.
    fSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fSocket < 0)
        throw std::runtime_error("socket");
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(iPort);
    ::inet_pton(AF_INET, iAddress, &local.sin_addr);
    // A constructor that throws gets no destructor call, so the descriptor has to be closed here
    // before throwing.
    if (::bind(fSocket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
        ::close(fSocket);
        throw std::runtime_error("bind");
    }
    // With port 0 the kernel picks the port during bind, so the address is read back and fPort
    // holds the real number.
    socklen_t length = sizeof(local);
    ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&local), &length);
    fPort = ntohs(local.sin_port);
}

TUdpPeer::~TUdpPeer()
{
    ::close(fSocket);
}

bool TUdpPeer::Receive(Bytes& oData, int iTimeoutMs)
{
    // poll gives 0 on a timeout and -1 on an error; both count as no datagram, and oData keeps its
    // old content.
    pollfd fd { fSocket, POLLIN, 0 };
    if (::poll(&fd, 1, iTimeoutMs) <= 0)
        return false;
    // Far larger than the 12 bytes of a normal datagram, so one of the wrong size still shows its
    // real length up to 1024 bytes; recv cuts off the rest.
    uint8_t buffer[1024];
    ssize_t received = ::recv(fSocket, buffer, sizeof(buffer), 0);
    if (received < 0)
        return false;
    oData.assign(buffer, buffer + received);
    return true;
}

void TUdpPeer::SendTo(uint16_t iPort, const Bytes& iData)
{
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(iPort);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(fSocket, iData.data(), iData.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
}

// Binding to all local addresses finds a port that is free on each of them. The probe closes on
// return, so the caller can bind the port, but nothing reserves it in between.
uint16_t FreePort()
{
    TUdpPeer probe("0.0.0.0");
    return probe.Port();
}

// Room for eight values: the resize pads a short list and would also cut a longer one. Report(0xC0
// | 37, { 0x5A }) gives A0 A0 0A E5 5A and seven zeros.
Bytes Report(uint8_t iMessage, std::initializer_list<uint8_t> iValues)
{
    Bytes data { 0xA0, 0xA0, 0x0A, iMessage };
    data.insert(data.end(), iValues.begin(), iValues.end());
    data.resize(12, 0);
    return data;
}

// The payload starts at the third byte, so the caller supplies the byte that Report fixes at 0A;
// ten bytes fit.
Bytes Datagram(std::initializer_list<uint8_t> iPayload)
{
    Bytes data { 0xA0, 0xA0 };
    data.insert(data.end(), iPayload.begin(), iPayload.end());
    data.resize(12, 0);
    return data;
}

bool IsKeepAlive(const Bytes& iData)
{
    return iData == Datagram({ 'K', 'A' });
}

std::string Hex(const Bytes& iData)
{
    std::string text;
    // Two digits, a space and the terminating null fill the four bytes exactly.
    char byte[4];
    for (uint8_t b : iData) {
        std::snprintf(byte, sizeof(byte), "%02X ", b);
        text += byte;
    }
    return text;
}

namespace {

    // Taking the array by reference keeps its length in the type, so the struct's own declaration
    // decides how many numbers are added.
    template <typename T, std::size_t N>
    void Append(std::vector<double>& oValues, const T (&iArray)[N])
    {
        for (const T& value : iArray)
            oValues.push_back(value);
    }

    // The id is the sole guide to what iValues points at, so a case under the wrong struct would
    // read foreign memory layout. Ids that share a struct share a case. Doubles hold these small
    // integers exactly, so tests may compare with equality.
    std::vector<double> Flatten(int iId, const void* iValues)
    {
        std::vector<double> values;
        switch (iId) {
        case LUMETRA_CB_FIRMWARE_VERSION: {
            auto* v = static_cast<const lumetra_firmware_version*>(iValues);
            values = { double(v->major), double(v->minor) };
            break;
        }
        case LUMETRA_CB_CTRL_LED: {
            auto* v = static_cast<const lumetra_ctrl_led_values*>(iValues);
            values = { double(v->id), double(v->color) };
            break;
        }
        case LUMETRA_CB_CTRL_LED_BLINK: {
            auto* v = static_cast<const lumetra_ctrl_led_blink_values*>(iValues);
            values = { double(v->id), double(v->color_on), double(v->color_off),
                double(v->blink_speed) };
            break;
        }
        case LUMETRA_CB_CTRL_SWITCH:
            values = { double(static_cast<const lumetra_ctrl_switch_values*>(iValues)->mask) };
            break;
        case LUMETRA_CB_CONFIG_CUE_INTERLOCK:
        case LUMETRA_CB_NON_STOP:
        case LUMETRA_CB_MIC_ON:
        case LUMETRA_CB_SILENCE_DETECTION:
        case LUMETRA_CB_REPORT_107:
        case LUMETRA_CB_REPORT_112:
            values = { double(static_cast<const lumetra_value1_values*>(iValues)->value) };
            break;
        case LUMETRA_CB_REPORT_99:
        case LUMETRA_CB_REPORT_103:
        case LUMETRA_CB_REPORT_104:
            Append(values, static_cast<const lumetra_value2_values*>(iValues)->value);
            break;
        case LUMETRA_CB_CONFIG_CRM_MUTE:
        case LUMETRA_CB_CONFIG_CRM_AUTO_CUE_RESET:
        case LUMETRA_CB_CONFIG_PHANTOM:
        case LUMETRA_CB_CONFIG_MIC_AT_LINE:
        case LUMETRA_CB_STATE_COMM:
        case LUMETRA_CB_STATE_COUGH:
            Append(values, static_cast<const lumetra_value3_values*>(iValues)->value);
            break;
        case LUMETRA_CB_CONFIG_AUTO_ON:
        case LUMETRA_CB_CONFIG_FADER_RESERVE:
        case LUMETRA_CB_STATE_ON:
        case LUMETRA_CB_STATE_FADER:
        case LUMETRA_CB_STATE_SRC_SEL:
        case LUMETRA_CB_STATE_MODULE:
        case LUMETRA_CB_TRACK_STATE:
        case LUMETRA_CB_STATE_VT:
            Append(values, static_cast<const lumetra_module_values*>(iValues)->module);
            break;
        case LUMETRA_CB_CONFIG_CUE_RESET:
        case LUMETRA_CB_CONFIG_ON_AIR:
            Append(values, static_cast<const lumetra_flag8_values*>(iValues)->flags);
            break;
        case LUMETRA_CB_CONFIG_STUDIO_REMOTE:
            Append(values, static_cast<const lumetra_flag3_values*>(iValues)->flags);
            break;
        case LUMETRA_CB_CONFIG_GPO:
            for (const auto& group :
                static_cast<const lumetra_config_gpo_values*>(iValues)->group) {
                Append(values, group.value);
                values.push_back(group.flags);
            }
            break;
        case LUMETRA_CB_CONFIG_CUE:
            for (const auto& cue : static_cast<const lumetra_config_cue_values*>(iValues)->cue) {
                values.push_back(cue.active);
                values.push_back(cue.inactive);
            }
            break;
        // Three numbers per module, so the fields of module n start at index 3 * (n - 1):
        // active_and_fader of module 8 is at 7 * 3 + 1 = 22.
        case LUMETRA_CB_CONFIG_ON:
            for (const auto& m : static_cast<const lumetra_config_on_values*>(iValues)->module) {
                values.push_back(m.active);
                values.push_back(m.active_and_fader);
                values.push_back(m.inactive);
            }
            break;
        case LUMETRA_CB_CONFIG_SILENCE_DETECTION: {
            auto* v = static_cast<const lumetra_config_silence_detection_values*>(iValues);
            values = { double(v->threshold), double(v->interval), double(v->interval_unit),
                double(v->source), double(v->config) };
            break;
        }
        case LUMETRA_CB_STATE_CUE:
            Append(values, static_cast<const lumetra_state_cue_values*>(iValues)->cue);
            break;
        case LUMETRA_CB_LEVELS:
            Append(values, static_cast<const lumetra_levels_values*>(iValues)->level);
            break;
        // An id without a case gives an empty list, which fails a test that expects values.
        default:
            break;
        }
        return values;
    }

} // namespace

// iUserData has to be the TRecorder given at registration, and it must live as long as callbacks
// can come.
void TRecorder::Callback(lumetra_callback_data* iData, void* iUserData)
{
    auto* recorder = static_cast<TRecorder*>(iUserData);
    TReport report;
    report.id = iData->id;
    report.type = iData->type;
    // Numbers and text are copied out before the lock is taken, so the record keeps no pointer
    // into iData and the lock covers just the append.
    report.values = Flatten(iData->id, iData->values);
    if (iData->id == LUMETRA_CB_FIRMWARE_VERSION)
        report.text = static_cast<const lumetra_firmware_version*>(iData->values)->text;
    std::lock_guard lock(recorder->fMutex);
    recorder->fReports.push_back(std::move(report));
}

// Returns a copy made under the lock, so the caller can walk it while further reports arrive.
std::vector<TReport> TRecorder::Reports() const
{
    std::lock_guard lock(fMutex);
    return fReports;
}

std::size_t TRecorder::Count() const
{
    std::lock_guard lock(fMutex);
    return fReports.size();
}

// A report still on its way lands after the clear, so a test should let earlier traffic finish
// first.
void TRecorder::Clear()
{
    std::lock_guard lock(fMutex);
    fReports.clear();
}

} // namespace lumetratest
