#pragma once

// The value types of the database vocabulary that the access object, the connections and
// the backends share: the request record, authentication data, connection options,
// station, storage and sub-playlist records, the overwrite policy, the user levels and
// permission sets, and the error classes with their status codes.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"
#include "core/Exception.h"
#include "core/Interface.h"

#include <QString>

#include <vector>

class IStrings;
class IPersistentStorage;

// One operation on the music database.
struct TDBRequest {
    // The request API the caller speaks; every request built inside the program is 1.
    int APIVersion = 1;
    // "GET", "POST", "PUT" or "DELETE".
    QString Method;
    // The resource path, beginning with "/".
    QString Document;
    // The station the request concerns; empty where none applies.
    QString Station;
    // Query parameters as name=value lines (a line without "=" is a flag); may be null.
    Ref<IStrings> Parameters;
    // The request body; null when there is none.
    Ref<IPersistentStorage> UploadDocument;
    // The caller only writes the answer as indented JSON text (the database server): a
    // route may answer a value that holds that text already and makes its tree only when
    // asked for more.
    bool AnswerAsText = false;
};

struct TDBStationInfo {
    QString ID;
    QString Name;
};

// The flag of GET "/storages" for a list without the storages' "ItemCount" (which takes a
// pass over the items): what a sign-in reads to learn the storages.
inline constexpr char kStoragesUncountedFlag[] = "uncounted";

struct TDBStorageInfo {
    QString ID;
    QString Name;
    QString Description;
    // The folder or URL prefix under which the storage's files are reached from here.
    QString Location;
    QString BackupLocation;
    QString CacheLocation;
};

struct TDBSubPlaylistInfo {
    QString Name;
    // Seconds.
    double TargetDuration = 0;
};

using TDBStationInfoArray = std::vector<TDBStationInfo>;
using TDBStorageInfoArray = std::vector<TDBStorageInfo>;
using TDBSubPlaylistInfoArray = std::vector<TDBSubPlaylistInfo>;

enum TDBAuthenticationMethod { amCredentials, amToken };

struct TDBAuthData {
    TDBAuthenticationMethod Method = amCredentials;
    QString User;
    QString Password;
    QString Token;
    // The client's network address, for the sign-in throttle; empty in-process.
    QString Address;

    static TDBAuthData NewCredentials(const QString& iUser, const QString& iPassword)
    {
        return TDBAuthData { amCredentials, iUser, iPassword, QString(), QString() };
    }
    static TDBAuthData NewToken(const QString& iToken)
    {
        return TDBAuthData { amToken, QString(), QString(), iToken, QString() };
    }
};

// What an upload does when its target file exists.
enum TDBOverwritePolicy { opRename, opReplace, opSkip };
using TDBOverwritePolicies = TSet<TDBOverwritePolicy>;
template <> const TEnumTypeInfo& EnumTypeInfo<TDBOverwritePolicy>();

// Options of a database connection, stored as their keys (the names less "dbo").
enum TDBOption {
    dboManagementLogin,
    dboDBServerLogin,
    dboAutoImporterLogin,
    dboDatabaseButtonInPlayoutWindow,
    dboTemplatesMenu,
    dboStationsAlphaSort,
    dboUseExternalIDs,
    dboDisableInternalLogging,
    dboDisableLoggingOffAir,
    dboDisableSchedulingTab,
    dboDisableHistoryTab,
    dboImportVoiceTracks,
    dboImportVoiceTracksPlayout,
    dboUpdateAdvertisingRefuseOnError,
    dboCompatibilityMode
};
using TDBOptions = TSet<TDBOption>;
template <> const TEnumTypeInfo& EnumTypeInfo<TDBOption>();

// User levels, from least to most.
enum TDBUserLevel { ulReadOnly, ulStudio, ulDJ, ulVTDJ, ulFolderManager, ulManager, ulAdmin };
template <> const TEnumTypeInfo& EnumTypeInfo<TDBUserLevel>();

enum TDBGeneralPermission { gpDownloadFiles, gpDeleteFiles };
using TDBGeneralPermissions = TSet<TDBGeneralPermission>;
template <> const TEnumTypeInfo& EnumTypeInfo<TDBGeneralPermission>();

enum TDBLibraryPermission {
    lpAddItems,
    lpEditItems,
    lpDeleteItems,
    lpMoveItems,
    lpAddFolders,
    lpEditFolders,
    lpDeleteFolders,
    lpMoveFolders
};
using TDBLibraryPermissions = TSet<TDBLibraryPermission>;
template <> const TEnumTypeInfo& EnumTypeInfo<TDBLibraryPermission>();

// A request that failed with an HTTP-like status (400 malformed, 403 refused, 404
// missing); the database server answers with the code as status and the content as body.
class EDBBackendException : public Exception {
public:
    // The content is the message when iContent is empty.
    EDBBackendException(int iCode, const QString& iErrorMessage, const QString& iContent)
        : Exception(iErrorMessage)
        , fCode(iCode)
        , fContent(iContent.isEmpty() ? iErrorMessage : iContent)
    {
    }
    int Code() const noexcept { return fCode; }
    const QString& Content() const noexcept { return fContent; }

private:
    int fCode;
    QString fContent;
};

// The requested resource does not exist: status 404, message "Not found".
class EDBBackendException404 : public EDBBackendException {
public:
    EDBBackendException404()
        : EDBBackendException404(QStringLiteral("The requested resource was not found."))
    {
    }
    explicit EDBBackendException404(const QString& iContent)
        : EDBBackendException(404, QStringLiteral("Not found"), iContent)
    {
    }
};

// A malformed request: wrong upload type, invalid file name or location, invalid operation.
class EInvalidRequest : public Exception {
public:
    using Exception::Exception;
};
// An upload would overwrite an existing file and the policy forbids it.
class EFileExists : public Exception {
public:
    using Exception::Exception;
};
// A storage ID names no storage of the database.
class EStorageNotFound : public Exception {
public:
    using Exception::Exception;
};
// A request failed for another reason.
class ERequestError : public Exception {
public:
    using Exception::Exception;
};

// The quality a client asks a download of the database server in ("quality=high").
enum TAudioQuality { aqDefault, aqHigh, aqMedium, aqLow };
inline constexpr int kAudioQualityCount = 4;

// "Default", "High", "Medium", "Low": the quality's key in requests and settings.
inline QString AudioQualityKey(TAudioQuality iQuality)
{
    static const char* const sKeys[kAudioQualityCount] = { "Default", "High", "Medium", "Low" };
    return QLatin1String(sKeys[iQuality]);
}
