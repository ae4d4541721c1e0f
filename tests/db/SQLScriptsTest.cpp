// Splitting the script texts, and the script set every dialect needs.

#include "db/SQLScripts.h"
#include "db/SchemaSetup.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <set>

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

namespace {

// What a run of upgrade scripts does to the tables, read from their text: the tables that
// a script makes (with all their columns) or drops, and for the others the columns added
// and dropped. Helper tables named "temp" are left out.
struct TScriptTableEffect {
    bool Defined = false; // made by a script: Columns are all of them
    bool Dropped = false;
    std::set<QString> Columns; // all (Defined) or the added ones
    std::set<QString> DroppedColumns;
    bool operator==(const TScriptTableEffect&) const = default;
};
using TScriptCatalogue = std::map<QString, TScriptTableEffect>;

// The column names of a CREATE TABLE's list, without its key and constraint clauses.
std::set<QString> ScriptTableColumns(const QString& iList)
{
    std::set<QString> columns;
    int depth = 0;
    QString part;
    auto take = [&] {
        const QString name = part.trimmed().section(u' ', 0, 0).remove(u'`');
        static const QStringList kClauses { "PRIMARY", "FOREIGN", "UNIQUE", "CONSTRAINT", "CHECK" };
        if (!name.isEmpty() && !kClauses.contains(name.toUpper()))
            columns.insert(name.toLower());
        part.clear();
    };
    for (const QChar c : iList) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0)
            take();
        else
            part += c;
    }
    take();
    return columns;
}

// Applies the script's statements; a statement of a kind it does not know fails the test.
void ApplyScriptToCatalogue(const QString& iScript, TScriptCatalogue& ioCatalogue)
{
    using RE = QRegularExpression;
    static const RE create(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"));
    static const RE drop(QStringLiteral("^DROP TABLE (?:IF EXISTS )?(\\w+)$"));
    static const RE add(QStringLiteral("^ALTER TABLE (\\w+) ADD (?:COLUMN )?(\\w+) "));
    static const RE dropColumn(QStringLiteral("^ALTER TABLE (\\w+) DROP COLUMN (\\w+)$"));
    static const RE rename(
        QStringLiteral("^ALTER TABLE (\\w+) RENAME COLUMN (\\w+) TO (\\w+)$|"
                       "^EXEC sp_rename '(\\w+)\\.(\\w+)', '(\\w+)', 'COLUMN'$"));
    static const RE other(QStringLiteral(
        "^(INSERT INTO|UPDATE|PRAGMA|CREATE (UNIQUE )?INDEX|DROP INDEX|CREATE TABLE temp AS "
        "SELECT|SELECT .* INTO temp FROM|ALTER TABLE \\w+ (ADD PRIMARY KEY|ADD CONSTRAINT|DROP "
        "CONSTRAINT|ALTER COLUMN|MODIFY))"));
    const std::vector<TSQLScriptStatement> statements
        = SplitSQLScript(LoadSQLResourceScript(iScript));
    EXPECT_FALSE(statements.empty()) << iScript.toStdString();
    for (const TSQLScriptStatement& s : statements) {
        if (const auto m = create.match(s.SQL); m.hasMatch() && m.captured(1) != u"temp") {
            ioCatalogue[m.captured(1)] = { true, false, ScriptTableColumns(m.captured(2)), {} };
        } else if (const auto d = drop.match(s.SQL); d.hasMatch()) {
            if (d.captured(1) != u"temp")
                ioCatalogue[d.captured(1)] = { false, true, {}, {} };
        } else if (const auto a = add.match(s.SQL);
                   a.hasMatch() && a.captured(2) != u"PRIMARY" && a.captured(2) != u"CONSTRAINT") {
            TScriptTableEffect& t = ioCatalogue[a.captured(1)];
            t.Columns.insert(a.captured(2).toLower());
            t.DroppedColumns.erase(a.captured(2).toLower());
        } else if (const auto c = dropColumn.match(s.SQL); c.hasMatch()) {
            TScriptTableEffect& t = ioCatalogue[c.captured(1)];
            t.Columns.erase(c.captured(2).toLower());
            if (!t.Defined)
                t.DroppedColumns.insert(c.captured(2).toLower());
        } else if (const auto r = rename.match(s.SQL); r.hasMatch()) {
            const int first = r.captured(1).isEmpty() ? 4 : 1;
            TScriptTableEffect& t = ioCatalogue[r.captured(first)];
            t.Columns.erase(r.captured(first + 1).toLower());
            if (!t.Defined)
                t.DroppedColumns.insert(r.captured(first + 1).toLower());
            t.Columns.insert(r.captured(first + 2).toLower());
        } else {
            EXPECT_TRUE(other.match(s.SQL).hasMatch())
                << iScript.toStdString() << ": " << s.SQL.left(120).toStdString();
        }
    }
}

// Tables and their columns as a schema script makes them.
std::map<QString, std::set<QString>> SchemaScriptTables(const QString& iScript)
{
    TScriptCatalogue catalogue;
    ApplyScriptToCatalogue(iScript, catalogue);
    std::map<QString, std::set<QString>> tables;
    for (const auto& [name, effect] : catalogue)
        tables[name] = effect.Columns;
    return tables;
}

std::string ColumnsText(const std::set<QString>& iColumns)
{
    QStringList list(iColumns.begin(), iColumns.end());
    return list.join(u',').toStdString();
}

// The MS SQL schema has the tables and columns of the other dialects' schemas.
TEST(SQLScriptsTest, MSSQLSchemaHasTheColumnsOfTheOtherDialects)
{
    const auto mssql = SchemaScriptTables(QStringLiteral("sql_schema_mssql"));
    for (const char* other : { "sql_schema_sqlite", "sql_schema_pg", "sql_schema_mysql" }) {
        SCOPED_TRACE(other);
        const auto tables = SchemaScriptTables(QString::fromLatin1(other));
        ASSERT_EQ(tables.size(), mssql.size());
        for (const auto& [name, columns] : tables) {
            ASSERT_TRUE(mssql.count(name)) << name.toStdString();
            EXPECT_EQ(ColumnsText(mssql.at(name)), ColumnsText(columns)) << name.toStdString();
        }
    }
}

// The MS SQL upgrades from version 19 are not run here: their text is read for what they
// do to the tables, which must be what the PostgreSQL scripts do, and must end in the
// tables and columns of the MS SQL schema that a new database gets.
TEST(SQLScriptsTest, MSSQLUpgradesChangeTheTablesAsThePostgreSQLOnesDo)
{
    auto run = [](TDBSQLServerType iType) {
        TScriptCatalogue catalogue;
        for (int v = 20; v <= cDBSchemaVersion; ++v) {
            SCOPED_TRACE(v);
            ApplyScriptToCatalogue(UpgradeScriptName(v, iType), catalogue);
        }
        return catalogue;
    };
    const TScriptCatalogue mssql = run(stMSSQL);
    const TScriptCatalogue pg = run(stPG);
    const auto schema = SchemaScriptTables(QStringLiteral("sql_schema_mssql"));
    std::set<QString> names;
    for (const auto* catalogue : { &mssql, &pg })
        for (const auto& entry : *catalogue)
            names.insert(entry.first);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(mssql.count(name) && pg.count(name)) << "touched by one dialect only";
        const TScriptTableEffect& m = mssql.at(name);
        const TScriptTableEffect& p = pg.at(name);
        EXPECT_EQ(m.Dropped, p.Dropped);
        EXPECT_EQ(m.Dropped, !schema.count(name));
        if (m.Dropped)
            continue;
        const std::set<QString>& final = schema.at(name);
        // A table one dialect makes anew and the other alters ends the same way.
        for (const TScriptTableEffect* e : { &m, &p }) {
            if (e->Defined) {
                EXPECT_EQ(ColumnsText(e->Columns), ColumnsText(final));
            }
            for (const QString& c : e->Columns)
                EXPECT_TRUE(final.count(c)) << "added " << c.toStdString();
            for (const QString& c : e->DroppedColumns)
                EXPECT_FALSE(final.count(c)) << "dropped " << c.toStdString();
        }
        if (!m.Defined && !p.Defined) {
            EXPECT_EQ(ColumnsText(m.Columns), ColumnsText(p.Columns));
            EXPECT_EQ(ColumnsText(m.DroppedColumns), ColumnsText(p.DroppedColumns));
        }
    }
}

} // namespace
