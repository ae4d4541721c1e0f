// The forms of the two kinds of SQL connections to the music database, as the
// configuration program picks them for a connection object, on databases made by the
// test: a local file created from the form (schema 25, a braced GUID, the station
// "Default", read back with sqlite3) and opened again, "Check now" with its three answers,
// an upgrade of a version-16 file with its backup copy, the maintenance tasks counted in
// rows, the administrator's password changed through its dialog, and on the PostgreSQL
// and MariaDB test servers the connection test before and after the set-up.

#include "SQLConnectionFormsFixture.h"

#include "../WhenShown.h"

#include "gui/config/ConfigProgramClasses.h"
#include "gui/config/DBLiteUnicodeConverterForm.h"
#include "gui/config/LocalSQLDBConnectionConfigForm.h"
#include "gui/config/NetworkSQLDBConnectionConfigForm.h"
#include "gui/config/SimpleAuthChangePasswordForm.h"

#include "gui/framework/ConfigPageIntf.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "db/intf/DBAccessIntf.h"
#include "db/DBSimpleAuthManager.h"
#include "db/LocalSQLDBConnection.h"
#include "db/NetworkSQLDBConnection.h"
#include "db/SQLMusicDatabases.h"
#include "db/SQLScripts.h"
#include "db/intf/StationGroups.h"

#include "platform/sql/SQLIntf.h"

#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Drives the connection forms through their buttons and public methods and checks the result from
// outside, with the sqlite3 tool, a second connection or the connection object. FormFor opens the
// form that belongs to a connection, while the fixture answers confirmations with yes and collects
// the messages that LastSaid returns. Answers for dialogs are registered with WhenShown before the
// click that opens them, because that click returns only after the dialog has closed. The server
// tests run the same steps for each server kind and are skipped where no test database is
// available.
const QString kAdminPassword = QStringLiteral("forms-Admin-1");

// Splits the text first because a prepared statement holds a single SQL statement; the parts then
// run in the order of the script.
void ExecSQLText(const SQLConnectionPtr& iConnection, const QString& iText)
{
    for (const TSQLScriptStatement& s : SplitSQLScript(iText))
        iConnection->PrepareStatement(s.SQL)->ExecuteUpdatePrepared();
}

// Runs the sqlite3 program on the file, so what a test reads does not pass through the database
// code under test. The output is trimmed because the tool ends it with a line break. A failing
// call is reported but does not stop the test, and the caller then compares whatever was printed.
QString SQLite3(const QString& iFile, const QString& iSQL)
{
    const TToolResult r = RunTool(QStringLiteral("sqlite3"), { iFile, iSQL });
    EXPECT_EQ(r.ExitCode, 0) << r.Errors.toStdString();
    return QString::fromUtf8(r.Output).trimmed();
}

TEST_F(SQLConnectionFormsGuiTest, ALocalFileCreatedFromTheFormIsACurrentMusicDatabase)
{
    const Ref<TLocalSQLDBConnection> connection = Local();
    // The connection is handed over as its IDatabase interface, and FormFor fails the test if the
    // form picked for it is of another class.
    const auto form = FormFor<TLocalSQLDBConnectionConfigForm>(
        Ref<IInterface>(static_cast<IDatabase*>(connection.get())));
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->OkEnabled()) << "no file yet";

    // "Create new database..." through its save dialog, on a file that exists.
    const QString file = fDir.File(QStringLiteral("library.qvdb"));
    // The chosen file already exists and is no database, so the set-up has to replace its content.
    testsupport::WriteFileBytes(file, "not a database");
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        EXPECT_TRUE(iRequest.Save);
        return TFileDialogResult { true, { file }, 1 };
    });
    // Registered before btnNew is clicked, since the click does not return until this password
    // dialog is closed.
    WhenShown<TSimpleAuthChangePasswordForm>([](TSimpleAuthChangePasswordForm* iAsk) {
        iAsk->edNewPassword->setText(kAdminPassword);
        iAsk->edConfirmPassword->setText(kAdminPassword);
        iAsk->btnOk->click();
    });
    form->btnNew->click();
    EXPECT_EQ(LastSaid(), QStringLiteral("Setup completed successfully."));
    EXPECT_TRUE(form->OkEnabled());
    EXPECT_EQ(SQLite3(file, QStringLiteral("SELECT value FROM config WHERE name='schemaversion'")),
        QStringLiteral("25"));
    const QString id = SQLite3(file, QStringLiteral("SELECT value FROM config WHERE name='dbid'"));
    // The ID is 36 characters of upper-case hex digits and hyphens in braces; lower-case digits
    // would fail here.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}$")).match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(form->edDatabaseID->text(), id);
    EXPECT_EQ(
        SQLite3(file, QStringLiteral("SELECT name FROM stations")), QStringLiteral("Default"));
    EXPECT_FALSE(
        SQLite3(file, QStringLiteral("SELECT value FROM config WHERE name='adminpassword'"))
            .contains(kAdminPassword))
        << "only a digest is stored";

    // Saved into the connection, which then signs in as the administrator.
    form->Save();
    // The connection started without a file name, so the name can only have come from Save.
    EXPECT_EQ(connection->GetFilename(), file);
    connection->SetAuthPassword(kAdminPassword);
    EXPECT_NO_THROW(
        connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), false));

    // Opened again in a new form; a file of another program has no database ID.
    const auto again = FormFor<TLocalSQLDBConnectionConfigForm>(
        Ref<IInterface>(static_cast<IDatabase*>(Local().get())));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->OpenDatabaseFile(file));
    EXPECT_EQ(again->edDatabaseID->text(), id);
    const QString foreign = fDir.File(QStringLiteral("other.qvdb"));
    // The tool creates the file. Its config table has the right columns but no rows, so the
    // refusal is due to the missing ID and not to a missing table.
    SQLite3(foreign, QStringLiteral("CREATE TABLE config (name TEXT, value TEXT)"));
    EXPECT_FALSE(again->OpenDatabaseFile(foreign));
    EXPECT_EQ(again->edFilename->text(), file) << "unchanged";
}

TEST_F(SQLConnectionFormsGuiTest, CheckUpgradeAndMaintenanceWorkOnTheFileAsTyped)
{
    // A version-16 file made from the old schema, with one playlist row of 2024 and one
    // icon.
    const QString file = fDir.File(QStringLiteral("old.qvdb"));
    {
        QFile script(QStringLiteral(QUORVANE_DB_TEST_DATA_DIR "/schema_16_sqlite.sql"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        // The connection is local to this block, so the test has let go of the file before the
        // form works on it.
        const SQLConnectionPtr c
            = TLocalSQLDBConnection::CreateConnection(file, QStringLiteral("FULL"), QString());
        ExecSQLText(c, QString::fromLatin1(script.readAll()));
        // Completes the empty tables: the version that the check reads, an ID, a station, and a
        // playlist row old enough for the clean-up below.
        ExecSQLText(c,
            QStringLiteral(
                "INSERT INTO config VALUES ('schemaversion', '16');"
                "INSERT INTO config VALUES ('dbid', '{11111111-2222-3333-4444-555555555555}');"
                "INSERT INTO stations (idx, name) VALUES (1, 'Main');"
                "INSERT INTO playlist VALUES (1, '2024-03-01 07:00:00', 0, 1, 180, NULL, NULL)"));
    }
    const Ref<TLocalSQLDBConnection> connection = Local();
    // Set before the form is made, because the form takes the file from the connection.
    connection->SetFilename(file);
    const auto form = FormFor<TLocalSQLDBConnectionConfigForm>(
        Ref<IInterface>(static_cast<IDatabase*>(connection.get())));
    ASSERT_TRUE(form);
    // Upgrading is offered only after a check has found an older version, so the button starts
    // disabled.
    EXPECT_FALSE(form->btnUpgradeUpgrade->isEnabled());
    form->btnUpgradeCheck->click();
    EXPECT_EQ(form->lblUpgradeCurrent->text(), QStringLiteral("16"));
    EXPECT_EQ(LastSaid(), QStringLiteral("Your database schema needs to be upgraded."));
    ASSERT_TRUE(form->btnUpgradeUpgrade->isEnabled());
    form->btnUpgradeUpgrade->click();
    EXPECT_EQ(LastSaid(), QStringLiteral("Upgrade completed successfully."));
    EXPECT_EQ(form->lblUpgradeCurrent->text(), QStringLiteral("25"));
    // The backup is named after the file plus the version it had, here old.qvdb.16.
    EXPECT_EQ(SQLite3(file + QStringLiteral(".16"),
                  QStringLiteral("SELECT value FROM config WHERE name='schemaversion'")),
        QStringLiteral("16"))
        << "the backup copy keeps the old version";
    form->btnUpgradeCheck->click();
    EXPECT_EQ(LastSaid(), QStringLiteral("Your database schema is up to date."));
    EXPECT_FALSE(form->btnUpgradeUpgrade->isEnabled());

    // Old playlists go, and so do the icons.
    SQLite3(file, QStringLiteral("INSERT INTO item_icons (item, data) VALUES (1, 'AAAA')"));
    // The task reads the value straight from the form: nothing has been saved to the connection,
    // and the row of March 2024 is still deleted.
    form->udPlaylistsMaxAge->setValue(30);
    form->btnDeleteOldPlaylists->click();
    EXPECT_EQ(LastSaid(), QStringLiteral("Task completed."));
    EXPECT_EQ(SQLite3(file, QStringLiteral("SELECT COUNT(*) FROM playlist")), QStringLiteral("0"));
    form->btnDeleteIcons->click();
    EXPECT_EQ(
        SQLite3(file, QStringLiteral("SELECT COUNT(*) FROM item_icons")), QStringLiteral("0"));

    // A version this program does not know yet.
    SQLite3(file, QStringLiteral("UPDATE config SET value='26' WHERE name='schemaversion'"));
    // 26 is one above the current 25. This is the third answer of the check, and it must not offer
    // an upgrade.
    form->btnUpgradeCheck->click();
    EXPECT_TRUE(LastSaid().startsWith(QStringLiteral("This software version is too old")))
        << LastSaid().toStdString();
    EXPECT_FALSE(form->btnUpgradeUpgrade->isEnabled());
}

TEST_F(SQLConnectionFormsGuiTest, TheAdministratorsPasswordChangesThroughItsDialog)
{
    const QString file = fDir.File(QStringLiteral("admin.qvdb"));
    const Ref<TLocalSQLDBConnection> connection = Local();
    const auto form = FormFor<TLocalSQLDBConnectionConfigForm>(
        Ref<IInterface>(static_cast<IDatabase*>(connection.get())));
    ASSERT_TRUE(form);
    // Creates the database without any dialog, so the only password dialogs in this test are those
    // of the change itself.
    ASSERT_TRUE(form->CreateDatabaseFile(file, kAdminPassword));

    // A wrong old password: the error, and the dialog again with what was typed; then right.
    int asked = 0;
    // Declared before it is assigned because the lambda passes itself on to WhenShown. It is
    // captured by reference, so it has to live until the click on btnChangeAdminPassword has
    // returned.
    std::function<void(TSimpleAuthChangePasswordForm*)> answer;
    answer = [&](TSimpleAuthChangePasswordForm* iDialog) {
        ++asked;
        if (asked == 1) {
            iDialog->edOldPassword->setText(QStringLiteral("wrong"));
            iDialog->edNewPassword->setText(QStringLiteral("new-Admin-2"));
            iDialog->edConfirmPassword->setText(QStringLiteral("new-Admin-2"));
            // Registered again before btnOk is clicked below, since that click leads to the second
            // dialog; without it nobody would answer that one.
            WhenShown<TSimpleAuthChangePasswordForm>(answer);
        } else {
            // The second dialog must still hold the new password, so only the old one is typed
            // again.
            EXPECT_EQ(iDialog->edNewPassword->text(), QStringLiteral("new-Admin-2"));
            iDialog->edOldPassword->setText(kAdminPassword);
        }
        iDialog->btnOk->click();
    };
    WhenShown<TSimpleAuthChangePasswordForm>(answer);
    form->btnChangeAdminPassword->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(LastSaid(), QStringLiteral("Password changed successfully."));
    const SQLConnectionPtr c
        = TLocalSQLDBConnection::CreateConnection(file, QStringLiteral("FULL"), QString());
    // Both checks are needed: the new password must be accepted and the former one refused.
    EXPECT_TRUE(TDBSimpleAuthManager::CheckAdminPassword(c, QStringLiteral("new-Admin-2"), false));
    EXPECT_FALSE(TDBSimpleAuthManager::CheckAdminPassword(c, kAdminPassword, false));

    // The dialog's own refusals.
    TSimpleAuthChangePasswordForm dialog(nullptr, true);
    // Refusal can be asked without showing the dialog. Both edits are empty here and therefore
    // equal, so emptiness has to be tested apart from the comparison.
    EXPECT_EQ(dialog.Refusal(), QStringLiteral("Password must not be empty."));
    dialog.edNewPassword->setText(QStringLiteral("a"));
    dialog.edConfirmPassword->setText(QStringLiteral("b"));
    EXPECT_EQ(dialog.Refusal(), QStringLiteral("Password do not match."));
}

// A file of the old format: the warning when the form opens (an upper-case ".DB" too), and
// the conversion from the Upgrade page, after which the form names the new file.
TEST_F(SQLConnectionFormsGuiTest, AnOldFileIsConvertedFromTheUpgradePage)
{
    const QString old = fDir.File(QStringLiteral("STATION.DB"));
    // The title is put in as raw bytes. E9 is é in Latin-1 but not valid UTF-8 by itself, so
    // reading "Café" back at the end proves that the text was converted and not just copied.
    SQLite3(old,
        QStringLiteral("CREATE TABLE items (idx INTEGER, title TEXT);"
                       "INSERT INTO items VALUES (1, CAST(X'436166E9' AS TEXT));"
                       "CREATE TABLE playlist (slot TEXT);"
                       "CREATE TABLE playlist_attributes (slot TEXT);"));
    const Ref<TLocalSQLDBConnection> connection = Local();
    connection->SetFilename(old);
    const auto form = FormFor<TLocalSQLDBConnectionConfigForm>(
        Ref<IInterface>(static_cast<IDatabase*>(connection.get())));
    ASSERT_TRUE(form);
    // Searches all messages so far, as the warning need not be the last one given while the form
    // opens.
    EXPECT_TRUE(fSaid.join(u'\n').contains(QStringLiteral("Please perform a Unicode conversion")))
        << fSaid.join(u'\n').toStdString();
    ASSERT_TRUE(form->btnConvertToUnicode->isEnabled());
    QString failed;
    // On success the dialog closes by itself during the click. If it is still visible, the log is
    // copied and the dialog rejected; otherwise the click on btnConvertToUnicode would never
    // return and the test would hang.
    WhenShown<TDBLiteUnicodeConverterForm>([&](TDBLiteUnicodeConverterForm* iConverter) {
        iConverter->btnConvert->click();
        // A failure leaves the dialog open with its messages.
        if (iConverter->isVisible()) {
            failed = iConverter->memLog->toPlainText();
            iConverter->reject();
        }
    });
    form->btnConvertToUnicode->click();
    // The new file keeps the base name and only changes the extension: STATION.DB becomes
    // STATION.qvdb.
    const QString converted = fDir.File(QStringLiteral("STATION.qvdb"));
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
    EXPECT_EQ(form->edFilename->text(), converted);
    EXPECT_EQ(LastSaid(), QStringLiteral("Conversion completed successfully."));
    EXPECT_EQ(
        SQLite3(converted, QStringLiteral("SELECT title FROM items")), QStringLiteral("Café"));
    // The form now names the converted file, for which no conversion is offered.
    EXPECT_FALSE(form->btnConvertToUnicode->isEnabled());
}

// The parameter is the server kind that TSQLMusicDatabase gets; the fixture's set-up and tear-down
// run for each one.
class NetworkSQLConnectionFormGuiTest : public SQLConnectionFormsGuiTest,
                                        public testing::WithParamInterface<const char*> { };

TEST_P(NetworkSQLConnectionFormGuiTest, TheTestBeforeAndAfterTheSetUp)
{
    TSQLMusicDatabase db(QString::fromLatin1(GetParam()), fDir.Path());
    // A machine without the server skips the case instead of failing it; GTEST_SKIP also leaves
    // the test here, before the connection data is used.
    if (!db.SkipReason.isEmpty())
        GTEST_SKIP() << db.SkipReason.toStdString();
    const Ref<TNetworkSQLDBConnection> connection(
        NewObject<TNetworkSQLDBConnection>(fInstance.Self()));
    // The connection gets its data before the form is made, which copies it into its edits.
    connection->SetServerType(db.ServerType);
    connection->SetHost(db.Host);
    connection->SetPort(db.Port);
    connection->SetDatabase(db.Database);
    connection->SetUser(db.User);
    connection->SetPassword(db.Password);
    const auto form = FormFor<TNetworkSQLDBConnectionConfigForm>(
        Ref<IInterface>(static_cast<IDatabase*>(connection.get())));
    ASSERT_TRUE(form);
    // The list index is compared with the enum value, so the entries of cbServerType must stay in
    // the order of the enum.
    EXPECT_EQ(form->cbServerType->currentIndex(), int(db.ServerType));
    EXPECT_EQ(form->edHostname->text(), db.Host);
    // Before the set-up the server answers but the config table is missing. The message must tell
    // this from a failed connection; only its beginning is compared because more text follows.
    EXPECT_TRUE(form->TestSQLConnection().startsWith(
        QStringLiteral("SQL connection is working, but config table not found")));
    ASSERT_TRUE(form->SetupDatabase(kAdminPassword));
    EXPECT_EQ(form->TestSQLConnection(), QStringLiteral("SQL connection OK."));
    EXPECT_FALSE(form->edDatabaseID->text().isEmpty());
    // A second set-up is refused and changes nothing.
    fSaid.clear();
    // Kept to show that the refused second set-up did not give the database a new ID.
    const QString id = form->edDatabaseID->text();
    EXPECT_FALSE(form->SetupDatabase(kAdminPassword));
    EXPECT_EQ(form->edDatabaseID->text(), id);
}

// The parameter also serves as the test's name suffix, where gtest allows only letters, digits and
// underscores, so a further server kind has to keep to these.
INSTANTIATE_TEST_SUITE_P(Servers, NetworkSQLConnectionFormGuiTest, testing::Values("PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
