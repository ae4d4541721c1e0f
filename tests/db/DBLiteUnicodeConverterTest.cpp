// The conversion of a local database file of the old format with the real SQLite shell: its
// ANSI texts come out as UTF-8, the old item view stays behind, the playlists' slots get the
// current time form, names that a command interpreter would split stay whole, the dumps'
// folder goes, and a shell that fails leaves no output file.

#include "db/DBLiteUnicodeConverter.h"

#include "core/QuorvaneTypes.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs one SQL text on a file and returns the output as UTF-8 without the final newline. A failing
// shell marks the test as failed but doesn't stop it. The sqlite3 program has to be installed.
QString SQLite3(const QString& iFile, const QString& iSQL)
{
    const TToolResult r = RunTool(QStringLiteral("sqlite3"), { iFile, iSQL });
    EXPECT_EQ(r.ExitCode, 0) << r.Errors.toStdString();
    return QString::fromUtf8(r.Output).trimmed();
}

class DBLiteUnicodeConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dumps' folder is made in the temporary folder: one of the test's own.
        fOldTemp = qgetenv("TMPDIR");
        // The folder has to exist before TMPDIR names it. Since nothing else writes there, the
        // tests can demand that it is empty after a conversion.
        QDir().mkpath(fTemp);
        qputenv("TMPDIR", fTemp.toUtf8());
    }
    // The environment belongs to the whole process; without this, later tests would look for
    // temporary files in a folder that goes away with fDir.
    void TearDown() override { qputenv("TMPDIR", fOldTemp); }
    // An old file: a title in windows-1252 ("Café"), the old view, a playlist slot.
    QString OldFile(const QString& iName)
    {
        const QString file = fDir.File(iName);
        // The title is given as hex bytes 43 61 66 E9 and cast to text, so the single byte E9 gets
        // into the file as it is, instead of being sent as UTF-8 on the command line. The slots
        // are stored without milliseconds.
        SQLite3(file,
            QStringLiteral("CREATE TABLE items (idx INTEGER, title TEXT);"
                           "INSERT INTO items VALUES (1, CAST(X'436166E9' AS TEXT));"
                           "CREATE VIEW v_items AS SELECT idx FROM items;"
                           "CREATE TABLE playlist (slot TEXT, idx INTEGER);"
                           "INSERT INTO playlist VALUES ('2010-05-01 07:00:00', 1);"
                           "CREATE TABLE playlist_attributes (slot TEXT, name TEXT);"
                           "INSERT INTO playlist_attributes VALUES ('2010-05-01 07:00:00', 'a');"));
        return file;
    }

    testsupport::TempDir fDir;
    // Built from fDir, so it must stay declared after it.
    QString fTemp = fDir.File(QStringLiteral("tmp"));
    QByteArray fOldTemp;
    QStringList fLog;
};

TEST_F(DBLiteUnicodeConverterTest, AnOldFileBecomesACurrentOne)
{
    const QString input = OldFile(QStringLiteral("old library; rm -rf x \"q\".db"));
    const QString output = TDBLiteUnicodeConverter::OutputFileFor(input);
    // Just the extension changes; spaces, semicolon and quotes stay in the name.
    EXPECT_EQ(QFileInfo(output).fileName(), QStringLiteral("old library; rm -rf x \"q\".qvdb"));
    TDBLiteUnicodeConverter converter([this](const QString& iLine) { fLog.append(iLine); });
    converter.Convert(input, output);

    // SQLite3() decodes its output as UTF-8, so an E9 byte left unconverted would not come back as
    // "é" and the comparison would fail.
    EXPECT_EQ(SQLite3(output, QStringLiteral("SELECT title FROM items")), QStringLiteral("Café"));
    EXPECT_EQ(
        SQLite3(output, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='v_items'")),
        QStringLiteral("0"));
    // "07:00:00" has become "07:00:00.000". The slot is held in both playlist tables, so both must
    // change alike for their rows to keep matching.
    EXPECT_EQ(SQLite3(output, QStringLiteral("SELECT slot FROM playlist")),
        QStringLiteral("2010-05-01 07:00:00.000"));
    EXPECT_EQ(SQLite3(output, QStringLiteral("SELECT slot FROM playlist_attributes")),
        QStringLiteral("2010-05-01 07:00:00.000"));
    EXPECT_EQ(fLog.first(), QStringLiteral("Conversion process started"));
    EXPECT_EQ(fLog.last(), QStringLiteral("Finished"));
    EXPECT_TRUE(QDir(fTemp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty())
        << "the dumps' folder is gone";
    // The first call has created the output, so the same call now fails.
    EXPECT_THROW(converter.Convert(input, output), EMessage) << "an existing output is refused";
}

TEST_F(DBLiteUnicodeConverterTest, TheDumpIsConvertedLineByLine)
{
    QByteArray dump;
    for (int i = 0; i < 1000; ++i)
        dump += "INSERT INTO t VALUES('\xe9');\n";
    // The last line has no newline on purpose: what the converter appends must still start on a
    // line of its own.
    dump += "CREATE VIEW v_items AS SELECT 1;\nCREATE VIEW v_other AS SELECT 1;";
    QBuffer in(&dump);
    in.open(QIODevice::ReadOnly);
    QByteArray converted;
    QBuffer out(&converted);
    out.open(QIODevice::WriteOnly);
    TDBLiteUnicodeConverter([this](const QString& iLine) {
        fLog.append(iLine);
    }).ConvertDump(in, out);
    const QList<QByteArray> lines = converted.split('\n');
    // The one byte E9 has become the two bytes C3 A9 in each of the 1000 lines.
    EXPECT_EQ(lines.count("INSERT INTO t VALUES('\xc3\xa9');"), 1000);
    EXPECT_FALSE(converted.contains("v_items"));
    // The other view is kept, so views are dropped by name and not as a kind. The slot updates
    // follow directly after the last line of the dump.
    EXPECT_TRUE(converted.contains("CREATE VIEW v_other AS SELECT 1;\nUPDATE playlist SET slot="));
    // Progress is reported per 500 lines; the dump has 1002, so the two views at its end add no
    // third message.
    EXPECT_EQ(fLog, (QStringList { "500 lines...", "1000 lines..." }));
}

TEST_F(DBLiteUnicodeConverterTest, AShellThatFailsLeavesNoOutput)
{
    const QString input = OldFile(QStringLiteral("old.db"));
    const QString output = TDBLiteUnicodeConverter::OutputFileFor(input);
    // The Unix command "false" takes the place of the SQLite shell: it ignores its arguments and
    // exits with 1.
    TDBLiteUnicodeConverter converter([](const QString&) {}, QStringLiteral("false"));
    // A try block instead of EXPECT_THROW, because the message is checked as well: the program's
    // name at its start, the exit code at its end.
    try {
        converter.Convert(input, output);
        ADD_FAILURE() << "converted";
    } catch (const EMessage& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error executing false "))) << e.what();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Exit code 1"))) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(output));
    // The dumps' folder has to go after a failure too, not just after a finished conversion.
    EXPECT_TRUE(QDir(fTemp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
