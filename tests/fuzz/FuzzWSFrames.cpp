// WebSocket frames as a client sends them on an upgraded connection of the REST server:
// the connection's reader on one end of a socket pair, the input coming from the other
// end, with the pongs and the closing frame drained there; every message it hands on is
// read as the server's handlers read it.

#include "FuzzInput.h"
#include "FuzzServerConnection.h"

#include "net/NetError.h"
#include "net/SimpleWSConnection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    fuzz::TFuzzServerConnection client(fuzz::Bytes(iData, iSize));
    if (!client.Open())
        return 0;
    std::size_t received = 0;
    fuzz::Expecting([&] {
        TSimpleWSConnection connection(client.Reader(), false, nullptr);
        connection.OnPacketReceived = [&](TSimpleWSConnection&, const TSimpleWSPacket& iPacket) {
            received += static_cast<std::size_t>(iPacket.Payload.size());
        };
        connection.OnTextDataReceived
            = [&](TSimpleWSConnection& iConnection, const QString& iText) {
                  // An echo, as the remote pages' sockets answer.
                  if (iText.size() < 64)
                      iConnection.SendPacket({ WSOpcode::Text, iText.toUtf8() });
              };
        connection.OnBinaryDataReceived = [&](TSimpleWSConnection&, const QByteArray& iData) {
            received += static_cast<std::size_t>(iData.size());
        };
        connection.Execute();
    });
    client.Socket().Shutdown();
    return 0;
}
