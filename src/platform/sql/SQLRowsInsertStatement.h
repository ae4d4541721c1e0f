#pragma once

// TSQLRowsInsertStatement: a fixed number of rows into a table's columns in one statement
// (ISQLConnection::PrepareRowsInsert). Everywhere it is the multi-row INSERT of the rows; on
// PostgreSQL the rows go in as one array a column instead (TPostgreSQLRowsInsert), where
// the server takes every value as the INSERT's parameter would be taken, and through the
// INSERT where it would not.

#include "platform/sql/SQLPreparedStatement.h"

#include <QStringList>

#include <memory>

class TPostgreSQLRowsInsert;

// The multi-row INSERT of iRows rows into iTable's iColumns, a parameter a value, row after
// row.
QString SQLRowsInsertText(const QString& iTable, const QStringList& iColumns, int iRows);

class TSQLRowsInsertStatement : public TSQLPreparedStatement {
public:
    TSQLRowsInsertStatement(std::shared_ptr<TSQLConnection> iConnection, const QString& iTable,
        const QStringList& iColumns, int iRows);
    ~TSQLRowsInsertStatement() override;

    int ExecuteUpdatePrepared() override;

private:
    QString fTable;
    QStringList fColumns;
    // The arrays' statement on PostgreSQL, once asked for; none where it cannot run.
    std::unique_ptr<TPostgreSQLRowsInsert> fArrays;
    bool fArraysAsked = false;
};
