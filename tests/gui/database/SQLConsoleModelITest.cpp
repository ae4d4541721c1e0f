// The SQL console's model on music libraries made by the test on SQLite and PostgreSQL: what
// runs as a query and what as a statement, the rows and the counts it gives, a failing text
// that leaves the previous result, the CSV it saves, and a user below the administrator's
// level whose text never reaches the database.

#include "DBLibraryGuiTest.h"

#include "gui/database/dialogs/SQLConsoleModel.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each TEST_P below runs once per engine name. Engine() passes the name to the base fixture, which
// makes the library on that database.
class SQLConsoleModelITest : public DBLibraryTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    QString Engine() const override { return QString::fromLatin1(GetParam()); }
    QString ConfigValue(const QString& iName)
    {
        const SQLResultSetPtr r
            = fDB->Connect()
                  ->PrepareStatement(
                      QStringLiteral("SELECT value FROM config WHERE name = '%1'").arg(iName))
                  ->ExecuteQueryPrepared();
        return r->First() ? r->GetString(1) : QStringLiteral("<none>");
    }
};

TEST(SQLConsoleModelTest, OnlyTextsThatStartWithSelectAreQueries)
{
    // Leading white space and letter case do not matter, and no blank is needed after the word, as
    // "SeLeCt*" shows. A leading comment makes the text a statement even though "select" stands in
    // it.
    const struct {
        const char* Text;
        bool Query;
    } cases[] = { { "SELECT 1", true }, { "  \n\t select 1", true }, { "SeLeCt*", true },
        { "UPDATE config SET value = 1", false }, { " -- select\nDELETE FROM x", false },
        { "", false }, { "selec", false } };
    for (const auto& c : cases)
        EXPECT_EQ(TSQLConsoleModel::IsQuery(QString::fromLatin1(c.Text)), c.Query) << c.Text;
}

TEST_P(SQLConsoleModelITest, QueriesGiveRowsAndStatementsTheirCounts)
{
    TSQLConsoleModel model(fAccess);
    // One INSERT with two value lists counts as two affected rows, not as one statement.
    ASSERT_TRUE(model.Execute(QStringLiteral(
        "INSERT INTO config (name, value) VALUES ('console a', '1'), ('console b', '2')")))
        << model.Status().toStdString();
    EXPECT_EQ(model.Status(), QStringLiteral("Query executed succesfully, 2 rows affected"));

    // The leading blanks and small letters take the query path through the model as well. The
    // ordering fixes which row is at index 1.
    ASSERT_TRUE(model.Execute(QStringLiteral(
        "  select name, value from config where name like 'console%' order by name")))
        << model.Status().toStdString();
    EXPECT_EQ(model.Columns(), (QStringList { QStringLiteral("name"), QStringLiteral("value") }));
    ASSERT_EQ(model.Rows().size(), 2u);
    EXPECT_EQ(model.Rows()[1], (QStringList { QStringLiteral("console b"), QStringLiteral("2") }));
    EXPECT_EQ(model.Status(), QStringLiteral("2 rows"));

    // A failing text keeps what was shown and says why.
    EXPECT_FALSE(model.Execute(QStringLiteral("SELECT nothing FROM nowhere")));
    EXPECT_TRUE(model.Failed());
    EXPECT_FALSE(model.Status().isEmpty());
    // The two rows are those of the query before; only the status and the failed flag have
    // changed.
    EXPECT_EQ(model.Rows().size(), 2u);

    // An empty result is not a failure: it replaces the old rows and still brings its column
    // names.
    ASSERT_TRUE(model.Execute(QStringLiteral("SELECT name FROM config WHERE name = 'none'")));
    EXPECT_EQ(model.Columns(), QStringList { QStringLiteral("name") });
    EXPECT_TRUE(model.Rows().empty());
    EXPECT_EQ(model.Status(), QStringLiteral("0 rows"));

    ASSERT_TRUE(
        model.Execute(QStringLiteral("update config set value = 'x' where name like 'console%'")));
    EXPECT_EQ(model.Status(), QStringLiteral("Query executed succesfully, 2 rows affected"));
    // A statement that succeeds clears the table shown, unlike a failing text, which leaves it.
    EXPECT_TRUE(model.Columns().isEmpty());
    EXPECT_TRUE(model.Rows().empty());
    EXPECT_EQ(ConfigValue(QStringLiteral("console a")), QStringLiteral("x"));
}

TEST_P(SQLConsoleModelITest, SavesRfc4180WithAHeader)
{
    TSQLConsoleModel model(fAccess);
    // The four columns cover a blank, a comma, a quote and a column name with a blank in it,
    // without needing any table.
    ASSERT_TRUE(model.Execute(
        QStringLiteral("SELECT 'a b' AS plain, 'c,d' AS comma, 'e\"f' AS quote, 'g' AS \"h i\"")))
        << model.Status().toStdString();
    const QString file = fDir.File(QStringLiteral("result.csv"));
    QString error;
    ASSERT_TRUE(model.SaveCSV(file, error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the comma and the quote cause quoting, and an inner quote is doubled: e"f becomes
    // "e""f". Blanks stay bare, and each line ends in CR LF, the last one too.
    EXPECT_EQ(f.readAll(), QByteArray("plain,comma,quote,h i\r\na b,\"c,d\",\"e\"\"f\",g\r\n"));
    f.close();

    // After a statement there is nothing to save.
    ASSERT_TRUE(model.Execute(QStringLiteral("DELETE FROM config WHERE name = 'none'")));
    // Saving without a result still succeeds. It writes over the file from before, so the old rows
    // must not remain in it.
    ASSERT_TRUE(model.SaveCSV(file, error));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().isEmpty());
}

TEST_P(SQLConsoleModelITest, BelowTheAdministratorNothingRuns)
{
    EXPECT_TRUE(TSQLConsoleModel::Permitted(fAccess));
    // The value is read before the attempt, since comparing it afterwards proves that the update
    // never ran, whatever the model reports.
    const QString id = ConfigValue(QStringLiteral("dbid"));
    const Ref<IDBAccess> manager = SignedIn(ulManager);
    EXPECT_FALSE(TSQLConsoleModel::Permitted(manager));
    TSQLConsoleModel model(manager);
    EXPECT_FALSE(
        model.Execute(QStringLiteral("UPDATE config SET value = 'taken' WHERE name = 'dbid'")));
    EXPECT_EQ(model.Status(), QStringLiteral("The SQL console is for the administrator only."));
    EXPECT_EQ(ConfigValue(QStringLiteral("dbid")), id);
}

// The engine's name becomes part of the test's name in place of a running number. gtest accepts
// only simple characters there, so a new engine name should consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(Engines, SQLConsoleModelITest, ::testing::Values("SQLite", "PG"),
    [](const ::testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
