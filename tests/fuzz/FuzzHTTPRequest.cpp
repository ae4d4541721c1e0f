// HTTP requests as clients send them to the REST server: the request reader on one end of
// a socket pair (the input sent from the other end), then the parameters and credentials of each
// request it read.

#include "FuzzInput.h"
#include "FuzzServerConnection.h"

#include "net/HTTPAuthorization.h"
#include "net/HTTPRequestReader.h"
#include "net/NetError.h"
#include "net/RequestParameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    fuzz::TFuzzServerConnection connection(fuzz::Bytes(iData, iSize));
    if (!connection.Open())
        return 0;
    THTTPLimits limits;
    limits.MaxBodyBytes = 16384;
    // Uploads over a few bytes take the temporary-file path.
    limits.MemoryBodyBytes = 64;
    // The input ends with the peer's end of sending: the limits only matter on a stall.
    limits.HeaderTimeout = limits.BodyTimeout = limits.IdleTimeout
        = std::chrono::milliseconds(1000);
    fuzz::Expecting([&] {
        THTTPRequest request;
        while (ReadHTTPRequest(connection.Reader(), limits, request)) {
            DecodeRequestParameters(request.Query, request.CharSet());
            ParseAuthorization(request.Header("Authorization"));
            request.KeepAlive();
        }
    });
    return 0;
}
