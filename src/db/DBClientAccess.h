#pragma once

// TDBClientAccess: the access object of a database reached through a database server.
// Every request goes through a TDBClientBackend to the server's API; files of the server's
// storages are named "dbserver:<database ID>:<storage>:<path>" and are fetched, dated,
// deleted and uploaded through the server's storage-file requests.
//
// Addresses it hands out never carry credentials (the connection sets them on a request
// for one as a header), so that no log, cache file or audio engine setting holds a
// password or token.
//
// Threads: as TDBAccess; each request builds its own HTTP client.

#include "db/DBAccess.h"

#include "audio/intf/AudioPurpose.h"
#include "db/intf/DBClientIntf.h"

#include <array>

class TDBClientAccess : public TDBAccess {
public:
    static const TClassInfo& ClassInfo();

    // Reads the database at once through the server; its errors reach the caller.
    // iServerBase: "http[s]://host:port[/path]" without user information.
    TDBClientAccess(const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig,
        bool iPersistentBackend, const TDBAuthData& iAuthData, const QString& iServerBase,
        const TAudioQualityMapping& iQualities);

    // The address of a "dbserver:" file of this database for the purpose: below the API
    // base, or with iAbsolute the whole address; false (oURL empty) for any other name.
    bool ResolveDBServerURL(
        const QString& iURL, TAudioPurpose iPurpose, QString& oURL, bool iAbsolute);
    QString APIBase() const { return fAPIBase; }

    Ref<IDBBackend> CreateBackend() override;
    // The file as multipart form data to the server's storage; the server stores it and
    // its item. "<server's body> (<status line>)" when the server refuses it.
    Ref<IFilePlaylistItem> UploadFileFromStream(QIODevice& iStream, std::int64_t iLength,
        const Ref<IFilePlaylistItem>& iItem, const QString& iStorage,
        const QString& iTargetFilename, const QString& iFolder, const QString& iReplaceID,
        TDBOverwritePolicy iPolicy, IProgressIndicator* iProgress) override;
    // A "dbserver:" file of this database: one DELETE to the server, no local file
    // touched; anything else as TDBAccess does.
    void DeleteFile(const QString& iFilename) override;
    bool GetFileDate(const QString& iFilename, TDateTime& oDate) override;

protected:
    ~TDBClientAccess() override = default;

private:
    TDBAuthData fAuthData;
    QString fServerBase;
    QString fAPIBase;
    TAudioQualityMapping fQualities;
};
