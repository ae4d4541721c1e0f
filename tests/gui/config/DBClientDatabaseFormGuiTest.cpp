// The form of a connection through a database server, against a real server on loopback
// (its own SQLite database): the login tested as typed, a token from "Sign In", the
// database ID, stations and storages fetched, and the transcoding qualities, storage
// redirection and login method saved back into the connection.

#include "../ConfigGuiFixture.h"
#include "../ModalAnswer.h"

#include "db/AuthTestSupport.h"
#include "db/SQLMusicDatabases.h"

#include "gui/config/DBClientDatabaseConfigForm.h"

#include "db/DBClientDatabase.h"
#include "db/DBSimpleAuthManager.h"
#include "db/server/DBServerSlot.h"

#include "app/PasswordHash.h"
#include "core/StringsIntf.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

namespace {

// Two separate logins: this one sets up and opens the database on the server's side, while
// kPassword belongs to the user "editor", as whom the client signs in.
const QString kAdminPassword = QStringLiteral("form-Admin-1");
const QString kPassword = QStringLiteral("Secret");

// Holds both ends of the connection in one process. The server's objects are made on
// fServerInstance and the client's on fInstance, so what the client knows of the database has to
// come through the slot.
class DBClientDatabaseFormGuiTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        fServerInstance = TSQLMusicInstance::New(fDir.Path() + u'/');
        const QString music = fDir.Path() + QStringLiteral("/music");
        QDir().mkpath(music);
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        fDB->Setup(kAdminPassword, music);
        const SQLConnectionPtr c = fDB->Connect();
        // The object has no name and is gone at the end of the statement; what counts is the work
        // its construction does on this connection before the user is added.
        TDBSimpleAuthManager(fServerInstance->Instance(), c);
        AddUser(c, ScopeID(c, QStringLiteral("")), QStringLiteral("editor"), QStringLiteral("-"),
            TPasswordHash::Hash(kPassword, 1000),
            LevelText(fServerInstance->Instance(), ulManager));
        fConnection = fDB->Configured(fServerInstance->Instance(), kAdminPassword);
        fSlot = Ref<TDBServerSlot>(
            NewObject<TDBServerSlot>(fServerInstance->Instance(), fConnection));
        // Port 0 lets the system pick a free port, so the test does not depend on a fixed one.
        // BoundPort gives the real number once the slot is active, and the client is set to that.
        fSlot->SetPort(0);
        fSlot->SetEnabled(true);
        fSlot->SetActive(true);
        // If this fails, the body of the test is skipped but TearDown still runs, with fClient not
        // yet made.
        ASSERT_NE(fSlot->BoundPort(), 0) << fSlot->GetLog().join(u'\n').toStdString();

        fClient = Ref<TDBClientDatabase>(NewObject<TDBClientDatabase>(fInstance.Self()));
        fClient->SetHost(QStringLiteral("127.0.0.1"));
        fClient->SetPort(fSlot->BoundPort());
        fClient->SetAuthUser(QStringLiteral("editor"));
        fClient->SetAuthPassword(kPassword);
        // The braces set all entries to zero. Only apOnAir is given a quality, so the form can be
        // seen to show "High" for it and "Default" for apPFL.
        TAudioQualityMapping qualities {};
        qualities[apOnAir] = aqHigh;
        fClient->SetAudioQualityMapping(qualities);
    }
    void TearDown() override
    {
        // The slot may be missing if SetUp stopped early. It is shut down first, then the objects
        // made on the two instances are let go, and the server's instance is released last.
        if (fSlot)
            fSlot->SetActive(false);
        fSlot = nullptr;
        fConnection = nullptr;
        fClient = nullptr;
        fServerInstance->Release();
    }
    // Without a parent widget the unique_ptr is the form's one owner. The form is given fClient
    // itself, so after OkClick the tests read the result straight from fClient.
    std::unique_ptr<TDBClientDatabaseConfigForm> Form()
    {
        return std::unique_ptr<TDBClientDatabaseConfigForm>(
            TBaseConfigForm::New<TDBClientDatabaseConfigForm>(nullptr, fInstance.Self(),
                Ref<IInterface>(static_cast<IDatabase*>(fClient.get())), nullptr));
    }

    TConfigGuiInstance fInstance;
    // Declared before fDB, so the folder is removed after the database object that keeps its files
    // there.
    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fServerInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<TDBServerSlot> fSlot;
    Ref<TDBClientDatabase> fClient;
};

// One pass through the form in the order a user would take, with the steps building on each other:
// the token from SignIn carries the later requests, and the fetched storages are the rows that get
// their locations.
TEST_F(DBClientDatabaseFormGuiTest, TalksToTheServerAsTypedAndSavesWhatWasEdited)
{
    const auto form = Form();
    const QTabWidget* pages = form->findChild<QTabWidget*>(QStringLiteral("pcMain"));
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
    EXPECT_EQ(tabs.join(u','),
        QStringLiteral("Connection,Settings,Options,Storage Redirection,Transcoding,Advanced"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("QuorvaneDB (Internet Client) Configuration"));
    EXPECT_EQ(form->edHost->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(form->udPort->value(), fSlot->BoundPort());
    EXPECT_TRUE(form->rbAuthMethodCredentials->isChecked());
    EXPECT_EQ(form->edAuthPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->QualityBox(apOnAir)->currentText(), QStringLiteral("High"));
    EXPECT_EQ(form->QualityBox(apPFL)->currentText(), QStringLiteral("Default"));

    // The login as typed, not as saved.
    form->TestLogin();
    // fClient still holds the right password here, so a login that used the saved values would
    // succeed. The exception shows that the text in the edit is what counts.
    form->edAuthPassword->setText(QStringLiteral("wrong"));
    EXPECT_THROW(form->TestLogin(), EDBBackendException);
    form->edAuthPassword->setText(kPassword);

    form->SignIn(QStringLiteral("editor"), kPassword);
    EXPECT_FALSE(form->edAuthToken->text().isEmpty());
    EXPECT_TRUE(form->rbAuthMethodToken->isChecked());
    // The password in the edit is wrong again, but SignIn has switched the form to the token, so
    // the login test passes without it.
    form->edAuthPassword->setText(QStringLiteral("no longer used"));
    form->TestLogin();

    form->FetchDatabaseID();
    EXPECT_EQ(form->edDatabaseID->text(), fConnection->GetDatabaseID());
    const QStringList stations = form->StationLines();
    // Stops here on an empty list, since first() below needs an entry.
    ASSERT_FALSE(stations.isEmpty());
    EXPECT_TRUE(stations.first().startsWith(QStringLiteral("1=")))
        << stations.join(u' ').toStdString();

    // The list stays empty until the storages are fetched from the server.
    EXPECT_TRUE(form->StorageRows().isEmpty());
    form->RetrieveStorages();
    ASSERT_EQ(form->StorageRows().size(), 1);
    // The first argument is the row, and the three texts are the override, backup and cache
    // locations. After OK the override and the cache hold "1=" and their path, while the empty
    // backup leaves no line behind.
    form->SetStorageLocations(
        0, QStringLiteral("/mirror/music"), QString(), QStringLiteral("/cache"));
    EXPECT_TRUE(form->StorageRows().first().endsWith(QStringLiteral("\t/mirror/music")));

    // The enum value is used as the index, so the box must list the qualities in the order of the
    // enum.
    form->QualityBox(apPFL)->setCurrentIndex(aqLow);
    form->edAuthPassword->setText(kPassword);
    form->OkClick();
    EXPECT_EQ(fClient->GetAudioQualityMapping()[apPFL], aqLow);
    // The quality that was not touched in the form comes through the save unchanged.
    EXPECT_EQ(fClient->GetAudioQualityMapping()[apOnAir], aqHigh);
    EXPECT_EQ(fClient->GetAuthMethod(), amToken);
    EXPECT_FALSE(fClient->GetAuthToken().isEmpty());
    EXPECT_EQ(fClient->GetDatabaseID(), fConnection->GetDatabaseID());
    EXPECT_EQ(
        fClient->GetOverrideLocations()->GetText().trimmed(), QStringLiteral("1=/mirror/music"));
    EXPECT_EQ(fClient->GetCacheLocations()->GetText().trimmed(), QStringLiteral("1=/cache"));
    EXPECT_TRUE(fClient->GetBackupLocations()->GetCount() == 0);
    EXPECT_FALSE(fSlot->GetLog().join(u'\n').contains(kPassword)) << "no password in the log";
}

TEST_F(DBClientDatabaseFormGuiTest, SavingWithoutADatabaseIDOffersToFetchIt)
{
    // Yes saves with the fetched ID, No saves without one, and Cancel leaves the connection as it
    // was.
    struct TCase {
        QMessageBox::StandardButton Answer;
        bool Saved;
        bool HasID;
    };
    const TCase cases[] = {
        { QMessageBox::Yes, true, true },
        { QMessageBox::No, true, false },
        { QMessageBox::Cancel, false, false },
    };
    for (const TCase& c : cases) {
        // The three cases share fClient, so both values are emptied before the form is made and
        // reads them; a case would otherwise pass on what the one before it saved.
        fClient->SetDatabaseID(QString());
        fClient->SetInboxFolder(QString());
        const auto form = Form();
        // The inbox folder is the witness for the save. It has nothing to do with the ID, so
        // "saved" and "ID fetched" can be told apart.
        form->edInboxFolder->setText(QStringLiteral("/inbox"));
        QString question;
        // Arranged beforehand, because OkClick does not go on until the box has been answered. The
        // text of the box ends up in question.
        AnswerMessageBox(c.Answer, &question);
        form->OkClick();
        EXPECT_EQ(question,
            QStringLiteral(
                "Database ID has not yet been retrieved. Do you want to retrieve it now?"));
        EXPECT_EQ(fClient->GetInboxFolder() == QLatin1String("/inbox"), c.Saved) << c.Answer;
        // Compared with the ID the server's own connection reports, so an ID that is merely not
        // empty would not do.
        EXPECT_EQ(fClient->GetDatabaseID() == fConnection->GetDatabaseID(), c.HasID) << c.Answer;
    }
}

} // namespace
