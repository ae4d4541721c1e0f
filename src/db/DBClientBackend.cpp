/*
 * Carries a TDBRequest to the server's API and turns the JSON reply into a persistent storage.
 * DoProcessRequest collects the entries, encodes them as form text, places them in the query or
 * the body depending on the method, and sends them with the authorization added. The static
 * helpers hold the rules for addresses, encoding, authorization and errors, and are shared with
 * the access object and the token client, so a change to one affects those callers too.
 */
#include "db/DBClientBackend.h"

#include "db/DBPermissions.h"

#include "app/IdHTTPEx.h"

#include "platform/net/HTTPClient.h"
#include "platform/net/NetError.h"

#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <QRegularExpression>
#include <QUrl>

const TClassInfo& TDBClientBackend::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDBClientBackend, TBaseDBBackend>("TDBClientBackend");
    return sInfo;
}

TDBClientBackend::TDBClientBackend(
    const Ref<IInstanceData>& iInstance, const TDBAuthData& iAuthData, const QString& iAPIBase)
    : TBaseDBBackend(iInstance)
    , fAuthData(iAuthData)
    , fAPIBase(iAPIBase)
{
    // Authorize treats whatever is not a token as user and password, so other methods have to be
    // refused before it runs.
    if (fAuthData.Method != amCredentials && fAuthData.Method != amToken)
        throw Exception(QStringLiteral("Unsupported auth method"));
}

QString TDBClientBackend::APIBase(const QString& iServerBase)
{
    QString base = iServerBase;
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + QStringLiteral("api/v1");
}

// The request's Station field is the sole source of the station: entries "date" and "station=A"
// with Station "B" give "date" and "station=B". With an empty Station none is sent, even if the
// parameters named one.
QStringList TDBClientBackend::Entries(const TDBRequest& iRequest)
{
    QStringList entries;
    if (iRequest.Parameters)
        for (int i = 0; i < iRequest.Parameters->GetCount(); ++i) {
            const QString entry = iRequest.Parameters->GetItem(i);
            if (!entry.startsWith(QLatin1String("station=")) && entry != QLatin1String("station"))
                entries << entry;
        }
    if (!iRequest.Station.isEmpty())
        entries << QStringLiteral("station=") + iRequest.Station;
    return entries;
}

QByteArray TDBClientBackend::FormText(const QStringList& iEntries)
{
    QByteArrayList pieces;
    for (const QString& entry : iEntries) {
        // Only the first equals sign separates name from value; later ones belong to the value. An
        // entry without one is sent unencoded, so it has to be a plain word such as "date".
        const qsizetype equals = entry.indexOf(u'=');
        pieces << (equals < 0
                ? entry.toUtf8()
                : URLEncodeForm(entry.left(equals)) + '=' + URLEncodeForm(entry.mid(equals + 1)));
    }
    return pieces.join('&');
}

bool TDBClientBackend::StorageFilePath(
    const QString& iName, const QString& iDatabaseID, const QString& iQualityKey, QString& oPath)
{
    oPath.clear();
    // The storage ends at the next colon, while the path may contain more colons. For database DB1
    // and key "High", "dbserver:DB1:Music:Jazz\Take 5.mp3" gives
    // "/storages/Music/files/Jazz/Take%205.mp3?quality=high". The three values are filled in by
    // one arg call, because with chained calls a "%3F" in the encoded path would be taken for the
    // marker %3.
    const QRegularExpression pattern(QStringLiteral("^dbserver:")
        + QRegularExpression::escape(iDatabaseID) + QStringLiteral(":(\\S+?):(.*)$"));
    const QRegularExpressionMatch match = pattern.match(iName);
    if (!match.hasMatch())
        return false;
    const QString path = match.captured(2).replace(u'\\', u'/');
    oPath = QStringLiteral("/storages/%1/files/%2?quality=%3")
                .arg(match.captured(1), QString::fromLatin1(QUrl::toPercentEncoding(path, "/")),
                    iQualityKey.toLower());
    return true;
}

void TDBClientBackend::Authorize(const TDBAuthData& iAuthData, THTTPClientRequest& ioRequest)
{
    if (iAuthData.Method == amToken) {
        ioRequest.BearerToken = iAuthData.Token.toUtf8();
    } else {
        ioRequest.UserName = iAuthData.User;
        ioRequest.Password = iAuthData.Password;
    }
}

QByteArray TDBClientBackend::Send(const THTTPClientRequest& iRequest, bool iBodyInMessage)
{
    try {
        THTTPClient client;
        return client.Perform(iRequest);
    } catch (const ENetError& e) {
        // Status 0 means that no HTTP answer came, and the network error passes through unchanged.
        // An EDBBackendException therefore always carries a status from the server, which
        // GetFileDate relies on for its 404 check.
        if (e.StatusCode() == 0)
            throw;
        const QString body = QString::fromUtf8(e.Body());
        throw EDBBackendException(e.StatusCode(),
            iBodyInMessage ? QStringLiteral("%1 (%2)").arg(body, e.Message()) : e.Message(), body);
    }
}

Ref<IPersistentStorage> TDBClientBackend::DoProcessRequest(
    const TDBRequest& iRequest, IProgressIndicator*)
{
    QStringList entries = Entries(iRequest);
    THTTPClientRequest http;
    http.URL = fAPIBase + iRequest.Document.section(u'?', 0, 0);
    http.Method = iRequest.Method.toLatin1();
    http.ReadTimeoutMs
        = TIdHTTPEx::ConfiguredReadTimeout(GetInstanceData(), TIdHTTPEx::DefaultReadTimeout);
    Authorize(fAuthData, http);
    if (iRequest.Method == QLatin1String("GET") || iRequest.Method == QLatin1String("DELETE")) {
        const QByteArray query = FormText(entries);
        if (!query.isEmpty())
            http.URL += u'?' + QString::fromLatin1(query);
    } else if (iRequest.Method == QLatin1String("POST")
        || iRequest.Method == QLatin1String("PUT")) {
        // The document travels as one more form entry, so it is encoded along with the parameters.
        // GET and DELETE ignore it.
        if (iRequest.UploadDocument)
            entries << QStringLiteral("$doc=")
                    + QString::fromUtf8(
                        PersistentStorageToJSONUtf8(iRequest.UploadDocument, false));
        http.HasBody = true;
        http.Body = FormText(entries);
        http.ContentType = "application/x-www-form-urlencoded";
    } else {
        throw Exception(QStringLiteral("Invalid method"));
    }
    const QByteArray body = Send(http);
    // An empty reply is a valid answer and becomes a null storage instead of going to the JSON
    // parser.
    if (body.trimmed().isEmpty())
        return CreatePersistentNull();
    return JSONUtf8ToPersistentStorage(body);
}

Ref<IDBPermissions> TDBClientBackend::GetPermissions()
{
    TUpdateScope update(this);
    // Asked once per backend and kept only after loading succeeded, so a failed request is tried
    // again on the next call. Callers get a clone, which keeps their changes out of the stored
    // permissions.
    if (!fPermissions) {
        TDBRequest request;
        request.Method = QStringLiteral("GET");
        request.Document = QStringLiteral("/permissions");
        Ref<TDBPermissions> permissions(NewObject<TDBPermissions>(fInstance));
        permissions->Load(DoProcessRequest(request, nullptr));
        fPermissions = permissions;
    }
    return Supports<IDBPermissions>(Supports<ISerializable>(fPermissions)->Clone());
}
