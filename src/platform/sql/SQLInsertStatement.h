#pragma once

// Insert statements that answer the generated key of the new row, each dialect in its
// own way: SQLite "SELECT last_insert_rowid()", PostgreSQL the statement with
// " RETURNING <key>", MySQL "SELECT LAST_INSERT_ID()", MS SQL "SELECT @@IDENTITY", each
// on the same connection right after the insert. The statement keeps its connection.

#include "platform/sql/SQLPreparedStatement.h"

class TBaseSQLInsertStatement : public TSQLPreparedStatement, public ISQLPreparedInsertStatement {
public:
    TBaseSQLInsertStatement(
        std::shared_ptr<TSQLConnection> iConnection, const QString& iSQL, const QString& iKeyField);

protected:
    // The key from a value read after the insert; raises "Cannot retrieve insert ID"
    // when there is none.
    static qint64 KeyOf(const QVariant& iValue);

    QString fKeyField;
};

// The insert statement for the connection's driver; raises "Insert statements not
// supported for driver %s" for the others, and refuses a key column that is no plain
// name.
SQLInsertStatementPtr CreateSQLInsertStatement(
    std::shared_ptr<TSQLConnection> iConnection, const QString& iKeyField, const QString& iSQL);
