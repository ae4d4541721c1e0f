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

#include "platform/audiolib/Device.h"

namespace audiolib {

class TPulseContext;

class TPulseAudioBackend : public TDeviceBackend {
public:
    TPulseAudioBackend();
    ~TPulseAudioBackend() override;

    // Connects to the server; false with oText when none answers. Calls below connect
    // on first use. // any thread
    bool Connect(QString& oText);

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
