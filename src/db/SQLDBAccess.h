#pragma once

// TSQLDBAccess: the access object of a music database opened in-process: every backend
// is an SQL backend over a connection of its own (a clone of the one given) on behalf of
// the signed-in user. Files are uploaded by copying them into the storage's folder, which
// must be reachable from this computer.

#include "db/DBAccess.h"
#include "db/SQLDBAccessIntf.h"
#include "db/SQLRoute.h"

#include <atomic>
#include <functional>

class TSQLDBAccess : public TDBAccess, public virtual ISQLDBAccess {
public:
    static const TClassInfo& ClassInfo();

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Reads the database at once; its errors (unreachable, sign-in refused) reach the
    // caller. Backends work on clones of the connection. With iConnections, the first
    // backend works on the connection itself and later ones, and CreateSQLConnection, on
    // connections iConnections hands out (a server's kept connections); the sign-in is
    // made at once then too, but configuration, stations and storages are read only when
    // first asked for (a server's access object serves one request).
    using TConnectionSource = std::function<SQLConnectionPtr()>;
    TSQLDBAccess(const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig,
        bool iPersistentBackend, TDBSQLServerType iServerType, SQLConnectionPtr iConnection,
        TDBAuthData iAuthData, int iSchemaVersion, TConnectionSource iConnections = {});

    Ref<IDBBackend> CreateBackend() override;
    // A clone of the connection the access was made with.
    SQLConnectionPtr CreateSQLConnection() override;
    TDBSQLServerType GetServerType() override { return fServerType; }
    // The caller's rights for the library step are checked first. The file is written to
    // a temporary file beside the target, flushed, and only then put in place: an existing
    // target is replaced (opReplace: its item, when the library has one, is updated first,
    // so that a refusal leaves the old file), kept with EFileExists (opSkip), or the new
    // file gets the next free name "name (n).ext" (opRename; taken atomically, so that two
    // uploads never share a name). A new item (or the item iReplaceID) is stored with the
    // file's name; when that fails the new file is removed again.
    Ref<IFilePlaylistItem> UploadFileFromStream(QIODevice& iStream, std::int64_t iLength,
        const Ref<IFilePlaylistItem>& iItem, const QString& iStorage,
        const QString& iTargetFilename, const QString& iFolder, const QString& iReplaceID,
        TDBOverwritePolicy iPolicy, IProgressIndicator* iProgress) override;

protected:
    ~TSQLDBAccess() override = default;

private:
    TDBSQLServerType fServerType;
    SQLConnectionPtr fConnection;
    TDBAuthData fAuthData;
    int fSchemaVersion;
    TConnectionSource fConnections;
    std::atomic<bool> fConnectionFree;
};
