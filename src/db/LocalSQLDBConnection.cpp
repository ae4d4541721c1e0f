/*
 * Turns a file name and a synchronous mode into a SQLite connection string and opens connections
 * from it. The static functions take their values as given and check nothing; the
 * GetConnectionString without parameters first checks the configured file, then hands the fields
 * to the static one. The file name is expanded when a configuration is loaded and encoded again
 * when one is written, so the methods in between work with the expanded name.
 */
#include "db/LocalSQLDBConnection.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/QuorvaneTypes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "platform/sql/ConnectionString.h"
#include "platform/sql/SQLIntf.h"

#include <QFileInfo>

namespace {

const QString kFilenameKey = QStringLiteral("Filename");
const QString kSynchronousKey = QStringLiteral("Synchronous");

} // namespace

const TClassInfo& TLocalSQLDBConnection::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TLocalSQLDBConnection, TBaseSQLDBConnection>(
        "TLocalSQLDBConnection",
        Attributes(ClassIDAttribute("DBLocalSQL"), OtherClassIDAttribute("DBLite"),
            OtherClassIDAttribute("QuorvaneDBLite"),
            ClassDescriptionAttribute("QuorvaneDB (Local Mode)"),
            PersistentFields(
                Field(&TLocalSQLDBConnection::fFilename, PersistentStringAttribute("Filename", "")),
                Field(&TLocalSQLDBConnection::fSynchronousMode,
                    PersistentStringAttribute("Synchronous", "")))));
    return sInfo;
}

TLocalSQLDBConnection::TLocalSQLDBConnection(const Ref<IInstanceData>& iInstance)
    : TBaseSQLDBConnection(iInstance)
{
}

TLocalSQLDBConnection::~TLocalSQLDBConnection()
{
    // Done here rather than left to the base destructor, which runs when the fields and overrides
    // of this class are already gone.
    StopWorkers();
}

QString TLocalSQLDBConnection::GetFilename()
{
    return ReadField(fFilename);
}

void TLocalSQLDBConnection::SetFilename(const QString& iValue)
{
    UpdateField(fFilename, iValue, ALL_CHANGES);
}

QString TLocalSQLDBConnection::GetSynchronousMode()
{
    return ReadField(fSynchronousMode);
}

void TLocalSQLDBConnection::SetSynchronousMode(const QString& iValue)
{
    UpdateField(fSynchronousMode, iValue, ALL_CHANGES);
}

QString TLocalSQLDBConnection::GetConnectionString(
    const QString& iFilename, const QString& iSynchronousMode, const QString& iExtraOptions)
{
    // This form of arg fills the markers in one pass, so a "%2" inside a file name stays as it is.
    // Markers go by argument number, not by place: the cache size is the fourth argument but
    // stands before the extra options, which go in unquoted because they are settings, not a
    // value.
    return QStringLiteral("DriverID=SQLite;Database=%1;Synchronous=%2;OpenMode=CreateUTF8;"
                          "SharedCache=False;LockingMode=Normal;JournalMode=WAL;"
                          "StringFormat=Unicode;DateTimeFormat=String;CacheSize=%4;%3")
        .arg(QuoteConnectionValue(iFilename), QuoteConnectionValue(iSynchronousMode), iExtraOptions,
            QString::number(kDefaultSQLiteCacheKiB));
}

SQLConnectionPtr TLocalSQLDBConnection::CreateConnection(
    const QString& iFilename, const QString& iSynchronousMode, const QString& iExtraOptions)
{
    SQLConnectionPtr connection
        = ::CreateSQLConnection(GetConnectionString(iFilename, iSynchronousMode, iExtraOptions));
    connection->SetLockWait(true);
    return connection;
}

QString TLocalSQLDBConnection::GetConnectionString()
{
    TReadScope read(this);
    const QFileInfo file(fFilename);
    // The open mode creates files, so without this check a mistyped name would yield a new, empty
    // database. A folder of that name is refused too.
    if (fFilename.isEmpty() || !file.isFile())
        throw EMessage(_("File not found."));
    // The suffix is what follows the last dot, in any case: "Music.QVDB" passes, "music.qvdb.bak"
    // gives "bak" and is refused.
    if (file.suffix().toLower() != QLatin1String("qvdb"))
        throw EMessage(_("This does not seem to be a Unicode database file. Please perform a "
                         "Unicode conversion from the database connection properties dialog."));
    return GetConnectionString(fFilename, fSynchronousMode, fExtraConnectionOptions);
}

QString TLocalSQLDBConnection::RootFolder()
{
    return fInstance ? fInstance->GetRootFolder() : QString();
}

void TLocalSQLDBConnection::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseSQLDBConnection::DoSetConfig(iConfig);
    // Comes after the base call so that it expands the newly loaded name, not the previous one.
    fFilename = DecodeDataFolderPath(RootFolder(), fFilename);
}

Ref<IConfigValues> TLocalSQLDBConnection::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseSQLDBConnection::DoGetConfig();
    // Replaces the name in the outgoing configuration only; fFilename keeps the expanded path.
    config->WriteString(kFilenameKey, EncodeDataFolderPath(RootFolder(), fFilename));
    if (fSynchronousMode.isEmpty())
        config->DeleteKey(kSynchronousKey);
    return config;
}

HRESULT TLocalSQLDBConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ILocalSQLDBConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseSQLDBConnection::QueryInterface(iIID, oObject);
}
