#pragma once

// A console simulated on loopback for the lumetra tests: a UDP socket bound on a loopback
// address that receives what a session sends and sends reports to the session's receive
// port, plus a recorder for the session's callback.
//
// The callback runs on the session's reader thread; the recorder copies each report into
// its list under its own lock and the test thread reads the list through WaitFor.

#include "lumetra.h"

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace lumetratest {

using Bytes = std::vector<uint8_t>;

class TUdpPeer {
public:
    // Binds iAddress:iPort (port 0: a free one).
    explicit TUdpPeer(const char* iAddress = "127.0.0.1", uint16_t iPort = 0);
    ~TUdpPeer();
    TUdpPeer(const TUdpPeer&) = delete;
    TUdpPeer& operator=(const TUdpPeer&) = delete;

    uint16_t Port() const { return fPort; }
    // Waits up to iTimeoutMs for one datagram; false when none came.
    bool Receive(Bytes& oData, int iTimeoutMs = 5000);
    void SendTo(uint16_t iPort, const Bytes& iData);

private:
    int fSocket = -1;
    uint16_t fPort = 0;
};

// A UDP port that was free a moment ago.
uint16_t FreePort();

// The 12-byte datagram A0 A0 0A <message> <values...>, zero-padded.
Bytes Report(uint8_t iMessage, std::initializer_list<uint8_t> iValues = {});
// The 12-byte datagram A0 A0 <payload...>, zero-padded.
Bytes Datagram(std::initializer_list<uint8_t> iPayload);
bool IsKeepAlive(const Bytes& iData);
std::string Hex(const Bytes& iData);

// One callback as the test sees it: the value record flattened into numbers in field order.
struct TReport {
    int id = -1;
    int type = -1;
    std::vector<double> values;
    std::string text; // the firmware text
};

class TRecorder {
public:
    static void Callback(lumetra_callback_data* iData, void* iUserData);

    std::vector<TReport> Reports() const;
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex fMutex;
    std::vector<TReport> fReports;
};

} // namespace lumetratest
