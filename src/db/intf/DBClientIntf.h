#pragma once

// A database that is a client of a database server: files of the server's storages are
// named by "dbserver:" addresses (the database's own ID, a storage and a path), which the
// client resolves into addresses it can download from, and whose modification times it
// can tell. The database classes of the database access unit implement it beside
// IDatabase; items and the file manager reach the clients through
// db/intf/DBClientRoutines.h.
//
// Threads: any; each client serialises itself.

#include "audio/intf/AudioPurpose.h"
#include "core/DateTimeRoutines.h"
#include "core/Interface.h"
#include "db/intf/DBTypes.h"

#include <QString>

#include <array>

struct THTTPClientRequest;

// The quality asked for each purpose of a download.
using TAudioQualityMapping = std::array<TAudioQuality, 8>;

class IDBClientDatabase : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5F0B7D2E-9C41-4A86-B3E5-1D7A2C8F6E04}");

    // True, with the address to fetch for the purpose in oURL, when iURL names a file of
    // this client's server; with iAbsolute the address includes the server's base address.
    virtual bool ResolveDBUrl(
        const QString& iURL, TAudioPurpose iPurpose, QString& oURL, bool iAbsolute)
        = 0;
    // True, with the file's modification time in oDate, when this client can tell it.
    virtual bool GetFileDate(const QString& iURL, TDateTime& oDate) = 0;
    // True, with the client's credentials set on the request, when iURL is an address of
    // this client's server (as ResolveDBUrl gives them, never carrying credentials).
    virtual bool AuthorizeRequest(const QString& iURL, THTTPClientRequest& ioRequest) = 0;
};

// The settings of such a client that its configuration form edits beside those of every
// connection: the quality asked for each purpose of a download.
class IDBClientDatabaseSettings : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{20DE8F30-CD40-4997-A906-8E5F9CE979F1}");

    virtual TAudioQualityMapping GetAudioQualityMapping() = 0;
    virtual void SetAudioQualityMapping(const TAudioQualityMapping& iValue) = 0;
};
