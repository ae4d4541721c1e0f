#pragma once

// The dialects of the SQL databases a music database lives in, as the access, the database
// copy and the database program's dialogs name them.

#include <QString>
#include <QStringList>

// The dialects of a network or local SQL database, in this order. The "Old" members
// connect and run scripts exactly like their siblings.
enum TDBSQLServerType { stPG, stOldPG, stMSSQL, stMySQL, stOldMySQL, stSQLite };

// "pg", "mssql", "mysql" or "sqlite": the dialect part of script names.
QString SQLDialectName(TDBSQLServerType iServerType);
// The captions of the server types as the user picks them, in the order of the types (an
// index stands for its type), translated.
QStringList SQLServerTypeCaptions();
