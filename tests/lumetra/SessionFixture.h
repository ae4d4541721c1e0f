#pragma once

// A session opened on loopback against a simulated console, with the recorder registered
// as its callback.

#include "ConsolePeer.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lumetratest {

// The report the fixture sends after a datagram under test: once it has come back, every
// report the datagram under test produced has come back before it.
inline Bytes MarkerReport()
{
    return Report(0xC0 | 37, { 0x5A });
}

inline bool IsMarker(const TReport& iReport)
{
    return iReport.id == LUMETRA_CB_NON_STOP && iReport.type == LUMETRA_TYPE_EVENT
        && iReport.values == std::vector<double> { 0x5A };
}

template <typename TBase = ::testing::Test> class TSessionFixture : public TBase {
protected:
    void SetUp() override
    {
        fReceivePort = FreePort();
        fSession = lumetra_open("127.0.0.1", fReceivePort, fConsole.Port());
        ASSERT_NE(fSession, nullptr);
        ASSERT_EQ(lumetra_register_callback(fSession, &TRecorder::Callback, &fRecorder), 0);
    }

    void TearDown() override
    {
        if (fSession) {
            EXPECT_EQ(lumetra_close(fSession), 0);
        }
    }

    // The next datagram from the session that is not a keep-alive; empty after 5 s.
    Bytes NextCommand()
    {
        Bytes data;
        while (fConsole.Receive(data, 5000)) {
            if (!IsKeepAlive(data))
                return data;
        }
        return {};
    }

    // Sends iDatagram from iFrom, then the marker from the console, and gives the reports
    // that came back before the marker.
    std::vector<TReport> ReportsOf(const Bytes& iDatagram, TUdpPeer& iFrom)
    {
        fRecorder.Clear();
        iFrom.SendTo(fReceivePort, iDatagram);
        fConsole.SendTo(fReceivePort, MarkerReport());
        bool marked = testsupport::WaitFor([this] {
            auto reports = fRecorder.Reports();
            return !reports.empty() && IsMarker(reports.back());
        });
        EXPECT_TRUE(marked) << "the marker report did not come back";
        auto reports = fRecorder.Reports();
        if (!reports.empty())
            reports.pop_back();
        return reports;
    }

    std::vector<TReport> ReportsOf(const Bytes& iDatagram)
    {
        return ReportsOf(iDatagram, fConsole);
    }

    TUdpPeer fConsole;
    uint16_t fReceivePort = 0;
    lumetra_session* fSession = nullptr;
    TRecorder fRecorder;
};

} // namespace lumetratest
