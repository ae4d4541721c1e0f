// The statement forms resolved per driver, the connection string, and the ODBC string of
// MS SQL connections: all as text, so MS SQL is checked although no such server runs here;
// and the names of snapshots that may stand in a statement.

#include "platform/sql/ConnectionString.h"
#include "platform/sql/SQLSnapshotSession.h"
#include "platform/sql/SQLText.h"
#include "platform/sql/SQLValues.h"

#include <gtest/gtest.h>

namespace {

// Name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct TResolveCase {
    const char* Name;
    const char* SQL;
    TSQLDialect Dialect;
    const char* Expected;
};

// GoogleTest finds this operator through the namespace of TResolveCase and prints the case name on
// failure; without it the raw bytes of the struct would be shown.
std::ostream& operator<<(std::ostream& os, const TResolveCase& c)
{
    return os << c.Name;
}

class ResolveTest : public testing::TestWithParam<TResolveCase> { };

TEST_P(ResolveTest, GivesTheDriversText)
{
    const TResolveCase& c = GetParam();
    // Only the text is compared here; parameter names and their places are checked in
    // NameUsedThreeTimesIsOneParameter.
    EXPECT_EQ(ResolveSQL(QString::fromUtf8(c.SQL), c.Dialect).Text, QString::fromUtf8(c.Expected));
}

// One source text that must resolve differently on the four drivers. Blanks outside a form stay,
// so dropping the TOP part leaves two spaces after SELECT, while blanks around an IIF argument go.
// An empty argument is a real choice: on MSSQL the last form gives nothing instead of its default.
const char* const kLimit
    = "SELECT {if MSSQL}TOP 10{fi} * FROM items WHERE title {IIF (PG, ILIKE, LIKE)} :t "
      "ORDER BY title{iif (MSSQL,, LIMIT 10)}";

// Expected texts are exact to the blank. In "{IF PG}p{FI}{IIF (SQLite, s, o)}{IF PG}q{FI}" on PG
// both IF parts stay and IIF falls to its default, giving "poq". The later cases guard the search
// for parameters: a colon within quotes, comments, MSSQL brackets or a "::" cast must not turn
// into a question mark, and a doubled quote must not end the quoted text early. The lambda at the
// end names each test after its case.
INSTANTIATE_TEST_SUITE_P(Forms, ResolveTest,
    testing::Values(TResolveCase { "TopOnMSSQL", kLimit, TSQLDialect::MSSQL,
                        "SELECT TOP 10 * FROM items WHERE title LIKE ? ORDER BY title" },
        TResolveCase { "LimitAndIlikeOnPG", kLimit, TSQLDialect::PG,
            "SELECT  * FROM items WHERE title ILIKE ? ORDER BY titleLIMIT 10" },
        TResolveCase { "LimitOnMySQL", kLimit, TSQLDialect::MySQL,
            "SELECT  * FROM items WHERE title LIKE ? ORDER BY titleLIMIT 10" },
        TResolveCase { "LimitOnSQLite", kLimit, TSQLDialect::SQLite,
            "SELECT  * FROM items WHERE title LIKE ? ORDER BY titleLIMIT 10" },
        TResolveCase { "IfKeptOnItsDriverAnyCase", "a {If sqlite}COLLATE NOCASE{Fi} b",
            TSQLDialect::SQLite, "a COLLATE NOCASE b" },
        TResolveCase {
            "IfRemovedElsewhere", "a {IF SQLite}COLLATE NOCASE{FI} b", TSQLDialect::PG, "a  b" },
        TResolveCase {
            "IifWithoutDefaultIsEmpty", "x{IIF (PG, ILIKE)}y", TSQLDialect::MySQL, "xy" },
        TResolveCase { "IifBackticksOnMySQL", "{iif (MySQL,`condition`,condition)} = 1",
            TSQLDialect::MySQL, "`condition` = 1" },
        TResolveCase { "IifDefaultElsewhere", "{iif (MySQL,`condition`,condition)} = 1",
            TSQLDialect::MSSQL, "condition = 1" },
        TResolveCase { "SeveralFormsInOrder", "{IF PG}p{FI}{IIF (SQLite, s, o)}{IF PG}q{FI}",
            TSQLDialect::PG, "poq" },
        TResolveCase { "ParameterInQuotesIsText", "SELECT ':no', \"a:b\", x FROM t WHERE y = :yes",
            TSQLDialect::PG, "SELECT ':no', \"a:b\", x FROM t WHERE y = ?" },
        TResolveCase { "DoubledQuoteStaysInText", "SELECT 'it''s :no' WHERE a = :a",
            TSQLDialect::SQLite, "SELECT 'it''s :no' WHERE a = ?" },
        TResolveCase { "CastIsNoParameter", "SELECT x::int, :p::text", TSQLDialect::PG,
            "SELECT x::int, ?::text" },
        TResolveCase { "CommentsPassUnchanged", "SELECT 1 -- :a\n/* :b */ + :c", TSQLDialect::MySQL,
            "SELECT 1 -- :a\n/* :b */ + ?" },
        TResolveCase { "BracketsQuoteOnMSSQL", "SELECT [a:b] FROM t WHERE c = :c",
            TSQLDialect::MSSQL, "SELECT [a:b] FROM t WHERE c = ?" },
        TResolveCase { "TypeHintAliasUntouched", "SELECT MAX(slot) AS \"slot::DATETIME\"",
            TSQLDialect::SQLite, "SELECT MAX(slot) AS \"slot::DATETIME\"" }),
    [](const auto& iCase) { return std::string(iCase.param.Name); });

TEST(ResolveSQLTest, NameUsedThreeTimesIsOneParameter)
{
    const TResolvedSQL r = ResolveSQL(
        QStringLiteral("SELECT * FROM t WHERE a = :station OR b = :slot OR c = :Station OR d = "
                       ":station"),
        TSQLDialect::PG);
    // Names match regardless of case and the first spelling is kept, so ":Station" adds no third
    // entry.
    EXPECT_EQ(r.ParamNames, QStringList({ "station", "slot" }));
    // Places has one entry for each question mark, in order, holding an index into ParamNames:
    // station, slot, station, station gives 0, 1, 0, 0. A value bound once can thus reach several
    // places.
    EXPECT_EQ(r.Places, std::vector<int>({ 0, 1, 0, 0 }));
}

TEST(ResolveSQLTest, ColumnTypeHints)
{
    // A suffix is cut off only if it names a known type, in either case. "odd::NOSUCHTYPE"
    // therefore keeps its whole alias as the column name and reports ftUnknown, just as an alias
    // without a suffix does.
    struct {
        const char* Alias;
        const char* Name;
        TFieldType Type;
    } cases[] = { { "value::DATETIME", "value", ftDateTime }, { "slot::date", "slot", ftDate },
        { "n::INTEGER", "n", ftInteger }, { "plain", "plain", ftUnknown },
        { "odd::NOSUCHTYPE", "odd::NOSUCHTYPE", ftUnknown } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Alias);
        // Declared inside the loop so that a name left from the previous case can't satisfy the
        // check.
        QString name;
        EXPECT_EQ(SplitColumnTypeHint(QString::fromUtf8(c.Alias), name), c.Type);
        EXPECT_EQ(name, QString::fromUtf8(c.Name));
    }
}

TEST(ConnectionStringTest, QuotedValuesAndLaterKeysWin)
{
    // The quoted path contains both separators, so splitting blindly at semicolons or equals signs
    // would break it. JournalMode comes twice in different case to show that keys ignore case and
    // the last value wins.
    const TConnectionString s = TConnectionString::Parse(
        QStringLiteral("DriverID=SQLite;Database=\"/tmp/a;b=c.qvdb\";Synchronous=;journalmode=WAL;"
                       "JournalMode=DELETE; Port = 5432 ;novalue;"));
    EXPECT_EQ(s.Value("driverid"), "SQLite");
    EXPECT_EQ(s.Value("Database"), "/tmp/a;b=c.qvdb");
    EXPECT_TRUE(s.Has("Synchronous"));
    // A key present with an empty value counts as set, so the default "x" is not used.
    EXPECT_EQ(s.Value("Synchronous", "x"), "");
    EXPECT_EQ(s.Value("JournalMode"), "DELETE");
    EXPECT_EQ(s.Value("Port"), "5432");
    // An entry without an equals sign is dropped rather than stored with an empty value.
    EXPECT_FALSE(s.Has("novalue"));
}

TEST(ConnectionStringTest, MSSQLThroughODBC)
{
    // Values with special characters go into braces, and a closing brace inside is doubled:
    // "p;w}d" becomes "{p;w}}d}", while "radio" stays bare. With OSAuthent the result has
    // Trusted_Connection in place of UID and PWD, and ODBCDriver replaces the default driver name.
    struct {
        const char* Name;
        const char* Input;
        const char* Expected;
    } cases[] = {
        { "UserAndPort",
            "DriverID=MSSQL;Server=\"db1,1433\";Database=\"radio\";User_name=\"sa\";"
            "Password=\"p;w}d\";TrustServerCertificate=yes;",
            "DRIVER={ODBC Driver 18 for SQL Server};SERVER={db1,1433};DATABASE=radio;UID=sa;"
            "PWD={p;w}}d};TrustServerCertificate=yes;" },
        { "OSAuthent",
            "DriverID=MSSQL;Server=\"db1\";Database=\"radio\";OSAuthent=True;"
            "ODBCDriver=FreeTDS;",
            "DRIVER=FreeTDS;SERVER=db1;DATABASE=radio;Trusted_Connection=yes;" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MSSQLODBCConnectionString(TConnectionString::Parse(QString::fromUtf8(c.Input))),
            QString::fromUtf8(c.Expected));
    }
}

TEST(SQLValuesTest, DateTimeNumbersAndTexts)
{
    // 2024-03-01 12:00 is day 45352; before the epoch the fraction still counts forwards.
    EXPECT_EQ(SQLDateTimeText(45352.5), "2024-03-01 12:00:00.000");
    // The whole part picks the day and the fraction is added to it: -1 is 1899-12-29, and a
    // quarter of a day later is 06:00, not 18:00 of the day before.
    EXPECT_EQ(SQLDateTimeText(-1.25), "1899-12-29 06:00:00.000");
    EXPECT_DOUBLE_EQ(VariantToSQLDateTime(QStringLiteral("2024-03-01 12:00:00.000")), 45352.5);
    EXPECT_DOUBLE_EQ(VariantToSQLDateTime(QStringLiteral("2024-03-01T12:00:00")), 45352.5);
    EXPECT_DOUBLE_EQ(VariantToSQLDateTime(QStringLiteral("1899-12-29 06:00:00")), -1.25);
    // An invalid variant gives 0.0, the same number as day zero, so the result alone can't tell
    // the two apart.
    EXPECT_DOUBLE_EQ(VariantToSQLDateTime(QVariant()), 0.0);
    // The stored forms with milliseconds, and a shorter one.
    EXPECT_DOUBLE_EQ(
        VariantToSQLDateTime(QStringLiteral("2024-03-01T12:00:00.500")), 45352.5 + 0.5 / 86400);
    EXPECT_DOUBLE_EQ(VariantToSQLDateTime(QStringLiteral("2024-03-01 18:00")), 45352.75);
    // Fractions of one to six digits (MySQL's microseconds) count to the millisecond.
    for (const char* text : { "2024-03-01 12:00:00.5", "2024-03-01 12:00:00.50",
             "2024-03-01 12:00:00.500999", "2024-03-01T12:00:00.5000" }) {
        SCOPED_TRACE(text);
        // Digits past the third are cut, not rounded: .500999 must equal .5 exactly as the others
        // do. At this size the tolerance of EXPECT_DOUBLE_EQ is far below one millisecond, about
        // 1.2e-8 of a day, so a result of .501 would fail.
        EXPECT_DOUBLE_EQ(VariantToSQLDateTime(QString::fromLatin1(text)), 45352.5 + 0.5 / 86400);
    }
    // Each function ignores the other half of the number: the date drops .75, and the time drops
    // the day and turns .75 into 18 hours.
    EXPECT_EQ(SQLDateText(45352.75), "2024-03-01");
    EXPECT_EQ(SQLTimeText(45352.75), "18:00:00.000");
}

} // namespace

TEST(SQLSnapshotSessionTest, OnlyANameOfTheServersFormStandsForASnapshot)
{
    // The whole name must fit: hexadecimal groups in upper case, joined by hyphens, with a number
    // at the end. One refused case starts with a complete good name, so a match on the beginning
    // alone would wrongly accept it; another differs from a good name only by a lower-case b.
    const struct {
        const char* Name;
        bool Taken;
    } cases[] = { { "00000003-0000001B-1", true }, { "0A1B2C3D-00000002-7", true }, { "", false },
        { "00000003-0000001b-1", false }, { "00000003' OR '1'='1", false },
        { "00000003-0000001B-1'; DROP TABLE items; --", false }, { "00000003 0000001B", false } };
    // The name is added to the failure message because the cases share one expectation, and EXPECT
    // lets the remaining ones run.
    for (const auto& c : cases)
        EXPECT_EQ(TSQLSnapshotSession::IsSnapshotName(QString::fromUtf8(c.Name)), c.Taken)
            << c.Name;
}
