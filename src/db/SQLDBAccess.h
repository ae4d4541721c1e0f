#pragma once

// TSQLDBAccess: the access object of a music database opened in-process: every backend
// is an SQL backend over a connection of its own (a clone of the one given) on behalf of
// the signed-in user. Files are uploaded by copying them into the storage's folder, which
// must be reachable from this computer.

#include "db/DBAccess.h"
#include "db/SQLDBAccessIntf.h"
#include "db/SQLRoute.h"

class TSQLDBAccess : public TDBAccess, public virtual ISQLDBAccess {
public:
    static const TClassInfo& ClassInfo();

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Reads the database at once; its errors (unreachable, sign-in refused) reach the
    // caller.
    TSQLDBAccess(const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig,
        bool iPersistentBackend, TDBSQLServerType iServerType, SQLConnectionPtr iConnection,
        TDBAuthData iAuthData, int iSchemaVersion);

    Ref<IDBBackend> CreateBackend() override;
    // A clone of the connection the access was made with.
    SQLConnectionPtr CreateSQLConnection() override;
    TDBSQLServerType GetServerType() override { return fServerType; }
    // The file goes to a temporary file beside the target and is renamed into place; an
    // existing target is replaced (opReplace), kept with EFileExists (opSkip) or the new
    // file gets the next free name "name (n).ext" (opRename). Then the item is stored (as a
    // new item, or over iReplaceID) with the file's storage name.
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
};
