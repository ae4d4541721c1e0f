#pragma once

// What the layer asks of the MySQL/MariaDB client library itself, below QtSql: the rows of
// a prepared query's result read from the driver's statement directly.

#include "platform/sql/SQLIntf.h"

#include <vector>

class QSqlQuery;
class TSQLCellRows;

// Appends every row of the query, which QtSql's MySQL driver has just executed as a
// prepared statement with its whole result stored, to ioCells (iTypes.size() cells a row,
// as the driver would answer them): whole numbers and DOUBLE numbers are read in their
// binary form, texts from their bytes, without a variant or a text between; dates and
// date-times as the driver makes them, for the caller to turn into their column's type.
// False when the query is no such query or has a column of a kind only the driver reads
// (nothing is read then); raises the driver's message when a row cannot be fetched. The
// query is to be finished afterwards.
bool MySQLFetchRows(
    QSqlQuery& iQuery, const std::vector<TFieldType>& iTypes, TSQLCellRows& ioCells);
