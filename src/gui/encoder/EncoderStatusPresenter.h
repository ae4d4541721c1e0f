#pragma once

// TEncoderStatusPresenter: what the encoder's status screen object shows, from the
// encoder and its connections (read under their read locks).
//
// Connected: "No connections" when none is enabled, "Connecting... (c/e) - Listeners: n"
// while fewer of the e enabled ones are connected, else "Online (c/e) - Listeners: n"
// (disabled connections are not counted); the button reads "Disconnect". Disconnected:
// "Offline" and "Connect". The hint has a line per connection: its caption, " - ", and
// "disabled", "connected - n listeners", "connecting...", "disconnected" or "Error". The
// meter is muted while disconnected unless the level is to be shown offline.

#include "encoder/EncoderTypes.h"

#include <QString>

#include <vector>

class IBassStreamingEncoder;

struct TEncoderConnectionRow {
    QString Caption;
    bool Enabled = true;
    TEncoderConnectionState State = ecsDisconnected;
    int Listeners = 0;
};

struct TEncoderStatusView {
    QString Label;
    QString Hint;
    QString ConnectText;
    bool Connected = false;
    bool MeterMuted = true;
    bool MicActive = false;
    bool LineActive = false;
};

class TEncoderStatusPresenter {
public:
    static TEncoderStatusView Compute(
        bool iConnected, const std::vector<TEncoderConnectionRow>& iRows, bool iAlwaysShowLevel);
    // The encoder's state and connections now.
    static TEncoderStatusView Read(IBassStreamingEncoder& iEncoder, bool iAlwaysShowLevel);
};
