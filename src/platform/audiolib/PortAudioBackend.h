#pragma once

// TPortAudioBackend: sound cards through PortAudio and the host interfaces it was built
// with (on Debian ALSA and OSS, JACK left out; a PulseAudio server is reached through ALSA's
// "pulse" device). Id is the PortAudio device number, Driver "PortAudio/" and the host
// interface's name. The callback runs on PortAudio's audio thread and pulls exactly
// one update period per call. PortAudio never reaches a JACK server, neither through
// ALSA's JACK plugin nor through its own JACK interface (closing such a client could
// hang in the JACK library): the JACK driver serves a JACK server.

#include "platform/audiolib/Device.h"

namespace audiolib {

class TPortAudioBackend : public TDeviceBackend {
public:
    TPortAudioBackend(); // initializes PortAudio (counted)
    ~TPortAudioBackend() override;

    // False when PortAudio could not be initialized; the lists are empty then.
    bool IsAvailable() const { return fInitialized; }

    QString Name() const override { return QStringLiteral("PortAudio"); }
    std::vector<TDeviceInfo> Outputs() override;
    std::vector<TDeviceInfo> Inputs() override;
    std::unique_ptr<TOutputDevice> OpenOutput(const QString& iId, const TDeviceSettings& iSettings,
        TErrorCode& oError, QString& oText) override;
    std::unique_ptr<TInputDevice> OpenInput(const QString& iId, const TDeviceSettings& iSettings,
        TErrorCode& oError, QString& oText) override;

private:
    bool fInitialized = false;
};

} // namespace audiolib
