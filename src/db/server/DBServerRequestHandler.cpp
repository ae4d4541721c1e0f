/*
 * Answers the HTTP requests of a database server: it issues tokens, signs callers in, then serves,
 * deletes or stores files, or hands the request to the database backend. Attach hooks three
 * callbacks into the server. HandleUnauthenticated deals with the token path, Authenticate makes a
 * database access and parks it in fAccesses under the context's ID, and HandleAuthenticated takes
 * it out again and picks a method by path and HTTP verb. Errors travel as exceptions, and
 * RethrowAsREST gives those of the database layer their HTTP status. Connection threads run this
 * concurrently, so fAccessLock guards the map, the one container here that requests change in
 * common.
 */
#include "db/server/DBServerRequestHandler.h"

#include "app/SimpleAuthIntf.h"
#include "db/server/DBServerConnectionPool.h"
#include "db/server/DBServerStorages.h"
#include "db/server/DBServerTranscoder.h"
#include "db/server/MultipartFormData.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBSimpleAuthManager.h"
#include "db/intf/DatabaseIntf.h"
#include "db/intf/StationGroups.h"

#include "net/BaseRESTContext.h"
#include "net/HTTPAuthorization.h"
#include "net/HTTPRequest.h"
#include "net/HTTPResponse.h"
#include "net/NetSocket.h"
#include "net/RESTException.h"
#include "net/RequestParameters.h"
#include "net/SimpleRESTServer.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "audio/intf/FileEncoderIntf.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kTokenPath = QStringLiteral("/auth/token");

// The value of the first parameter of that name; nothing when there is none.
std::optional<QString> ParameterValue(const QStringList& iParameters, const QString& iName)
{
    for (const QString& p : iParameters) {
        // Only the first '=' separates name from value: "a=b=c" has the name "a" and the value
        // "b=c". A bare "a" counts as present with an empty value, which callers can tell from a
        // missing parameter.
        const qsizetype equals = p.indexOf(u'=');
        if (equals < 0 ? p == iName : QStringView(p).left(equals) == iName)
            return equals < 0 ? QString() : p.mid(equals + 1);
    }
    return std::nullopt;
}

QStringList RequestParameters(const THTTPRequest& iRequest)
{
    // Form fields are appended behind the query, so "a=1" in the query and "a=2" in the body give
    // "a=1&a=2". As ParameterValue stops at the first match, the query wins over the body.
    QByteArray source = iRequest.Query;
    if (iRequest.MediaType().compare("application/x-www-form-urlencoded", Qt::CaseInsensitive) == 0
        && !iRequest.Body.isEmpty())
        source = source.isEmpty() ? iRequest.Body : source + '&' + iRequest.Body;
    return DecodeRequestParameters(source, iRequest.CharSet());
}

void JSONReply(THTTPResponse& oResponse, const Ref<IPersistentStorage>& iValue, bool iIndent = true)
{
    oResponse.Status = 200;
    oResponse.ContentType = "application/json";
    oResponse.CharSet = "UTF-8";
    // An empty reference becomes the JSON literal null, so the client gets a parsable body even
    // when there is no value.
    oResponse.Body = iValue ? PersistentStorageToJSONUtf8(iValue, iIndent) : QByteArray("null");
}

TDBOverwritePolicy PolicyOf(const QString& iText)
{
    if (iText.compare(QLatin1String("Replace"), Qt::CaseInsensitive) == 0)
        return opReplace;
    if (iText.compare(QLatin1String("Skip"), Qt::CaseInsensitive) == 0)
        return opSkip;
    // A missing field arrives here as empty text and ends up as opRename too, as does a misspelled
    // one; replacing a file has to be asked for by its exact word, in any case.
    return opRename;
}

// The failures of the database layer as the client is to see them.
[[noreturn]] void RethrowAsREST()
{
    // Callable only from inside a catch block: the bare throw raises the exception being handled
    // again so that the clauses below can sort it by type, and without a current exception it
    // would end the program. A type that no clause names passes through unchanged.
    try {
        throw;
    } catch (const ERESTException&) {
        // An error that already has its HTTP status keeps it; this covers what the methods called
        // by HandleAuthenticated throw themselves.
        throw;
    } catch (const EDBBackendException& e) {
        // The backend's own code, message and content go out as they are, so a refusal by the
        // backend keeps its status in Forward.
        throw ERESTException(e.Code(), e.Message(), e.Content());
    } catch (const EAccessDenied&) {
        throw ERESTException(403, QStringLiteral("Access denied"));
    } catch (const EFileExists& e) {
        throw ERESTException(409, QStringLiteral("File exists"), e.Message());
    } catch (const EInvalidRequest& e) {
        throw ERESTException(400, e.Message());
    } catch (const EStorageNotFound& e) {
        throw ERESTException(400, QStringLiteral("Invalid storage"), e.Message());
    }
}

// The body of an upload wherever the server put it: in memory, or in its temporary file,
// which is mapped rather than read so that a large upload is never held in memory.
class TUploadBody {
public:
    explicit TUploadBody(const THTTPRequest& iRequest)
    {
        // Without a file the body is already in memory, and fBuffer shares the bytes so that
        // StreamAt works the same way for both kinds.
        if (!iRequest.BodyFile) {
            fBytes = iRequest.Body;
            fBuffer.setData(fBytes);
            fBuffer.open(QIODevice::ReadOnly);
            return;
        }
        fFile = iRequest.BodyFile;
        const qint64 size = fFile->size();
        // An empty file is not mapped, since a mapping of zero bytes fails; fBytes then stays
        // empty and Upload reports the form data as missing.
        if (size > 0) {
            fMapped = fFile->map(0, size);
            if (!fMapped)
                throw ERESTException(
                    500, QStringLiteral("Cannot read the upload: %1").arg(fFile->errorString()));
            // The array only points into the mapping and owns nothing. Bytes() and anything that
            // still refers to its data must not be used once this object is gone.
            fBytes = QByteArray::fromRawData(reinterpret_cast<const char*>(fMapped), size);
        }
    }
    ~TUploadBody()
    {
        // Runs before the members are destroyed, so fFile is still open here. In the in-memory
        // case fMapped is null and there is nothing to release.
        if (fMapped)
            fFile->unmap(fMapped);
    }
    // A copy would unmap the same address a second time, so copying is ruled out.
    TUploadBody(const TUploadBody&) = delete;
    TUploadBody& operator=(const TUploadBody&) = delete;

    const QByteArray& Bytes() const { return fBytes; }
    // The body as a stream, at iOffset.
    QIODevice& StreamAt(qint64 iOffset)
    {
        // Seeking moves the one shared position of the file or buffer, so a second call
        // repositions the stream that the first call returned. The stream runs to the end of the
        // whole body, not of one part; the caller has to limit the length itself.
        QIODevice& stream = fFile ? static_cast<QIODevice&>(*fFile) : fBuffer;
        if (!stream.seek(iOffset))
            throw ERESTException(500, QStringLiteral("Cannot read the upload"));
        return stream;
    }

private:
    // Shared with the request, which keeps the file object alive for as long as the mapping is in
    // use.
    std::shared_ptr<QFile> fFile;
    uchar* fMapped = nullptr;
    QByteArray fBytes;
    QBuffer fBuffer;
};

} // namespace

// Keeps iStorages by reference, so that object must outlive the handler. The connection factory
// captures the database itself and not this handler, so the pool can go on making connections
// whoever holds it.
TDBServerRequestHandler::TDBServerRequestHandler(const Ref<IInstanceData>& iInstance,
    const Ref<TBaseSQLDBConnection>& iDatabase, TDBServerStorages& iStorages,
    TTranscodeSettingsOf iTranscodeSettings, TLog iLog, int iMaxIdleConnections)
    : fInstance(iInstance)
    , fDatabase(iDatabase)
    , fStorages(iStorages)
    , fTranscodeSettings(std::move(iTranscodeSettings))
    , fLog(std::move(iLog))
    , fConnections(TDBServerConnectionPool::Create(
          [database = iDatabase] { return database->CreateSQLConnection(); }, iMaxIdleConnections))
{
}

const QStringList& TDBServerRequestHandler::Capabilities()
{
    // Built once, on the first call, and constant from then on, so the connection threads can
    // share the one list.
    static const QStringList sCapabilities { QStringLiteral("EditStations"),
        QStringLiteral("EditStorages"), QStringLiteral("EditSubplaylists"),
        QStringLiteral("EditFolders"), QStringLiteral("FolderConfig"),
        QStringLiteral("AssignFolders"), QStringLiteral("MultiFolders"),
        QStringLiteral("MiniScheduler"), QStringLiteral("AdScheduler"), QStringLiteral("EditItems"),
        QStringLiteral("CreateItems"), QStringLiteral("EditPlaylist"),
        QStringLiteral("PlaylistAttributes") };
    return sCapabilities;
}

bool TDBServerRequestHandler::QualityOf(const QString& iText, TAudioQuality& oQuality)
{
    // Relies on the quality values running from 0 to kAudioQualityCount - 1 without gaps. oQuality
    // is written only on a match, so the caller's earlier value survives an unknown text.
    for (int i = 0; i < kAudioQualityCount; ++i)
        if (iText.compare(AudioQualityKey(TAudioQuality(i)), Qt::CaseInsensitive) == 0) {
            oQuality = static_cast<TAudioQuality>(i);
            return true;
        }
    return false;
}

// The callbacks capture this handler as a bare pointer, so it must stay alive until the server has
// stopped calling them. Attach before the server is activated, or early requests would find no
// handler.
void TDBServerRequestHandler::Attach(TSimpleRESTServer& iServer)
{
    iServer.AuthRealm = QStringLiteral("QuorvaneDB ") + fDatabase->GetDatabaseID();
    iServer.OnHandleRequestUnauthenticated
        = [this](TSimpleRESTServer& iOwner, TBaseRESTContext& iContext,
              const THTTPRequest& iRequest, THTTPResponse& oResponse, bool& oHandled) {
              HandleUnauthenticated(iOwner, iRequest, oResponse, oHandled, iContext);
          };
    iServer.OnAuthenticate = [this](TSimpleRESTServer& iOwner, TBaseRESTContext& iContext,
                                 const THTTPCredentials& iCredentials) {
        return Authenticate(iOwner, iContext, iCredentials);
    };
    iServer.OnHandleRequestAuthenticated
        = [this](TSimpleRESTServer&, TBaseRESTContext& iContext, const THTTPRequest& iRequest,
              THTTPResponse& oResponse,
              bool& oHandled) { HandleAuthenticated(iContext, iRequest, oResponse, oHandled); };
}

void TDBServerRequestHandler::HandleUnauthenticated(TSimpleRESTServer& iServer,
    const THTTPRequest& iRequest, THTTPResponse& oResponse, bool& oHandled,
    TBaseRESTContext& iContext)
{
    // Checked ahead of everything else, so such a client learns that its API is unsupported rather
    // than getting a sign-in error. The agent text may stand anywhere in the header.
    if (QString::fromUtf8(iRequest.Header("User-Agent")).contains(kIncompatibleAgent))
        throw ERESTException(400, QStringLiteral("Incompatible API"));
    // A sign-in left over from a request that failed before its handler ran.
    TakeAccess(iContext.ID());
    // The token path is answered before the sign-in because its caller has no token yet. For other
    // requests oHandled is left alone, and they go on to Authenticate.
    if (iRequest.Method == "POST" && iRequest.Document == kTokenPath) {
        ServeToken(iServer, iContext, RequestParameters(iRequest), oResponse);
        oHandled = true;
    }
}

void TDBServerRequestHandler::ServeToken(TSimpleRESTServer& iServer, TBaseRESTContext& iContext,
    const QStringList& iParameters, THTTPResponse& oResponse)
{
    // A missing grant_type reads as empty text and is refused like a wrong one.
    if (ParameterValue(iParameters, QStringLiteral("grant_type")).value_or(QString())
        != QLatin1String("password"))
        throw ERESTException(400, QStringLiteral("Invalid grant_type"));
    const QString address = iContext.Socket().PeerIP();
    const QString user = ParameterValue(iParameters, QStringLiteral("username")).value_or("");
    // Asked before a connection is taken, so a throttled caller costs no database work. The
    // throttle looks at the address and the user name together, the same pair that RecordFailure
    // gets below.
    if (!iServer.LoginThrottle().IsAllowed(address, user))
        throw ERESTException(429, QStringLiteral("Too Many Requests"),
            QStringLiteral("Too many failed logins; try again later"));
    QString token;
    QString refresh;
    try {
        // Only EAccessDenied counts as a failed login. A failure of another type, such as a lost
        // database connection, leaves the catch clause aside and is not held against the user.
        TDBSimpleAuthManager auth(fInstance, fConnections->Take());
        auth.RequestToken(user,
            ParameterValue(iParameters, QStringLiteral("password")).value_or(""), token, refresh,
            address);
    } catch (const EAccessDenied&) {
        iServer.LoginThrottle().RecordFailure(address, user);
        throw ERESTException(403, QStringLiteral("Access denied"));
    }
    Ref<IPersistentObject> reply = CreatePersistentObject();
    reply->SetString(QStringLiteral("access_token"), token);
    reply->SetString(QStringLiteral("refresh_token"), refresh);
    reply->SetString(QStringLiteral("token_type"), QStringLiteral("bearer"));
    // Reached only when RequestToken returned normally, so a reply of status 200 carries what it
    // wrote to both tokens.
    JSONReply(oResponse, reply);
}

bool TDBServerRequestHandler::Authenticate(
    TSimpleRESTServer& iServer, TBaseRESTContext& iContext, const THTTPCredentials& iCredentials)
{
    // A bearer token arrives as credentials too: kBearerUserName stands in the user name and the
    // token in the password. Other names sign in by password, except the empty name and
    // kAdminUser, which get a 401 before the database is asked.
    TDBAuthData auth;
    if (iCredentials.UserName == kBearerUserName)
        auth = TDBAuthData::NewToken(iCredentials.Password);
    else if (!iCredentials.UserName.isEmpty()
        && iCredentials.UserName != TDBSimpleAuthManager::kAdminUser)
        auth = TDBAuthData::NewCredentials(iCredentials.UserName, iCredentials.Password);
    else
        throw ERESTException(401, QStringLiteral("Unauthorized"),
            QStringLiteral("Sign in with a token or a user's credentials"));
    auth.Address = iContext.Socket().PeerIP();
    Ref<IDBAccess> access;
    try {
        // The callback holds the pool by shared pointer, so the pool lives on while the access can
        // still ask it for connections, even if the handler is destroyed first.
        access = fDatabase->CreateAccessOnConnections(
            [pool = fConnections] { return pool->Take(); }, auth, true,
            [](const SQLConnectionPtr& iConnection) {
                return TDBServerConnectionPool::SchemaVersion(iConnection, &GetSchemaVersion);
            });
    } catch (const EAccessDenied&) {
        // A token that went stale is no failed login (see TSimpleRESTServer::DoAuthenticate).
        if (iCredentials.Basic)
            iServer.LoginThrottle().RecordFailure(auth.Address, iCredentials.UserName);
        throw ERESTException(403, QStringLiteral("Access denied"));
    }
    // Locked only now, after the database work, so a slow sign-in does not hold up other threads.
    // The context ID links this step to HandleAuthenticated, and an entry still stored under that
    // ID is replaced.
    std::lock_guard guard(fAccessLock);
    fAccesses[iContext.ID()] = access;
    return true;
}

Ref<IDBAccess> TDBServerRequestHandler::TakeAccess(std::uint32_t iContextID)
{
    // Finding, copying and erasing happen under one lock, so an access is handed out at most once;
    // a second call for the same ID returns an empty reference. The reference is copied before
    // erase destroys the map's own.
    std::lock_guard guard(fAccessLock);
    const auto found = fAccesses.find(iContextID);
    if (found == fAccesses.end())
        return {};
    Ref<IDBAccess> access = found->second;
    fAccesses.erase(found);
    return access;
}

void TDBServerRequestHandler::HandleAuthenticated(TBaseRESTContext& iContext,
    const THTTPRequest& iRequest, THTTPResponse& oResponse, bool& oHandled)
{
    const Ref<IDBAccess> access = TakeAccess(iContext.ID());
    // Empty when no sign-in stored an access for this context, or when it was already taken.
    if (!access)
        throw ERESTException(401, QStringLiteral("Unauthorized"));
    // Splits "/api/v1/storages/3/files/a.mp3" into version 1 and path "/storages/3/files/a.mp3". A
    // document without this prefix is a 404, while one with another number, such as "/api/v2/x",
    // is a 400 that names the supported version.
    static const QRegularExpression sVersioned(QStringLiteral("^/api/v(\\d+)(/.*)$"));
    const QRegularExpressionMatch versioned = sVersioned.match(iRequest.Document);
    if (!versioned.hasMatch())
        throw ERESTException(404, QStringLiteral("Not found"));
    const int version = versioned.captured(1).toInt();
    if (version != kAPIVersion)
        throw ERESTException(400, QStringLiteral("Invalid API Version"),
            QStringLiteral("Invalid API Version %1, supported by this server: %2 to %3")
                .arg(version)
                .arg(kAPIVersion)
                .arg(kAPIVersion));
    const QString path = versioned.captured(2);
    const QString method = QString::fromLatin1(iRequest.Method);
    const QStringList parameters = RequestParameters(iRequest);
    // From here on the request counts as handled, whether it ends in a reply or in an exception.
    oHandled = true;
    try {
        // These two paths are answered from the access and the fixed list, without the backend,
        // and must be tested before the fallback to Forward.
        if (path == QLatin1String("/permissions") || path == QLatin1String("/capabilities")) {
            if (method != QLatin1String("GET"))
                throw ERESTException(400, QStringLiteral("Invalid method"));
            if (path == QLatin1String("/permissions")) {
                JSONReply(oResponse, Supports<ISerializable>(access->GetPermissions())->Save());
            } else {
                Ref<IPersistentArray> list = CreatePersistentArray();
                for (const QString& name : Capabilities())
                    list->AddString(name);
                JSONReply(oResponse, list);
            }
            return;
        }
        // The storage part matches as little as possible, so "/storages/3/files/x/files/y" means
        // storage "3" and path "x/files/y"; a greedy match would cut at the last "/files/".
        static const QRegularExpression sFile(QStringLiteral("^/storages/(\\S+?)/files/(.*)$"));
        // Allows an empty storage on purpose of the match: "/storages//files" still gets to
        // Upload, which answers that no storage was specified.
        static const QRegularExpression sFiles(QStringLiteral("^/storages/(\\S*)/files$"));
        const QRegularExpressionMatch file = sFile.match(path);
        if (file.hasMatch()
            && (method == QLatin1String("GET") || method == QLatin1String("HEAD"))) {
            ServeFile(iContext, access, iRequest, parameters, file.captured(1), file.captured(2),
                oResponse);
            return;
        }
        if (file.hasMatch() && method == QLatin1String("DELETE")) {
            DeleteFile(access, file.captured(1), file.captured(2), oResponse);
            return;
        }
        const QRegularExpressionMatch files = sFiles.match(path);
        if (files.hasMatch() && method == QLatin1String("POST")) {
            Upload(access, iRequest, files.captured(1), oResponse);
            return;
        }
        // Takes whatever matched nothing above, including a file path with another method, for
        // example PUT, so the backend decides about it.
        Forward(access, iRequest, parameters, version, path, oResponse);
    } catch (...) {
        RethrowAsREST();
    }
}

void TDBServerRequestHandler::ServeFile(TBaseRESTContext& iContext, const Ref<IDBAccess>& iAccess,
    const THTTPRequest& iRequest, const QStringList& iParameters, const QString& iStorage,
    const QString& iPath, THTTPResponse& oResponse)
{
    const QString name = fStorages.Resolve(iStorage, iPath);
    const QFileInfo info(name);
    // Refuses folders as well as missing files.
    if (!info.isFile())
        throw ERESTException(404, QStringLiteral("File not found"));
    // Compares the whole parameter, so "?date" and "?DATE" ask for the date but "?date=1" does
    // not.
    const bool asksDate = std::any_of(iParameters.begin(), iParameters.end(), [](const QString& p) {
        return p.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0;
    });
    if (asksDate) {
        // Qt gives this as local time, and the text below carries no zone. Hour 7, minute 5 and
        // second 9 come out as "07:05:09". A file without a usable time is answered with JSON
        // null.
        const QDateTime time = info.lastModified();
        if (!time.isValid()) {
            JSONReply(oResponse, CreatePersistentNull());
            return;
        }
        const QDate d = time.date();
        const QTime t = time.time();
        JSONReply(oResponse,
            CreatePersistentString(QString::asprintf("%.04d-%.02d-%.02dT%.02d:%.02d:%.02d",
                d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second())),
            false);
        return;
    }
    iAccess->GetPermissions()->RequireGeneralPermission(gpDownloadFiles);
    TAudioQuality quality = aqDefault;
    const std::optional<QString> asked = ParameterValue(iParameters, QStringLiteral("quality"));
    // Transcoding needs a known quality, a settings source and a GET. An unknown quality text is
    // no error: the file goes out as it is stored, as it does when the quality is disabled or has
    // no encoder settings.
    if (asked && QualityOf(*asked, quality) && fTranscodeSettings && iRequest.Method == "GET") {
        const TDBServerTranscodeSettings settings = fTranscodeSettings(quality);
        if (settings.Enabled && settings.FileEncoderSettings) {
            TDBServerTranscoder(fInstance, fLog)
                .Serve(iContext.Socket(), name, settings, iRequest.KeepAlive(), oResponse);
            return;
        }
    }
    oResponse.Status = 200;
    // Only the file's name is handed over; its bytes are not read here. The character set is
    // cleared because the content is a file and not text produced by this handler.
    oResponse.ContentType = MIMETypeOfFile(name);
    oResponse.CharSet.clear();
    oResponse.FileName = name;
}

void TDBServerRequestHandler::DeleteFile(const Ref<IDBAccess>& iAccess, const QString& iStorage,
    const QString& iPath, THTTPResponse& oResponse)
{
    const Ref<IDBPermissions> permissions = iAccess->GetPermissions();
    // Both rights are required before the path is resolved, so a caller who lacks them gets the
    // same refusal whether or not the file exists.
    permissions->RequireUserLevel(QString(), ulManager, QString());
    permissions->RequireGeneralPermission(gpDeleteFiles);
    const QString name = fStorages.Resolve(iStorage, iPath);
    if (!QFileInfo(name).isFile())
        throw ERESTException(404, QStringLiteral("File not found"));
    // Removes the file on disk and nothing else; no database entry is touched here.
    QFile file(name);
    if (!file.remove())
        throw ERESTException(500, file.errorString());
    JSONReply(oResponse, CreatePersistentString(QStringLiteral("OK")), false);
}

void TDBServerRequestHandler::Upload(const Ref<IDBAccess>& iAccess, const THTTPRequest& iRequest,
    const QString& iStorage, THTTPResponse& oResponse)
{
    // Comes before the body is mapped or parsed, so an upload without the right is turned down at
    // little cost.
    iAccess->GetPermissions()->RequireUserLevel(QString(), ulVTDJ, QString());
    TUploadBody body(iRequest);
    if (body.Bytes().isEmpty())
        throw ERESTException(400, QStringLiteral("Form data missing"));
    const std::optional<QList<TFormDataPart>> parts
        = ParseFormData(body.Bytes(), FormDataBoundary(iRequest.Header("Content-Type")));
    if (!parts)
        throw ERESTException(400, QStringLiteral("Form data missing"),
            QStringLiteral("The form data is incomplete or malformed"));
    // Points into the list held by parts, which must stay unchanged while this pointer is in use.
    // When names repeat, the first file part and the first field of a name win.
    const TFormDataPart* filePart = nullptr;
    QMap<QString, QString> fields;
    for (const TFormDataPart& part : *parts) {
        if (part.Name == QLatin1String("file")) {
            if (!filePart)
                filePart = &part;
        } else if (!fields.contains(part.Name)) {
            // Offsets count from the start of the whole body. The field values are copied out as
            // text, whereas the file part stays where it is and is streamed later.
            fields.insert(part.Name, QString::fromUtf8(body.Bytes().mid(part.Offset, part.Length)));
        }
    }
    if (!filePart)
        throw ERESTException(400, QStringLiteral("No file data found"));
    if (iStorage.isEmpty())
        throw ERESTException(400, QStringLiteral("Storage was not specified"));
    // The "filename" field takes precedence over the name in the file part. The fallback applies
    // only when the field is absent: a field that is present but empty leads to the error below.
    const QString fileName = fields.value(QStringLiteral("filename"), filePart->FileName);
    if (fileName.isEmpty())
        throw ERESTException(400, QStringLiteral("Filename was not specified"));

    Ref<IFilePlaylistItem> item
        = fInstance->GetFactory()->CreateFilePlaylistItem(fileName, TFileImportTasks());
    if (!item)
        throw ERESTException(400, QStringLiteral("Not an audio file: %1").arg(fileName));
    const QString itemJSON = fields.value(QStringLiteral("item"));
    // The client's item data is loaded over the item made from the file name, so that item must
    // exist first. A blank field leaves the fresh item as it is.
    if (!itemJSON.trimmed().isEmpty())
        Supports<ISerializable>(item)->Load(ParseRequestJSON(itemJSON.toUtf8()));

    // An empty file part is an empty file, not "the whole stream".
    if (filePart->Length == 0)
        throw ERESTException(400, QStringLiteral("No file data found"));
    // The length is what ends the file: with offset 200 and length 5000, bytes 200 to 5199 belong
    // to it, and the form's closing boundary follows. Fields the client left out are passed as
    // empty text. body has to live until this call returns, since it owns the stream.
    Ref<IFilePlaylistItem> stored = iAccess->UploadFileFromStream(body.StreamAt(filePart->Offset),
        filePart->Length, item, iStorage, fileName, fields.value(QStringLiteral("folder")),
        fields.value(QStringLiteral("replaceID")),
        PolicyOf(fields.value(QStringLiteral("overwritePolicy"))), nullptr);
    // The stored name is translated by the access before it goes into the reply.
    stored->SetFilename(iAccess->AdjustSingleFilenameBackward(stored->GetFilename()));
    JSONReply(oResponse, Supports<ISerializable>(stored)->Save());
}

void TDBServerRequestHandler::Forward(const Ref<IDBAccess>& iAccess, const THTTPRequest& iRequest,
    const QStringList& iParameters, int iVersion, const QString& iPath, THTTPResponse& oResponse)
{
    TDBRequest request;
    request.APIVersion = iVersion;
    request.Method = QString::fromLatin1(iRequest.Method);
    request.Document = iPath;
    // The default holds unless a non-empty station parameter replaces it below.
    request.Station = fDatabase->GetDefaultStation();
    request.Parameters = CreateStrings();
    // The answer goes out as JSONReply writes it.
    request.AnswerAsText = true;
    bool haveStation = false;
    bool haveDocument = false;
    QString documentText;
    // Takes out the first non-empty "station" and the first "$doc"; the rest is passed on
    // untouched and in order. From "station=", "station=4", "x=1", "station=5" the station becomes
    // "4", and the backend gets "station=", "x=1" and "station=5".
    for (const QString& p : iParameters) {
        const qsizetype equals = p.indexOf(u'=');
        const QString name = equals < 0 ? p : p.left(equals);
        const QString value = equals < 0 ? QString() : p.mid(equals + 1);
        if (name == QLatin1String("station") && !haveStation && !value.isEmpty()) {
            haveStation = true;
            request.Station = value;
            continue;
        }
        // Unlike the station, an empty "$doc" counts as given, so its empty text goes to
        // ParseRequestJSON.
        if (name == QLatin1String("$doc") && !haveDocument) {
            haveDocument = true;
            documentText = value;
            continue;
        }
        request.Parameters->Add(p);
    }
    // A JSON body takes precedence over "$doc", which has still been removed from the parameters.
    // With neither, UploadDocument stays as the request was created.
    if (iRequest.MediaType() == "application/json")
        request.UploadDocument = ParseRequestJSON(iRequest.Body);
    else if (haveDocument)
        request.UploadDocument = ParseRequestJSON(documentText.toUtf8());
    // Backend exceptions are not caught here; they reach HandleAuthenticated, which turns them
    // into a status.
    JSONReply(oResponse, iAccess->GetBackend()->ProcessRequest(request, nullptr));
}
