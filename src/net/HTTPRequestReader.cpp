/*
 * Reads one HTTP request from a buffered connection in fixed stages: the idle wait, the header
 * block, the request line and fields, the choice of body framing, then the body. Helpers report a
 * bad request through Refuse, which throws the status and reason for the reply, while a lost
 * connection surfaces as ENetServerError. TBodySink takes the bytes of both framings and hides
 * whether they land in memory or in a file. Bytes beyond the request remain in the reader for
 * whoever reads next.
 */
#include "net/HTTPRequestReader.h"

#include "net/BufferedReader.h"
#include "net/NetError.h"

#include "core/Interface.h"

#include <QDir>
#include <QTemporaryFile>

#include <cstring>

namespace {

[[noreturn]] void Refuse(int iStatus, const char* iReason)
{
    throw EHTTPRequestError(iStatus, QString::fromLatin1(iReason));
}

bool IsTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// The value of a hexadecimal digit, -1 for another character.
constexpr int HexValue(char c)
{
    return detail::HexDigit(c);
}

// The end of the header block in the buffer (the index after its empty line), or -1.
qsizetype HeaderEnd(const char* iData, qsizetype iSize)
{
    // Line ends may be CR LF or a bare LF, even mixed, so the empty line is recognised as "\n\n"
    // or "\n\r\n".
    for (qsizetype i = 0; i + 1 < iSize; ++i) {
        if (iData[i] != '\n')
            continue;
        if (iData[i + 1] == '\n')
            return i + 2;
        if (iData[i + 1] == '\r' && i + 2 < iSize && iData[i + 2] == '\n')
            return i + 3;
    }
    return -1;
}

void ParseRequestLine(const QByteArray& iLine, THTTPRequest& oRequest)
{
    const QList<QByteArray> parts = iLine.split(' ');
    // Exactly two single spaces are accepted: a doubled space produces an empty fourth part and is
    // refused.
    if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty())
        Refuse(400, "Bad Request");
    for (char c : parts[0])
        if (!IsTokenChar(c))
            Refuse(400, "Bad Request");
    if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0")
        Refuse(400, "Bad Request");
    for (char c : parts[1])
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            Refuse(400, "Bad Request");
    oRequest.RequestLine = iLine;
    oRequest.Method = parts[0];
    oRequest.Target = parts[1];
    oRequest.Version = parts[2];
    QByteArray path = parts[1];
    if (!path.startsWith('/')) {
        // The absolute form: scheme and authority before the path.
        const qsizetype scheme = path.indexOf("://");
        if (scheme > 0) {
            const qsizetype slash = path.indexOf('/', scheme + 3);
            path = slash < 0 ? QByteArray("/") : path.mid(slash);
        }
    }
    // The query is cut off before decoding, so an encoded "%3F" stays part of the path instead of
    // starting a query.
    const qsizetype question = path.indexOf('?');
    if (question >= 0) {
        oRequest.Query = path.mid(question + 1);
        path.truncate(question);
    }
    const qsizetype hash = oRequest.Query.indexOf('#');
    if (hash >= 0)
        oRequest.Query.truncate(hash);
    oRequest.Document = QString::fromUtf8(PercentDecode(path));
}

void ParseHeaders(const QList<QByteArray>& iLines, THTTPRequest& oRequest)
{
    for (const QByteArray& line : iLines) {
        if (line.startsWith(' ') || line.startsWith('\t'))
            Refuse(400, "Bad Request"); // folded header lines are obsolete
        const qsizetype colon = line.indexOf(':');
        // Rejects a line without a colon as well as one with an empty name.
        if (colon <= 0)
            Refuse(400, "Bad Request");
        const QByteArray name = line.left(colon);
        // A space is not a token character, so "Name : value" is refused too.
        for (char c : name)
            if (!IsTokenChar(c))
                Refuse(400, "Bad Request");
        oRequest.Headers.append({ name, line.mid(colon + 1).trimmed() });
    }
}

// The declared body length: -1 without one; every copy of the header must agree.
std::int64_t ContentLength(const THTTPRequest& iRequest, const THTTPLimits& iLimits)
{
    std::int64_t length = -1;
    for (const THTTPHeader& header : iRequest.Headers) {
        if (header.Name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray& value = header.Value;
        // Eighteen decimal digits always fit in 64 bits, so the sum below cannot overflow.
        if (value.isEmpty() || value.size() > 18)
            Refuse(400, "Bad Request");
        std::int64_t parsed = 0;
        for (char c : value) {
            if (c < '0' || c > '9')
                Refuse(400, "Bad Request");
            parsed = parsed * 10 + (c - '0');
        }
        if (length >= 0 && parsed != length)
            Refuse(400, "Bad Request");
        length = parsed;
    }
    // Checked before any body byte is read, so an oversized declaration costs no memory.
    if (length > iLimits.MaxBodyBytes)
        Refuse(413, "Request Entity Too Large");
    return length;
}

QByteArray ReadLine(TBufferedReader& iReader, TNetDeadline iDeadline, std::int64_t iMax)
{
    for (;;) {
        // Fetched again on each turn, because Fill may move the buffer.
        const char* data = iReader.Data();
        const auto* end = static_cast<const char*>(
            std::memchr(data, '\n', static_cast<std::size_t>(iReader.Available())));
        if (end) {
            // The line is copied before Consume and returned without its LF and at most one CR.
            QByteArray line(data, end - data);
            iReader.Consume(end - data + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        // Tested while no line end is buffered, to stop collecting an endless line.
        if (iReader.Available() > iMax)
            Refuse(400, "Bad Request");
        if (!iReader.Fill(iDeadline))
            throw ENetServerError(QStringLiteral("connection closed by the peer"));
    }
}

// Where a body goes: memory, or a temporary file for a large upload.
class TBodySink {
public:
    TBodySink(THTTPRequest& ioRequest, const THTTPLimits& iLimits)
        : fRequest(ioRequest)
        , fLimits(iLimits)
    {
    }

    std::int64_t Size() const { return fSize; }

    // Switches the destination to a file. Bytes already in Body are written first, so the file
    // holds the body from its start, and Body is then released.
    void Spool()
    {
        const QString folder
            = fLimits.SpoolFolder.isEmpty() ? QDir::tempPath() : fLimits.SpoolFolder;
        // Never asked for its name, the file stays unnamed where the system allows it, so
        // that nothing is left behind by a server that is killed.
        auto file = std::make_shared<QTemporaryFile>(folder + QStringLiteral("/body-XXXXXX"));
        if (!file->open())
            throw EHTTPRequestError(507, QStringLiteral("Insufficient Storage"));
        if (!fRequest.Body.isEmpty() && file->write(fRequest.Body) != fRequest.Body.size())
            throw EHTTPRequestError(507, QStringLiteral("Insufficient Storage"));
        fRequest.Body = QByteArray();
        fRequest.BodyFile = std::move(file);
    }

    // Reads iCount more bytes of the body.
    void Read(TBufferedReader& iReader, std::int64_t iCount)
    {
        if (!fRequest.BodyFile) {
            // Grows by the requested count and reads in place, appending each chunk behind the
            // earlier ones.
            fRequest.Body.resize(fSize + iCount);
            iReader.ReadExact(fRequest.Body.data() + fSize, iCount, fLimits.BodyTimeout);
            fSize += iCount;
            return;
        }
        constexpr std::int64_t kBlock = 1 << 20;
        // One block of at most 1 MiB is reused, so memory use does not follow the size of the
        // upload.
        fBuffer.resize(std::min(iCount, kBlock));
        while (iCount > 0) {
            const std::int64_t part = std::min(iCount, kBlock);
            iReader.ReadExact(fBuffer.data(), part, fLimits.BodyTimeout);
            if (fRequest.BodyFile->write(fBuffer.constData(), part) != part)
                throw EHTTPRequestError(507, QStringLiteral("Insufficient Storage"));
            iCount -= part;
            fSize += part;
        }
    }

    void Finish()
    {
        // Rewinds the file so that its consumer starts at the first byte; flushing first brings
        // out a write error while it can still become a 507.
        if (fRequest.BodyFile && (!fRequest.BodyFile->flush() || !fRequest.BodyFile->seek(0)))
            throw EHTTPRequestError(507, QStringLiteral("Insufficient Storage"));
    }

private:
    THTTPRequest& fRequest;
    const THTTPLimits& fLimits;
    // Body bytes stored so far in either destination; it is also the write offset into Body.
    std::int64_t fSize = 0;
    QByteArray fBuffer;
};

void ReadChunkedBody(TBufferedReader& iReader, const THTTPLimits& iLimits, TBodySink& oBody)
{
    for (;;) {
        const QByteArray line = ReadLine(iReader, NetDeadlineIn(iLimits.BodyTimeout), 4096);
        QByteArray size = line;
        // Chunk extensions after the semicolon are ignored: "1a;x=y" counts as "1a", which is 1 *
        // 16 + 10 = 26 bytes.
        const qsizetype semicolon = size.indexOf(';');
        if (semicolon >= 0)
            size.truncate(semicolon);
        size = size.trimmed();
        // Fifteen hexadecimal digits are 60 bits, which keeps count within the signed 64-bit
        // range.
        if (size.isEmpty() || size.size() > 15)
            Refuse(400, "Bad Request");
        std::int64_t count = 0;
        for (char c : size) {
            const int digit = HexValue(c);
            if (digit < 0)
                Refuse(400, "Bad Request");
            count = count * 16 + digit;
        }
        if (count == 0)
            break;
        // The total is tested before Read, which would otherwise enlarge Body to whatever size the
        // chunk claims.
        if (oBody.Size() + count > iLimits.MaxBodyBytes)
            Refuse(413, "Request Entity Too Large");
        oBody.Read(iReader, count);
        // Chunk data must be followed directly by a line end; anything else means the declared
        // size was wrong.
        if (!ReadLine(iReader, NetDeadlineIn(iLimits.BodyTimeout), 2).isEmpty())
            Refuse(400, "Bad Request");
    }
    // Trailer fields, up to the empty line.
    std::int64_t trailers = 0;
    for (;;) {
        // Trailers are read to reach the end of the request and then dropped; they do not join
        // Headers.
        const QByteArray line = ReadLine(iReader, NetDeadlineIn(iLimits.BodyTimeout), 8192);
        if (line.isEmpty())
            return;
        trailers += line.size();
        if (trailers > iLimits.MaxHeaderBytes)
            Refuse(413, "Request Entity Too Large");
    }
}

} // namespace

QByteArray PercentDecode(const QByteArray& iText)
{
    if (!iText.contains('%'))
        return iText;
    QByteArray result;
    result.reserve(iText.size());
    for (qsizetype i = 0; i < iText.size(); ++i) {
        const char c = iText[i];
        // An incomplete or non-hexadecimal escape is copied literally: "%4" and "%zz" stay as they
        // are, while "%41" becomes "A".
        if (c == '%' && i + 2 < iText.size() && HexValue(iText[i + 1]) >= 0
            && HexValue(iText[i + 2]) >= 0) {
            result.append(static_cast<char>(HexValue(iText[i + 1]) * 16 + HexValue(iText[i + 2])));
            i += 2;
        } else {
            result.append(c);
        }
    }
    return result;
}

// Returns false when the peer closes or stays idle before a request begins. After its first byte,
// failures are exceptions.
bool ReadHTTPRequest(TBufferedReader& iReader, const THTTPLimits& iLimits, THTTPRequest& oRequest)
{
    oRequest = THTTPRequest();
    // The idle wait for a request to begin; blank lines before it are skipped.
    for (;;) {
        while (iReader.Available() > 0 && (*iReader.Data() == '\r' || *iReader.Data() == '\n'))
            iReader.Consume(1);
        if (iReader.Available() > 0)
            break;
        try {
            if (!iReader.Fill(NetDeadlineIn(iLimits.IdleTimeout)))
                return false;
        } catch (const ENetTimeout&) {
            return false;
        }
    }
    // Starts once the first byte has arrived, so idle time on a keep-alive connection is not
    // charged to the request.
    iReader.SetPace(iLimits.RequestTimeout, iLimits.MinBytesPerSecond);
    // The destructor lifts the pace on every way out, exceptions included; left on, it would cut
    // short the next idle wait.
    struct TPaceEnd {
        TBufferedReader& Reader;
        ~TPaceEnd() { Reader.ClearPace(); }
    } paceEnd { iReader };
    // One deadline covers all the header reads, so bytes that trickle in do not extend it.
    const TNetDeadline headerDeadline = NetDeadlineIn(iLimits.HeaderTimeout);
    qsizetype end = -1;
    qsizetype searched = 0;
    for (;;) {
        // A search from a little before where the last one stopped finds a split line end.
        const qsizetype from = std::max<qsizetype>(0, searched - 3);
        const qsizetype found = HeaderEnd(iReader.Data() + from, iReader.Available() - from);
        if (found >= 0) {
            end = from + found;
            break;
        }
        searched = iReader.Available();
        if (searched > iLimits.MaxHeaderBytes)
            Refuse(413, "Request Entity Too Large");
        try {
            if (!iReader.Fill(headerDeadline))
                throw ENetServerError(QStringLiteral("connection closed by the peer"));
        } catch (const ENetTimeout&) {
            Refuse(408, "Request Timeout");
        }
    }
    // The last Fill can bring the terminator together with bytes that pass the limit, which the
    // check inside the loop does not see.
    if (end > iLimits.MaxHeaderBytes)
        Refuse(413, "Request Entity Too Large");
    QByteArray block(iReader.Data(), end);
    iReader.Consume(end);
    // With line ends unified, the block ends in "\n\n" and the split leaves two empty entries at
    // its tail, which the loop removes.
    block.replace("\r\n", "\n");
    QList<QByteArray> lines = block.split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        Refuse(400, "Bad Request");
    ParseRequestLine(lines.takeFirst(), oRequest);
    ParseHeaders(lines, oRequest);

    const QByteArray coding = oRequest.Header("Transfer-Encoding").trimmed().toLower();
    // Presence is tested apart from the value, so an empty Transfer-Encoding is refused with 501
    // and not taken for a missing one.
    const bool hasCoding = oRequest.HasHeader("Transfer-Encoding");
    // With both headers the end of the body would be ambiguous, and the next request on the
    // connection could start at the wrong byte.
    if (hasCoding && oRequest.HasHeader("Content-Length"))
        Refuse(400, "Bad Request");
    if (hasCoding && coding != "chunked")
        Refuse(501, "Not Implemented");
    const std::int64_t length = hasCoding ? -1 : ContentLength(oRequest, iLimits);
    // A client that sent this header may hold its body back until the interim reply, so it goes
    // out before the first body read. A declared length over the limit has already been refused by
    // then.
    if ((hasCoding || length > 0)
        && oRequest.Header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0
        && oRequest.Version == "HTTP/1.1")
        iReader.Socket().Write(QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n"));
    try {
        TBodySink body(oRequest, iLimits);
        // A chunked body has no known size in advance, so a multipart one goes to the file
        // whatever its length.
        if (iLimits.MemoryBodyBytes >= 0 && (hasCoding || length > iLimits.MemoryBodyBytes)
            && oRequest.MediaType().compare("multipart/form-data", Qt::CaseInsensitive) == 0)
            body.Spool();
        // With neither framing there is no body, and what follows in the buffer is the next
        // request.
        if (hasCoding)
            ReadChunkedBody(iReader, iLimits, body);
        else if (length > 0)
            body.Read(iReader, length);
        body.Finish();
    } catch (const ENetTimeout&) {
        Refuse(408, "Request Timeout");
    }
    return true;
}
