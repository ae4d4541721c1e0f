/*
 * Turns operations on a database server's files into HTTP requests. ResolveDBServerURL first
 * translates a file name into an API path; deletes and date queries hand a name it refuses on to
 * TDBAccess, and send the others through ProcessRequest. An upload builds its own multipart
 * request and shares only authorization and error handling with TDBClientBackend. The constructor
 * sets the authentication data, API base and quality mapping before ReadDatabase needs them, and
 * no method here changes them afterwards.
 */
#include "db/DBClientAccess.h"

#include "db/DBClientBackend.h"

#include "app/IdHTTPEx.h"

#include "platform/net/HTTPClient.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QDateTime>
#include <QIODevice>
#include <QUrl>

#include <algorithm>

namespace {

// Each part ends with its own line break, so parts can be appended one after another before the
// closing boundary line. The value goes in as raw bytes, without escaping.
QByteArray FormField(const QByteArray& iBoundary, const QByteArray& iName, const QByteArray& iValue,
    const QByteArray& iType = "text/plain; charset=UTF-8")
{
    return "--" + iBoundary + "\r\nContent-Disposition: form-data; name=\"" + iName
        + "\"\r\nContent-Type: " + iType + "\r\nContent-Transfer-Encoding: binary\r\n\r\n" + iValue
        + "\r\n";
}

// Backslashes are doubled before quotes are escaped; in the other order the backslash added for a
// quote would be doubled too. A line break becomes a space because it would end the header line in
// the middle of the name.
QByteArray QuotedName(const QString& iName)
{
    return iName.toUtf8()
        .replace('\\', "\\\\")
        .replace('"', "\\\"")
        .replace('\r', ' ')
        .replace('\n', ' ');
}

QString PolicyKey(TDBOverwritePolicy iPolicy)
{
    return iPolicy == opReplace ? QStringLiteral("Replace")
        : iPolicy == opSkip     ? QStringLiteral("Skip")
                                : QStringLiteral("Rename");
}

} // namespace

const TClassInfo& TDBClientAccess::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBClientAccess, TDBAccess>("TDBClientAccess");
    return sInfo;
}

TDBClientAccess::TDBClientAccess(const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig,
    bool iPersistentBackend, const TDBAuthData& iAuthData, const QString& iServerBase,
    const TAudioQualityMapping& iQualities)
    : TDBAccess(iInstance, std::move(iConfig), iPersistentBackend)
    , fAuthData(iAuthData)
    , fServerBase(iServerBase)
    , fAPIBase(TDBClientBackend::APIBase(iServerBase))
    , fQualities(iQualities)
{
    if (fAuthData.Method != amCredentials && fAuthData.Method != amToken)
        throw Exception(QStringLiteral("Unsupported auth method"));
    // Has to run in the constructor body: reading needs CreateBackend, which uses fAuthData and
    // fAPIBase from the initializer list.
    ReadDatabase();
}

Ref<IDBBackend> TDBClientAccess::CreateBackend()
{
    return Ref<IDBBackend>(NewObject<TDBClientBackend>(fInstance, fAuthData, fAPIBase));
}

bool TDBClientAccess::ResolveDBServerURL(
    const QString& iURL, TAudioPurpose iPurpose, QString& oURL, bool iAbsolute)
{
    // A purpose outside the mapping takes its nearest entry instead of indexing past the end.
    const int purpose = std::clamp(static_cast<int>(iPurpose), 0, int(fQualities.size()) - 1);
    if (!TDBClientBackend::StorageFilePath(
            iURL, GetDatabaseID(), AudioQualityKey(fQualities[purpose]), oURL))
        return false;
    if (iAbsolute)
        oURL.prepend(fAPIBase);
    return true;
}

void TDBClientAccess::DeleteFile(const QString& iFilename)
{
    QString path;
    if (!ResolveDBServerURL(iFilename, apOther, path, false)) {
        TDBAccess::DeleteFile(iFilename);
        return;
    }
    // Cuts off the quality parameter that resolving added. A question mark in the file name is
    // already encoded as %3F, so the first one found starts the query.
    ProcessRequest(QStringLiteral("DELETE"), path.section(u'?', 0, 0), {}, {}, nullptr);
}

bool TDBClientAccess::GetFileDate(const QString& iFilename, TDateTime& oDate)
{
    QString path;
    if (!ResolveDBServerURL(iFilename, apOther, path, false))
        return TDBAccess::GetFileDate(iFilename, oDate);
    Ref<IStrings> parameters = CreateStrings();
    parameters->Add(QStringLiteral("date"));
    Ref<IPersistentStorage> answer;
    try {
        answer = ProcessRequest(
            QStringLiteral("GET"), path.section(u'?', 0, 0), parameters, {}, nullptr);
    } catch (const EDBBackendException& e) {
        // A file the server does not have has no date.
        if (e.Code() == 404)
            return false;
        throw;
    }
    if (!answer || answer->GetType() != ptString)
        return false;
    // A result of 0 counts as no date; oDate is written only once a real date is known.
    const TDateTime date = ISO8601ToDateTime(answer->AsString()->GetValue(), 0);
    if (date == 0)
        return false;
    oDate = date;
    return true;
}

Ref<IFilePlaylistItem> TDBClientAccess::UploadFileFromStream(QIODevice& iStream,
    std::int64_t iLength, const Ref<IFilePlaylistItem>& iItem, const QString& iStorage,
    const QString& iTargetFilename, const QString& iFolder, const QString& iReplaceID,
    TDBOverwritePolicy iPolicy, IProgressIndicator*)
{
    QByteArray data;
    if (iLength > 0) {
        data.reserve(iLength);
        // A read may return less than asked for, so only an empty block before iLength is reached
        // counts as a failure. With full reads, 2,500,000 bytes arrive as two blocks of 1,048,576
        // and one of 402,848. A length of zero or below means unknown: the stream is read to its
        // end.
        while (data.size() < iLength) {
            const QByteArray block
                = iStream.read(std::min<std::int64_t>(iLength - data.size(), 1 << 20));
            if (block.isEmpty())
                throw Exception(QStringLiteral("Upload of %1 ended early").arg(iTargetFilename));
            data += block;
        }
    } else {
        data = iStream.readAll();
    }
    // The same boundary has to appear in the Content-Type header below, since the server splits
    // the body by it.
    const QByteArray boundary = "----QuorvaneUpload" + QByteArray::number(qHash(data), 16)
        + QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 16);
    QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; "
        + "filename=\"" + QuotedName(iTargetFilename)
        + "\"\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: "
          "binary\r\n\r\n"
        + data + "\r\n";
    data.clear();
    if (iItem) {
        // Translating changes the item in place, so it is done on a clone and the caller's item
        // keeps its file names.
        Ref<IFilePlaylistItem> item
            = Supports<IFilePlaylistItem>(Supports<IPlaylistItem>(iItem)->Clone());
        TranslateFilenamesBackwards(Supports<IPlaylistItem>(item));
        body += FormField(boundary, "item",
            PersistentStorageToJSONUtf8(Supports<ISerializable>(item)->Save(), false),
            "application/json; charset=UTF-8");
    }
    body += FormField(boundary, "filename", iTargetFilename.toUtf8());
    body += FormField(boundary, "folder", iFolder.toUtf8());
    body += FormField(boundary, "replaceID", iReplaceID.toUtf8());
    body += FormField(boundary, "overwritePolicy", PolicyKey(iPolicy).toUtf8());
    body += "--" + boundary + "--\r\n";

    // Not sent through ProcessRequest, because the backend encodes a POST body as URL-encoded form
    // text and cannot carry multipart data.
    THTTPClientRequest http;
    http.Method = "POST";
    http.URL = QStringLiteral("%1/storages/%2/files")
                   .arg(fAPIBase, QString::fromLatin1(QUrl::toPercentEncoding(iStorage)));
    http.HasBody = true;
    http.Body = std::move(body);
    http.ContentType = "multipart/form-data; boundary=" + boundary;
    // No read time-out unless one is configured: a large file takes its time.
    http.ReadTimeoutMs = TIdHTTPEx::ConfiguredReadTimeout(fInstance, 0);
    TDBClientBackend::Authorize(fAuthData, http);
    const QByteArray reply = TDBClientBackend::Send(http, true);
    const Ref<IPersistentStorage> answer = JSONUtf8ToPersistentStorage(reply);
    if (!answer || answer->GetType() != ptObject)
        throw Exception(QStringLiteral("The server answered the upload of %1 without its item")
                            .arg(iTargetFilename));
    // By now the server has accepted the upload, so an exception from here on does not mean that
    // nothing was stored.
    const Ref<IFilePlaylistItem> stored
        = Supports<IFilePlaylistItem>(DeserializePlaylistItem(answer->AsObject()));
    if (!stored)
        throw Exception(
            QStringLiteral("The server stored %1 as no file item").arg(iTargetFilename));
    return stored;
}
