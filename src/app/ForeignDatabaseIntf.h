#pragma once

// The browsers of foreign music libraries among the instance's databases: read-only
// databases built from another program's library (a property-list music library file, a
// song table in an SQL database). Their items are file items of the listed audio files.

#include "app/DatabaseIntf.h"

#include "platform/sql/SQLIntf.h"

// A music library kept as an XML property list: its songs and playlists, the path
// substitution that maps the library's file locations to this machine, and the pattern of
// the playlist names that the playlists of an hour are found by.
class IiTunesDatabase : public virtual IDatabase {
public:
    static constexpr TGUID IID = TGUID::FromString("{6CFBBAB1-73FE-42D8-A335-A982C4D663F5}");

    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    virtual QString GetSubstPathFrom() = 0;
    virtual void SetSubstPathFrom(const QString& iValue) = 0;
    virtual QString GetSubstPathTo() = 0;
    virtual void SetSubstPathTo(const QString& iValue) = 0;
    virtual QString GetPlaylistPattern() = 0;
    virtual void SetPlaylistPattern(const QString& iValue) = 0;
};

// A browser of a song table in an SQL database, on one connection while connected.
class ISQLDatabase : public virtual IDatabase {
public:
    static constexpr TGUID IID = TGUID::FromString("{25370080-37D5-4B1F-A1CF-A7214E819D5D}");

    // Under the update lock; "Not connected." unless connected.
    virtual SQLConnectionPtr GetConnection() = 0;
};

// An SQL browser whose driver, host, database, user and password are configured.
class IConfigurableSQLDatabase : public virtual ISQLDatabase {
public:
    static constexpr TGUID IID = TGUID::FromString("{8E2B7C41-5F09-4A63-9D1E-3C7A60B5F428}");
};
