// Splitting the script texts, and the script set every dialect needs.

#include "db/SQLScripts.h"
#include "db/SchemaSetup.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

TEST(SQLScriptsTest, SplitsStatements)
{
    struct {
        const char* Name;
        const char* Text;
        std::vector<std::pair<const char*, bool>> Expected;
    } cases[] = {
        { "LineEndsBecomeBlanks", "CREATE TABLE a (x INT,\r\ny INT);\r\n",
            { { "CREATE TABLE a (x INT, y INT)", false } } },
        { "BlankPiecesAreSkipped", "A;\r\n  \r\n;B;\r\n \r\n", { { "A", false }, { "B", false } } },
        { "FailSafeMark", "#FAILSAFE# ALTER TABLE playlist ADD starttime DATETIME DEFAULT NULL;X;",
            { { "ALTER TABLE playlist ADD starttime DATETIME DEFAULT NULL", true },
                { "X", false } } },
        // The mark counts only exactly so: followed by a blank, in upper case.
        { "MarkNeedsItsBlank", "#FAILSAFE#X;#failsafe# Y",
            { { "#FAILSAFE#X", false }, { "#failsafe# Y", false } } },
        { "KeyMacro", "CREATE TABLE t (idx $PKEY$)",
            { { "CREATE TABLE t (idx {iif (SQLITE, INTEGER PRIMARY KEY AUTOINCREMENT, PG, SERIAL "
                "PRIMARY KEY, MSSQL, INT PRIMARY KEY IDENTITY, MYSQL, INT PRIMARY KEY "
                "AUTO_INCREMENT)})",
                false } } },
        { "Empty", " \r\n", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TSQLScriptStatement> got = SplitSQLScript(QString::fromLatin1(c.Text));
        ASSERT_EQ(got.size(), c.Expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].SQL, QString::fromLatin1(c.Expected[i].first));
            EXPECT_EQ(got[i].FailSafe, c.Expected[i].second);
        }
    }
}

TEST(SQLScriptsTest, ScriptsAreFoundWithoutRegardToCase)
{
    EXPECT_EQ(LoadSQLResourceScript(QStringLiteral("SQL_INITDATA")),
        QStringLiteral("INSERT INTO stations (name) VALUES('Default');\r\n"));
    EXPECT_TRUE(SQLResourceScriptExists(QStringLiteral("Sql_Schema_Pg")));
    EXPECT_FALSE(SQLResourceScriptExists(QStringLiteral("db_upgrade_24")));
    EXPECT_THROW(LoadSQLResourceScript(QStringLiteral("db_upgrade_24")), ESQLResourceNotFound);
}

// The MS SQL schema is not run here; its text is checked against the SQLite one.
TEST(SQLScriptsTest, MSSQLSchemaText)
{
    const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) \\("));
    auto tables = [&](const QString& iScript) {
        QStringList names;
        for (const TSQLScriptStatement& s : SplitSQLScript(LoadSQLResourceScript(iScript)))
            names.append(table.match(s.SQL).captured(1));
        return names;
    };
    const QStringList names = tables(QStringLiteral("sql_schema_mssql"));
    EXPECT_EQ(names.size(), 38);
    EXPECT_EQ(names, tables(QStringLiteral("sql_schema_sqlite")));
    const QString text = LoadSQLResourceScript(QStringLiteral("sql_schema_mssql"));
    EXPECT_EQ(text.count(QStringLiteral("INT PRIMARY KEY IDENTITY")), 13);
    for (const char* foreign : { "`", "\\bAUTOINCREMENT\\b", "\\bSERIAL\\b", "\\bLONGTEXT\\b",
             "\\bTIMESTAMP\\b", "\\bTEXT\\b", "\\bVARCHAR\\b[^(]" })
        EXPECT_FALSE(text.contains(QRegularExpression(QString::fromLatin1(foreign)))) << foreign;
    EXPECT_TRUE(text.contains(QStringLiteral(
        "slot DATETIME NOT NULL, pos INT NOT NULL, item INT REFERENCES items(idx)")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
}

} // namespace

namespace {

// The first version that a dialect has no upgrade script for.
TEST(SQLScriptsTest, UpgradePathsOfEachDialect)
{
    struct {
        TDBSQLServerType Type;
        int From;
        int FirstMissing; // 26: none
    } cases[] = {
        { stSQLite, 16, 26 },
        { stPG, 16, 26 },
        { stOldPG, 18, 26 },
        { stMSSQL, 16, 17 },
        { stMSSQL, 17, 19 },
        { stMSSQL, 19, 26 },
        { stMySQL, 23, 26 },
        { stOldMySQL, 22, 23 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SQLDialectName(c.Type).toStdString() + " from " + std::to_string(c.From));
        int v = c.From + 1;
        while (v <= 25 && SQLResourceScriptExists(UpgradeScriptName(v, c.Type)))
            ++v;
        EXPECT_EQ(v, c.FirstMissing);
    }
    EXPECT_EQ(UpgradeScriptName(18, stMSSQL), QStringLiteral("db_upgrade_18"));
    EXPECT_EQ(UpgradeScriptName(24, stMySQL), QStringLiteral("db_upgrade_24_mysql"));
}

} // namespace
