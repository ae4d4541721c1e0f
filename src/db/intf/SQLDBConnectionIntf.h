#pragma once

// The kinds of configured music-database connections that this process opens itself over
// SQL, as the configuration program tells them apart to pick their forms: every such
// connection, the one to a local SQLite file (with the settings its form edits), the one
// to a database server.

#include "core/Interface.h"

#include <QString>

class ISQLDBConnection : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{B251EC77-9961-482C-988D-AD6F92180780}");
};

class ILocalSQLDBConnection : public virtual ISQLDBConnection {
public:
    static constexpr TGUID IID = TGUID::FromString("{4FA071E6-37AD-4F90-B1B6-BDE4938EC857}");

    // The file name as given (the placeholder expanded).
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    // Empty, "OFF", "NORMAL" or "FULL".
    virtual QString GetSynchronousMode() = 0;
    virtual void SetSynchronousMode(const QString& iValue) = 0;
};

class INetworkSQLDBConnection : public virtual ISQLDBConnection {
public:
    static constexpr TGUID IID = TGUID::FromString("{B5BA3DC3-4A68-4E1B-B5C6-24631EB522EF}");
};
