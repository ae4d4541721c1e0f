#pragma once

// TSQLTempTable: a temporary table of ID lists for one route, made on the route's
// connection and dropped again when the object goes, also when the route fails. Its name
// is "temp" ("#TEMP" on MS SQL) and 16 random upper-case hexadecimal digits, so that the
// tables of concurrent requests do not collide. Columns: "idx INT", the primary key when
// asked for, then the further definitions given (beginning with ", ").

#include "db/SQLScripts.h"

class TSQLTempTable {
public:
    TSQLTempTable(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType,
        bool iPrimaryKey, const QString& iExtraColumns = QString());
    ~TSQLTempTable();
    TSQLTempTable(const TSQLTempTable&) = delete;
    TSQLTempTable& operator=(const TSQLTempTable&) = delete;

    const QString& Name() const { return fName; }

private:
    SQLConnectionPtr fConnection;
    QString fName;
};
