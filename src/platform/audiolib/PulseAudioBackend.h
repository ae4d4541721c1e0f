#pragma once

// TPulseAudioBackend: outputs and inputs of a PulseAudio server (the one PULSE_SERVER
// names, else the user's), reached directly through libpulse. Outputs are the server's
// sinks and inputs its sources, the sinks' monitors among them (flagged Loopback), each
// by its name as Id. Streams never move to another sink: when their sink goes away
// the device fails.
//
// All devices share one connection and its event thread, on which the callbacks run:
// a playback request renders straight into the server's buffer, a recording fragment
// is cut into update periods.
//
// Watch asks the server to report changes of its sinks, sources and defaults: the
// procedure runs on the event thread and must only wake someone (it may not block,
// allocate or do I/O); the woken side lists the devices again.
//
// Every wait for the server is bounded (iAnswerMs): a server that has stopped answering
// fails the call with a message instead of holding the caller.

#include "platform/audiolib/Device.h"

namespace audiolib {

class TPulseContext;

class TPulseAudioBackend : public TDeviceBackend {
public:
    static constexpr int kAnswerMs = 10000;
    explicit TPulseAudioBackend(int iAnswerMs = kAnswerMs);
    ~TPulseAudioBackend() override;

    // Connects to the server; false with oText when none answers. Calls below connect
    // on first use. // any thread
    bool Connect(QString& oText);

    // Called on every change of a sink, a source or the server's defaults (nullptr: no
    // longer). False with oText when the server does not answer. // any thread but the
    // event thread; returns once a procedure set before no longer runs
    using TChangeProc = void(void* iUser);
    bool Watch(TChangeProc* iProc, void* iUser, QString& oText);

    QString Name() const override { return QStringLiteral("PulseAudio"); }
    std::vector<TDeviceInfo> Outputs() override;
    std::vector<TDeviceInfo> Inputs() override;
    std::unique_ptr<TOutputDevice> OpenOutput(const QString& iId, const TDeviceSettings& iSettings,
        TErrorCode& oError, QString& oText) override;
    std::unique_ptr<TInputDevice> OpenInput(const QString& iId, const TDeviceSettings& iSettings,
        TErrorCode& oError, QString& oText) override;

private:
    std::shared_ptr<TPulseContext> fContext;
};

} // namespace audiolib
