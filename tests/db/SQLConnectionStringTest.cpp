// The connection strings of the local and network connections: the form each dialect
// gets, the port (trimmed, or left to the driver), extra options last, and values that a
// connection string would otherwise read as syntax, read back as they were given.

#include "db/LocalSQLDBConnection.h"
#include "db/NetworkSQLDBConnection.h"
#include "platform/sql/ConnectionString.h"

#include <gtest/gtest.h>

namespace sqlconnectionstringtest {

// Whole strings are compared, so the order of the parameters and their quoting are checked along
// with the values.
TEST(SQLConnectionStringTest, EachDialectsForm)
{
    const struct {
        const char* Name;
        TDBSQLServerType Type;
        // Blanks around the port are trimmed, so "5433 " gives 5433, and a port of blanks only
        // leaves the parameter out. MS SQL has no Port parameter here: the number joins the server
        // name after a comma, as in db.local,1433.
        const char* Port;
        // For MS SQL an empty user switches to OSAuthent=True. User and password are then both
        // left out, even though the loop passes the password "pw" in each case.
        const char* User;
        // Appended as it stands at the very end, so it has to bring its own closing semicolon.
        const char* Extra;
        const char* Expected;
    } cases[] = {
        { "PostgreSQL, port with a trailing blank", stPG, "5433 ", "dj", "",
            R"(DriverID=PG;Server="db.local";Port="5433";Database="music";User_name="dj";)"
            R"(Password="pw";)" },
        { "old PostgreSQL, port of blanks", stOldPG, "   ", "dj", "sslmode=require;",
            R"(DriverID=PG;Server="db.local";Database="music";User_name="dj";Password="pw";)"
            R"(sslmode=require;)" },
        { "MS SQL with a user", stMSSQL, " 1433", "dj", "",
            R"(DriverID=MSSQL;Server="db.local,1433";Database="music";User_name="dj";)"
            R"(Password="pw";)" },
        { "MS SQL without a user", stMSSQL, "1433", "", "Encrypt=no;",
            R"(DriverID=MSSQL;Server="db.local,1433";Database="music";OSAuthent=True;)"
            R"(Encrypt=no;)" },
        { "MS SQL without a port", stMSSQL, "", "", "",
            R"(DriverID=MSSQL;Server="db.local";Database="music";OSAuthent=True;)" },
        { "MySQL", stMySQL, "3306", "dj", "",
            R"(DriverID=MySQL;Server="db.local";Port="3306";Database="music";User_name="dj";)"
            R"(Password="pw";CharacterSet=UTF8;)" },
        { "old MySQL", stOldMySQL, "", "dj", "",
            R"(DriverID=MySQL;Server="db.local";Database="music";User_name="dj";Password="pw";)"
            R"(CharacterSet=UTF8;)" },
        { "SQLite is never a server", stSQLite, "1", "dj", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TNetworkSQLDBConnection::GetConnectionString(c.Type, QStringLiteral("db.local"),
                      QLatin1String(c.Port), QStringLiteral("music"), QLatin1String(c.User),
                      QStringLiteral("pw"), QLatin1String(c.Extra)),
            QLatin1String(c.Expected));
    }
    // The second argument fills the quoted Synchronous parameter. The extra option repeats that
    // name unquoted at the end, so the string contains it twice, and the parser settles which one
    // counts.
    EXPECT_EQ(TLocalSQLDBConnection::GetConnectionString(QStringLiteral("/data/music.qvdb"),
                  QStringLiteral("NORMAL"), QStringLiteral("Synchronous=FULL;")),
        QStringLiteral(
            R"(DriverID=SQLite;Database="/data/music.qvdb";Synchronous="NORMAL";)"
            R"(OpenMode=CreateUTF8;SharedCache=False;LockingMode=Normal;)"
            R"(JournalMode=WAL;StringFormat=Unicode;DateTimeFormat=String;CacheSize=32768;)"
            R"(Synchronous=FULL;)"));
    // An extra option given again follows the built-in one, and wins.
    EXPECT_EQ(TConnectionString::Parse(
                  TLocalSQLDBConnection::GetConnectionString(
                      QStringLiteral("/m.qvdb"), QString(), QStringLiteral("Synchronous=FULL;")))
                  .Value(QStringLiteral("Synchronous")),
        QStringLiteral("FULL"));
}

// Builds a string around each awkward value and parses it again. Besides the value itself, its
// neighbours have to come back unchanged.
TEST(SQLConnectionStringTest, ValuesWithQuotesAndSemicolonsStayValues)
{
    // These are a lone quote, an embedded parameter, quotes around a separator, blanks that
    // trimming would lose, and an equals sign.
    const QString values[] = { QStringLiteral("pa\"ss"), QStringLiteral("a;Port=1;b"),
        QStringLiteral("\"\";\""), QStringLiteral(" blank at both ends "), QStringLiteral("x=y") };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        // Only the password varies. It stands after Port in the string, and a later parameter
        // wins, so a Port=1 that escaped from "a;Port=1;b" would replace 5432 and fail the check
        // below.
        const TConnectionString pg
            = TConnectionString::Parse(TNetworkSQLDBConnection::GetConnectionString(stPG,
                QStringLiteral("h"), QStringLiteral("5432"), QStringLiteral("music"),
                QStringLiteral("dj"), value, QString()));
        EXPECT_EQ(pg.Value(QStringLiteral("Password")), value);
        EXPECT_EQ(pg.Value(QStringLiteral("Port")), QStringLiteral("5432"));
        EXPECT_EQ(pg.Value(QStringLiteral("User_name")), QStringLiteral("dj"));
        // DriverID, Server, Port, Database, User_name and Password make six. Any more would mean
        // that part of the password was read as a parameter.
        EXPECT_EQ(pg.Pairs().size(), 6);
        // The same value now serves as the file path, which stands near the start, so the built-in
        // options after it show whether the quoting closed at the right place.
        const TConnectionString local = TConnectionString::Parse(
            TLocalSQLDBConnection::GetConnectionString(value, QString(), QString()));
        EXPECT_EQ(local.Value(QStringLiteral("Database")), value);
        EXPECT_EQ(local.Value(QStringLiteral("JournalMode")), QStringLiteral("WAL"));
    }
}

} // namespace sqlconnectionstringtest
