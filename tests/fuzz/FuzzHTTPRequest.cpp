// HTTP requests as clients send them to the REST server: the request reader on one end of
// a socket pair, then the parameters and credentials of each request it read.

#include "FuzzInput.h"

#include "net/BufferedReader.h"
#include "net/HTTPAuthorization.h"
#include "net/HTTPRequestReader.h"
#include "net/NetError.h"
#include "net/NetSocket.h"
#include "net/RequestParameters.h"

#include <sys/socket.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    // What fits the pair's buffers, so that writing it all first never blocks.
    if (iSize > 65536)
        return 0;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return 0;
    const int size = 1 << 20;
    setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    setsockopt(pair[0], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    std::size_t done = 0;
    while (done < iSize) {
        const ssize_t count = write(pair[1], iData + done, iSize - done);
        if (count <= 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    shutdown(pair[1], SHUT_WR);
    {
        TNetSocket socket(pair[0], nullptr);
        TBufferedReader reader(socket);
        THTTPLimits limits;
        limits.MaxBodyBytes = 16384;
        // Uploads over a few bytes take the temporary-file path.
        limits.MemoryBodyBytes = 64;
        limits.HeaderTimeout = limits.BodyTimeout = limits.IdleTimeout
            = std::chrono::milliseconds(100);
        fuzz::Expecting([&] {
            THTTPRequest request;
            while (ReadHTTPRequest(reader, limits, request)) {
                DecodeRequestParameters(request.Query, request.CharSet());
                ParseAuthorization(request.Header("Authorization"));
                request.KeepAlive();
            }
        });
    }
    close(pair[1]);
    return 0;
}
