// What streaming servers answer their sources: the reply to a source login (an Icecast
// server's HTTP answer, a version 1 Shoutcast server's password line answer, the Ultravox
// messages of a version 2 Shoutcast server), sent by a server on the loopback address to a
// real source session, and the listener polls' pages of both servers. The first byte
// picks the server.

#include "FuzzInput.h"
#include "FuzzPeer.h"

#include "encoder/BaseShoutcastEncoderConnection.h"
#include "encoder/StreamingSourceSession.h"
#include "encoder/UltravoxMessage.h"

#include <memory>
#include <thread>

namespace {

void LogIn(TStreamingSourceSession::TLogin iLogin, const QByteArray& iReply)
{
    static const fuzz::TFuzzListener sListener;
    TStreamingSourceSession::TRequest request;
    request.Host = QStringLiteral("127.0.0.1");
    request.Port = sListener.Port();
    request.Login = iLogin;
    request.ServerText = QStringLiteral("fuzz server");
    request.LoginTimeoutMs = 5000;
    // An encoder that ends at once: a login the reply lets through ends with it.
    request.Encoder = { QStringLiteral("true") };
    switch (iLogin) {
    case TStreamingSourceSession::slHTTP:
        request.Head = "PUT /live HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic "
                       "c291cmNlOmhhY2ttZQ==\r\nContent-Type: audio/mpeg\r\n\r\n";
        break;
    case TStreamingSourceSession::slShoutcastV1:
        request.Head = "hackme\r\n";
        request.ShoutcastHeaders = "content-type:audio/mpeg\r\nicy-name:Fuzz\r\n\r\n";
        break;
    case TStreamingSourceSession::slShoutcastV2:
        request.StreamID = "1";
        request.User = "source";
        request.Password = "hackme";
        request.Setup = { { TUltravoxMessage::umMimeType, "audio/mpeg" },
            { TUltravoxMessage::umIcyName, "Fuzz" } };
        request.DataType = TUltravoxMessage::umMP3Data;
        break;
    }
    std::unique_ptr<fuzz::TFuzzPeer> server;
    std::thread accept([&] {
        const int connection = sListener.Accept(5000);
        if (connection >= 0)
            server = std::make_unique<fuzz::TFuzzPeer>(connection, iReply);
    });
    fuzz::Expecting([&] {
        TStreamingSourceSession session(request);
        session.SendTitle("Artist - Title");
    });
    accept.join();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    if (iSize == 0)
        return 0;
    const QByteArray bytes = fuzz::Bytes(iData + 1, iSize - 1);
    switch (iData[0] % 4) {
    case 0:
        LogIn(TStreamingSourceSession::slHTTP, bytes);
        break;
    case 1:
        LogIn(TStreamingSourceSession::slShoutcastV1, bytes);
        break;
    case 2:
        LogIn(TStreamingSourceSession::slShoutcastV2, bytes);
        break;
    default: {
        // The two servers' listener tags, as their connections parse the poll's answer.
        const QString page = QString::fromUtf8(bytes);
        for (const char* tag : { "Listeners", "CURRENTLISTENERS" })
            fuzz::Expecting(
                [&] { TBaseShoutcastEncoderConnection::ParseTagCount(page, QLatin1String(tag)); });
    }
    }
    return 0;
}
