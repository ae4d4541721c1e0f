#pragma once

// How the cells of a column of a PostgreSQL result are read from libpq's result: the kind of
// the column's type, whether its cells go to a date-time column, and its texts made lately.
// Shared by the readers of rows in PostgreSQLSupport.cpp and TPostgreSQLResultSet.

#include "platform/sql/SQLRecentTexts.h"

class TSQLCellRows;

// How a column is read: from the result, or through the driver.
enum class TPGColumnKind { Text, Int, Int8, Float, Bool, Date, Time, Timestamp, Bytes, Driver };

struct TPostgreSQLColumn {
    TPGColumnKind Kind = TPGColumnKind::Text;
    // Its cells go to a date-time column (its type's or its name's hint).
    bool DateTime = false;
    TSQLRecentTexts Recent;
};

// Appends the cell of the server's text iValue (iLength bytes and a terminating zero; null
// for NULL) of a column as QtSql's driver would answer it, as its cell, to ioCells: a
// date-time of a date-time column in the stored form as its number at once, any other for
// its column's type to read.
void PostgreSQLAppendCell(
    const char* iValue, int iLength, TPostgreSQLColumn& ioColumn, TSQLCellRows& ioCells);

// The server's text of a plain number (digits, "-" ahead of them, a fraction, an exponent),
// read whole into oValue; false for "NaN", the infinities and anything else.
bool PostgreSQLPlainNumber(const char* iText, int iLength, double& oValue);
