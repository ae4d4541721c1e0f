#pragma once

// What the layer asks of PostgreSQL's client library itself, below QtSql: the rows of a
// result read from the driver's result directly.

#include <QVariant>

#include <vector>

class QSqlQuery;

// Appends every row of the query, which QtSql has just executed with its whole result
// fetched (not forward only), to ioCells (iColumns cells a row, as QtSql's PostgreSQL
// driver would answer them): texts, integers, numbers and truth values straight from the
// result, every other cell through the driver. False when the query is no PostgreSQL query
// (nothing is read then). The query's position is left undefined.
bool PostgreSQLFetchRows(QSqlQuery& iQuery, int iColumns, std::vector<QVariant>& ioCells);
