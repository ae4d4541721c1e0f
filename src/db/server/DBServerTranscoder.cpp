/*
 * Answers a download with an encoded version of a local file, taken from the cache or produced on
 * the spot. Serve first looks for a usable cached copy and leaves sending it to the caller.
 * Otherwise it gathers encoder, source and optional cache file, then sends the header itself and
 * lets the encoder's callback feed both cache and socket. Errors before the header are exceptions;
 * later ones show only in the log and in the response's Close flag.
 */
#include "db/server/DBServerTranscoder.h"

#include "db/server/intf/DBServerSlotIntf.h"

#include "net/HTTPResponse.h"
#include "net/NetSocket.h"
#include "net/RESTException.h"

#include "audio/intf/FileDataIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "audio/intf/FileManagerIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/TextRoutines.h"
#include "core/ProgressIndicatorIntf.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Raised from the encoder's output callback to stop a run nobody listens to any more.
class EClientGone : public Exception {
public:
    EClientGone()
        : Exception(QStringLiteral("The client went away"))
    {
    }
};

// The size line of a chunk, in hexadecimal: 4096 bytes give "1000" and CR LF.
QByteArray ChunkHead(std::int32_t iLength)
{
    return QByteArray::number(iLength, 16) + "\r\n";
}

} // namespace

TDBServerTranscoder::TDBServerTranscoder(const Ref<IInstanceData>& iInstance, TLog iLog)
    : fInstance(iInstance)
    , fLog(std::move(iLog))
{
}

QString TDBServerTranscoder::CacheFileName(
    const QString& iOriginal, const TDBServerTranscodeSettings& iSettings)
{
    // The empty name turns caching off throughout Serve.
    if (iSettings.CacheFolder.isEmpty() || !iSettings.FileEncoderSettings)
        return {};
    return QDir(iSettings.CacheFolder)
        .filePath(
            MD5HexLower(iOriginal) + u'.' + iSettings.FileEncoderSettings->GetEffectiveExtension());
}

void TDBServerTranscoder::Serve(TNetSocket& iSocket, const QString& iFile,
    const TDBServerTranscodeSettings& iSettings, bool iKeepAlive, THTTPResponse& oResponse)
{
    const Ref<IFileEncoderSettings>& format = iSettings.FileEncoderSettings;
    const QByteArray mime = format->GetEffectiveMimeType().toUtf8();
    const QString cacheName = CacheFileName(iFile, iSettings);
    if (!cacheName.isEmpty()) {
        const QFileInfo cached(cacheName);
        // Strictly newer: a copy with the same time stamp as the original is encoded again.
        if (cached.isFile() && cached.lastModified() > QFileInfo(iFile).lastModified()) {
            oResponse.Status = 200;
            oResponse.ContentType = mime;
            oResponse.CharSet.clear();
            oResponse.FileName = cacheName;
            return;
        }
    }

    Ref<IFileEncoder> encoder;
    // A missing instance, factory or encoder ends in the same error 500 below, while the caller
    // can still send one.
    if (Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>())
        encoder = Supports<IFileEncoder>(factory->TryCreateObject(IFileEncoder::IID, 0));
    Ref<IFileManager> files = fInstance ? fInstance->GetFileManager() : Ref<IFileManager>();
    if (!encoder || !files)
        throw ERESTException(500, QStringLiteral("Transcoding is not available on this server"));
    // Opened before anything is sent, so that a file that cannot be read is a plain error.
    Ref<IFileData> data = files->CreateFileDataForFile(iFile, apOther, false);

    std::unique_ptr<QSaveFile> cache;
    if (!cacheName.isEmpty()) {
        QDir().mkpath(iSettings.CacheFolder);
        cache = std::make_unique<QSaveFile>(cacheName);
        // A cache that cannot be opened costs only the cache: the failure is logged and the
        // transfer goes on without it.
        if (!cache->open(QIODevice::WriteOnly)) {
            if (fLog)
                fLog(QStringLiteral("Error creating temporary file %1: %2")
                         .arg(cacheName, cache->errorString()));
            cache.reset();
        }
    }

    // Chunked because the encoded length is unknown until the encoder has finished.
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + mime
        + "\r\nTransfer-Encoding: chunked\r\nConnection: " + (iKeepAlive ? "keep-alive" : "close")
        + "\r\n\r\n";
    oResponse.Status = 200;
    // From here the status can no longer change, and the caller must not write a reply of its own.
    oResponse.Sent = true;
    bool listening = true;
    // After the first failed write listening stays false and later calls return at once. Without a
    // cache that failure also throws, which unwinds through the encoder and ends the run; with one
    // the encoder goes on filling the file.
    auto send = [&](const QByteArray& iBytes) {
        if (!listening)
            return;
        try {
            iSocket.Write(iBytes);
        } catch (const Exception&) {
            listening = false;
            oResponse.Close = true;
            if (!cache)
                throw EClientGone();
        }
    };
    try {
        send(head);
        encoder->EncodeFileDataToStreamWithCallback(format, data, {},
            [&](const char* iData, std::int32_t iLength) {
                // An empty block must not go out, because a chunk of length 0 ends the body.
                if (iLength <= 0)
                    return;
                // A failed or short write gives up the cache, not the transfer. The error text is
                // read before the reset destroys the file object.
                if (cache && cache->write(iData, iLength) != iLength) {
                    if (fLog)
                        fLog(QStringLiteral("Error writing temporary file %1: %2")
                                 .arg(cacheName, cache->errorString()));
                    cache->cancelWriting();
                    cache.reset();
                }
                QByteArray chunk = ChunkHead(iLength);
                chunk.append(iData, iLength);
                chunk.append("\r\n");
                send(chunk);
            },
            {});
    } catch (const EClientGone&) {
        // EClientGone derives from Exception, so its handler has to stand first. send has already
        // set Close.
        if (fLog)
            fLog(QStringLiteral("Transcoding of %1 stopped: the client went away").arg(iFile));
        return;
    } catch (const Exception& e) {
        // The header is out: the client learns of the failure by a body that never ends.
        oResponse.Close = true;
        // Keeps partial output from replacing an earlier cached copy.
        if (cache)
            cache->cancelWriting();
        if (fLog)
            fLog(QStringLiteral("Error transcoding %1: %2").arg(iFile, e.Message()));
        return;
    }
    // Committed before the last chunk goes out, so a client that sees the end of the reply can
    // already find the new copy in use. A failed commit is only logged, as the client's data is
    // complete either way.
    if (cache && !cache->commit() && fLog)
        fLog(QStringLiteral("Error copying temporary file %1 to %2: %3")
                 .arg(cache->fileName(), cacheName, cache->errorString()));
    send("0\r\n\r\n");
}
