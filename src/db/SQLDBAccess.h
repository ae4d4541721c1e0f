#pragma once

// TSQLDBAccess: the access object of a music database opened in-process: every backend
// is an SQL backend over a connection of its own (a clone of the one given) on behalf of
// the signed-in user. Files are uploaded by copying them into the storage's folder, which
// must be reachable from this computer.

#include "db/DBAccess.h"
#include "db/intf/SQLDBAccessIntf.h"
#include "db/SQLRoute.h"

#include <atomic>
#include <functional>

struct TSQLUploadPlan;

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
    int GetSchemaVersion() override { return fSchemaVersion; }
    // Refusals and the caller's rights for the library step come first. iReplaceID must
    // name a Dummy or Error item and comes with opRename only. Otherwise a path the library
    // lists is refused with EFileExists (opSkip), replaced with its item keeping its data
    // and taking the new duration and cue positions (opReplace), or always renamed
    // (opRename); an item whose external ID the library holds is refused with EFileExists,
    // unless the library's item is the error placeholder of that ID, which the upload then
    // becomes (moved into iFolder). The file is written to a temporary file beside the
    // target, flushed, and only then put in place: over the existing target (opReplace),
    // or under the next free name "name (n).ext" when the name is taken (taken
    // atomically, so that two uploads never share a name). When storing the item fails
    // the new file is removed again.
    Ref<IFilePlaylistItem> UploadFileFromStream(QIODevice& iStream, std::int64_t iLength,
        const Ref<IFilePlaylistItem>& iItem, const QString& iStorage,
        const QString& iTargetFilename, const QString& iFolder, const QString& iReplaceID,
        TDBOverwritePolicy iPolicy, IProgressIndicator* iProgress) override;

    // The uploads as UploadFile would make them one by one, with the same refusals and
    // names, but new items that take free names go together: their files are flushed to
    // the disk one after another once all are written, each folder synced once, and their
    // items stored in one transaction (an item that fails there is stored with nothing of
    // it, and its file removed, while the others land) and read back in one request.
    void UploadFiles(std::vector<TDBFileUpload>& ioUploads) override;

protected:
    ~TSQLDBAccess() override = default;

private:
    // UploadFileFromStream's decisions for the upload, its refusals and rights checked and
    // the target's folder made. iListedID, when given, is the ID of the item the library
    // has of the target (looked up already; "" for none), else it is looked up here.
    TSQLUploadPlan PlanUpload(const Ref<IFilePlaylistItem>& iItem, const QString& iStorage,
        const QString& iTargetFilename, const QString& iFolder, const QString& iReplaceID,
        TDBOverwritePolicy iPolicy, const QString* iListedID = nullptr);

    TDBSQLServerType fServerType;
    SQLConnectionPtr fConnection;
    TDBAuthData fAuthData;
    int fSchemaVersion;
    TConnectionSource fConnections;
    std::atomic<bool> fConnectionFree;
};
