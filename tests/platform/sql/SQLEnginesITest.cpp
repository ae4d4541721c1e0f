// One table of SQL cases on SQLite, PostgreSQL and MariaDB alike, through the layer's
// own dialect forms. PostgreSQL and MariaDB are the servers of tests/fixtures.

#include "SQLTestEngines.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Runs each test once per engine on a table created for it and dropped after it. Statements name
// the table qv_test and pass through Sql(), which puts in the real name; a statement that skips
// Sql() has to use fTable itself. On an engine that is not at hand fConnection stays null and the
// test is skipped.
class SQLEngineTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // An empty connection string means the engine cannot be used here. The skip returns from
        // SetUp at once, so no connection is opened and the test's body does not run.
        fEngine = SQLTestEngine(QString::fromUtf8(GetParam()), fFolder.Path());
        if (fEngine.ConnectionString.isEmpty())
            GTEST_SKIP() << fEngine.SkipReason.toStdString();
        fConnection = CreateSQLConnection(fEngine.ConnectionString);
        // A run that was cut off can leave its table behind, and a later process may get the same
        // process ID and so the same name.
        ExecSQL(fConnection, Sql(QStringLiteral("DROP TABLE IF EXISTS qv_test")));
        // The braces are the layer's dialect forms, settled per engine: idx becomes SERIAL PRIMARY
        // KEY on PostgreSQL and INTEGER AUTO_INCREMENT PRIMARY KEY on MariaDB. The names must sort
        // without regard to case everywhere, through a collation of the column on SQLite and
        // PostgreSQL and of the whole table on MariaDB. DATETIME(3) keeps the milliseconds that
        // MariaDB would otherwise drop.
        ExecSQL(fConnection,
            Sql(QStringLiteral(
                "CREATE TABLE qv_test (idx {IIF (SQLite, INTEGER PRIMARY KEY AUTOINCREMENT, PG, "
                "SERIAL PRIMARY KEY, MySQL, INTEGER AUTO_INCREMENT PRIMARY KEY)}, "
                "name VARCHAR(100) {IIF (SQLite, COLLATE W32CompareNoCase, PG, COLLATE "
                "\"und-x-icu\")}, station VARCHAR(20), txt {IIF (MySQL, LONGTEXT, TEXT)}, "
                "data {IIF (PG, BYTEA, MySQL, LONGBLOB, BLOB)}, slot {IIF (PG, TIMESTAMP, "
                "DATETIME(3))}, n INTEGER){IF MySQL} CHARACTER SET utf8mb4 COLLATE "
                "utf8mb4_unicode_ci{FI}")));
    }
    // A statement on this test's own table: test processes run side by side on one
    // server, so each has a table of its own.
    QString Sql(const QString& iSQL) const
    {
        // In process 4711 the name becomes qv_test_4711. Since the new name contains the old one,
        // a text must pass through here once: a second pass would give qv_test_4711_4711, a table
        // that does not exist.
        QString sql = iSQL;
        return sql.replace(QLatin1String("qv_test"), fTable);
    }
    // The insert of a row of the ID, named after it.
    SQLStatementPtr InsertOf(int iIdx) const
    {
        // The key is given, not generated. On PostgreSQL that leaves the column's sequence where
        // it was, so mixing these rows with those of Insert() in one test could bring the same key
        // up twice.
        SQLStatementPtr s = fConnection->PrepareStatement(
            Sql(QStringLiteral("INSERT INTO qv_test (idx, name) VALUES (:idx, :name)")));
        s->SetIntByName(QStringLiteral("idx"), iIdx);
        s->SetStringByName(QStringLiteral("name"), QString::number(iIdx));
        return s;
    }

    // Runs after a skipped SetUp too, where there is no connection to drop the table through.
    void TearDown() override
    {
        if (fConnection)
            ExecSQL(fConnection, Sql(QStringLiteral("DROP TABLE IF EXISTS qv_test")));
    }

    // Leaves idx to the engine and gives back the key it chose. The key column is named to
    // PrepareInsertStatement apart from the text, as the engines have different ways to report a
    // new key.
    qint64 Insert(const QString& iName, const QString& iStation = QStringLiteral("1"))
    {
        auto s = fConnection->PrepareInsertStatement(QStringLiteral("idx"),
            Sql(QStringLiteral("INSERT INTO qv_test (name, station) VALUES (:name, :station)")));
        s->SetStringByName(QStringLiteral("name"), iName);
        s->SetStringByName(QStringLiteral("station"), iStation);
        return s->ExecuteInsert();
    }

    // The change fails as a key already taken fails: with the server's message, and on
    // PostgreSQL with its code.
    void ExpectTakenKey(ISQLPreparedStatement& iChange) const
    {
        try {
            iChange.ExecuteUpdatePrepared();
            ADD_FAILURE() << "no exception";
        } catch (const ESQLError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
            if (fEngine.Name == QLatin1String("PG")) {
                EXPECT_EQ(e.Code(), QStringLiteral("23505")) << e.Message().toStdString();
            }
        }
    }

    // Collects the first column of the result as texts; columns count from 1, and a null comes as
    // an empty text. The query is run as given, so the caller passes it through Sql() where it
    // names the test's table.
    QStringList Names(const QString& iSQL)
    {
        auto r = fConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
        QStringList names;
        while (r->Next())
            names.append(r->GetString(1));
        return names;
    }

    // Members are destroyed in reverse order: the connection, declared last, goes before the
    // folder that may hold its database file.
    testsupport::TempDir fFolder;
    QString fTable = QStringLiteral("qv_test_%1").arg(QCoreApplication::applicationPid());
    TSQLTestEngine fEngine;
    SQLConnectionPtr fConnection;
};

TEST_P(SQLEngineTest, DriverIDAndPing)
{
    EXPECT_EQ(fConnection->GetDriverID(), QString::fromUtf8(GetParam()));
    EXPECT_TRUE(fConnection->PingServer());
}

// The table is new and nobody else writes to it, so the second key must follow the first directly.
// Reading the row back by that key shows that the number belongs to the row just written and not
// to some other insert.
TEST_P(SQLEngineTest, InsertReturnsItsKey)
{
    const qint64 first = Insert(QStringLiteral("one"));
    const qint64 second = Insert(QStringLiteral("two"));
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    auto s = fConnection->PrepareStatement(
        Sql(QStringLiteral("SELECT name FROM qv_test WHERE idx = :idx")));
    s->SetIntByName(QStringLiteral("idx"), static_cast<int>(second));
    auto r = s->ExecuteQueryPrepared();
    ASSERT_TRUE(r->First());
    EXPECT_EQ(r->GetString(1), "two");
}

// One name in three places is one parameter with one value. That is why setting position 2 must
// fail, although the text holds three places, and why the single SetStringByName is enough to find
// the row "match", whose station is 5.
TEST_P(SQLEngineTest, NameUsedThreeTimesBindsOnce)
{
    Insert(QStringLiteral("match"), QStringLiteral("5"));
    Insert(QStringLiteral("other"), QStringLiteral("6"));
    auto s = fConnection->PrepareStatement(Sql(
        QStringLiteral("SELECT name FROM qv_test WHERE station = :station AND (station = :station "
                       "OR name = :station)")));
    s->SetStringByName(QStringLiteral("station"), QStringLiteral("5"));
    auto r = s->ExecuteQueryPrepared();
    ASSERT_EQ(r->GetCount(), 1);
    r->First();
    EXPECT_EQ(r->GetString(1), "match");
    EXPECT_THROW(s->SetString(2, QStringLiteral("x")), ESQLError);
    try {
        s->SetStringByName(QStringLiteral("nosuch"), QStringLiteral("x"));
        ADD_FAILURE() << "no exception";
    } catch (const ESQLError& e) {
        EXPECT_EQ(e.Message(), "Invalid param: nosuch");
    }
    // A second execution reuses the preparation with the new value.
    s->SetStringByName(QStringLiteral("station"), QStringLiteral("6"));
    EXPECT_EQ(s->ExecuteQueryPrepared()->GetCount(), 1);
}

// Three names match al%: Alpha, alpine and ALPS. LIMIT 2 in the order of idx keeps the first two.
// PostgreSQL's LIKE minds case, hence ILIKE there. The MSSQL forms must vanish on all three
// engines, and the directives count in small letters as in capitals.
TEST_P(SQLEngineTest, LimitAndCaseInsensitiveLike)
{
    for (const char* n : { "Alpha", "alpine", "ALPS", "beta" })
        Insert(QString::fromUtf8(n));
    auto s = fConnection->PrepareStatement(Sql(
        QStringLiteral("SELECT {if MSSQL}TOP 2{fi} name FROM qv_test WHERE name {IIF (PG, ILIKE, "
                       "LIKE)} :p ORDER BY idx {iif (MSSQL,,LIMIT 2)}")));
    s->SetStringByName(QStringLiteral("p"), QStringLiteral("al%"));
    auto r = s->ExecuteQueryPrepared();
    QStringList names;
    while (r->Next())
        names.append(r->GetString(1));
    EXPECT_EQ(names, QStringList({ "Alpha", "alpine" }));
}

TEST_P(SQLEngineTest, CollationOrdersWithoutRegardToCase)
{
    for (const char* n : { "beta", "Alpha", "Gamma", "öde", "Ölbaum" })
        Insert(QString::fromUtf8(n));
    const QStringList names = Names(Sql(QStringLiteral("SELECT name FROM qv_test ORDER BY name")));
    // Binary order would put "Gamma" before "beta" and "Ölbaum" before "öde".
    QStringList latin, umlaut;
    // The two groups are compared apart, each in the order the query gave. Where the umlauts stand
    // among the other names is left open, since the collations of the engines need not agree on
    // it.
    for (const QString& n : names)
        (n.at(0).unicode() < 128 ? latin : umlaut).append(n);
    EXPECT_EQ(latin, QStringList({ "Alpha", "beta", "Gamma" }));
    EXPECT_EQ(umlaut, QStringList({ QString::fromUtf8("öde"), QString::fromUtf8("Ölbaum") }));
}

// Statement and connection are let go before the first row is read, so the result must hold, or
// keep alive, all it needs. Callers may therefore return a result from a function whose connection
// ends there.
TEST_P(SQLEngineTest, ResultSetOutlivesItsConnection)
{
    Insert(QStringLiteral("kept"));
    auto s = fConnection->PrepareStatement(Sql(QStringLiteral("SELECT idx, name FROM qv_test")));
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    s.reset();
    fConnection.reset();
    ASSERT_TRUE(r->First());
    EXPECT_EQ(r->GetString(2), "kept");
    EXPECT_EQ(r->GetColumnName(2).toLower(), "name");
    EXPECT_FALSE(r->Next());
    // TearDown drops the table through this member; left null, the table would stay on the server.
    fConnection = CreateSQLConnection(fEngine.ConnectionString);
}

TEST_P(SQLEngineTest, CursorNullsAndEmptyResults)
{
    // A result without rows has no current row: First and Next say false, also after Reset, and
    // reading a cell throws instead of giving an empty text.
    auto empty = fConnection->PrepareStatement(Sql(QStringLiteral("SELECT name FROM qv_test")))
                     ->ExecuteQueryPrepared();
    EXPECT_EQ(empty->GetCount(), 0);
    EXPECT_FALSE(empty->First());
    empty->Reset();
    EXPECT_FALSE(empty->Next());
    EXPECT_THROW(empty->GetString(1), ESQLError);

    // The column data is not named and so is null as well. Reading a null gives the empty value of
    // the type asked for, "", 0 or no bytes, so IsNull is the way to tell it from a stored empty
    // value.
    auto s = fConnection->PrepareStatement(
        Sql(QStringLiteral("INSERT INTO qv_test (name, txt, n) VALUES (:name, :txt, :n)")));
    s->SetStringByName(QStringLiteral("name"), QStringLiteral("nulls"));
    s->SetNullByName(QStringLiteral("txt"), ftMemo);
    s->SetNullByName(QStringLiteral("n"), ftInteger);
    EXPECT_EQ(s->ExecuteUpdatePrepared(), 1);
    auto r = fConnection->PrepareStatement(Sql(QStringLiteral("SELECT txt, n, data FROM qv_test")))
                 ->ExecuteQueryPrepared();
    ASSERT_TRUE(r->Next());
    EXPECT_TRUE(r->IsNull(1));
    EXPECT_EQ(r->GetString(1), "");
    EXPECT_TRUE(r->IsNull(2));
    EXPECT_EQ(r->GetInt(2), 0);
    EXPECT_EQ(r->GetBinaryStream(3), QByteArray());
    // Columns count from 1 and the query has three, so 4 is out of range. Rows count from 0: after
    // one Next the current row is 0.
    EXPECT_THROW(r->GetInt(4), ESQLError);
    EXPECT_EQ(r->GetCurrentRow(), 0);
}

TEST_P(SQLEngineTest, CellsOfEachKindReadRowAfterRow)
{
    // Rows of values, nulls and values again: each cell read as its column's type, whatever
    // the rows before it held.
    auto s = fConnection->PrepareStatement(
        Sql(QStringLiteral("INSERT INTO qv_test (name, txt, n, data) VALUES (:name, :txt, :n, "
                           ":data)")));
    // The one statement is run three times with new values. Each parameter is set anew before each
    // run, so a null from the second run must not stick to the third, nor a value from the first
    // to the second.
    s->SetStringByName(QStringLiteral("name"), QString::fromUtf8("Ölbaum 日本 🎵"));
    s->SetMemoByName(QStringLiteral("txt"), QStringLiteral("plain"));
    s->SetIntByName(QStringLiteral("n"), -7);
    s->SetNullByName(QStringLiteral("data"), ftBlob);
    s->ExecuteUpdatePrepared();
    s->SetNullByName(QStringLiteral("name"), ftString);
    s->SetNullByName(QStringLiteral("txt"), ftMemo);
    s->SetNullByName(QStringLiteral("n"), ftInteger);
    s->SetNullByName(QStringLiteral("data"), ftBlob);
    s->ExecuteUpdatePrepared();
    s->SetStringByName(QStringLiteral("name"), QStringLiteral("ascii"));
    s->SetMemoByName(QStringLiteral("txt"), QStringLiteral(""));
    s->SetIntByName(QStringLiteral("n"), 2);
    s->SetBinaryStreamByName(QStringLiteral("data"), QByteArray("\0\x01\xff", 3));
    s->ExecuteUpdatePrepared();
    const bool pg = fEngine.Name == QLatin1String("PG");
    // The product goes past 32 bits, -7 * 3000000000 = -21000000000, and the quotient has a
    // fraction, -7 / 4.0 = -1.75. PostgreSQL adds four columns, 7 to 10: a REAL, a truth value,
    // NaN and minus infinity.
    auto r = fConnection
                 ->PrepareStatement(Sql(QStringLiteral(
                     "SELECT name, txt, n, data, CAST(n AS {IIF (MySQL, SIGNED, BIGINT)}) * "
                     "3000000000 AS big, n / 4.0 AS quarter{IF PG}, CAST(n AS REAL) / 4, n > 0, "
                     "CAST('NaN' AS FLOAT8), CAST('-Infinity' AS FLOAT8){FI} FROM qv_test ORDER "
                     "BY idx")))
                 ->ExecuteQueryPrepared();
    ASSERT_EQ(r->GetCount(), 3);
    // The text of a number cell is the one its variant gives.
    const auto expectNumberTexts = [&] {
        // Column 4 is binary and column 8 a truth value, so neither is in the lists of number
        // columns.
        for (const int column : pg ? std::vector { 3, 5, 6, 7, 9, 10 } : std::vector { 3, 5, 6 }) {
            SCOPED_TRACE(column);
            EXPECT_EQ(r->GetString(column), r->GetValue(column).toString());
        }
    };
    ASSERT_TRUE(r->First());
    expectNumberTexts();
    EXPECT_EQ(r->GetString(1), QString::fromUtf8("Ölbaum 日本 🎵"));
    EXPECT_EQ(r->GetString(2), "plain");
    EXPECT_EQ(r->GetInt(3), -7);
    EXPECT_TRUE(r->IsNull(4));
    EXPECT_EQ(r->GetValue(5).toLongLong(), -21000000000LL);
    EXPECT_DOUBLE_EQ(r->GetFloat(6), -1.75);
    if (pg) {
        EXPECT_DOUBLE_EQ(r->GetFloat(7), -1.75);
        EXPECT_FALSE(r->GetBoolean(8));
        EXPECT_TRUE(std::isnan(r->GetFloat(9)));
        EXPECT_EQ(r->GetFloat(10), -std::numeric_limits<double>::infinity());
    }
    ASSERT_TRUE(r->Next());
    for (int column = 1; column <= r->GetColumnCount(); ++column) {
        SCOPED_TRACE(column);
        // Columns 9 and 10 are constants that do not depend on n, so they hold a value even in the
        // row of nulls.
        EXPECT_TRUE(r->IsNull(column) || column >= 9);
    }
    EXPECT_EQ(r->GetString(1), "");
    EXPECT_EQ(r->GetInt(3), 0);
    EXPECT_EQ(r->GetFloat(6), 0.0);
    ASSERT_TRUE(r->Next());
    expectNumberTexts();
    EXPECT_EQ(r->GetString(1), "ascii");
    // An empty text was stored, not a null, and the two must stay apart even right after a row
    // whose cell was null.
    EXPECT_FALSE(r->IsNull(2));
    EXPECT_EQ(r->GetString(2), "");
    EXPECT_EQ(r->GetInt(3), 2);
    EXPECT_EQ(r->GetBinaryStream(4), QByteArray("\0\x01\xff", 3));
    EXPECT_EQ(r->GetValue(5).toLongLong(), 6000000000LL);
    EXPECT_DOUBLE_EQ(r->GetFloat(6), 0.5);
    if (pg) {
        EXPECT_DOUBLE_EQ(r->GetFloat(7), 0.5);
        EXPECT_TRUE(r->GetBoolean(8));
    }
    EXPECT_FALSE(r->Next());
}

// Reads the same rows in two ways and compares them cell by cell: once through the layer's own
// reading and once through the driver's, which one extra BIT column brings about. A handful of
// cells is then held against fixed values.
TEST_P(SQLEngineTest, MySQLCellsOfEveryKindReadAsTheDriverReadsThem)
{
    if (fEngine.Name != QLatin1String("MySQL"))
        GTEST_SKIP() << "the rows of MySQL's prepared statements";
    const QString table = fTable + QStringLiteral("_kinds");
    ExecSQL(fConnection, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    ExecSQL(fConnection,
        QStringLiteral(
            "CREATE TABLE %1 (k INTEGER PRIMARY KEY, ti TINYINT, tu TINYINT UNSIGNED, si "
            "SMALLINT, mi MEDIUMINT, i INT, iu INT UNSIGNED, bi BIGINT, bu BIGINT UNSIGNED, y "
            "YEAR, d DOUBLE, f FLOAT, dc DECIMAL(20,6), dt DATE, dtt DATETIME(3), ts TIMESTAMP "
            "NULL, tm TIME(3), vc VARCHAR(50), ch CHAR(5), tx LONGTEXT, bl LONGBLOB, vb "
            "VARBINARY(20), en ENUM('a','b'), bt BIT(3)) CHARACTER SET utf8mb4")
            .arg(table));
    // The piece takes 20 bytes in UTF-8, so 900 of them make 18000 bytes: a cell far longer than
    // the others, with characters of one to four bytes throughout.
    const QString longText = QString::fromUtf8("Ölbaum 日本 🎵 ").repeated(900);
    // Row 1 holds mostly the ends of the ranges, row 2 zeros, empty texts and the other ends, row
    // 3 nulls in all but the key, and row 4 ordinary values with a few nulls. Both texts go into
    // arg together, so nothing inside the long text can be taken for a place to fill.
    ExecSQL(fConnection,
        QStringLiteral(
            "INSERT INTO %1 VALUES (1, -128, 255, -32768, -8388608, -2147483648, 4294967295, "
            "-9223372036854775808, 18446744073709551615, 2024, 1e-1 + 2e-1, 0.1, "
            "-12345678901234.123456, '2024-03-02', '2024-03-02 06:07:08.009', "
            "'2038-01-19 03:14:07', '-838:59:59.5', 'Ölbaum 日本 🎵', 'ab', '%2', "
            "x'00ff01', x'', 'b', b'101'), "
            "(2, 0, 0, 0, 0, 0, 0, 9223372036854775807, 0, 1901, 1e308, -3.4e38, 0, "
            "'1000-01-01', '9999-12-31 23:59:59.999', '1970-01-02 00:00:00', '00:00:00', '', "
            "'', '', '', x'00', 'a', b'0'), "
            "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "(4, 1, 1, 1, 1, 1, 1, 1, 1, 2000, 1e0 / 3e0, 1e-40, 1, '2000-02-29', "
            "'2000-02-29 12:00:00', NULL, '12:34:56.789', 'x', 'x', 'short', x'ab', x'cd', "
            "NULL, NULL)")
            .arg(table, longText));
    // The last three columns read a number, an integer and a text again under a type hint that
    // does not fit them, so the conversions of both ways are compared too.
    const QString columns = QStringLiteral(
        "k, ti, tu, si, mi, i, iu, bi, bu, y, d, f, dc, dt, dtt, ts, tm, vc, ch, tx, bl, vb, "
        "en, d AS \"dh::DATETIME\", i AS \"ih::DOUBLE\", tx AS \"th::INTEGER\"");
    // A BIT column is read by the driver alone, and so the whole query with it: the cells
    // of the other columns are the driver's own.
    const auto rows = [&](const QString& iExtra) {
        return fConnection
            ->PrepareStatement(
                QStringLiteral("SELECT %1%2 FROM %3 ORDER BY k").arg(columns, iExtra, table))
            ->ExecuteQueryPrepared();
    };
    SQLResultSetPtr ours = rows(QString());
    SQLResultSetPtr driver = rows(QStringLiteral(", bt"));
    ASSERT_EQ(ours->GetCount(), 4);
    ASSERT_EQ(driver->GetCount(), 4);
    // The extra column stands last, so a column number means the same in both results and the loop
    // can run over the shorter one.
    ASSERT_EQ(ours->GetColumnCount() + 1, driver->GetColumnCount());
    while (driver->Next()) {
        ASSERT_TRUE(ours->Next());
        for (int c = 1; c <= ours->GetColumnCount(); ++c) {
            SCOPED_TRACE(testing::Message()
                << "row " << ours->GetCurrentRow() << " " << ours->GetColumnName(c).toStdString());
            EXPECT_EQ(ours->GetColumnFieldType(c), driver->GetColumnFieldType(c));
            EXPECT_EQ(ours->IsNull(c), driver->IsNull(c));
            // The types are compared beside the values, because two variants holding numbers of
            // different types can still compare equal.
            const QVariant a = ours->GetValue(c);
            const QVariant b = driver->GetValue(c);
            EXPECT_EQ(a.metaType(), b.metaType()) << a.typeName() << " " << b.typeName();
            EXPECT_EQ(a, b) << a.toString().left(80).toStdString() << " / "
                            << b.toString().left(80).toStdString();
            EXPECT_EQ(ours->GetString(c), driver->GetString(c));
        }
    }
    // The values themselves, where a reading of both alike could hide a fault.
    ASSERT_TRUE(ours->First());
    EXPECT_EQ(ours->GetValue(8).toLongLong(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(ours->GetValue(9).toULongLong(), std::numeric_limits<quint64>::max());
    // The sum of 0.1 and 0.2 as doubles is not the double nearest 0.3, so a value that had been
    // rounded to a short text on its way would fail here.
    EXPECT_EQ(ours->GetFloat(11), 0.1 + 0.2);
    EXPECT_EQ(ours->GetString(18), QString::fromUtf8("Ölbaum 日本 🎵"));
    EXPECT_EQ(ours->GetString(20), longText);
    EXPECT_EQ(ours->GetBinaryStream(21), QByteArray("\0\xff\x01", 3));
    // A binary value of no bytes is a value: not null, yet empty.
    EXPECT_FALSE(ours->IsNull(22));
    EXPECT_TRUE(ours->GetBinaryStream(22).isEmpty());
    // Rows count from 0, so this is the fourth row, the one whose d is a third.
    ASSERT_TRUE(ours->Seek(3));
    EXPECT_EQ(ours->GetFloat(11), 1.0 / 3);
    ExecSQL(fConnection, QStringLiteral("DROP TABLE %1").arg(table));
}

// Writes the rows in one transaction, then reads them in two ways: by jumping to chosen rows and
// by one walk from the first to the last. Each cell can be worked out from its row number, so a
// cell taken from a neighbouring row shows at once.
TEST_P(SQLEngineTest, ALargeResultReadsEveryRowWhereverTheCursorGoes)
{
    // Enough rows for the cells to span several blocks of the result; the cursor jumps
    // back and forth across their edges.
    constexpr int kRows = 1500;
    auto s = fConnection->PrepareStatement(
        Sql(QStringLiteral("INSERT INTO qv_test (name, txt, n) VALUES (:name, :txt, :n)")));
    fConnection->BeginTransaction();
    for (int i = 0; i < kRows; ++i) {
        s->SetStringByName(QStringLiteral("name"), QStringLiteral("row %1").arg(i));
        if (i % 3 == 0)
            s->SetNullByName(QStringLiteral("txt"), ftMemo);
        else
            s->SetMemoByName(QStringLiteral("txt"), QString::fromUtf8("tëxt %1").arg(i));
        s->SetIntByName(QStringLiteral("n"), i);
        s->ExecuteUpdatePrepared();
    }
    fConnection->CommitTransaction();
    auto r
        = fConnection
              ->PrepareStatement(Sql(QStringLiteral("SELECT n, name, txt FROM qv_test ORDER BY n")))
              ->ExecuteQueryPrepared();
    ASSERT_EQ(r->GetCount(), kRows);
    // The jumps go one row on, far ahead to the last row, back to the second and into the middle.
    // Every third row has a null text: 684 = 3 * 228 is null, while 683 holds "tëxt 683".
    for (const int row : { 0, 682, 683, 684, 1499, 1, 1365, 1366, 700 }) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(r->Seek(row));
        EXPECT_EQ(r->GetInt(1), row);
        EXPECT_EQ(r->GetString(2), QStringLiteral("row %1").arg(row));
        EXPECT_EQ(r->IsNull(3), row % 3 == 0);
        EXPECT_EQ(
            r->GetString(3), row % 3 == 0 ? QString() : QString::fromUtf8("tëxt %1").arg(row));
    }
    // The counter moves only when a row's n equals the rows counted so far. One row missing or out
    // of place stops it: if n = 5 did not come, the count would stay at 5 to the end.
    int rows = 0;
    for (bool more = r->First(); more; more = r->Next())
        rows += r->GetInt(1) == rows ? 1 : 0;
    EXPECT_EQ(rows, kRows);
}

TEST_P(SQLEngineTest, DateTimesRoundTripAndTypeHints)
{
    auto s = fConnection->PrepareStatement(
        Sql(QStringLiteral("INSERT INTO qv_test (name, slot) VALUES (:name, :slot)")));
    // Date-times are days with a fraction: 45353 is 2 March 2024, and .25 of a day is six in the
    // morning. Two rows are written so that MAX has something to choose.
    for (double slot : { 45352.5, 45353.25 }) {
        s->SetStringByName(QStringLiteral("name"), QStringLiteral("t"));
        s->SetTimestampByName(QStringLiteral("slot"), slot);
        s->ExecuteUpdatePrepared();
    }
    // A computed column has no declared type on SQLite, so the alias carries it: the part after
    // the two colons sets the field type and is cut from the column's name.
    auto r = fConnection
                 ->PrepareStatement(
                     Sql(QStringLiteral("SELECT MAX(slot) AS \"latest::DATETIME\" FROM qv_test")))
                 ->ExecuteQueryPrepared();
    ASSERT_TRUE(r->First());
    EXPECT_EQ(r->GetColumnName(1), "latest");
    EXPECT_EQ(r->GetColumnFieldType(1), ftDateTime);
    // The allowed difference of 1e-8 days is under a millisecond, 0.00000001 * 86400 = 0.000864
    // seconds. GetTime and GetDate split the same value into its fraction and its whole days.
    EXPECT_NEAR(r->GetTimestamp(1), 45353.25, 1e-8);
    EXPECT_NEAR(r->GetTime(1), 0.25, 1e-8);
    EXPECT_DOUBLE_EQ(r->GetDate(1), 45353.0);
    // The other readings of a date-time cell.
    EXPECT_EQ(r->GetValue(1).toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(6, 0)));
    EXPECT_EQ(r->GetString(1), "2024-03-02 06:00:00.000");
}

// The exception thrown inside the function must undo the insert and still reach the caller. The
// second call shows that the connection can open and commit a new transaction afterwards, and that
// only its row is there.
TEST_P(SQLEngineTest, TransactionRollsBackOnException)
{
    EXPECT_THROW(ExecuteInTransaction(fConnection,
                     [&] {
                         Insert(QStringLiteral("lost"));
                         throw ESQLError(QStringLiteral("stop"));
                     }),
        ESQLError);
    ExecuteInTransaction(fConnection, [&] { Insert(QStringLiteral("kept")); });
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test"))), QStringList({ "kept" }));
}

TEST_P(SQLEngineTest, TheFirstStatementOfATransactionRunsInIt)
{
    // The transaction opened with its first statement, whatever its kind: a rollback undoes
    // it, a query answers its own rows, a failure leaves the connection working.
    Insert(QStringLiteral("before"));
    // The change runs once as a plain text and once with a bound value, and each must be the first
    // statement of its transaction. The query after it sees "changed" because it runs in the same
    // transaction; the rollback brings "before" back for the next round.
    for (const bool withValue : { false, true }) {
        SCOPED_TRACE(withValue);
        fConnection->BeginTransaction();
        SQLStatementPtr change = fConnection->PrepareStatement(
            Sql(withValue ? QStringLiteral("UPDATE qv_test SET name = :name")
                          : QStringLiteral("UPDATE qv_test SET name = 'changed'")));
        if (withValue)
            change->SetStringByName(QStringLiteral("name"), QStringLiteral("changed"));
        EXPECT_EQ(change->ExecuteUpdatePrepared(), 1);
        EXPECT_EQ(
            Names(Sql(QStringLiteral("SELECT name FROM qv_test"))), QStringList({ "changed" }));
        fConnection->RollbackTransaction();
        EXPECT_EQ(
            Names(Sql(QStringLiteral("SELECT name FROM qv_test"))), QStringList({ "before" }));
    }

    // Here a query comes first and the insert follows. If the query had run outside the
    // transaction, the insert might have been committed on its own and "lost" would survive the
    // rollback.
    fConnection->BeginTransaction();
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test"))), QStringList({ "before" }));
    Insert(QStringLiteral("lost"));
    fConnection->RollbackTransaction();
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test"))), QStringList({ "before" }));

    // The first statement fails, so the rollback meets a transaction that PostgreSQL already
    // counts as failed. The next one must still be able to delete, insert and commit.
    fConnection->BeginTransaction();
    EXPECT_THROW(
        ExecSQL(fConnection, QStringLiteral("UPDATE qv_no_such_table SET n = 1")), ESQLError);
    fConnection->RollbackTransaction();
    ExecuteInTransaction(fConnection, [&] {
        ExecSQL(fConnection, Sql(QStringLiteral("DELETE FROM qv_test")));
        Insert(QStringLiteral("kept"));
    });
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test"))), QStringList({ "kept" }));
}

TEST_P(SQLEngineTest, HostileValuesRoundTripAsParameters)
{
    // A text of just over a mebibyte, ending in characters that would close a string and start a
    // comment if the value were pasted into the statement.
    const QString big = QString(1024 * 1024, QLatin1Char('x')) + QStringLiteral("'; --");
    // The values hold what some layer could take for syntax: quotes, comment marks, backslashes, a
    // parameter name with a dialect form and a question mark, and a zero character. The DROP TABLE
    // among them goes through Sql(), so it names the table that is really in use.
    const QString values[] = { QStringLiteral("O'Reilly"), QStringLiteral("\"quoted\" `tick`"),
        Sql(QStringLiteral("x'); DROP TABLE qv_test; --")), QStringLiteral("-- comment /* c */"),
        QStringLiteral("back\\slash \\' \\0"), QStringLiteral(":station {IF PG}x{FI} ?"),
        QString::fromUtf8("Ελληνικά 日本語 العربية עברית 🎵"), big,
        QStringLiteral("nul") + QChar(0) + QStringLiteral("after") };
    auto insert = fConnection->PrepareInsertStatement(
        QStringLiteral("idx"), Sql(QStringLiteral("INSERT INTO qv_test (txt) VALUES (:txt)")));
    auto select = fConnection->PrepareStatement(
        Sql(QStringLiteral("SELECT txt, idx FROM qv_test WHERE idx = :idx")));
    for (const QString& v : values) {
        SCOPED_TRACE(v.left(40).toStdString());
        if (v.contains(QChar(0)) && fEngine.Name == QLatin1String("PG")) {
            // PostgreSQL text cannot hold U+0000: refused rather than cut short.
            EXPECT_THROW(insert->SetStringByName(QStringLiteral("txt"), v), ESQLError);
            continue;
        }
        insert->SetMemoByName(QStringLiteral("txt"), v);
        const qint64 key = insert->ExecuteInsert();
        select->SetIntByName(QStringLiteral("idx"), static_cast<int>(key));
        auto r = select->ExecuteQueryPrepared();
        ASSERT_TRUE(r->First());
        // Compared inside EXPECT_TRUE, so a failure prints the length and not a mebibyte of text.
        EXPECT_TRUE(r->GetString(1) == v) << "length " << r->GetString(1).size();
    }
    QByteArray bytes;
    // All 256 byte values once, among them 0, the quote and the backslash, which a text form of
    // binary data would have to escape.
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    auto b = fConnection->PrepareInsertStatement(
        QStringLiteral("idx"), Sql(QStringLiteral("INSERT INTO qv_test (data) VALUES (:data)")));
    b->SetBinaryStreamByName(QStringLiteral("data"), bytes);
    select = fConnection->PrepareStatement(
        Sql(QStringLiteral("SELECT data FROM qv_test WHERE idx = :idx")));
    select->SetIntByName(QStringLiteral("idx"), static_cast<int>(b->ExecuteInsert()));
    auto r = select->ExecuteQueryPrepared();
    ASSERT_TRUE(r->First());
    EXPECT_EQ(r->GetBinaryStream(1), bytes);
    // The table is still there.
    EXPECT_GE(Names(Sql(QStringLiteral("SELECT name FROM qv_test"))).size(), 1);
}

// The clone is a connection of its own, made on this thread, then used and let go on the worker.
// It sees the row "shared" because that insert was already committed. The count is read after
// join, which makes the worker's write to it visible here.
TEST_P(SQLEngineTest, ClonedConnectionServesAnotherThread)
{
    Insert(QStringLiteral("shared"));
    SQLConnectionPtr clone = fConnection->Clone();
    int count = -1;
    std::thread worker([&] {
        count = clone->PrepareStatement(Sql(QStringLiteral("SELECT name FROM qv_test")))
                    ->ExecuteQueryPrepared()
                    ->GetCount();
        clone.reset();
    });
    worker.join();
    EXPECT_EQ(count, 1);
}

// The message has to name the column that is missing, so the reason given by the engine must come
// through the layer's exception. The insert afterwards shows that a failed query does not block
// the connection.
TEST_P(SQLEngineTest, DriverErrorsCarryTheDriversMessage)
{
    try {
        fConnection->PrepareStatement(Sql(QStringLiteral("SELECT nosuchcolumn FROM qv_test")))
            ->ExecuteQueryPrepared();
        ADD_FAILURE() << "no exception";
    } catch (const ESQLError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("nosuchcolumn"), Qt::CaseInsensitive))
            << e.Message().toStdString();
    }
    // The connection goes on working.
    EXPECT_EQ(Insert(QStringLiteral("after")) > 0, true);
}

// Runs four queries as one batch and compares each result, in names, types and cells, with the
// same query run alone. A second part streams the first query of a batch. The whole test sits in a
// transaction that is rolled back, so the uncommitted row tells whether the batch ran inside it.
TEST_P(SQLEngineTest, QueryBatchAnswersWhatEachQueryWouldInOrder)
{
    auto s = fConnection->PrepareStatement(
        Sql(QStringLiteral("INSERT INTO qv_test (name, txt, n, slot) VALUES (:name, :txt, :n, "
                           ":slot)")));
    for (int i = 0; i < 3; ++i) {
        // The middle row is null in all four columns; the others hold n = -7 and n = -5, an empty
        // text and a short one, and times a whole number of days apart.
        if (i == 1) {
            s->SetNullByName(QStringLiteral("name"), ftString);
            s->SetNullByName(QStringLiteral("txt"), ftMemo);
            s->SetNullByName(QStringLiteral("n"), ftInteger);
            s->SetNullByName(QStringLiteral("slot"), ftDateTime);
        } else {
            s->SetStringByName(QStringLiteral("name"), QString::fromUtf8("Ölbaum %1").arg(i));
            s->SetMemoByName(QStringLiteral("txt"), i == 0 ? QString() : QStringLiteral("t"));
            s->SetIntByName(QStringLiteral("n"), i - 7);
            s->SetTimestampByName(QStringLiteral("slot"), 46000.25 + i);
        }
        s->ExecuteUpdatePrepared();
    }
    // The second query finds no rows, as no n is above 100, so an empty result stands between full
    // ones. PostgreSQL gives slot as a text, which the alias turns back into a date-time.
    const QStringList queries
        = { Sql(QStringLiteral(
                "SELECT idx, name, txt, n, CAST(n AS {IIF (MySQL, SIGNED, "
                "BIGINT)}) * 3000000000 AS big, n / 4.0 AS quarter, "
                "{IF PG}to_char(slot, 'YYYY-MM-DD HH24:MI:SS.MS'){FI}{IF SQLite}slot{FI}{IF "
                "MySQL}slot{FI} AS \"slot::DATETIME\"{IF PG}, CAST(n AS REAL) / 4, "
                "n > 0, CAST('NaN' AS FLOAT8){FI} FROM qv_test ORDER BY idx")),
              Sql(QStringLiteral("SELECT name FROM qv_test WHERE n > 100")),
              Sql(QStringLiteral("SELECT n, name FROM qv_test ORDER BY idx DESC")),
              // Short texts that come again and again, as kinds and names do.
              Sql(QStringLiteral("SELECT CASE WHEN idx % 2 = 0 THEN 'CueIn' ELSE 'Outro' END AS "
                                 "kind, name, 'CueIn' FROM qv_test ORDER BY idx")) };
    // Inside a transaction, which the batch's queries see as every other statement does.
    fConnection->BeginTransaction();
    Insert(QStringLiteral("uncommitted"));
    std::vector<SQLStatementPtr> statements;
    for (const QString& query : queries)
        statements.push_back(fConnection->PrepareStatement(query));
    // Every result of the batch read before the connection runs anything else.
    std::vector<SQLResultSetPtr> results;
    {
        // The batch goes at the end of this block with all its results taken. They are read after
        // that, so a result must not depend on its batch.
        const std::shared_ptr<ISQLQueryBatch> batch = fConnection->ExecuteQueries(statements);
        for (std::size_t i = 0; i < statements.size(); ++i)
            results.push_back(batch->NextResult());
    }
    for (int i = 0; i < queries.size(); ++i) {
        const QString& query = queries[i];
        SCOPED_TRACE(query.toStdString());
        const SQLResultSetPtr got = results[std::size_t(i)];
        // Run alone but in the same transaction, so both ways see the same rows, the uncommitted
        // one included.
        const SQLResultSetPtr want = fConnection->PrepareStatement(query)->ExecuteQueryPrepared();
        ASSERT_EQ(got->GetCount(), want->GetCount());
        ASSERT_EQ(got->GetColumnCount(), want->GetColumnCount());
        for (int column = 1; column <= want->GetColumnCount(); ++column) {
            EXPECT_EQ(got->GetColumnName(column), want->GetColumnName(column));
            EXPECT_EQ(got->GetColumnFieldType(column), want->GetColumnFieldType(column));
        }
        while (want->Next()) {
            ASSERT_TRUE(got->Next());
            for (int column = 1; column <= want->GetColumnCount(); ++column) {
                SCOPED_TRACE(column);
                const QVariant a = got->GetValue(column);
                const QVariant b = want->GetValue(column);
                EXPECT_EQ(got->IsNull(column), want->IsNull(column));
                EXPECT_EQ(a.metaType(), b.metaType());
                // NaN is not equal to itself, so the comparison below would fail for two correct
                // cells.
                if (b.typeId() == QMetaType::Double && std::isnan(b.toDouble())) {
                    EXPECT_TRUE(std::isnan(a.toDouble()));
                } else {
                    EXPECT_EQ(a, b);
                }
            }
        }
    }
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test WHERE name = 'uncommitted'"))),
        QStringList { QStringLiteral("uncommitted") });
    {
        // The first query streamed: its rows in parts (on PostgreSQL and SQLite at most as
        // many as asked for each), then the next query's whole.
        const std::shared_ptr<ISQLQueryBatch> batch
            = fConnection->ExecuteQueries({ statements[2], statements[0] }, true);
        QStringList names;
        bool last = false;
        int parts = 0;
        // The call sets last when the part it gives is the final one, and the loop must stop
        // there: a further call would already answer for the next query.
        while (!last) {
            const SQLResultSetPtr part = batch->NextRows(2, last);
            ++parts;
            if (fEngine.Name == QLatin1String("PG") || fEngine.Name == QLatin1String("SQLite")) {
                EXPECT_LE(part->GetCount(), 2);
            }
            while (part->Next())
                names << part->GetString(2);
        }
        // Four rows in parts of two make exactly two parts: the second one is already known to be
        // the last, with no empty part after it.
        if (fEngine.Name == QLatin1String("SQLite")) {
            EXPECT_EQ(parts, 2);
        }
        // The keys run downwards: the uncommitted row, then i = 2, then the row of nulls, whose
        // name reads as an empty text, then i = 0.
        EXPECT_EQ(names,
            (QStringList { QStringLiteral("uncommitted"), QString::fromUtf8("Ölbaum 2"), QString(),
                QString::fromUtf8("Ölbaum 0") }));
        // Streaming is for the first query alone. The second gives all four rows although two are
        // asked for, and once it is read the batch has nothing left and throws.
        EXPECT_EQ(batch->NextRows(2, last)->GetCount(), 4);
        EXPECT_TRUE(last);
        EXPECT_THROW(batch->NextRows(2, last), ESQLError);
        // A query left after its first part runs again from its start.
        statements[2]->ExecuteQueryInParts(2, last);
        EXPECT_EQ(statements[2]->ExecuteQueryPrepared()->GetCount(), 4);
    }
    fConnection->RollbackTransaction();
    EXPECT_TRUE(Names(Sql(QStringLiteral("SELECT name FROM qv_test WHERE name = 'uncommitted'")))
                    .isEmpty());
}

// A PostgreSQL batch's rows are read where libpq keeps them, each cell only when asked
// for: every getter of every kind of cell answers as the rows the driver's way gives, in
// whatever order the cells are asked for, whole or streamed in parts.
TEST_P(SQLEngineTest, BatchCellsOfEveryKindReadAsTheDriversRowsWithEveryGetter)
{
    if (fEngine.Name != QLatin1String("PG"))
        GTEST_SKIP() << "PostgreSQL only";
    // Each cell's expression of g; the row of g = 4 holds NULL in every column.
    const QStringList cells = {
        QStringLiteral("CAST(g - 1 AS SMALLINT)"),
        QStringLiteral("CAST(g * 7 - 9 AS INTEGER)"),
        QStringLiteral("CAST(g - 2 AS BIGINT) * 3000000000"),
        QStringLiteral("CAST(g AS REAL) / 4"),
        QStringLiteral("CAST(g AS FLOAT8) / 3 - 0.5"),
        QStringLiteral("CAST(g AS NUMERIC) / 8"),
        QStringLiteral("CAST(CASE g WHEN 0 THEN 'NaN' WHEN 1 THEN 'Infinity' WHEN 2 THEN "
                       "'-Infinity' ELSE '1e300' END AS FLOAT8)"),
        QStringLiteral("g > 1"),
        QStringLiteral("'Ölbaum ' || g"),
        QStringLiteral("CAST(CASE g WHEN 0 THEN '0' WHEN 1 THEN 'no' WHEN 2 THEN ' 12 ' ELSE "
                       "'2.75' END AS VARCHAR(10))"),
        QStringLiteral("CAST('c' AS CHAR(3))"),
        QStringLiteral("CAST('' AS TEXT)"),
        QStringLiteral("CAST('2026-03-04' AS DATE) + g"),
        QStringLiteral("CAST('12:34:56' AS TIME)"),
        QStringLiteral("TIMESTAMP '2026-03-04 05:06:07.891' + g * INTERVAL '1 day 1 second'"),
        QStringLiteral("to_char(TIMESTAMP '2026-03-04 23:59:59' + g * INTERVAL '1 hour', "
                       "'YYYY-MM-DD HH24:MI:SS.MS') AS \"stamp::DATETIME\""),
        QStringLiteral("CAST('not a time ' || g AS TEXT) AS \"bad::DATETIME\""),
        QStringLiteral("g * 1000 AS \"whole::DATETIME\""),
        QStringLiteral("CAST(g * 5 AS TEXT) AS \"digits::INTEGER\""),
        QStringLiteral("g AS \"number::FLOAT\""),
        QStringLiteral("CAST(g AS FLOAT8) / 2 AS \"fraction::INTEGER\""),
        QStringLiteral("g AS \"text::TEXT\""),
        QStringLiteral("decode('00ff0' || to_hex(g), 'hex')"),
        QStringLiteral("CAST('a0eebc99-9c0b-4ef8-bb6d-6bb9bd38' || (1000 + g) AS UUID)"),
    };
    QStringList columns;
    for (int i = 0; i < cells.size(); ++i) {
        QString cell = cells[i];
        QString alias = QStringLiteral("c%1").arg(i);
        // Splits a cell into expression and alias, since the CASE below must enclose the
        // expression alone. In g * 1000 AS "whole::DATETIME" the match starts at the blank before
        // AS, so four characters on stands the opening quote, which stays with the alias. An AS
        // inside a CAST has no quote after it and is passed over.
        if (const qsizetype as = cell.indexOf(QLatin1String(" AS \"")); as > 0) {
            alias = cell.mid(as + 4);
            cell.truncate(as);
        }
        columns << QStringLiteral("CASE WHEN g = 4 THEN NULL ELSE %1 END AS %2").arg(cell, alias);
    }
    const QString query = QStringLiteral("SELECT %1 FROM generate_series(0, 4) g ORDER BY g")
                              .arg(columns.join(QStringLiteral(", ")));
    // Without a parameter and outside a batch the query gives the rows the others are measured by.
    // The result stays in use to the end of the test, with its cursor moved by Seek.
    const SQLResultSetPtr want = fConnection->PrepareStatement(query)->ExecuteQueryPrepared();
    ASSERT_EQ(want->GetCount(), 5);
    const int n = want->GetColumnCount();
    ASSERT_EQ(n, cells.size());
    // Every getter's answer of a cell, as one text to compare.
    const auto answers = [](ISQLResultSet& iRows, int iColumn, bool iTextFirst) {
        // Puts the answers of all getters in one text. Doubles are written with 17 digits, enough
        // to tell two different ones apart, and NaN becomes a word, which unlike the number equals
        // itself. With iTextFirst the text is asked for before the variant, to show that the order
        // of the calls does not matter.
        QStringList got;
        if (iTextFirst)
            got << iRows.GetString(iColumn);
        const QVariant value = iRows.GetValue(iColumn);
        got << QString::fromLatin1(value.metaType().name()) << value.toString()
            << QString::number(iRows.IsNull(iColumn)) << iRows.GetString(iColumn)
            << iRows.GetMemo(iColumn) << QString::number(iRows.GetInt(iColumn))
            << QString::number(iRows.GetFloat(iColumn), 'g', 17)
            << QString::number(iRows.GetTimestamp(iColumn), 'g', 17)
            << QString::number(iRows.GetDate(iColumn), 'g', 17)
            << QString::number(iRows.GetTime(iColumn), 'g', 17)
            << QString::number(iRows.GetBoolean(iColumn))
            << QString::fromLatin1(iRows.GetBinaryStream(iColumn).toHex());
        if (iTextFirst)
            got.removeLast();
        return got.join(u'|');
    };
    std::vector<QStringList> expected;
    while (want->Next()) {
        QStringList row;
        for (int column = 1; column <= n; ++column)
            row << answers(*want, column, false);
        expected.push_back(row);
    }
    // Compares the current row of iRows with row iRow. Forwards it uses the answers collected
    // above; backwards it asks the expected result itself, so the caller must first have moved
    // that to the same row.
    const auto check = [&](ISQLResultSet& iRows, int iRow, bool iBackwards) {
        SCOPED_TRACE(iRow);
        for (int i = 0; i < n; ++i) {
            const int column = iBackwards ? n - i : i + 1;
            SCOPED_TRACE(cells[column - 1].toStdString());
            const QString got = answers(iRows, column, iBackwards);
            QString wanted = expected[std::size_t(iRow)][column - 1];
            if (iBackwards)
                wanted = answers(*want, column, true);
            EXPECT_EQ(got, wanted);
        }
    };
    SQLStatementPtr statement = fConnection->PrepareStatement(query);
    {
        // The whole result, read in order, then row by row from its end.
        const SQLResultSetPtr got = fConnection->ExecuteQueries({ statement })->NextResult();
        ASSERT_EQ(got->GetCount(), 5);
        for (int column = 1; column <= n; ++column) {
            EXPECT_EQ(got->GetColumnName(column), want->GetColumnName(column));
            EXPECT_EQ(got->GetColumnFieldType(column), want->GetColumnFieldType(column));
        }
        for (int row = 0; got->Next(); ++row)
            check(*got, row, false);
        for (int row = 4; row >= 0; --row) {
            ASSERT_TRUE(got->Seek(row));
            ASSERT_TRUE(want->Seek(row));
            check(*got, row, true);
        }
        // After Reset there is no current row, so reading throws. With a row in place, a column
        // past the last one and column 0 throw too.
        got->Reset();
        EXPECT_THROW(got->GetString(1), ESQLError);
        got->First();
        EXPECT_THROW(got->GetString(n + 1), ESQLError);
        EXPECT_THROW(got->IsNull(0), ESQLError);
    }
    {
        // Streamed two rows at a time, each row a result of its own.
        const std::shared_ptr<ISQLQueryBatch> batch
            = fConnection->ExecuteQueries({ statement }, true);
        // Counts the rows over all parts, as each part starts again at its own row 0. Five rows in
        // parts of two come as 2, 2 and 1.
        int row = 0;
        for (bool last = false; !last;) {
            const SQLResultSetPtr part = batch->NextRows(2, last);
            while (part->Next()) {
                ASSERT_TRUE(want->Seek(row));
                check(*part, row++, false);
            }
        }
        EXPECT_EQ(row, 5);
    }
    // The query with a parameter runs through libpq on its own: once as it stands, then as a
    // statement the server keeps.
    SQLStatementPtr withPlace = fConnection->PrepareStatement(QString(query).replace(
        QStringLiteral(" ORDER BY"), QStringLiteral(" WHERE g >= :first ORDER BY")));
    // The added condition g >= 0 keeps all five rows, so the answers collected above still hold.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        withPlace->SetIntByName(QStringLiteral("first"), 0);
        const SQLResultSetPtr got = withPlace->ExecuteQueryPrepared();
        ASSERT_EQ(got->GetCount(), 5);
        for (int row = 0; got->Next(); ++row)
            check(*got, row, false);
    }
}

// A query streamed alone in a transaction comes in parts of the rows asked for (on
// PostgreSQL one fetch of a cursor each): the same rows and cells as the query streamed
// outside one, whatever the parts' size against the rows (one row over a part's end, an
// exact fit, one part, none at all); a part left unread and a failure in a later part
// leave the transaction to go on.
TEST_P(SQLEngineTest, AQueryStreamedInATransactionGivesItsRowsInPartsAsAlone)
{
    // Makes the numbers from 1 to :rows without a table and keeps those from :first on; every
    // third q is null. PostgreSQL has generate_series for it, the others a recursive query. A
    // :first above :rows leaves no rows.
    const QString query = QStringLiteral(
        "SELECT g, {IF MySQL}CONCAT('r', g){FI}{IF PG}'r' || g{FI}{IF SQLite}'r' || g{FI} AS t, "
        "CASE WHEN g % 3 = 0 THEN NULL ELSE g / 4.0 END AS q FROM {IF PG}generate_series(1, "
        ":rows) g{FI}{IF SQLite}(WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s "
        "WHERE g < :rows) SELECT g FROM s){FI}{IF MySQL}(WITH RECURSIVE s(g) AS (SELECT 1 UNION "
        "ALL SELECT g + 1 FROM s WHERE g < :rows) SELECT g FROM s) x{FI} WHERE g >= :first "
        "ORDER BY g");
    // MariaDB gives every row at once.
    const bool inParts = fEngine.Name != QLatin1String("MySQL");
    // Each part's texts, row by row, each part no more than asked.
    const auto parts = [&](int iRows, int iFirst, int iPart, bool iInTransaction) {
        if (iInTransaction)
            fConnection->BeginTransaction();
        SQLStatementPtr s = fConnection->PrepareStatement(Sql(query));
        s->SetIntByName(QStringLiteral("rows"), iRows);
        s->SetIntByName(QStringLiteral("first"), iFirst);
        QStringList rows;
        {
            // The batch and its last part go at the end of this block, before the commit below, so
            // nothing still reads from the transaction when it ends.
            const std::shared_ptr<ISQLQueryBatch> batch = fConnection->ExecuteQueries({ s }, true);
            for (bool last = false; !last;) {
                const SQLResultSetPtr part = batch->NextRows(iPart, last);
                if (inParts) {
                    EXPECT_LE(part->GetCount(), iPart);
                }
                while (part->Next())
                    rows << QStringLiteral("%1|%2|%3")
                                .arg(part->GetInt(1))
                                .arg(part->GetString(2))
                                .arg(part->IsNull(3) ? QStringLiteral("null")
                                                     : QString::number(part->GetFloat(3)));
            }
        }
        if (iInTransaction)
            fConnection->CommitTransaction();
        return rows;
    };
    // How many numbers to make, the first one to keep, and the most rows a part may hold.
    struct TCase {
        int Rows;
        int First;
        int Part;
    };
    // In turn: 9 rows as 4, 4 and 1; 8 rows as two full parts; 7 rows in one part; no rows, as 6
    // lies past 5; and 1000 rows as 400, 400 and 200.
    for (const TCase& c : { TCase { 9, 1, 4 }, TCase { 8, 1, 4 }, TCase { 7, 1, 100 },
             TCase { 5, 6, 4 }, TCase { 1000, 1, 400 } }) {
        SCOPED_TRACE(
            testing::Message() << c.Rows << " rows from " << c.First << ", parts of " << c.Part);
        const QStringList alone = parts(c.Rows, c.First, c.Part, false);
        // The smallest count is 0: for 5 rows from 6 on, 5 - 6 + 1 = 0.
        EXPECT_EQ(alone.size(), std::max(0, c.Rows - c.First + 1));
        EXPECT_EQ(parts(c.Rows, c.First, c.Part, true), alone);
    }
    fConnection->BeginTransaction();
    Insert(QStringLiteral("uncommitted"));
    {
        // Left after its first part.
        SQLStatementPtr s = fConnection->PrepareStatement(Sql(query));
        s->SetIntByName(QStringLiteral("rows"), 50);
        s->SetIntByName(QStringLiteral("first"), 1);
        bool last = false;
        // The batch is a temporary and goes at the end of this statement, on PostgreSQL and SQLite
        // with 40 of the 50 rows unread. The next query must still run in the same transaction and
        // see its insert.
        EXPECT_EQ(fConnection->ExecuteQueries({ s }, true)->NextRows(10, last)->GetCount(),
            inParts ? 10 : 50);
        EXPECT_EQ(last, !inParts);
    }
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test"))),
        QStringList { QStringLiteral("uncommitted") });
    fConnection->CommitTransaction();
    if (fEngine.Name != QLatin1String("PG"))
        return;
    // A failure in the second part raises there; the transaction then fails as a whole.
    fConnection->BeginTransaction();
    {
        // Dividing by 12 - g fails at g = 12. The first ten rows are complete, and the failure
        // falls into the second ten, so it must come from the second call and not from the first.
        SQLStatementPtr s = fConnection->PrepareStatement(
            QStringLiteral("SELECT 10 / (12 - g) FROM generate_series(1, :rows) g"));
        s->SetIntByName(QStringLiteral("rows"), 20);
        const std::shared_ptr<ISQLQueryBatch> batch = fConnection->ExecuteQueries({ s }, true);
        bool last = false;
        EXPECT_EQ(batch->NextRows(10, last)->GetCount(), 10);
        EXPECT_THROW(batch->NextRows(10, last), ESQLError);
    }
    // The row was committed before this transaction began, so it outlasts the rollback.
    fConnection->RollbackTransaction();
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test"))),
        QStringList { QStringLiteral("uncommitted") });
}

// Leaves batches in each awkward state in turn: a failed query in the middle, results not asked
// for, a streamed query dropped part way or failing within its rows. After each the same
// connection must answer a plain query.
TEST_P(SQLEngineTest, QueryBatchFailuresAndUnreadResultsLeaveTheConnectionWorking)
{
    Insert(QStringLiteral("a"));
    const bool pg = fEngine.Name == QLatin1String("PG");
    // The list of statements ends with this function while the batch lives on, so the batch must
    // not lean on the caller's list.
    const auto batchOf = [&](const QStringList& iQueries) {
        std::vector<SQLStatementPtr> statements;
        for (const QString& query : iQueries)
            statements.push_back(fConnection->PrepareStatement(Sql(query)));
        return fConnection->ExecuteQueries(statements);
    };
    const QString good = QStringLiteral("SELECT name FROM qv_test");
    {
        // The good query before the bad one keeps its answer, and the error comes when the bad
        // one's own result is asked for. 42703 is PostgreSQL's code for an unknown column. One
        // call past the last query throws on all engines.
        const auto batch
            = batchOf({ good, QStringLiteral("SELECT nosuchcolumn FROM qv_test"), good });
        EXPECT_EQ(batch->NextResult()->GetCount(), 1);
        try {
            batch->NextResult();
            ADD_FAILURE() << "no exception";
        } catch (const ESQLError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("nosuchcolumn"), Qt::CaseInsensitive))
                << e.Message().toStdString();
            if (pg) {
                EXPECT_EQ(e.Code(), QStringLiteral("42703"));
            }
        }
        // PostgreSQL runs nothing past a failure; the other engines run each query apart.
        if (pg) {
            EXPECT_THROW(batch->NextResult(), ESQLError);
        } else {
            EXPECT_EQ(batch->NextResult()->GetCount(), 1);
        }
        EXPECT_THROW(batch->NextResult(), ESQLError);
    }
    EXPECT_GT(Insert(QStringLiteral("b")), 0);
    // Dropped with its results unread, also in the middle of a streamed query's rows.
    batchOf({ good, good, good })->NextResult();
    EXPECT_EQ(Names(Sql(good)).size(), 2);
    {
        std::vector<SQLStatementPtr> statements { fConnection->PrepareStatement(Sql(good)),
            fConnection->PrepareStatement(Sql(good)) };
        bool last = false;
        fConnection->ExecuteQueries(statements, true)->NextRows(1, last);
    }
    EXPECT_EQ(Names(Sql(good)).size(), 2);
    {
        // A streamed query failing within its rows.
        std::vector<SQLStatementPtr> statements { fConnection->PrepareStatement(
            Sql(QStringLiteral("SELECT name, 1 / (idx - (SELECT MAX(idx) FROM qv_test)) FROM "
                               "qv_test ORDER BY idx"))) };
        const auto batch = fConnection->ExecuteQueries(statements, true);
        bool last = false;
        try {
            while (!last)
                batch->NextRows(1, last);
            // MySQL and SQLite answer null for a division by zero.
            EXPECT_FALSE(pg);
        } catch (const ESQLError& e) {
            EXPECT_TRUE(pg) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(Names(Sql(good)).size(), 2);
    if (pg) {
        // A column the pipeline does not read as the driver would is refused, not misread.
        const auto batch
            = batchOf({ good, QStringLiteral("SELECT CAST(slot AS TIMESTAMPTZ) FROM qv_test") });
        EXPECT_EQ(batch->NextResult()->GetCount(), 2);
        EXPECT_THROW(batch->NextResult(), ESQLError);
    }
    EXPECT_EQ(Names(Sql(good)).size(), 2);
}

// Runs one query without a parameter as the measure, then the same query with idx > :low and low =
// 0, which finds the same two rows, in four ways: a statement used twice, a statement made anew,
// and two statements in a batch.
TEST_P(SQLEngineTest, QueriesWithParametersAnswerAsTheSameQueryWithout)
{
    const bool pg = fEngine.Name == QLatin1String("PG");
    auto s = fConnection->PrepareStatement(
        Sql(QStringLiteral("INSERT INTO qv_test (name, txt, data, slot, n) VALUES (:name, :txt, "
                           ":data, :slot, :n)")));
    s->SetStringByName(QStringLiteral("name"), QString::fromUtf8("Ölbaum 🎵"));
    s->SetMemoByName(QStringLiteral("txt"), QStringLiteral("t"));
    s->SetBinaryStreamByName(QStringLiteral("data"), QByteArray("\0\x01\xff\\", 4));
    // Six in the morning and 123 milliseconds, so a reading that cuts the time at whole seconds
    // fails.
    s->SetTimestampByName(QStringLiteral("slot"), 46000.25 + 0.123 / 86400);
    s->SetIntByName(QStringLiteral("n"), -7);
    s->ExecuteUpdatePrepared();
    // All five are set to null as texts, then data and n once more with their own types. The later
    // call replaces the earlier one, so the second row is sent with a binary and an integer null.
    for (const char* name : { "name", "txt", "data", "slot", "n" })
        s->SetNullByName(QLatin1String(name), ftString);
    s->SetNullByName(QStringLiteral("data"), ftBlob);
    s->SetNullByName(QStringLiteral("n"), ftInteger);
    s->ExecuteUpdatePrepared();
    // Every kind of column, the dates and times of PostgreSQL's own types among them.
    const QString columns = QStringLiteral(
        "SELECT name, txt, data, slot, n, n / 4.0 AS quarter{IF PG}, CAST(slot AS DATE), "
        "CAST(slot AS TIME), n > 0, CAST(n AS REAL) / 4, CAST(n AS SMALLINT), "
        "CAST('NaN' AS FLOAT8), CAST(n AS NUMERIC(10, 2)) / 3{FI} FROM qv_test ");
    const SQLResultSetPtr expected
        = fConnection->PrepareStatement(Sql(columns + QStringLiteral("WHERE idx > 0 ORDER BY idx")))
              ->ExecuteQueryPrepared();
    ASSERT_EQ(expected->GetCount(), 2);
    // Walks both results from their first rows, so the expected one can be used again for each
    // comparison. The assertions end only this function, not the test.
    const auto same = [&](const SQLResultSetPtr& iResult) {
        ASSERT_EQ(iResult->GetCount(), expected->GetCount());
        ASSERT_EQ(iResult->GetColumnCount(), expected->GetColumnCount());
        for (bool more = iResult->First() && expected->First(); more;
             more = iResult->Next() && expected->Next())
            for (int c = 1; c <= expected->GetColumnCount(); ++c) {
                SCOPED_TRACE(
                    testing::Message() << "row " << iResult->GetCurrentRow() << ", column " << c);
                EXPECT_EQ(iResult->GetColumnName(c), expected->GetColumnName(c));
                EXPECT_EQ(iResult->GetColumnFieldType(c), expected->GetColumnFieldType(c));
                EXPECT_EQ(iResult->IsNull(c), expected->IsNull(c));
                EXPECT_EQ(iResult->GetValue(c).typeId(), expected->GetValue(c).typeId());
                EXPECT_EQ(iResult->GetString(c), expected->GetString(c));
                EXPECT_EQ(iResult->GetBinaryStream(c), expected->GetBinaryStream(c));
                const double time = expected->GetTimestamp(c);
                // NaN equals nothing, so a column that reads as NaN is left out of this
                // comparison.
                if (!std::isnan(time)) {
                    EXPECT_DOUBLE_EQ(iResult->GetTimestamp(c), time);
                }
            }
    };
    const QString query = Sql(columns + QStringLiteral("WHERE idx > :low ORDER BY idx"));
    auto withParameters = [&] {
        SQLStatementPtr statement = fConnection->PrepareStatement(query);
        statement->SetIntByName(QStringLiteral("low"), 0);
        return statement;
    };
    // Run once, run again, and in batches (on PostgreSQL the second one runs the
    // statements the first one left prepared).
    const SQLStatementPtr again = withParameters();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        same(again->ExecuteQueryPrepared());
        // A statement made anew and run once: from the text's second time on, on
        // PostgreSQL, a statement the connection keeps.
        same(withParameters()->ExecuteQueryPrepared());
        const auto batch = fConnection->ExecuteQueries({ withParameters(), withParameters() });
        same(batch->NextResult());
        same(batch->NextResult());
    }
    // A column only the driver reads: the query still answers it.
    if (pg) {
        SQLStatementPtr zoned = fConnection->PrepareStatement(
            Sql(QStringLiteral("SELECT CAST(slot AS TIMESTAMPTZ) FROM qv_test WHERE n = :n")));
        zoned->SetIntByName(QStringLiteral("n"), -7);
        for (int run = 0; run < 2; ++run) {
            const SQLResultSetPtr r = zoned->ExecuteQueryPrepared();
            ASSERT_TRUE(r->First());
            EXPECT_NEAR(r->GetTimestamp(1), 46000.25 + 0.123 / 86400, 1e-8);
        }
    }
}

// Sends more different query texts than the connection keeps prepared, a text the server cannot
// prepare, and a value whose type does not fit its place. Keeping statements must not change an
// answer or hide a reason.
TEST_P(SQLEngineTest, KeptQueriesOfBatchesFailWithTheirOwnReasonAndMakeRoom)
{
    if (fEngine.Name != QLatin1String("PG"))
        GTEST_SKIP() << "only PostgreSQL keeps the queries of its batches";
    Insert(QStringLiteral("a"));
    Insert(QStringLiteral("b"));
    // The condition becomes part of the text, so a different condition makes a different statement
    // to keep, while count(QString()) is one text each time.
    const auto count = [&](const QString& iCondition) {
        SQLStatementPtr s = fConnection->PrepareStatement(
            Sql(QStringLiteral("SELECT COUNT(*) FROM qv_test WHERE idx > :low") + iCondition));
        s->SetIntByName(QStringLiteral("low"), 0);
        return s;
    };
    // More texts than are kept: the first ones are let go, made again, and answer alike.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 70; ++i) {
            // The conditions run idx <> 0, idx <> -1 and on to -69. Keys start at 1, so none
            // excludes a row and the count stays 2. The second round needs again the texts that
            // the first has pushed out.
            const auto batch = fConnection->ExecuteQueries(
                { count(QStringLiteral(" AND idx <> %1").arg(-i)), count(QString()) });
            const SQLResultSetPtr first = batch->NextResult();
            ASSERT_TRUE(first->First());
            EXPECT_EQ(first->GetInt(1), 2);
            EXPECT_EQ(batch->NextResult()->GetCount(), 1);
        }
    // A query the server cannot prepare fails with its own reason, also the second time,
    // and the connection goes on.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The first query is sound and must be answered although the second cannot be prepared.
        // The second run shows that the failed text was not kept as if it were ready.
        const auto batch = fConnection->ExecuteQueries(
            { count(QString()), count(QStringLiteral(" AND nosuch = 1")) });
        EXPECT_EQ(batch->NextResult()->GetCount(), 1);
        try {
            batch->NextResult();
            ADD_FAILURE() << "no failure";
        } catch (const ESQLError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("nosuch"))) << e.Message().toStdString();
            EXPECT_EQ(e.Code(), QStringLiteral("42703"));
        }
    }
    // A number with a fraction for an integer is rounded as before, in a batch and alone.
    SQLStatementPtr rounded = fConnection->PrepareStatement(
        Sql(QStringLiteral("SELECT name FROM qv_test WHERE idx = :idx")));
    // 1.4 becomes 1 and so finds the first row. A statement prepared for an integer would refuse
    // the text 1.4, so the value must reach the server as a number with a fraction.
    rounded->SetFloatByName(QStringLiteral("idx"), 1.4);
    EXPECT_EQ(
        fConnection->ExecuteQueries({ rounded, count(QString()) })->NextResult()->GetCount(), 1);
    EXPECT_EQ(rounded->ExecuteQueryPrepared()->GetCount(), 1);
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test ORDER BY idx"))).size(), 2);
}

// Looks into pg_prepared_statements, which lists the statements of the asking session, to see when
// a text is prepared: not at its first use, once from the second use on, and still there after a
// rollback.
TEST_P(SQLEngineTest, AQueryMadeAnewForEachRunIsPreparedOnceItComesAgain)
{
    if (fEngine.Name != QLatin1String("PG"))
        GTEST_SKIP() << "only PostgreSQL keeps prepared queries";
    Insert(QStringLiteral("a"));
    // Counts the prepared statements that contain the text. The question is itself a statement on
    // this session, but its own text does not contain the one searched for, so it does not count
    // itself. -1 stands for no answer, apart from a true 0.
    const auto prepared = [&](const QString& iText) {
        SQLStatementPtr s = fConnection->PrepareStatement(QStringLiteral(
            "SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE :text"));
        s->SetStringByName(QStringLiteral("text"), u'%' + iText + u'%');
        const SQLResultSetPtr r = s->ExecuteQueryPrepared();
        return r->First() ? r->GetInt(1) : -1;
    };
    // As a request reads with a statement object of its own each time (a sign-in).
    const auto run = [&](const QString& iName) {
        SQLStatementPtr s = fConnection->PrepareStatement(
            Sql(QStringLiteral("SELECT name FROM qv_test WHERE name = :name")));
        s->SetStringByName(QStringLiteral("name"), iName);
        const SQLResultSetPtr r = s->ExecuteQueryPrepared();
        return r->First() ? r->GetString(1) : QStringLiteral("(none)");
    };
    // The server sees numbered places, so :name has to be looked for as $1.
    const QString text = Sql(QStringLiteral("FROM qv_test WHERE name = $1"));
    // The first time the text goes alone: a text of one request is never prepared.
    EXPECT_EQ(run(QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(prepared(text), 0);
    // From its second time on it is prepared once and bound with each run's values.
    for (const QString& name : { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a") })
        EXPECT_EQ(run(name), name == QLatin1String("a") ? name : QStringLiteral("(none)"));
    EXPECT_EQ(prepared(text), 1);
    // In a transaction, with its begin sent first, it reads what the transaction wrote.
    fConnection->BeginTransaction();
    Insert(QStringLiteral("b"));
    EXPECT_EQ(run(QStringLiteral("b")), QStringLiteral("b"));
    fConnection->RollbackTransaction();
    // The rollback takes the row but not the prepared statement, which belongs to the session and
    // not to the transaction.
    EXPECT_EQ(run(QStringLiteral("b")), QStringLiteral("(none)"));
    EXPECT_EQ(prepared(text), 1);
}

// Asks each array text in two ways and compares them: as a parameter for an integer array, and as
// a plain text that the server turns into an array itself. The layer must neither accept what the
// server refuses nor change what it reads.
TEST_P(SQLEngineTest, IntegerArrayTextsAnswerAsTheServerReadsThem)
{
    if (fEngine.Name != QLatin1String("PG"))
        GTEST_SKIP() << "only PostgreSQL has arrays";
    // The array's text as the server reads it back, or none where it refuses the value.
    const auto answer = [&](const QString& iSQL, const QString& iArray, bool iBatch) {
        SQLStatementPtr s = fConnection->PrepareStatement(iSQL);
        s->SetStringByName(QStringLiteral("a"), iArray);
        try {
            // In a batch the query goes in a pipeline of its own.
            const SQLResultSetPtr r = iBatch
                ? fConnection
                      ->ExecuteQueries(
                          { s, fConnection->PrepareStatement(QStringLiteral("SELECT 1")) })
                      ->NextResult()
                : s->ExecuteQueryPrepared();
            return r->First() ? std::optional<QString>(r->GetString(1)) : std::nullopt;
        } catch (const ESQLError&) {
            return std::optional<QString>();
        }
    };
    const QString asArray = QStringLiteral("SELECT CAST(CAST(:a AS INT[]) AS TEXT)");
    // The server's own reading: the place is a text, read as an array by the server.
    const QString asText = QStringLiteral("SELECT CAST(CAST(CAST(:a AS TEXT) AS INT[]) AS TEXT)");
    // Texts of plain integers come first, then blanks, signs, nulls and nesting, a number one
    // above the 32-bit range, and broken forms such as {1,} and 1,2. For the broken ones the
    // expected answer is that there is none.
    for (const char* array : { "{1,-2,3}", "{}", "{007,-0}", "{2147483647,-2147483648}",
             "{ 4 , 5 }", "{+6}", "{1,NULL}", "{{1,2},{3,4}}", "{2147483648}", "{1,}", "{,1}",
             "{1,,2}", "{-}", "{1-2}", "{12a}", "1,2" }) {
        SCOPED_TRACE(array);
        const QString text = QString::fromLatin1(array);
        const std::optional<QString> expected = answer(asText, text, false);
        EXPECT_EQ(answer(asArray, text, false), expected);
        EXPECT_EQ(answer(asArray, text, true), expected);
    }
    // Held against a fixed text, since the comparisons above would also pass if all the ways
    // failed alike.
    EXPECT_EQ(answer(asArray, QStringLiteral("{1,-2,3}"), true), QStringLiteral("{1,-2,3}"));
}

// Runs inserts and updates with bound values, counts the rows they changed, and lets some of them
// fail on a taken key, alone and in a transaction. The keys left at the end tell which changes
// were kept.
TEST_P(SQLEngineTest, DataChangesCountRowsKeepValuesAndSurviveFailures)
{
    const bool pg = fEngine.Name == QLatin1String("PG");
    // A quoted "?" and a quoted name are no parameters; every value travels as a value.
    auto insert = fConnection->PrepareStatement(
        Sql(QStringLiteral("INSERT INTO qv_test (idx, name, station, txt, n) VALUES (:idx, "
                           ":name, '?', ':txt', :n)")));
    // Three names: one that looks like places, quotes and comments, a null one and an empty one.
    // The last two must stay apart when read back.
    const struct {
        int Idx;
        QString Name;
        int N;
    } rows[] = { { 1, QStringLiteral("$1 ? '--' /* x */"), 5 }, { 2, QString(), 5 },
        { 3, QStringLiteral(""), -2147483647 } };
    for (const auto& row : rows) {
        insert->SetIntByName(QStringLiteral("idx"), row.Idx);
        if (row.Name.isNull())
            insert->SetNullByName(QStringLiteral("name"), ftString);
        else
            insert->SetStringByName(QStringLiteral("name"), row.Name);
        insert->SetIntByName(QStringLiteral("n"), row.N);
        EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);
    }
    auto update = fConnection->PrepareStatement(
        Sql(QStringLiteral("UPDATE qv_test SET txt = :txt WHERE n = :n")));
    update->SetMemoByName(QStringLiteral("txt"), QStringLiteral("changed"));
    update->SetIntByName(QStringLiteral("n"), 5);
    // Rows 1 and 2 have n = 5, so two rows change. Row 3 keeps the text ':txt' from the insert,
    // where it stands in quotes and is no parameter.
    EXPECT_EQ(update->ExecuteUpdatePrepared(), 2);
    auto r = fConnection
                 ->PrepareStatement(
                     Sql(QStringLiteral("SELECT name, station, txt, n FROM qv_test ORDER BY idx")))
                 ->ExecuteQueryPrepared();
    ASSERT_EQ(r->GetCount(), 3);
    ASSERT_TRUE(r->First());
    EXPECT_EQ(r->GetString(1), rows[0].Name);
    EXPECT_EQ(r->GetString(2), "?");
    EXPECT_EQ(r->GetString(3), "changed");
    ASSERT_TRUE(r->Next());
    EXPECT_TRUE(r->IsNull(1));
    ASSERT_TRUE(r->Next());
    EXPECT_FALSE(r->IsNull(1));
    EXPECT_EQ(r->GetString(3), ":txt");
    EXPECT_EQ(r->GetInt(4), -2147483647);
    // A key taken twice fails with the server's code, and the connection goes on working.
    insert->SetIntByName(QStringLiteral("idx"), 1);
    ExpectTakenKey(*insert);
    insert->SetIntByName(QStringLiteral("idx"), 4);
    EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);
    // Inside a transaction that a failure ended, and after it.
    EXPECT_THROW(ExecuteInTransaction(fConnection,
                     [&] {
                         // The second run of the same insert meets the key of the first and fails,
                         // which undoes both. That is why 5 is missing from the keys below, while
                         // 6, inserted after the failure, is there.
                         insert->SetIntByName(QStringLiteral("idx"), 5);
                         insert->ExecuteUpdatePrepared();
                         insert->ExecuteUpdatePrepared();
                     }),
        ESQLError);
    insert->SetIntByName(QStringLiteral("idx"), 6);
    EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT idx FROM qv_test ORDER BY idx"))),
        QStringList({ "1", "2", "3", "4", "6" }));
    // A number with a fraction for an integer column is rounded by the server, as it
    // always was, and a truth value goes to a text column as its word.
    auto mixed = fConnection->PrepareStatement(
        Sql(QStringLiteral("UPDATE qv_test SET n = :n, txt = :txt WHERE idx = 6")));
    // The same statement takes 2.5, then 7, then 2.5 again on PostgreSQL, so a place first bound
    // with a fraction must go on taking whole numbers, and the other way round.
    mixed->SetFloatByName(QStringLiteral("n"), 2.5);
    mixed->SetBooleanByName(QStringLiteral("txt"), true);
    EXPECT_EQ(mixed->ExecuteUpdatePrepared(), 1);
    mixed->SetFloatByName(QStringLiteral("n"), 7);
    EXPECT_EQ(mixed->ExecuteUpdatePrepared(), 1);
    if (pg) {
        mixed->SetFloatByName(QStringLiteral("n"), 2.5);
        mixed->ExecuteUpdatePrepared();
        r = fConnection
                ->PrepareStatement(Sql(QStringLiteral("SELECT n, txt FROM qv_test WHERE idx = 6")))
                ->ExecuteQueryPrepared();
        ASSERT_TRUE(r->First());
        // PostgreSQL rounds a half away from zero in a numeric, which gives 3; a double would go
        // to the even neighbour, 2. The result shows which type the value was sent as.
        EXPECT_EQ(r->GetInt(1), 3);
        EXPECT_EQ(r->GetString(2), "true");
    }
}

// Rows put in by the insert of rows are the rows a plain INSERT of each stores (on
// PostgreSQL they go in as arrays, whose text form has its own quotes and escapes), in a
// transaction as anywhere, and its failures are the INSERT's.
TEST_P(SQLEngineTest, RowsInsertStoresWhatAnInsertOfEachRowWould)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    // One row of values as a function that binds them, so the insert of rows and the plain insert
    // are given exactly the same calls.
    struct TRow {
        std::function<void(ISQLPreparedStatement&, int)> Bind;
    };
    // Each binds its values from the parameter before its first (the row's idx is bound
    // apart): name, station, txt, data, slot, n.
    const std::vector<TRow> rows = {
        { [&](ISQLPreparedStatement& s, int b) {
            // Holds what has a meaning in the text form of an array: a tab, line ends,
            // backslashes, quotes, commas and braces.
            s.SetString(
                b + 1, QStringLiteral("tab\there\nnew\rline \\ \\N \\. '; -- \"q\" {a,b} \\\""));
            s.SetString(b + 2, QString::fromUtf8("Ölbaum 🎵"));
            s.SetMemo(b + 3, QStringLiteral(""));
            s.SetBinaryStream(b + 4, bytes);
            s.SetTimestamp(b + 5, 45352.5);
            s.SetInt(b + 6, -2147483647);
        } },
        { [&](ISQLPreparedStatement& s, int b) {
            s.SetNull(b + 1, ftString);
            s.SetNull(b + 2, ftString);
            s.SetNull(b + 3, ftMemo);
            s.SetNull(b + 4, ftBlob);
            s.SetNull(b + 5, ftDateTime);
            s.SetNull(b + 6, ftInteger);
        } },
        { [&](ISQLPreparedStatement& s, int b) {
            s.SetString(b + 1, QStringLiteral("\\"));
            s.SetString(b + 2, QStringLiteral("\t"));
            s.SetBoolean(b + 3, true);
            s.SetBinaryStream(b + 4, QByteArray());
            s.SetTimestamp(b + 5, 45353.25);
            s.SetFloat(b + 6, 7);
        } },
        // A number with a fraction for an integer column: rounded, as an INSERT rounds it.
        { [&](ISQLPreparedStatement& s, int b) {
            s.SetString(b + 1, QStringLiteral("\\x41"));
            // The word NULL as a text. In an array an unquoted NULL is a null, so the value has to
            // be quoted to arrive as four letters.
            s.SetString(b + 2, QStringLiteral("NULL"));
            s.SetMemo(b + 3, QStringLiteral("\\N"));
            s.SetNull(b + 4, ftBlob);
            s.SetNull(b + 5, ftDateTime);
            s.SetFloat(b + 6, 2.5);
        } },
    };
    const QStringList columns = { QStringLiteral("idx"), QStringLiteral("name"),
        QStringLiteral("station"), QStringLiteral("txt"), QStringLiteral("data"),
        QStringLiteral("slot"), QStringLiteral("n") };
    const auto n = static_cast<int>(columns.size());
    // Two rows a statement, the statement run again for the next two.
    auto rowsInsert = fConnection->PrepareRowsInsert(fTable, columns, 2);
    for (std::size_t first = 0; first < rows.size(); first += 2) {
        for (std::size_t r = first; r < first + 2; ++r) {
            // Parameters are numbered on from row to row, seven to each. For the second row the
            // base is 7, so its idx is parameter 8 and its name, the first one Bind sets,
            // parameter 9.
            const int base = static_cast<int>(r - first) * n;
            rowsInsert->SetInt(base + 1, static_cast<int>(r) + 1);
            rows[r].Bind(*rowsInsert, base + 1);
        }
        EXPECT_EQ(rowsInsert->ExecuteUpdatePrepared(), 2);
    }
    auto single = fConnection->PrepareStatement(
        Sql(QStringLiteral("INSERT INTO qv_test (idx, name, station, txt, data, slot, n) VALUES "
                           "(:idx, :name, :station, :txt, :data, :slot, :n)")));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The same rows again under the keys 101 to 104, apart from 1 to 4, so both sets stand
        // side by side in one table.
        single->SetInt(1, static_cast<int>(r) + 101);
        rows[r].Bind(*single, 1);
        EXPECT_EQ(single->ExecuteUpdatePrepared(), 1);
    }
    // Reads the hundred keys from iFrom on, which separates the two sets. A null cell becomes an
    // invalid variant, so it cannot compare equal to an empty text or a zero.
    const auto stored = [&](int iFrom) {
        auto q = fConnection->PrepareStatement(
            Sql(QStringLiteral("SELECT name, station, txt, data, slot AS \"slot::DATETIME\", n "
                               "FROM qv_test WHERE idx BETWEEN :from AND :to ORDER BY idx")));
        q->SetIntByName(QStringLiteral("from"), iFrom);
        q->SetIntByName(QStringLiteral("to"), iFrom + 99);
        auto r = q->ExecuteQueryPrepared();
        QList<QVariantList> cells;
        while (r->Next()) {
            QVariantList row;
            for (int c = 1; c <= r->GetColumnCount(); ++c)
                row.append(r->IsNull(c) ? QVariant() : r->GetValue(c));
            cells.append(row);
        }
        return cells;
    };
    const QList<QVariantList> byRows = stored(1);
    ASSERT_EQ(byRows.size(), static_cast<qsizetype>(rows.size()));
    EXPECT_EQ(byRows, stored(101));
    // A few cells are held against what was bound, as both ways could have stored the same wrong
    // value.
    EXPECT_EQ(byRows[0][0].toString(),
        QStringLiteral("tab\there\nnew\rline \\ \\N \\. '; -- \"q\" {a,b} \\\""));
    EXPECT_EQ(byRows[0][3].toByteArray(), bytes);
    EXPECT_FALSE(byRows[1][0].isValid());
    EXPECT_EQ(byRows[3][2].toString(), QStringLiteral("\\N"));

    // A taken key fails as the INSERT's would, and the connection goes on working.
    auto one = fConnection->PrepareRowsInsert(
        fTable, { QStringLiteral("idx"), QStringLiteral("name") }, 1);
    // Row 1 exists since the first insert above, so this key is taken.
    one->SetInt(1, 1);
    one->SetString(2, QStringLiteral("again"));
    ExpectTakenKey(*one);
    // The first change of a transaction goes in it: rolled back, its rows are gone.
    one->SetInt(1, 50);
    EXPECT_THROW(ExecuteInTransaction(fConnection,
                     [&] {
                         EXPECT_EQ(one->ExecuteUpdatePrepared(), 1);
                         throw ESQLError(QStringLiteral("undone"));
                     }),
        ESQLError);
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test WHERE idx = 50"))).size(), 0);
    ExecuteInTransaction(fConnection, [&] { EXPECT_EQ(one->ExecuteUpdatePrepared(), 1); });
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test WHERE idx = 50"))),
        QStringList({ "again" }));
    // A statement for no rows would have no values to list, so it is refused when prepared and not
    // when run.
    EXPECT_THROW(fConnection->PrepareRowsInsert(fTable, columns, 0), ESQLError);
}

// A serializable transaction declared read only in time reads one snapshot without a lock:
// it neither waits for a writer of the rows it reads nor holds one up.
TEST_P(SQLEngineTest, AReadOnlyTransactionReadsBesideAWriterWithoutWaiting)
{
    if (fEngine.Name == QLatin1String("SQLite"))
        GTEST_SKIP() << "one writer at a time";
    EXPECT_EQ(InsertOf(1)->ExecuteUpdatePrepared(), 1);
    const SQLConnectionPtr writer = fConnection->Clone();
    // The writer changes the row and leaves its transaction open, so it holds the row's lock while
    // the other connection reads.
    writer->BeginTransaction();
    EXPECT_EQ(writer->PrepareStatement(Sql(QStringLiteral("UPDATE qv_test SET name = 'new'")))
                  ->ExecuteUpdatePrepared(),
        1);
    // The order counts: the isolation level is set before the transaction begins, and read only is
    // declared before its first statement.
    fConnection->SetIsolationLevel(ilSerializable);
    fConnection->BeginTransaction();
    fConnection->DeclareReadOnly();
    const SQLStatementPtr read
        = fConnection->PrepareStatement(Sql(QStringLiteral("SELECT name FROM qv_test")));
    // The shortest lock wait: a read that took the row's lock would fail.
    fConnection->SetLockWait(false);
    SQLResultSetPtr r = read->ExecuteQueryPrepared();
    ASSERT_TRUE(r->First());
    // The row is named after its key, "1", and the writer's 'new' is not committed yet, so the old
    // name is the right answer. It is seen at the end, after both have committed.
    EXPECT_EQ(r->GetString(1), QStringLiteral("1"));
    r.reset();
    fConnection->CommitTransaction();
    writer->CommitTransaction();
    EXPECT_EQ(Names(Sql(QStringLiteral("SELECT name FROM qv_test"))), QStringList({ "new" }));
}

// Data changes run as one batch, with their transaction's begin and commit where the
// engine takes them so: a transaction still ends as it would one statement after another.
TEST_P(SQLEngineTest, AReadOnlyTransactionRefusesChangesOnPostgreSQLWhereItSaysSoInTime)
{
    const bool pg = fEngine.Name == QLatin1String("PG");
    // Said before anything reached the server: PostgreSQL refuses the change.
    fConnection->BeginTransaction();
    fConnection->DeclareReadOnly();
    if (pg)
        EXPECT_THROW(InsertOf(1)->ExecuteUpdatePrepared(), ESQLError);
    else
        EXPECT_EQ(InsertOf(1)->ExecuteUpdatePrepared(), 1);
    // Takes row 1 away again on the engines that let it in, so the count at the end is the same
    // for all.
    fConnection->RollbackTransaction();
    // Said too late, it changes nothing; the next transaction writes again.
    fConnection->BeginTransaction();
    EXPECT_EQ(InsertOf(2)->ExecuteUpdatePrepared(), 1);
    fConnection->DeclareReadOnly();
    EXPECT_EQ(InsertOf(3)->ExecuteUpdatePrepared(), 1);
    fConnection->CommitTransaction();
    fConnection->BeginTransaction();
    EXPECT_EQ(InsertOf(4)->ExecuteUpdatePrepared(), 1);
    fConnection->CommitTransaction();
    SQLResultSetPtr r
        = fConnection->PrepareStatement(Sql(QStringLiteral("SELECT COUNT(*) FROM qv_test")))
              ->ExecuteQueryPrepared();
    ASSERT_TRUE(r->First());
    // Rows 2, 3 and 4 are there: the late declaration did not stop row 3, and the transaction
    // after it was not read only.
    EXPECT_EQ(r->GetInt(1), 3);
}

// Sends changes in batches that may carry the begin and the commit with them, and looks at the
// outcome from a second connection, which sees only what was committed. The cases are success, a
// failing statement, binary data, empty transactions and a failing commit.
TEST_P(SQLEngineTest, BatchedChangesEndTheirTransactionWithItsCommitOrItsFailure)
{
    const bool pg = fEngine.Name == QLatin1String("PG");
    const SQLConnectionPtr other = fConnection->Clone();
    const auto stored = [&] {
        SQLResultSetPtr r
            = other->PrepareStatement(Sql(QStringLiteral("SELECT idx FROM qv_test ORDER BY idx")))
                  ->ExecuteQueryPrepared();
        QStringList ids;
        while (r->Next())
            ids << r->GetString(1);
        return ids;
    };
    // Committed with the batch, each statement's count answered.
    fConnection->BeginTransaction();
    // Said after the begin and before the batch it is meant for. CommitTransaction is still called
    // afterwards: it ends the transaction for the caller and is the place where a failed commit is
    // reported.
    fConnection->CommitWithNextBatch();
    EXPECT_EQ(fConnection->ExecuteUpdates({ InsertOf(1), InsertOf(2),
                  fConnection->PrepareStatement(
                      Sql(QStringLiteral("UPDATE qv_test SET txt = 'x' WHERE idx <= 2"))) }),
        (std::vector<int> { 1, 1, 2 }));
    fConnection->CommitTransaction();
    EXPECT_EQ(stored(), QStringList({ "1", "2" }));
    // A statement that fails raises, and the rollback takes the earlier ones along.
    fConnection->BeginTransaction();
    fConnection->CommitWithNextBatch();
    // Key 3 is new and key 1 is taken, so the second statement fails. Key 3 must not appear
    // afterwards, although its own insert worked.
    EXPECT_THROW(fConnection->ExecuteUpdates({ InsertOf(3), InsertOf(1) }), ESQLError);
    fConnection->RollbackTransaction();
    EXPECT_EQ(stored(), QStringList({ "1", "2" }));
    // Binary data runs apart from a batch, still within the transaction begun.
    fConnection->BeginTransaction();
    SQLStatementPtr binary = fConnection->PrepareStatement(
        Sql(QStringLiteral("INSERT INTO qv_test (idx, data) VALUES (:idx, :data)")));
    binary->SetIntByName(QStringLiteral("idx"), 5);
    binary->SetBinaryStreamByName(QStringLiteral("data"), QByteArray("\0\1", 2));
    // No commit was asked to go along with this batch, so the rollback must still find the
    // transaction open and undo both rows.
    EXPECT_EQ(fConnection->ExecuteUpdates({ binary, InsertOf(6) }), (std::vector<int> { 1, 1 }));
    fConnection->RollbackTransaction();
    EXPECT_EQ(stored(), QStringList({ "1", "2" }));
    // Transactions that ran nothing end too, and the connection works on.
    fConnection->BeginTransaction();
    fConnection->CommitTransaction();
    fConnection->BeginTransaction();
    fConnection->RollbackTransaction();
    if (pg) {
        // The batch that carries the begin runs in the transaction and its isolation.
        fConnection->BeginTransaction();
        std::shared_ptr<ISQLQueryBatch> batch
            = fConnection->ExecuteQueries({ fConnection->PrepareStatement(
                QStringLiteral("SELECT current_setting('transaction_isolation')")) });
        SQLResultSetPtr r = batch->NextResult();
        // The batch goes before its result is read, as the result has to stand on its own.
        batch.reset();
        ASSERT_TRUE(r->First());
        EXPECT_EQ(r->GetString(1), QStringLiteral("serializable"));
        fConnection->RollbackTransaction();
    }
    // MariaDB checks a foreign key with the statement and not at the commit, so the case below
    // cannot arise there.
    if (fEngine.Name == QLatin1String("MySQL"))
        return;
    // A commit that fails (a constraint checked at the commit) raises from
    // CommitTransaction with the engine's reason, and nothing is written.
    const QString parent = fTable + QStringLiteral("_parent");
    const QString child = fTable + QStringLiteral("_child");
    // The child goes first, since its reference keeps the parent from being dropped.
    ExecSQL(fConnection, QStringLiteral("DROP TABLE IF EXISTS %1").arg(child));
    ExecSQL(fConnection, QStringLiteral("DROP TABLE IF EXISTS %1").arg(parent));
    ExecSQL(fConnection, QStringLiteral("CREATE TABLE %1 (idx INTEGER PRIMARY KEY)").arg(parent));
    ExecSQL(fConnection,
        QStringLiteral("CREATE TABLE %1 (parent INTEGER REFERENCES %2(idx) DEFERRABLE INITIALLY "
                       "DEFERRED)")
            .arg(child, parent));
    fConnection->BeginTransaction();
    fConnection->CommitWithNextBatch();
    SQLStatementPtr orphan = fConnection->PrepareStatement(
        QStringLiteral("INSERT INTO %1 (parent) VALUES (:parent)").arg(child));
    orphan->SetIntByName(QStringLiteral("parent"), 99);
    // Both statements report one changed row, even though no parent 99 exists: the reference is
    // deferred and not looked at until the commit.
    EXPECT_EQ(fConnection->ExecuteUpdates({ InsertOf(7), orphan }), (std::vector<int> { 1, 1 }));
    try {
        fConnection->CommitTransaction();
        ADD_FAILURE() << "committed";
    } catch (const ESQLError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
        if (pg) {
            EXPECT_EQ(e.Code(), QStringLiteral("23503")) << e.Message().toStdString();
        }
    }
    // Callers roll back after a failed commit as after any failure, so this must be accepted. Row
    // 7, whose own insert had nothing wrong, is gone together with the orphan.
    fConnection->RollbackTransaction();
    EXPECT_EQ(stored(), QStringList({ "1", "2" }));
    EXPECT_EQ(Names(QStringLiteral("SELECT COUNT(*) FROM %1").arg(child)), QStringList({ "0" }));
    ExecSQL(fConnection, QStringLiteral("DROP TABLE %1").arg(child));
    ExecSQL(fConnection, QStringLiteral("DROP TABLE %1").arg(parent));
}

// Queries may run on a second session that shares the snapshot of a read-only transaction. The
// test checks when such a session is refused, that it sees what the transaction sees, that it ends
// its transaction along with the main one, and what happens when one of its queries fails.
TEST_P(SQLEngineTest, QueriesBesideATransactionReadItsSnapshotOnASessionThatEndsWithIt)
{
    const auto ids = [&](const SQLConnectionPtr& iConnection) {
        return iConnection->PrepareStatement(
            Sql(QStringLiteral("SELECT idx FROM qv_test ORDER BY idx")));
    };
    // Starts at First, so it does not matter where the cursor of the result stands.
    const auto texts = [](const SQLResultSetPtr& iRows) {
        QStringList list;
        for (bool more = iRows->First(); more; more = iRows->Next())
            list << iRows->GetString(1);
        return list;
    };
    EXPECT_EQ(InsertOf(1)->ExecuteUpdatePrepared(), 1);
    EXPECT_EQ(InsertOf(2)->ExecuteUpdatePrepared(), 1);
    if (fEngine.Name != QLatin1String("PG")) {
        fConnection->BeginTransaction();
        fConnection->DeclareReadOnly();
        EXPECT_EQ(texts(ids(fConnection)->ExecuteQueryPrepared()), QStringList({ "1", "2" }));
        // A null batch means that nothing was run beside and the caller has to run the queries on
        // its own connection.
        EXPECT_EQ(fConnection->ExecuteQueriesBeside({ ids(fConnection) }), nullptr);
        fConnection->RollbackTransaction();
        return;
    }
    // The sessions of this connection, told by their name, as the server sees them.
    const QString name = QStringLiteral("qvbeside%1").arg(QCoreApplication::applicationPid());
    const SQLConnectionPtr main = CreateSQLConnection(
        fEngine.ConnectionString + QStringLiteral("application_name=%1;").arg(name));
    // Asked through fConnection, whose session does not carry the name, so the asking does not
    // show up among the states. One text stands for each session of main.
    const auto states = [&] {
        return Names(QStringLiteral("SELECT state FROM pg_stat_activity WHERE "
                                    "application_name = '%1' ORDER BY state")
                         .arg(name));
    };
    const QStringList idle { "idle", "idle" };
    const QStringList open { "idle in transaction", "idle in transaction" };
    // Outside a transaction, before one has reached the server, and in one whose
    // snapshot is not kept: nothing runs beside it.
    EXPECT_EQ(main->ExecuteQueriesBeside({ ids(main) }), nullptr);
    main->SetIsolationLevel(ilReadCommitted);
    main->BeginTransaction();
    main->DeclareReadOnly();
    // No query has run yet, so the transaction has no snapshot to share. The same call two lines
    // on fails for the other reason: under read committed each statement takes a snapshot of its
    // own.
    EXPECT_EQ(main->ExecuteQueriesBeside({ ids(main) }), nullptr);
    EXPECT_EQ(texts(ids(main)->ExecuteQueryPrepared()), QStringList({ "1", "2" }));
    EXPECT_EQ(main->ExecuteQueriesBeside({ ids(main) }), nullptr);
    main->CommitTransaction();
    EXPECT_EQ(states(), QStringList({ "idle" }));
    // Nor beside one that may write: another session would not see its own changes.
    main->SetIsolationLevel(ilSerializable);
    main->BeginTransaction();
    EXPECT_EQ(main->PrepareStatement(Sql(QStringLiteral("INSERT INTO qv_test (idx) VALUES (5)")))
                  ->ExecuteUpdatePrepared(),
        1);
    EXPECT_EQ(main->ExecuteQueriesBeside({ ids(main) }), nullptr);
    main->RollbackTransaction();
    EXPECT_EQ(states(), QStringList({ "idle" }));

    for (const TSQLIsolationLevel level : { ilSerializable, ilRepeatableRead }) {
        SCOPED_TRACE(level);
        main->SetIsolationLevel(level);
        main->BeginTransaction();
        main->DeclareReadOnly();
        EXPECT_EQ(main->ExecuteQueriesBeside({ ids(main) }), nullptr);
        EXPECT_EQ(texts(ids(main)->ExecuteQueryPrepared()), QStringList({ "1", "2" }));
        // Committed by another connection once the transaction has its snapshot: not seen
        // beside it either, while this connection runs its own queries meanwhile.
        EXPECT_EQ(InsertOf(3)->ExecuteUpdatePrepared(), 1);
        std::shared_ptr<ISQLQueryBatch> beside = main->ExecuteQueriesBeside({ ids(main),
            main->PrepareStatement(Sql(QStringLiteral("SELECT COUNT(*) FROM qv_test"))) });
        ASSERT_NE(beside, nullptr);
        // Runs on main while the results beside it are still unread: the two sessions must not
        // wait for each other.
        EXPECT_EQ(texts(main->ExecuteQueries({ ids(main), ids(main) })->NextResult()),
            QStringList({ "1", "2" }));
        EXPECT_EQ(texts(beside->NextResult()), QStringList({ "1", "2" }));
        EXPECT_EQ(texts(beside->NextResult()), QStringList({ "2" }));
        beside.reset();
        EXPECT_EQ(states(), open);
        // The next batch of the transaction reads the same snapshot.
        EXPECT_EQ(InsertOf(4)->ExecuteUpdatePrepared(), 1);
        beside = main->ExecuteQueriesBeside({ ids(main) });
        ASSERT_NE(beside, nullptr);
        EXPECT_EQ(texts(beside->NextResult()), QStringList({ "1", "2" }));
        beside.reset();
        // One level ends with a commit and the other with a rollback, and both ways must end the
        // transaction of the second session as well.
        if (level == ilSerializable)
            main->CommitTransaction();
        else
            main->RollbackTransaction();
        // Both end; the session stays for the next transaction, which sees what is
        // committed by then.
        EXPECT_EQ(states(), idle);
        main->BeginTransaction();
        main->DeclareReadOnly();
        // Four rows now: 1 and 2 from the start and 3 and 4 committed meanwhile. A session left on
        // the old snapshot would still answer two.
        EXPECT_EQ(texts(ids(main)->ExecuteQueryPrepared()).size(), 4);
        beside = main->ExecuteQueriesBeside({ ids(main) });
        ASSERT_NE(beside, nullptr);
        EXPECT_EQ(texts(beside->NextResult()), QStringList({ "1", "2", "3", "4" }));
        beside.reset();
        main->CommitTransaction();
        EXPECT_EQ(states(), idle);
        // Brings the table back to rows 1 and 2, from which the next level and the part after the
        // loop start.
        ExecSQL(fConnection, Sql(QStringLiteral("DELETE FROM qv_test WHERE idx > 2")));
    }

    // A query that fails beside the transaction raises from its result, and its session
    // goes: the transaction ends alone, and the next one opens a new session.
    main->SetIsolationLevel(ilSerializable);
    main->BeginTransaction();
    main->DeclareReadOnly();
    EXPECT_EQ(texts(ids(main)->ExecuteQueryPrepared()), QStringList({ "1", "2" }));
    // The row with idx 1 divides by zero, 1 / (1 - 1). The second query is sound, but nothing
    // after a failure in the batch is run, so its result throws as well.
    std::shared_ptr<ISQLQueryBatch> beside = main->ExecuteQueriesBeside(
        { main->PrepareStatement(Sql(QStringLiteral("SELECT idx / (idx - 1) FROM qv_test"))),
            ids(main) });
    ASSERT_NE(beside, nullptr);
    EXPECT_THROW(beside->NextResult(), ESQLError);
    EXPECT_THROW(beside->NextResult(), ESQLError);
    beside.reset();
    EXPECT_EQ(texts(ids(main)->ExecuteQueryPrepared()), QStringList({ "1", "2" }));
    main->RollbackTransaction();
    // The server lets go of a closed session's process in its own time.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return states() == QStringList({ "idle" }); }, std::chrono::seconds(10)))
        << states().join(u',').toStdString();
    // The failed session is gone, so this transaction has to open a new one, after which two idle
    // sessions are left again.
    main->BeginTransaction();
    main->DeclareReadOnly();
    EXPECT_EQ(texts(ids(main)->ExecuteQueryPrepared()), QStringList({ "1", "2" }));
    beside = main->ExecuteQueriesBeside({ ids(main) });
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(texts(beside->NextResult()), QStringList({ "1", "2" }));
    beside.reset();
    main->CommitTransaction();
    EXPECT_EQ(states(), idle);
}

// A role limited to one session makes the second one fail. The caller must then get a null batch
// and go on reading in its own transaction, with no exception to handle.
TEST_P(SQLEngineTest, ATransactionReadsAloneWhereNoSecondSessionOpens)
{
    if (fEngine.Name != QLatin1String("PG"))
        GTEST_SKIP() << "sessions beside a transaction are PostgreSQL's";
    // A role of this test that may hold one session only.
    const QString role = QStringLiteral("qv_limited_%1").arg(QCoreApplication::applicationPid());
    const QString password = QUuid::createUuid().toString(QUuid::Id128);
    ExecSQL(fConnection, QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    ExecSQL(fConnection,
        QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' CONNECTION LIMIT 1")
            .arg(role, password));
    // Drops the role when the test ends, also when an assertion returns early. The connections of
    // the role live in the block below and are closed by then. Its grant has to go first, as
    // PostgreSQL does not drop a role that still holds privileges. Nothing may be thrown out of a
    // destructor, hence the catch.
    struct TDropRole {
        SQLConnectionPtr Connection;
        QString Role;
        ~TDropRole()
        {
            try {
                ExecSQL(Connection, QStringLiteral("DROP OWNED BY %1").arg(Role));
                ExecSQL(Connection, QStringLiteral("DROP ROLE %1").arg(Role));
            } catch (const ESQLError&) {
                // Left for the next run's DROP ROLE IF EXISTS.
            }
        }
    } dropRole { fConnection, role };
    ExecSQL(fConnection, Sql(QStringLiteral("GRANT SELECT ON qv_test TO %1").arg(role)));
    EXPECT_EQ(InsertOf(1)->ExecuteUpdatePrepared(), 1);
    QString cs = fEngine.ConnectionString;
    // Puts the limited role into the connection string of the test server and leaves its other
    // settings alone. The pattern expects the values in double quotes.
    cs.replace(QRegularExpression(QStringLiteral("User_name=\"[^\"]*\"")),
        QStringLiteral("User_name=\"%1\"").arg(role));
    cs.replace(QRegularExpression(QStringLiteral("Password=\"[^\"]*\"")),
        QStringLiteral("Password=\"%1\"").arg(password));
    const auto count = [&](const SQLConnectionPtr& iConnection) {
        return iConnection->PrepareStatement(Sql(QStringLiteral("SELECT COUNT(*) FROM qv_test")));
    };
    const auto countOf = [&](ISQLQueryBatch& iBatch) {
        SQLResultSetPtr r = iBatch.NextResult();
        return r->First() ? r->GetInt(1) : -1;
    };
    {
        const SQLConnectionPtr limited = CreateSQLConnection(cs);
        limited->BeginTransaction();
        limited->DeclareReadOnly();
        // The batch is a temporary that ends with this line, so the connection is free for the
        // next call. The query also gives the transaction the snapshot that a second session would
        // share.
        EXPECT_EQ(countOf(*limited->ExecuteQueries({ count(limited) })), 1);
        // The second session is refused: the caller reads on its one session.
        EXPECT_EQ(limited->ExecuteQueriesBeside({ count(limited) }), nullptr);
        EXPECT_EQ(countOf(*limited->ExecuteQueries({ count(limited) })), 1);
        limited->CommitTransaction();
        // Allowed now, it is not tried again so soon.
        ExecSQL(fConnection, QStringLiteral("ALTER ROLE %1 CONNECTION LIMIT 3").arg(role));
        limited->BeginTransaction();
        limited->DeclareReadOnly();
        EXPECT_EQ(countOf(*limited->ExecuteQueries({ count(limited) })), 1);
        // The refusal is remembered by this connection, so it answers null although the role may
        // hold more sessions by now.
        EXPECT_EQ(limited->ExecuteQueriesBeside({ count(limited) }), nullptr);
        limited->CommitTransaction();
        // Another connection tries at once.
        const SQLConnectionPtr other = limited->Clone();
        // A clone does not take over the remembered refusal. Its own session and the one beside
        // it, with that of the first connection, make three, which the new limit just allows.
        other->BeginTransaction();
        other->DeclareReadOnly();
        EXPECT_EQ(countOf(*other->ExecuteQueries({ count(other) })), 1);
        const std::shared_ptr<ISQLQueryBatch> beside
            = other->ExecuteQueriesBeside({ count(other) });
        ASSERT_NE(beside, nullptr);
        EXPECT_EQ(countOf(*beside), 1);
        other->CommitTransaction();
    }
}

// The parameter is both the engine asked for in SetUp and the end of the test's name, as in
// Engines/SQLEngineTest.DriverIDAndPing/PG, so it must hold only characters allowed there.
INSTANTIATE_TEST_SUITE_P(Engines, SQLEngineTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const auto& iCase) { return std::string(iCase.param); });

// Options and the name of the key column become part of statements and cannot be bound as values.
// A text that holds more than a plain word there must therefore be refused before it reaches the
// engine.
TEST(SQLConnectionTest, UnknownDriversAndBadOptionsAreRefused)
{
    EXPECT_THROW(CreateSQLConnection(QStringLiteral("DriverID=Nope;")), ESQLError);
    EXPECT_THROW(CreateSQLConnection(QStringLiteral(
                     "DriverID=SQLite;Database=\":memory:\";JournalMode=\"WAL; DROP TABLE t\";")),
        ESQLError);
    auto c = CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=\":memory:\";"));
    EXPECT_THROW(c->PrepareInsertStatement(QStringLiteral("idx; DROP"), QStringLiteral("INSERT")),
        ESQLError);
    QStringList ids;
    GetSQLDriverIDs(ids);
    EXPECT_TRUE(ids.contains("SQLite"));
    EXPECT_TRUE(ids.contains("PG"));
    EXPECT_TRUE(ids.contains("MySQL"));
}

// SQLite keeps whatever text a date-time column was given: the stored form is read at once,
// other forms as before, and numbers of a float column come as numbers whatever SQLite kept.
TEST(SQLConnectionTest, SQLiteCellsComeInTheirColumnsTypes)
{
    auto c = CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=\":memory:\";"));
    c->PrepareStatement(QStringLiteral("CREATE TABLE t (idx INTEGER, at DATETIME, f REAL)"))
        ->ExecuteUpdatePrepared();
    // Day 0 is 30 December 1899, and a fraction always leads away from it: 29 December at six is
    // -1 - 0.25 = -1.25. Seconds count to the millisecond, so .123456 gives .123. A day that does
    // not exist, such as 30 February, and a text that is no date give 0.
    const double day = 46082; // 2026-03-01
    const struct {
        const char* Stored;
        double Expected;
    } cases[] = {
        { "'2026-03-01 10:00:00'", day + 10.0 / 24 },
        { "'2026-03-01T10:00:00.5'", day + (10 * 3600 + 0.5) / 86400 },
        { "'2026-03-01 10:00:00.123456'", day + (10 * 3600 + 0.123) / 86400 },
        { "' 2026-03-01 10:00:00 '", day + 10.0 / 24 },
        { "'2026-03-01 10:00'", day + 10.0 / 24 },
        { "'2026-03-01'", day },
        { "'1899-12-29 06:00:00'", -1.25 },
        { "'2026-02-30 10:00:00'", 0 },
        { "'no date'", 0 },
        { "46082.5", day + 0.5 },
        { "NULL", 0 },
    };
    int idx = 0;
    // The first place occurs twice, so f gets the same whole number as idx. The stored date is
    // pasted in as SQL, which lets a case be a text, a number or NULL.
    for (const auto& item : cases)
        c->PrepareStatement(QStringLiteral("INSERT INTO t VALUES (%1, %2, %1)")
                                .arg(++idx)
                                .arg(QLatin1String(item.Stored)))
            ->ExecuteUpdatePrepared();
    auto r = c->PrepareStatement(QStringLiteral("SELECT idx, at, f FROM t ORDER BY idx"))
                 ->ExecuteQueryPrepared();
    ASSERT_EQ(r->GetColumnFieldType(2), ftDateTime);
    idx = 0;
    for (bool more = r->First(); more; more = r->Next()) {
        const auto& item = cases[idx++];
        EXPECT_NEAR(r->GetTimestamp(2), item.Expected, 1e-9) << item.Stored;
        // A text that cannot be read as a date also gives 0 but is not null; only the stored NULL
        // is.
        EXPECT_EQ(r->IsNull(2), item.Expected == 0 && QLatin1String(item.Stored) == "NULL")
            << item.Stored;
        EXPECT_EQ(r->GetValue(3).typeId(), QMetaType::Double);
        // The index has already moved on, so it equals the row's idx, which counts from 1. A whole
        // number in a REAL column must still come as a double.
        EXPECT_EQ(r->GetFloat(3), idx);
    }
    EXPECT_EQ(idx, int(std::size(cases)));
}

// Texts that repeat down a column (kinds, names) come back as they were stored, whatever
// the rows before held: the same text again, another in turn, one differing in case or
// length, empty, null, long or not ASCII.
TEST(SQLConnectionTest, SQLiteTextsThatRepeatComeBackAsStored)
{
    auto c = CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=\":memory:\";"));
    c->PrepareStatement(QStringLiteral("CREATE TABLE t (idx INTEGER, s VARCHAR(100))"))
        ->ExecuteUpdatePrepared();
    const QString longText(40, u'x');
    // Holds a repeat next to its twin and after others, a text that differs only in case, one
    // longer and one shorter by a character, and a null between two empty texts. A reader that
    // reuses the text before has to notice each of these.
    const QString values[] = { "", "CueIn", "Outro", "CueIn", "CueIn", "cuein", "CueIn2", "",
        "CueIn", QString(), "", longText, longText, QString::fromUtf8("Ölbaum"),
        QString::fromUtf8("Ölbaum"), "Outro", "Outr", "Outro" };
    auto insert = c->PrepareStatement(QStringLiteral("INSERT INTO t (idx, s) VALUES (:idx, :s)"));
    int idx = 0;
    for (const QString& value : values) {
        insert->SetIntByName(QStringLiteral("idx"), ++idx);
        if (value.isNull())
            insert->SetNullByName(QStringLiteral("s"), ftString);
        else
            insert->SetStringByName(QStringLiteral("s"), value);
        insert->ExecuteUpdatePrepared();
    }
    auto r = c->PrepareStatement(QStringLiteral("SELECT idx, s FROM t ORDER BY idx"))
                 ->ExecuteQueryPrepared();
    idx = 0;
    for (bool more = r->First(); more; more = r->Next()) {
        const QString& value = values[idx++];
        EXPECT_EQ(r->IsNull(2), value.isNull()) << idx;
        EXPECT_EQ(r->GetString(2), value) << idx;
        // A null text and an empty one compare equal as strings, so isNull is asked too: a stored
        // empty text must come back as a text that is not null.
        EXPECT_EQ(r->GetValue(2).toString().isNull(), value.isNull()) << idx;
    }
    EXPECT_EQ(idx, int(std::size(values)));
}

// The page cache of a SQLite connection, as SQLite reports it (negative: in KiB).
TEST(SQLConnectionTest, SQLitePageCacheIsSetFromTheConnectionString)
{
    // Opens a new database in memory with the options added and asks SQLite for the size in force.
    // A refused option throws already when the connection is created.
    const auto cacheSize = [](const QString& iOptions) {
        auto c = CreateSQLConnection(
            QStringLiteral("DriverID=SQLite;Database=\":memory:\";") + iOptions);
        auto r = c->PrepareStatement(QStringLiteral("PRAGMA cache_size"))->ExecuteQueryPrepared();
        return r->First() ? r->GetInt(1) : 0;
    };
    EXPECT_EQ(cacheSize(QStringLiteral("CacheSize=1024;")), -1024);
    // Without it, or with 0, SQLite's own default.
    EXPECT_EQ(cacheSize(QString()), -2000);
    EXPECT_EQ(cacheSize(QStringLiteral("CacheSize=0;")), -2000);
    for (const char* bad : { "CacheSize=-5;", "CacheSize=lots;", "CacheSize=\"1; DROP TABLE t\";" })
        EXPECT_THROW(cacheSize(QLatin1String(bad)), ESQLError) << bad;
}

} // namespace
