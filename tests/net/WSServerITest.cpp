// WebSocket documents of the REST server: an independent client (python3-websockets) for
// fragments, pings, message limits and the close handshake, and a raw client for frames
// that a well-behaved client never sends.

#include "NetServerTestSupport.h"

#include "net/SimpleWSConnection.h"
#include "net/SimpleWSServer.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <atomic>

using namespace nettest;

namespace {

// A masked client frame.
QByteArray Frame(std::uint8_t iFirstByte, const QByteArray& iPayload, bool iLong64 = false)
{
    // The first byte holds the final bit (0x80) and the opcode: 0x81 is a whole text, 0x01 the
    // first fragment of one, 0x00 a middle fragment, 0x80 the last, and 0x89 a ping.
    QByteArray frame(1, static_cast<char>(iFirstByte));
    const std::uint64_t length = iPayload.size();
    // Must be set for payloads over 65535 bytes, since the 16-bit form below keeps only the low
    // two bytes: 70000 would be announced as 4464.
    if (iLong64) {
        frame.append(static_cast<char>(0x80 | 127));
        // Eight bytes, highest first: 70000 is 0x11170 and goes out as 00 00 00 00 00 01 11 70.
        for (int shift = 56; shift >= 0; shift -= 8)
            frame.append(static_cast<char>((length >> shift) & 0xFF));
    } else if (length <= 125) {
        // In all three forms 0x80 marks the frame as masked; the low seven bits are the length
        // itself, or 126 or 127 to say that a longer field follows.
        frame.append(static_cast<char>(0x80 | length));
    } else {
        frame.append(static_cast<char>(0x80 | 126));
        frame.append(static_cast<char>(length >> 8));
        frame.append(static_cast<char>(length & 0xFF));
    }
    // A fixed key keeps the frames the same from run to run. It comes after the length and is
    // repeated over the payload by XOR, byte i with key byte i % 4.
    const char key[4] = { 0x12, 0x34, 0x56, 0x78 };
    frame.append(key, 4);
    for (qsizetype i = 0; i < iPayload.size(); ++i)
        frame.append(static_cast<char>(iPayload[i] ^ key[i % 4]));
    return frame;
}

// One unmasked server frame off the front of what the client received: opcode and payload;
// opcode -1 when no whole frame came.
std::pair<int, QByteArray> NextFrame(TRawClient& iClient)
{
    // Tells whether the data begins with a complete frame, and says no while even the length
    // cannot be read yet. It knows the 7-bit and 16-bit lengths only, so a reply with a 64-bit
    // length has to be taken apart by the test itself.
    auto whole = [](const QByteArray& iData) {
        if (iData.size() < 2)
            return false;
        qsizetype length = static_cast<unsigned char>(iData[1]) & 0x7F;
        qsizetype head = 2;
        if (length == 126) {
            if (iData.size() < 4)
                return false;
            // Without the casts a byte of 0x80 or more could be sign-extended and spoil the sum. A
            // payload of 126 bytes has 00 7E here and is whole at 130 bytes.
            length = (static_cast<unsigned char>(iData[2]) << 8)
                | static_cast<unsigned char>(iData[3]);
            head = 4;
        }
        return iData.size() >= head + length;
    };
    // Receive can also come back with too little, so the same check is made again before the
    // header is read.
    const QByteArray data = iClient.Receive(whole);
    if (!whole(data))
        return { -1, {} };
    qsizetype length = static_cast<unsigned char>(data[1]) & 0x7F;
    qsizetype head = 2;
    if (length == 126) {
        length = (static_cast<unsigned char>(data[2]) << 8) | static_cast<unsigned char>(data[3]);
        head = 4;
    }
    // Keeps the opcode and drops the final and reserved bits: 0x8A gives 10, a pong, and 0x88
    // gives 8, a close.
    const int opcode = static_cast<unsigned char>(data[0]) & 0x0F;
    // The header and the payload are taken separately and nothing more, so a frame that arrived in
    // the same read stays for the next call.
    iClient.Take(head);
    return { opcode, iClient.Take(length) };
}

// Gives each test a running server whose /ws document echoes text, answers binary data with its
// size, and counts the connections opened and closed. Tests that need other behaviour replace a
// handler before they send the frames meant for it.
class WSServerTest : public ::testing::Test {
protected:
    WSServerTest()
    {
        fServer.OnHandleRawRequestAuthenticated
            = [](TSimpleRESTServer&, const TSimpleRESTRawRequest& iRequest,
                  TSimpleRESTRawResponse& oResponse) {
                  // Other documents are left as they are, so only /ws becomes a WebSocket.
                  if (iRequest.Document == "/ws")
                      oResponse.Upgrade = true;
              };
        fServer.OnWSTextData = [](TSimpleRESTServer& iServer, const QString& iDocument,
                                   TSimpleWSConnection& iConnection, const QString& iText) {
            iServer.WSSendText(iDocument, &iConnection, iText);
        };
        fServer.OnWSBinaryData = [](TSimpleRESTServer& iServer, const QString& iDocument,
                                     TSimpleWSConnection& iConnection, const QByteArray& iData) {
            // Sending back the size instead of the data keeps the reply small enough for
            // NextFrame, whatever the length of the message.
            iServer.WSSendText(
                iDocument, &iConnection, QStringLiteral("binary %1").arg(iData.size()));
        };
        fServer.OnWSNewConnection
            = [this](TSimpleRESTServer&, const QString&, TSimpleWSConnection&) { ++fOpened; };
        fServer.OnWSConnectionClosed
            = [this](TSimpleRESTServer&, const QString&, TSimpleWSConnection&) { ++fClosed; };
        // Started after the handlers are in place, so no connection can arrive without them.
        fServer.SetActive(true);
    }

    // A raw client past the handshake of /ws.
    std::unique_ptr<TRawClient> Upgraded()
    {
        // The key and the expected Accept value are the sample pair of RFC 6455, so the test needs
        // no hashing of its own.
        auto client = std::make_unique<TRawClient>(fServer.BoundPort());
        client->Send(
            QByteArray(
                "GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n")
            + "Authorization: Bearer " + kToken + "\r\n\r\n");
        const QByteArray reply = client->Receive(HasHeaderEnd);
        // EXPECT, since ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(reply.startsWith("HTTP/1.1 101 Switching Protocols\r\n")) << reply.constData();
        EXPECT_TRUE(reply.contains("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"));
        // Removes the reply up to and including the blank line; frames that came right behind it
        // stay for NextFrame.
        client->Take(reply.indexOf("\r\n\r\n") + 4);
        return client;
    }

    TTestServer fServer;
    // Atomic, because the tests poll the counters while the server's callbacks raise them.
    std::atomic<int> fOpened { 0 };
    std::atomic<int> fClosed { 0 };
};

// Runs the independent client against a ws:// or wss:// URL (with the certificate).
TRun RunClient(const QString& iUrl, const QString& iCertificate = {})
{
    const QString script
        = testsupport::BesideExecutable(QStringLiteral(QUORVANE_TEST_DATA_DIR "/ws_client.py"));
    // Debian's interpreter, which has the client library.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
        ? QStringLiteral("/usr/bin/python3")
        : QStringLiteral("python3");
    QStringList arguments { script, iUrl, QString::fromLatin1(kToken) };
    if (!iCertificate.isEmpty())
        arguments.append(iCertificate);
    return RunProgram(python, arguments);
}

TEST_F(WSServerTest, AnIndependentClientSeesFragmentsPingsLimitsAndTheClose)
{
    const TRun run = RunClient(QStringLiteral("ws://127.0.0.1:%1/ws").arg(fServer.BoundPort()));
    EXPECT_EQ(run.ExitCode, 0) << run.Output.constData() << run.Errors.constData();
    EXPECT_TRUE(run.Output.contains("ok close answered")) << run.Output.constData();
    // The client has already exited, but the server may still be finishing the connection, so its
    // callback and the connection count are waited for before the log is read.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fClosed == 1; }));
    EXPECT_EQ(fOpened, 1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return fServer.ConnectionCount() == 0; }));
    EXPECT_TRUE(fServer.Lines().last().contains(QStringLiteral("\"GET /ws HTTP/1.1\" 101 -")))
        << fServer.Lines().last().toStdString();
}

// Over TLS the reader and the write thread share the connection's TLS session.
TEST_F(WSServerTest, TheSameOverTLS)
{
    testsupport::TempDir dir;
    const TRun made = RunProgram("openssl",
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir.File("k.pem"), "-out",
            dir.File("c.pem") });
    ASSERT_EQ(made.ExitCode, 0) << made.Errors.constData();
    // The fixture has already started the server without TLS. It is stopped while mode and files
    // are changed, and the port is read only after the new start.
    fServer.SetActive(false);
    fServer.ServerMode = smHTTPS;
    fServer.SSLCertificateFile = dir.File("c.pem");
    fServer.SSLKeyFile = dir.File("k.pem");
    fServer.SetActive(true);
    const TRun run = RunClient(
        QStringLiteral("wss://127.0.0.1:%1/ws").arg(fServer.BoundSSLPort()), dir.File("c.pem"));
    EXPECT_EQ(run.ExitCode, 0) << run.Output.constData() << run.Errors.constData();
    EXPECT_TRUE(run.Output.contains("ok close answered")) << run.Output.constData();
    ASSERT_TRUE(testsupport::WaitFor([&] { return fClosed == 1; }));
}

TEST_F(WSServerTest, ReassemblesLongAndInterleavedFrames)
{
    auto client = Upgraded();
    // A masked 70,000-byte binary frame with a 64-bit length.
    client->Send(Frame(0x82, QByteArray(70000, 'b'), true));
    auto [opcode, payload] = NextFrame(*client);
    EXPECT_EQ(opcode, 1);
    EXPECT_EQ(payload, "binary 70000");
    // A ping between the fragments of a text is answered at once; the text arrives whole.
    client->Send(Frame(0x01, "one "));
    client->Send(Frame(0x89, "mid"));
    // Read before the rest of the text is sent: a server that held the pong back until the message
    // was complete would leave nothing to read here, and the opcode would be -1.
    std::tie(opcode, payload) = NextFrame(*client);
    EXPECT_EQ(opcode, 10);
    EXPECT_EQ(payload, "mid");
    client->Send(Frame(0x00, "two "));
    // Only this frame has the final bit, so the handler runs once, with the three pieces joined.
    client->Send(Frame(0x80, "three"));
    std::tie(opcode, payload) = NextFrame(*client);
    EXPECT_EQ(opcode, 1);
    EXPECT_EQ(payload, "one two three");
    // Reserved bits are not checked; reserved opcodes are read and pass without an answer.
    client->Send(Frame(0xF1, "rsv"));
    // Neither this frame nor the next may cause a reply: it would be read below in place of the
    // echo or the pong.
    client->Send(Frame(0x83, "reserved data"));
    client->Send(Frame(0x8B, "reserved control"));
    // Exactly the control limit of 8192 bytes; one byte more is the first case of the violations
    // test.
    client->Send(Frame(0x89, QByteArray(8192, 'p')));
    std::tie(opcode, payload) = NextFrame(*client);
    EXPECT_EQ(opcode, 1);
    EXPECT_EQ(payload, "rsv");
    std::tie(opcode, payload) = NextFrame(*client);
    EXPECT_EQ(opcode, 10) << "the largest ping is answered";
    EXPECT_EQ(payload.size(), 8192);
}

// While the write thread is held up by a long message the peer does not read, two pings
// leave one pong, with the second payload, sent before the queued reply that follows.
TEST_F(WSServerTest, APingWaitingForThePongIsReplacedByTheNext)
{
    // 16 MiB, far more than the client's receive buffer and the socket buffers are meant to hold,
    // so the write blocks until the client reads.
    constexpr qsizetype kLong = 16 * 1024 * 1024;
    std::atomic<bool> markerSeen { false };
    fServer.OnWSTextData = [&](TSimpleRESTServer& iServer, const QString& iDocument,
                               TSimpleWSConnection& iConnection, const QString& iText) {
        if (iText == "long") {
            iServer.WSSendText(iDocument, &iConnection, QString(kLong, QLatin1Char('l')));
            return;
        }
        // Frames of one connection are handled in the order they were sent, so once the marker's
        // handler runs, both pings before it have been read.
        markerSeen = true;
        iServer.WSSendText(iDocument, &iConnection, iText);
    };
    auto client = Upgraded();
    // A fixed, small receive buffer: the long message cannot fit the buffers on the way.
    const int buffer = 65536;
    // Setting the size also stops Linux from growing the buffer by itself, which could otherwise
    // let more of the long message through.
    setsockopt(client->Descriptor(), SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    client->Send(Frame(0x81, "long"));
    // The long frame has begun: the write thread is in it until the client reads on.
    ASSERT_TRUE(
        client->Receive([](const QByteArray& iData) { return iData.size() >= 10; }).size() >= 10);
    // The marker goes last and serves as a fence: waiting for it proves that the second ping had
    // its chance to replace the first while the long frame was still being written.
    client->Send(Frame(0x89, "one") + Frame(0x89, "two") + Frame(0x81, "marker"));
    ASSERT_TRUE(testsupport::WaitFor([&] { return markerSeen.load(); }));
    // NextFrame cannot read this one. Its header has 10 bytes, two plus the 64-bit length, so the
    // whole frame takes 10 + 16777216 bytes.
    const QByteArray data
        = client->Receive([&](const QByteArray& iData) { return iData.size() >= 10 + kLong; },
            std::chrono::seconds(60));
    ASSERT_GE(data.size(), 10 + kLong);
    EXPECT_EQ(static_cast<unsigned char>(data[0]), 0x81);
    // 127 without the 0x80 bit: the length field is 64 bits wide and the server does not mask.
    EXPECT_EQ(static_cast<unsigned char>(data[1]), 127);
    client->Take(10 + kLong);
    // The pong overtakes the marker's echo, and with a pong for each ping the next frame would
    // have opcode 10 again.
    auto [opcode, payload] = NextFrame(*client);
    EXPECT_EQ(opcode, 10);
    EXPECT_EQ(payload, "two");
    std::tie(opcode, payload) = NextFrame(*client);
    EXPECT_EQ(opcode, 1) << "one pong only";
    EXPECT_EQ(payload, "marker");
}

TEST_F(WSServerTest, ProtocolViolationsAbortWithACloseFrameAndA500InTheLog)
{
    const QByteArray violations[] = {
        Frame(0x89, QByteArray(8193, 'p')), // a ping over the control limit
        Frame(0x09, "p"), // a fragmented ping
        Frame(0x01, "a") + Frame(0x81, "b"), // a new text while one is open
    };
    int round = 0;
    for (const QByteArray& violation : violations) {
        ++round;
        // A new connection for each violation, since the one before has been ended by the server.
        auto client = Upgraded();
        client->Send(violation);
        // The close frame comes without a status code, hence the empty payload.
        auto [opcode, payload] = NextFrame(*client);
        EXPECT_EQ(opcode, 8) << round;
        EXPECT_TRUE(payload.isEmpty());
        client->ReceiveAll();
        EXPECT_TRUE(client->Closed()) << round;
        // The fixture's counter and log run on through the loop, so round is the expected total
        // after each violation, not a count of one.
        ASSERT_TRUE(testsupport::WaitFor([&] { return fClosed == round; })) << round;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            // The size is checked first because last() must not be called on an empty list.
            return fServer.Lines().size() == round
                && fServer.Lines().last().contains(QStringLiteral("\" 500 -"));
        })) << round;
    }
    // One error for each of the three violations.
    EXPECT_EQ(fServer.Errors().size(), 3);
}

TEST_F(WSServerTest, RefusesAnotherVersionOrAMissingKey)
{
    const struct {
        QByteArray Headers;
        const char* StatusLine;
    } cases[] = {
        { "Sec-WebSocket-Version: 8\r\nSec-WebSocket-Key: a2V5\r\n",
            "HTTP/1.1 426 Upgrade Required\r\n" },
        { "Sec-WebSocket-Version: 13\r\n", "HTTP/1.1 400 " },
    };
    for (const auto& c : cases) {
        TRawClient client(fServer.BoundPort());
        // The Connection header also lists close, so the server is asked to end the connection
        // after the refusal and ReceiveAll can read up to that end.
        client.Send("GET /ws HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade, close\r\n"
            + c.Headers + "Authorization: Bearer " + kToken + "\r\n\r\n");
        const QByteArray reply = client.ReceiveAll();
        EXPECT_TRUE(reply.startsWith(c.StatusLine)) << reply.constData();
        // A refusal for the version must name the one the server takes, 13; the other case is
        // known by its message.
        if (QByteArray(c.StatusLine).contains("426"))
            EXPECT_TRUE(reply.contains("Sec-WebSocket-Version: 13\r\n"));
        else
            EXPECT_TRUE(reply.endsWith("Sec-WebSocket-Key header missing"));
    }
    // Both refusals come before the connection counts as a WebSocket, so the callback for new ones
    // has not run.
    EXPECT_EQ(fOpened, 0);
}

TEST_F(WSServerTest, BroadcastsReachEveryConnectionButTheOneLeftOut)
{
    auto first = Upgraded();
    auto second = Upgraded();
    // Upgraded returns as soon as the client has the 101 reply, which may be before the server has
    // announced the connection. A broadcast sent too early could miss one of the two.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fOpened == 2; }));
    fServer.WSBroadcastText(QStringLiteral("/ws"), QStringLiteral("all"));
    EXPECT_EQ(NextFrame(*first).second, "all");
    EXPECT_EQ(NextFrame(*second).second, "all");
    // If this reached /ws, the second client would find "nobody" as its next frame, where "not
    // you" is expected below.
    fServer.WSBroadcastText(QStringLiteral("/other"), QStringLiteral("nobody"));
    // Closing one from the server side ends it alone.
    TSimpleWSConnection* closing = nullptr;
    fServer.OnWSTextData = [&](TSimpleRESTServer& iServer, const QString& iDocument,
                               TSimpleWSConnection& iConnection, const QString&) {
        closing = &iConnection;
        // Sent before the close, while the sender's connection is still there to be named as the
        // one left out.
        iServer.WSBroadcastExceptText(iDocument, &iConnection, QStringLiteral("not you"));
        iServer.WSCloseConnection(iDocument, &iConnection);
    };
    first->Send(Frame(0x81, "me"));
    EXPECT_EQ(NextFrame(*second).second, "not you");
    first->ReceiveAll();
    EXPECT_TRUE(first->Closed());
    // Exactly one: the second connection must still be open after the first has ended.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fClosed == 1; }));
    // The pointer only shows that the handler ran. It is not followed, since the connection it
    // names has been closed.
    EXPECT_NE(closing, nullptr);
    // Deactivation drops the other.
    fServer.SetActive(false);
    second->ReceiveAll();
    EXPECT_TRUE(second->Closed());
    // Read without waiting, so the close callback of the dropped connection must have run by the
    // time SetActive has returned and the client has seen the end.
    EXPECT_EQ(fClosed, 2);
}

} // namespace
