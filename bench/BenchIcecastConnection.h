#pragma once

// The Icecast connection's own login and encoder command, without the rest of it: for the
// benchmarks that run a source session as the connection would.

#include "core/ClassAttributes.h"
#include "encoder/IcecastEncoderConnection.h"

class TBenchConnection : public TIcecastEncoderConnection {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TBenchConnection, TIcecastEncoderConnection>(
            "TBenchConnection", Attributes());
        return sInfo;
    }
    using TIcecastEncoderConnection::FillLogin;
    using TIcecastEncoderConnection::TIcecastEncoderConnection;
};
