#pragma once

// TEncoderRESTPlugin: the streaming encoder's status on the playout program's REST server
// (class ID "Encoder"), every route under "/encoder/" and authenticated:
// - GET "/encoder/summary": {"Connections": [connection summary...], "Connected", "Listeners"};
// - GET "/encoder/connected", "/encoder/listeners", "/encoder/silence" (whole seconds below
//   the silence threshold, truncated);
// - POST "/encoder/streamtitle" with "title" and "immediately" ("1" is true): the title on
//   every connection, "ok";
// - GET "/encoder/connection/<n>/summary", ".../name", ".../enabled", ".../connected",
//   ".../listeners" for the connection at position n counted from 0.
// A connection summary is {"Name", "Enabled", "Connected", "Listeners"}, read under the
// connection's read lock. A position outside the list and an instance without an encoder
// fail the request (the server answers 500 with the message).
//
// Threads: handlers run on the server's connection threads and read through the encoder's
// and the connections' locked getters.

#include "net/BaseRESTPlugin.h"

class IBassStreamingEncoder;
class IEncoderConnection;

class TEncoderRESTPlugin : public TBaseRESTPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TEncoderRESTPlugin(const Ref<IInstanceData>& iInstance);

protected:
    ~TEncoderRESTPlugin() override;

private:
    Ref<IBassStreamingEncoder> Encoder() const;
    Ref<IEncoderConnection> Connection(const Ref<IStrings>& iGroups) const;

    Ref<IBassStreamingEncoder> fEncoder;
    QString fEncoderError;
};
