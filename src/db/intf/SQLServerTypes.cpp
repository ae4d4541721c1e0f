/*
 * Maps the server types to the dialect part of script names and to translated captions.
 */
#include "db/intf/SQLServerTypes.h"

#include "core/Translate.h"

QString SQLDialectName(TDBSQLServerType iServerType)
{
    switch (iServerType) {
    case stPG:
    case stOldPG:
        return QStringLiteral("pg");
    case stMSSQL:
        return QStringLiteral("mssql");
    case stMySQL:
    case stOldMySQL:
        return QStringLiteral("mysql");
    case stSQLite:
        break;
    }
    return QStringLiteral("sqlite");
}

QStringList SQLServerTypeCaptions()
{
    // A caption's position is its type's value: stMSSQL is 2 and finds the third. Both lists must
    // change together.
    return { _("PostgreSQL >= 9.4"), _("PostgreSQL <= 9.3"), _("Microsoft SQL Server"),
        _("MySQL 5.7.22+/MariaDB 10.5+"), _("MySQL/MariaDB (older version)"), _("SQLite") };
}
