/*
 * Turns the configured host, port, path and TLS switch into the server's base address, which the
 * access objects and sign-in clients made here receive. Fetching a server file takes two steps
 * that must agree on that address: ResolveDBUrl maps a "dbserver:" name to a storage file address,
 * and AuthorizeRequest later recognizes the absolute form by its prefix and adds the credentials.
 * The address settings persist as declared fields, while DoSetConfig and DoGetConfig load and save
 * the qualities.
 */
#include "db/DBClientDatabase.h"

#include "db/intf/DBAccessIntf.h"
#include "db/DBClientAuthClient.h"
#include "db/DBClientBackend.h"

#include "platform/net/HTTPClient.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

namespace {

// A key's position is the index into TAudioQualityMapping, and its text is part of a stored
// setting's name: index 2 gives "AudioQualityVT". Reordering would attach saved qualities to other
// purposes.
const char* const kPurposeKeys[]
    = { "OnAir", "PFL", "VT", "Mixdown", "Analyze", "Import", "Export", "Other" };
static_assert(std::size(kPurposeKeys) == std::tuple_size_v<TAudioQualityMapping>);

QString QualityConfigKey(std::size_t iPurpose)
{
    return QStringLiteral("AudioQuality") + QLatin1String(kPurposeKeys[iPurpose]);
}

// Ignores case, so "HIGH" reads as "High"; a text that matches no quality gives aqDefault instead
// of an error.
TAudioQuality QualityOfKey(const QString& iKey)
{
    for (int q = 0; q < kAudioQualityCount; ++q)
        if (iKey.compare(AudioQualityKey(TAudioQuality(q)), Qt::CaseInsensitive) == 0)
            return TAudioQuality(q);
    return aqDefault;
}

} // namespace

const TClassInfo& TDBClientDatabase::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBClientDatabase, TBaseDBConnection>(
        "TDBClientDatabase",
        Attributes(ClassIDAttribute("DBClient"),
            ClassDescriptionAttribute("QuorvaneDB (Internet Client)"), ClassPriorityAttribute(3),
            PersistentFields(
                Field(&TDBClientDatabase::fHost, PersistentStringAttribute("Host", "")),
                Field(&TDBClientDatabase::fPort, PersistentIntegerAttribute("Port", 8840)),
                Field(&TDBClientDatabase::fPath, PersistentStringAttribute("Path", "")),
                Field(&TDBClientDatabase::fUseSSL, PersistentOnOffAttribute("UseSSL", false)))));
    return sInfo;
}

TDBClientDatabase::TDBClientDatabase(const Ref<IInstanceData>& iInstance)
    : TBaseDBConnection(iInstance)
{
    fQualities.fill(aqDefault);
}

TDBClientDatabase::~TDBClientDatabase()
{
    // Done here, while fHost, fQualities and this class's overrides still exist; once this body
    // ends, the fields are destroyed and virtual calls reach only the base class.
    StopWorkers();
}

HRESULT TDBClientDatabase::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBClientDatabase, IDBClientDatabaseSettings>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBConnection::QueryInterface(iIID, oObject);
}

QString TDBClientDatabase::GetHost()
{
    return ReadField(fHost);
}

void TDBClientDatabase::SetHost(const QString& iValue)
{
    UpdateField(fHost, iValue, ALL_CHANGES);
}

std::int32_t TDBClientDatabase::GetPort()
{
    return ReadField(fPort);
}

void TDBClientDatabase::SetPort(std::int32_t iValue)
{
    UpdateField(fPort, iValue, ALL_CHANGES);
}

QString TDBClientDatabase::GetPath()
{
    return ReadField(fPath);
}

void TDBClientDatabase::SetPath(const QString& iValue)
{
    UpdateField(fPath, iValue, ALL_CHANGES);
}

bool TDBClientDatabase::GetUseSSL()
{
    return ReadField(fUseSSL);
}

void TDBClientDatabase::SetUseSSL(bool iValue)
{
    UpdateField(fUseSSL, iValue, ALL_CHANGES);
}

TAudioQualityMapping TDBClientDatabase::GetAudioQualityMapping()
{
    TReadScope read(this);
    return fQualities;
}

void TDBClientDatabase::SetAudioQualityMapping(const TAudioQualityMapping& iValue)
{
    UpdateField(fQualities, iValue, ALL_CHANGES);
}

QString TDBClientDatabase::ServerBase()
{
    // One read scope covers all four fields, so they belong to the same moment. The path is put
    // straight after the port and needs its own leading "/": "music" would give ":8840music".
    TReadScope read(this);
    return QStringLiteral("%1://%2:%3%4")
        .arg(fUseSSL ? QStringLiteral("https") : QStringLiteral("http"), fHost)
        .arg(fPort)
        .arg(fPath);
}

Ref<IDBAccess> TDBClientDatabase::CreateAccessWithAuthentication(
    const TDBAuthData& iAuthData, bool iPersistentBackend)
{
    return Ref<IDBAccess>(NewObject<TDBClientAccess>(fInstance, MakeAccessConfig(true),
        iPersistentBackend, iAuthData, ServerBase(), GetAudioQualityMapping()));
}

Ref<IDBAuthClient> TDBClientDatabase::CreateAuthClient()
{
    return Ref<IDBAuthClient>(NewObject<TDBClientAuthClient>(fInstance, ServerBase()));
}

// Asks the current access only when no ID is configured. An Exception from it is swallowed and
// leaves the ID empty, so it does not break off ResolveDBUrl.
QString TDBClientDatabase::ResolvingDatabaseID()
{
    QString id = GetDatabaseID();
    if (id.isEmpty()) {
        try {
            id = CurrentAccess()->GetDatabaseID();
        } catch (const Exception&) {
        }
    }
    return id;
}

bool TDBClientDatabase::ResolveDBUrl(
    const QString& iURL, TAudioPurpose iPurpose, QString& oURL, bool iAbsolute)
{
    oURL.clear();
    if (!iURL.startsWith(QLatin1String("dbserver:")))
        return false;
    const TAudioQualityMapping qualities = GetAudioQualityMapping();
    // A purpose beyond the mapping takes the last entry: with 8 entries, 9 becomes index 7,
    // "Other".
    const std::size_t purpose = std::min<std::size_t>(iPurpose, qualities.size() - 1);
    if (!TDBClientBackend::StorageFilePath(
            iURL, ResolvingDatabaseID(), AudioQualityKey(qualities[purpose]), oURL))
        return false;
    oURL.prepend(QStringLiteral("/api/v1"));
    if (iAbsolute) {
        // A path setting such as "/music/" leaves a "/" at the end of the base, which would double
        // the one that starts "/api/v1".
        QString base = ServerBase();
        while (base.endsWith(u'/'))
            base.chop(1);
        oURL.prepend(base);
    }
    return true;
}

bool TDBClientDatabase::GetFileDate(const QString& iURL, TDateTime& oDate)
{
    return CurrentAccess()->GetFileDate(iURL, oDate);
}

bool TDBClientDatabase::AuthorizeRequest(const QString& iURL, THTTPClientRequest& ioRequest)
{
    // Trimmed just as in ResolveDBUrl, or the prefix would not match the absolute addresses made
    // there. An address resolved with iAbsolute false lacks the base and is refused.
    QString base = ServerBase();
    while (base.endsWith(u'/'))
        base.chop(1);
    if (!iURL.startsWith(base + QStringLiteral("/api/v1/storages/")))
        return false;
    const TDBAuthData auth = GetDefaultAuthData();
    if (auth.Method != amCredentials && auth.Method != amToken)
        return false;
    TDBClientBackend::Authorize(auth, ioRequest);
    return true;
}

void TDBClientDatabase::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseDBConnection::DoSetConfig(iConfig);
    // A missing setting reads as an empty text and becomes aqDefault, so loading replaces all the
    // qualities, not just those the configuration names.
    for (std::size_t p = 0; p < fQualities.size(); ++p)
        fQualities[p] = QualityOfKey(iConfig->ReadString(QualityConfigKey(p), QString()));
}

Ref<IConfigValues> TDBClientDatabase::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseDBConnection::DoGetConfig();
    for (std::size_t p = 0; p < fQualities.size(); ++p)
        config->WriteString(QualityConfigKey(p), AudioQualityKey(fQualities[p]));
    return config;
}
