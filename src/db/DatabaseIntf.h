#pragma once

// The database unit's side of a configured database (app/DatabaseIntf.h).
//
// Every operation on the music database is a request (db/intf/DBTypes.h) that a backend
// answers with one JSON value, on behalf of a user whose permissions it holds.

#include "app/DatabaseIntf.h"

#include "core/SerializableIntf.h"
#include "db/intf/DBTypes.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include <QString>

#include <memory>

class IProgressIndicator;

// What a user may do in the music database: a level, file and library permissions, and
// optional restrictions to stations and sub-playlists (empty lists restrict nothing).
// Getters read under the object's read lock, setters write under its update lock.
class IDBPermissions : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{18B9AA3F-DB10-4CFE-8B6F-54F10610D3E1}");

    virtual TDBUserLevel GetUserLevel() = 0;
    virtual void SetUserLevel(TDBUserLevel iValue) = 0;
    virtual TDBGeneralPermissions GetGeneralPermissions() = 0;
    virtual void SetGeneralPermissions(TDBGeneralPermissions iValue) = 0;
    virtual TDBLibraryPermissions GetLibraryPermissions() = 0;
    virtual void SetLibraryPermissions(TDBLibraryPermissions iValue) = 0;
    // Copies, both ways.
    virtual Ref<IStrings> GetStations() = 0;
    virtual void SetStations(const Ref<IStrings>& iValue) = 0;
    virtual Ref<IStrings> GetSubPlaylists() = 0;
    virtual void SetSubPlaylists(const Ref<IStrings>& iValue) = 0;
    // Each raises EDBBackendException with status 403 when the user may not.
    virtual void RequireUserLevel(
        const QString& iStation, TDBUserLevel iLevel, const QString& iSubPlaylist)
        = 0;
    virtual void RequireGeneralPermission(TDBGeneralPermission iPermission) = 0;
    virtual void RequireLibraryPermission(TDBLibraryPermission iPermission) = 0;
};

// A server of requests: in-process from an SQL database, or a client of a database
// server. One request at a time per backend object.
class IDBBackend : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{8C0BCC89-5DDD-4B7B-B865-0233011CB61D}");

    // The permissions of the user on whose behalf the backend answers.
    virtual Ref<IDBPermissions> GetPermissions() = 0;
    // The answer to the request; iProgress may be null and is used during the call only.
    virtual Ref<IPersistentStorage> ProcessRequest(
        const TDBRequest& iRequest, IProgressIndicator* iProgress)
        = 0;
    // The short form: API version 1, no parameters, no upload, no progress.
    virtual Ref<IPersistentStorage> ProcessRequest2(
        const QString& iMethod, const QString& iPath, const QString& iStation)
        = 0;
    virtual bool IsConnectionAlive() = 0;
};

class ISQLConnection;

// A backend that answers from an SQL database over one connection of its own.
class ISQLDBBackend : public virtual IDBBackend {
public:
    static constexpr TGUID IID = TGUID::FromString("{6E2D0C51-92A4-4F0B-9C55-1D8E6F3A7B20}");

    virtual std::shared_ptr<ISQLConnection> GetConnection() = 0;
};
