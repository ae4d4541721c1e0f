#pragma once

// TSQLTempTable: a temporary table of ID lists for one route, made on the route's
// connection and dropped again when the object goes, also when the route fails. Its name
// is "temp" ("#TEMP" on MS SQL) and 16 random upper-case hexadecimal digits, so that the
// tables of concurrent requests do not collide. Columns: "idx INT", the primary key when
// asked for, then the further definitions given (beginning with ", ").

#include "db/SQLScripts.h"

#include <vector>

class TSQLTempTable {
public:
    TSQLTempTable(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType,
        bool iPrimaryKey, const QString& iExtraColumns = QString());
    // A table the caller makes: it runs Creation() before its first use of the table, with
    // its first changes of it in one batch (ISQLConnection::ExecuteUpdates), so that on
    // PostgreSQL they reach the server together. The table is dropped all the same.
    struct TMadeByCaller { };
    TSQLTempTable(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType,
        bool iPrimaryKey, const QString& iExtraColumns, TMadeByCaller);
    ~TSQLTempTable();
    TSQLTempTable(const TSQLTempTable&) = delete;
    TSQLTempTable& operator=(const TSQLTempTable&) = delete;

    const QString& Name() const { return fName; }
    // The statement that makes the table (TMadeByCaller).
    const SQLStatementPtr& Creation() const { return fCreation; }
    // Appends the IDs (duplicates kept) with one statement on PostgreSQL, elsewhere one
    // multi-row insert per kIDBatch of them.
    void InsertIDs(const std::vector<int>& iIDs);

    static constexpr std::size_t kIDBatch = 500;
    // The IDs as the text of a PostgreSQL array ("{1,2,3}"), to bind as one parameter.
    static QString ArrayText(const std::vector<int>& iIDs);

private:
    SQLConnectionPtr fConnection;
    TDBSQLServerType fServerType;
    QString fName;
    SQLStatementPtr fCreation;
};
