/*
 * Holds the settings of a database server and turns them into a connection string in the form its
 * driver expects. The setters and getters go through UpdateField and ReadField, while
 * GetConnectionString without parameters reads all fields under one read scope and passes them to
 * the static version. That one does the real work: it quotes each value, picks the driver by
 * server type and appends the extra options last. CreateConnection opens a connection from the
 * same string without needing a configured object.
 */
#include "db/NetworkSQLDBConnection.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"
#include "platform/sql/ConnectionString.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDBSQLServerType>()
{
    // The two lists run in parallel, so a new server type needs an entry at the same position in
    // both: the third, stMSSQL, is shown as "MS SQL Server".
    static const TEnumTypeInfo kInfo { "TDBSQLServerType", "st",
        { "stPG", "stOldPG", "stMSSQL", "stMySQL", "stOldMySQL", "stSQLite" },
        { "PostgreSQL", "PostgreSQL (old)", "MS SQL Server", "MySQL", "MySQL (old)", "SQLite" },
        {} };
    return kInfo;
}

const TClassInfo& TNetworkSQLDBConnection::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TNetworkSQLDBConnection, TBaseSQLDBConnection>("TNetworkSQLDBConnection",
            Attributes(ClassIDAttribute("DBNetworkSQL"), OtherClassIDAttribute("DBPro"),
                OtherClassIDAttribute("QuorvaneDBPro"), OtherClassIDAttribute("QuorvaneDBProMSSQL"),
                OtherClassIDAttribute("QuorvaneDBProMySQL"),
                ClassDescriptionAttribute("QuorvaneDB (SQL)"),
                PersistentFields(Field(&TNetworkSQLDBConnection::fServerType,
                                     PersistentEnumAttribute("ServerType", "PG")),
                    Field(&TNetworkSQLDBConnection::fHost, PersistentStringAttribute("Host", "")),
                    Field(&TNetworkSQLDBConnection::fPort, PersistentStringAttribute("Port", "")),
                    Field(&TNetworkSQLDBConnection::fDatabase,
                        PersistentStringAttribute("Database", "")),
                    Field(&TNetworkSQLDBConnection::fUser, PersistentStringAttribute("User", "")),
                    Field(&TNetworkSQLDBConnection::fPassword,
                        PersistentPasswordAttribute("Password", "")))));
    return sInfo;
}

TNetworkSQLDBConnection::TNetworkSQLDBConnection(const Ref<IInstanceData>& iInstance)
    : TBaseSQLDBConnection(iInstance)
{
}

TNetworkSQLDBConnection::~TNetworkSQLDBConnection()
{
    // The workers must end while the host, sign-in and other fields still exist; these are
    // destroyed before the base destructor runs.
    StopWorkers();
}

TDBSQLServerType TNetworkSQLDBConnection::GetServerType()
{
    return ReadField(fServerType);
}
void TNetworkSQLDBConnection::SetServerType(TDBSQLServerType iValue)
{
    UpdateField(fServerType, iValue, ALL_CHANGES);
}
QString TNetworkSQLDBConnection::GetHost()
{
    return ReadField(fHost);
}
void TNetworkSQLDBConnection::SetHost(const QString& iValue)
{
    UpdateField(fHost, iValue, ALL_CHANGES);
}
QString TNetworkSQLDBConnection::GetPort()
{
    return ReadField(fPort);
}
void TNetworkSQLDBConnection::SetPort(const QString& iValue)
{
    UpdateField(fPort, iValue, ALL_CHANGES);
}
QString TNetworkSQLDBConnection::GetDatabase()
{
    return ReadField(fDatabase);
}
void TNetworkSQLDBConnection::SetDatabase(const QString& iValue)
{
    UpdateField(fDatabase, iValue, ALL_CHANGES);
}
QString TNetworkSQLDBConnection::GetUser()
{
    return ReadField(fUser);
}
void TNetworkSQLDBConnection::SetUser(const QString& iValue)
{
    UpdateField(fUser, iValue, ALL_CHANGES);
}
QString TNetworkSQLDBConnection::GetPassword()
{
    return ReadField(fPassword);
}
void TNetworkSQLDBConnection::SetPassword(const QString& iValue)
{
    UpdateField(fPassword, iValue, ALL_CHANGES);
}

QString TNetworkSQLDBConnection::GetConnectionString(TDBSQLServerType iServerType,
    const QString& iHost, const QString& iPort, const QString& iDatabase, const QString& iUser,
    const QString& iPassword, const QString& iExtraOptions)
{
    const QString port = iPort.trimmed();
    const auto q = [](const QString& iValue) { return QuoteConnectionValue(iValue); };
    // A blank port drops the whole setting instead of writing an empty one. With " 5433 " the
    // trimmed 5433 is written. Only the PostgreSQL and MySQL branches use this part.
    const QString portPart = port.isEmpty() ? QString() : QStringLiteral("Port=%1;").arg(q(port));
    const QString signIn = QStringLiteral("User_name=%1;Password=%2;").arg(q(iUser), q(iPassword));
    switch (iServerType) {
    // Old and current servers get the same string; the distinction between them plays no role in
    // connecting here.
    case stPG:
    case stOldPG:
        return QStringLiteral("DriverID=PG;Server=%1;").arg(q(iHost)) + portPart
            + QStringLiteral("Database=%1;").arg(q(iDatabase)) + signIn + iExtraOptions;
    case stMSSQL: {
        // SQL Server takes the port as part of the server name, so host "db1" and port "1433"
        // become "db1,1433". They are joined before quoting so that the result is one value.
        const QString server = q(port.isEmpty() ? iHost : iHost + QLatin1Char(',') + port);
        // Only the user name decides between the two ways to sign in: when it is empty, a password
        // that was given is ignored. The name is not trimmed, so a single blank counts as a user.
        if (iUser.isEmpty())
            return QStringLiteral("DriverID=MSSQL;Server=%1;Database=%2;OSAuthent=True;%3")
                .arg(server, q(iDatabase), iExtraOptions);
        return QStringLiteral("DriverID=MSSQL;Server=%1;Database=%2;").arg(server, q(iDatabase))
            + signIn + iExtraOptions;
    }
    case stMySQL:
    case stOldMySQL:
        // The character set stands before the extra options, as do all the other settings, so the
        // caller's options are always the tail of the string.
        return QStringLiteral("DriverID=MySQL;Server=%1;").arg(q(iHost)) + portPart
            + QStringLiteral("Database=%1;").arg(q(iDatabase)) + signIn
            + QStringLiteral("CharacterSet=UTF8;") + iExtraOptions;
    // Leaves the switch for the empty result below, as does a value outside the enumeration.
    case stSQLite:
        break;
    }
    return QString();
}

SQLConnectionPtr TNetworkSQLDBConnection::CreateConnection(TDBSQLServerType iServerType,
    const QString& iHost, const QString& iPort, const QString& iDatabase, const QString& iUser,
    const QString& iPassword, const QString& iExtraOptions)
{
    return ::CreateSQLConnection(
        GetConnectionString(iServerType, iHost, iPort, iDatabase, iUser, iPassword, iExtraOptions));
}

QString TNetworkSQLDBConnection::GetConnectionString()
{
    // One scope around all the fields keeps them consistent: separate getter calls could pair the
    // host of one configuration with the password of the next if a change came in between.
    TReadScope read(this);
    return GetConnectionString(
        fServerType, fHost, fPort, fDatabase, fUser, fPassword, fExtraConnectionOptions);
}

HRESULT TNetworkSQLDBConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<INetworkSQLDBConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseSQLDBConnection::QueryInterface(iIID, oObject);
}
