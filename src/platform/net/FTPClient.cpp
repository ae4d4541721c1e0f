#include "platform/net/FTPClient.h"

#include "platform/net/NetError.h"
#include "platform/net/NetRoutines.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <exception>
#include <memory>

namespace {

struct TSink {
    QSaveFile* File = nullptr;
    bool WriteFailed = false;
};

size_t OnData(char* iData, size_t iSize, size_t iCount, void* iSink)
{
    auto* sink = static_cast<TSink*>(iSink);
    const qint64 count = qint64(iSize * iCount);
    if (sink->File->write(iData, count) != count) {
        sink->WriteFailed = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return size_t(count);
}

// The path part of the address: every segment encoded; a leading "/" makes it absolute
// ("%2F"), as the server is asked for the name as it stands.
QByteArray EncodedPath(const QString& iRemoteFile)
{
    QString name = iRemoteFile;
    name.replace(u'\\', u'/');
    QByteArray path = "/";
    if (name.startsWith(u'/')) {
        path += "%2F";
        name.remove(0, 1);
    }
    path += QUrl::toPercentEncoding(name, "/");
    return path;
}

} // namespace

TFTPClient::TFTPClient()
{
    InitializeCurl();
}

void TFTPClient::Download(const TFTPDownload& iDownload)
{
    if (iDownload.Host.isEmpty() || iDownload.RemoteFile.isEmpty())
        throw ENetError(QStringLiteral("No FTP host or remote file was given."));
    QSaveFile file(iDownload.LocalFile);
    if (!file.open(QIODevice::WriteOnly))
        throw ENetError(QStringLiteral("Cannot create the file %1: %2")
                            .arg(iDownload.LocalFile, file.errorString()));

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw ENetError(QStringLiteral("The FTP client could not be created."));
    CURL* c = curl.get();
    const QString host = iDownload.Host.contains(u':') && !iDownload.Host.startsWith(u'[')
        ? u'[' + iDownload.Host + u']'
        : iDownload.Host;
    const QByteArray url = "ftp://" + QUrl::toPercentEncoding(host, "[]:") + ':'
        + QByteArray::number(iDownload.Port) + EncodedPath(iDownload.RemoteFile);
    const QByteArray user
        = iDownload.UserName.isEmpty() ? QByteArray("anonymous") : iDownload.UserName.toUtf8();
    const QByteArray password = iDownload.Password.isEmpty() ? QByteArray(AnonymousPassword)
                                                             : iDownload.Password.toUtf8();
    char error[CURL_ERROR_SIZE] = {};
    TSink sink { &file };

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    if (iDownload.OfferTLS)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    if (iDownload.ConnectTimeoutMs > 0)
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(iDownload.ConnectTimeoutMs));
    if (iDownload.TransferTimeoutMs > 0) {
        const long seconds = (iDownload.TransferTimeoutMs + 999) / 1000;
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
        curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, long(iDownload.TransferTimeoutMs));
    }
    if (iDownload.LowSpeedLimit > 0 && iDownload.LowSpeedTimeMs > 0) {
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, long(iDownload.LowSpeedLimit));
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long((iDownload.LowSpeedTimeMs + 999) / 1000));
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

    const CURLcode rc = curl_easy_perform(c);
    if (sink.WriteFailed)
        throw ENetError(QStringLiteral("Cannot write the file %1: %2")
                            .arg(iDownload.LocalFile, file.errorString()));
    if (rc != CURLE_OK) {
        if (rc == CURLE_OPERATION_TIMEDOUT)
            throw ENetError(QStringLiteral("The FTP transfer timed out."));
        throw ENetError(QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc)));
    }
    if (!file.commit())
        throw ENetError(QStringLiteral("Cannot write the file %1: %2")
                            .arg(iDownload.LocalFile, file.errorString()));
}
