// The import settings form on a real SQLite music library with three storages (two folders
// and one reached over HTTP): it shows and saves the settings' own storage, or the first one
// for a storage the library does not know; "..." browses only below a local storage and
// keeps what lies below it; the transcoding format is edited as a copy that Cancel drops;
// the import tasks come back as they went in; a subfolder typed that climbs out of its
// storage is not saved; a database without storages, and one reached through the database
// server, whose storages have no folder here.

#include "../../db/SQLMusicDatabases.h"

#include "gui/config/dbimporter/DBImportSettingsConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/GUIEnumSet.h"

#include "db/AuthTestSupport.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBClientDatabase.h"
#include "db/intf/DBImportSettings.h"
#include "db/DBSimpleAuthManager.h"
#include "db/server/DBServerSlot.h"

#include "app/PasswordHash.h"

#include "audio/BassFileEncoderSettings.h"
#include "audio/intf/FileEncoderIntf.h"

#include "core/InstanceObject.h"

#include "support/TestSupport.h"

#include "../ConfigGuiFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kImportFormPassword = QStringLiteral("form-Admin-1");

// The error box the form shows; none when it shows none.
QMessageBox* VisibleBox(const QWidget& iForm)
{
    // Looks among the form's children for a box that is still open. A box that was closed may
    // remain as a child, which is why being visible is the test; null means that no error is
    // shown.
    for (QMessageBox* box : iForm.findChildren<QMessageBox*>())
        if (box->isVisible())
            return box;
    return nullptr;
}

// Finds the button by its exact label, at any depth in the form, so that a test can click it as a
// user would. Gives null when there is no such button.
QPushButton* OkButton(const QWidget& iForm)
{
    for (QPushButton* button : iForm.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("OK"))
            return button;
    return nullptr;
}

class DBImportSettingsFormGuiTest : public ::testing::Test {
protected:
    // Runs once before the first fixture is constructed, so the application object is there before
    // any widget or member that may need it.
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    DBImportSettingsFormGuiTest()
    {
        const QString root = fDir.Path() + QStringLiteral("/root/");
        fMusic = TSQLMusicInstance::New(root);
        // Registered on fMusic before fSettings is made on the same instance. The import settings
        // need a file encoder class to have a transcoding format that the tests can edit.
        fMusic->Factory().RegisterClass(IFileEncoderSettings::IID,
            TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        fLibrary = fDir.Path() + QStringLiteral("/Library");
        // Setting up the database with this folder already gives it one storage, "Music". The two
        // rows inserted below make it three: two local folders and one address.
        fDB->Setup(kImportFormPassword, fLibrary);
        const SQLConnectionPtr c = fDB->Connect();
        for (const auto& [name, location] :
            { std::pair { "Jingles", fDir.Path() + QStringLiteral("/Jingles") },
                std::pair { "Server", QStringLiteral("http://db.example.invalid/storage/") } }) {
            const SQLStatementPtr s = c->PrepareStatement(QStringLiteral(
                "INSERT INTO storages (name, defaultLocation) VALUES (:name, :location)"));
            s->SetStringByName(QStringLiteral("name"), QString::fromLatin1(name));
            s->SetStringByName(QStringLiteral("location"), location);
            s->ExecuteUpdatePrepared();
        }
        const Ref<TBaseSQLDBConnection> connection
            = fDB->Configured(fMusic->Instance(), kImportFormPassword);
        fAccess
            = connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), true);
        fSettings = Ref<IDBImportSettings>(NewObject<TDBImportSettings>(fMusic->Instance()));
    }
    ~DBImportSettingsFormGuiTest() override
    {
        // The settings and the access are let go while the instance they were made on is still
        // there; the instance is released last.
        fSettings = nullptr;
        fAccess = nullptr;
        fMusic->Release();
    }
    // Opens the form on fSettings itself, so what OK saves is read back from there. The access is
    // passed as a bare pointer, either the given one or fAccess, and the tests keep it alive for
    // as long as the form.
    std::unique_ptr<TDBImportSettingsConfigForm> Open(const Ref<IDBAccess>& iAccess = {})
    {
        return std::unique_ptr<TDBImportSettingsConfigForm>(
            TBaseConfigForm::New<TDBImportSettingsConfigForm>(nullptr, fGui.Self(),
                Ref<IInterface>(fSettings.get()),
                static_cast<TEditContext>(iAccess ? iAccess.get() : fAccess.get())));
    }
    // Looks the ID up by name, so that the tests do not rely on the numbers the database has given
    // out. An unknown name gives an empty text.
    QString IDOf(const QString& iName)
    {
        for (const TDBStorageInfo& s : fAccess->GetStorages())
            if (s.Name == iName)
                return s.ID;
        return {};
    }

    // The window's instance; the library's objects live in fMusic's.
    TConfigGuiInstance fGui;
    // Stands before fDB, so the folder is removed after the database object that uses it.
    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fMusic;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    QString fLibrary;
    Ref<IDBAccess> fAccess;
    Ref<IDBImportSettings> fSettings;
};

} // namespace

TEST_F(DBImportSettingsFormGuiTest, TheStorageShownIsTheSettingsOwnOrTheFirst)
{
    ASSERT_EQ(fAccess->GetStorages().size(), 3u);
    fSettings->SetStorage(IDOf(QStringLiteral("Jingles")));
    fSettings->SetOverwritePolicy(opSkip);
    auto form = Open();
    EXPECT_EQ(form->cbStorage->currentText(), "Jingles");
    EXPECT_EQ(form->cbOverwritePolicy->currentText(), "Skip");
    EXPECT_TRUE(form->btnStorageSubfolder->isEnabled()) << "a local folder";
    // Changing the selection has to update the button at once, without the form being opened
    // again.
    form->cbStorage->setCurrentIndex(form->cbStorage->findText(QStringLiteral("Server")));
    EXPECT_FALSE(form->btnStorageSubfolder->isEnabled()) << "reached over HTTP";
    form->OkClick();
    EXPECT_EQ(fSettings->GetStorage(), IDOf(QStringLiteral("Server")));
    // The policy was shown but not edited, and OK writes back the same one.
    EXPECT_EQ(fSettings->GetOverwritePolicy(), opSkip);

    // An ID that none of the three storages has, as when the storage was removed after the
    // settings had been saved.
    fSettings->SetStorage(QStringLiteral("999"));
    form = Open();
    EXPECT_EQ(form->cbStorage->currentIndex(), 0) << "an unknown storage shows the first";
    form->OkClick();
    // OK saves what is shown: the unknown ID is replaced by that of the first storage.
    EXPECT_EQ(fSettings->GetStorage(), fAccess->GetStorages().front().ID);
}

TEST_F(DBImportSettingsFormGuiTest, TheSubfolderIsChosenBelowTheStorageOnly)
{
    fSettings->SetStorage(IDOf(QStringLiteral("Music")));
    fSettings->SetStorageSubfolder(QStringLiteral("old"));
    auto form = Open();
    form->show();
    QString root;
    QString start;
    QString answer = fLibrary + QStringLiteral("/Rock/2026");
    // Takes the place of the folder dialog: it notes where browsing may begin and returns answer.
    // Both are captured by reference, so the loop below can change the reply without setting a new
    // function.
    form->ChooseFolder = [&](const QString& iRoot, const QString& iStart) {
        root = iRoot;
        start = iStart;
        return answer;
    };
    QTest::mouseClick(form->btnStorageSubfolder, Qt::LeftButton);
    EXPECT_EQ(root, fLibrary);
    // The subfolder already set is where browsing starts, below the storage's folder as the root.
    EXPECT_EQ(start, fLibrary + QStringLiteral("/old"));
    // The part up to the storage's folder is cut off: "/Library/Rock/2026" below "/Library" leaves
    // "Rock/2026".
    EXPECT_EQ(form->edStorageSubfolder->text(), "Rock/2026");
    // The second folder is the subtle one. "/Library-other/x" begins with the same letters as
    // "/Library" but lies beside it, so comparing the beginnings of the texts without the
    // separator would let it through.
    for (const QString& outside :
        { fDir.Path() + QStringLiteral("/Elsewhere"), fLibrary + QStringLiteral("-other/x") }) {
        SCOPED_TRACE(outside.toStdString());
        answer = outside;
        QTest::mouseClick(form->btnStorageSubfolder, Qt::LeftButton);
        EXPECT_EQ(form->edStorageSubfolder->text(), "Rock/2026") << "outside the storage: kept";
        QMessageBox* box = VisibleBox(*form);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(),
            QStringLiteral("The folder %1 does not lie in the storage's folder %2")
                .arg(outside, fLibrary));
        // Closed before the next round, so that VisibleBox then finds the new message and not this
        // one.
        box->button(QMessageBox::Ok)->click();
    }
    form->OkClick();
    EXPECT_EQ(fSettings->GetStorageSubfolder(), "Rock/2026");
}

TEST_F(DBImportSettingsFormGuiTest, TheFormatIsEditedAsACopyAndTheTasksComeBackUnchanged)
{
    // The object the settings hold now, kept in hand to see whether the form changes it before OK.
    const Ref<IFileEncoderSettings> own = fSettings->GetTranscodeSettings();
    ASSERT_TRUE(own);
    own->SetBitrate(128);
    const TFileImportTasks tasks { fitTags, fitLoudness, fitAutoSaveQMD };
    fSettings->SetImportTasks(tasks);
    auto form = Open();
    EXPECT_FALSE(form->clbImportTasks->isVisible());
    // Takes the place of the encoder's own window; returning true means that the user accepted the
    // change there.
    form->EditTranscodeSettings = [](const Ref<IFileEncoderSettings>& iCopy) {
        iCopy->SetBitrate(320);
        return true;
    };
    QTest::mouseClick(form->btnEditTranscode, Qt::LeftButton);
    // The label already follows the edited copy, while the settings' own object below still has
    // 128.
    EXPECT_TRUE(form->lblTargetFormat->text().contains(QStringLiteral("320")))
        << form->lblTargetFormat->text().toStdString();
    EXPECT_EQ(own->GetBitrate(), 128) << "only the copy until OK";
    form->CancelClick();
    EXPECT_EQ(own->GetBitrate(), 128);

    // A new form starts from the settings again, so the 320 that was cancelled is gone.
    form = Open();
    form->EditTranscodeSettings = [](const Ref<IFileEncoderSettings>& iCopy) {
        iCopy->SetBitrate(256);
        return true;
    };
    QTest::mouseClick(form->btnEditTranscode, Qt::LeftButton);
    form->OkClick();
    // Asked for afresh and not read from own, since OK may have put another object in its place.
    EXPECT_EQ(fSettings->GetTranscodeSettings()->GetBitrate(), 256);
    // The tasks were not touched in either form, so the set must come back with neither more nor
    // fewer members.
    EXPECT_EQ(fSettings->GetImportTasks(), tasks);

    // The same round trip without the form: a set turned into check marks and read back must give
    // the same set.
    QListWidget box;
    TGUIEnumSet<TFileImportTask>::ToCheckListBox(&box, tasks);
    EXPECT_EQ(TGUIEnumSet<TFileImportTask>::FromCheckListBox(&box), tasks);
}

TEST_F(DBImportSettingsFormGuiTest, ASubfolderThatClimbsOutOfItsStorageIsNotSaved)
{
    // The value that has to be standing after each refusal. The accepted text at the end builds on
    // it, which shows that the percent sign goes through unchanged.
    fSettings->SetStorageSubfolder(QStringLiteral("%a"));
    auto form = Open();
    form->show();
    // Three ways out: up from the start; down into Rock and then up twice, which ends one level
    // above the storage and counts only if the backslash is taken as a separator; and an absolute
    // path.
    for (const char* typed : { "../../etc", "Rock\\..\\..\\x", "/srv/music" }) {
        SCOPED_TRACE(typed);
        form->edStorageSubfolder->clear();
        QTest::keyClicks(form->edStorageSubfolder, QString::fromUtf8(typed));
        QTest::mouseClick(OkButton(*form), Qt::LeftButton);
        QMessageBox* box = VisibleBox(*form);
        // The box is used right below, so the test stops here if none came up.
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(),
            QStringLiteral("The storage subfolder %1 leads out of its storage")
                .arg(QString::fromUtf8(typed)));
        box->button(QMessageBox::Ok)->click();
        EXPECT_EQ(fSettings->GetStorageSubfolder(), QStringLiteral("%a"));
    }
    form->edStorageSubfolder->clear();
    // "..more" begins with two dots but is an ordinary folder name. A check that merely looked for
    // ".." in the text would refuse it.
    QTest::keyClicks(form->edStorageSubfolder, QStringLiteral("%a/..more"));
    QTest::mouseClick(OkButton(*form), Qt::LeftButton);
    EXPECT_EQ(fSettings->GetStorageSubfolder(), QStringLiteral("%a/..more"));
}

TEST_F(DBImportSettingsFormGuiTest, ADatabaseWithoutStoragesSavesNone)
{
    // Removes the rows behind the back of fAccess, which was opened with three storages. The form
    // is therefore given an access from a new connection, made after the deletion.
    fDB->Connect()
        ->PrepareStatement(QStringLiteral("DELETE FROM storages"))
        ->ExecuteUpdatePrepared();
    const Ref<TBaseSQLDBConnection> connection
        = fDB->Configured(fMusic->Instance(), kImportFormPassword);
    const Ref<IDBAccess> empty
        = connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), true);
    // An ID is set on purpose, so that the empty result at the end must come from the save.
    fSettings->SetStorage(QStringLiteral("1"));
    auto form = Open(empty);
    EXPECT_EQ(form->cbStorage->count(), 0);
    EXPECT_EQ(form->cbStorage->currentIndex(), -1);
    EXPECT_FALSE(form->btnStorageSubfolder->isEnabled());
    form->OkClick();
    // With nothing selected, OK stores an empty ID; it neither keeps the old one nor stumbles over
    // the index -1.
    EXPECT_EQ(fSettings->GetStorage(), QString());
}

// The storages of a database reached through the database server are addresses of the
// server ("dbserver:..."): none has a folder to browse here.
TEST_F(DBImportSettingsFormGuiTest, StoragesOfTheDatabaseServerCannotBeBrowsed)
{
    const SQLConnectionPtr c = fDB->Connect();
    TDBSimpleAuthManager(fMusic->Instance(), c);
    AddUser(c, ScopeID(c, QStringLiteral("")), QStringLiteral("editor"), QStringLiteral("-"),
        TPasswordHash::Hash(QStringLiteral("Secret"), 1000),
        LevelText(fMusic->Instance(), ulManager));
    const Ref<TBaseSQLDBConnection> connection
        = fDB->Configured(fMusic->Instance(), kImportFormPassword);
    const Ref<TDBServerSlot> slot(NewObject<TDBServerSlot>(fMusic->Instance(), connection));
    // The system picks a free port, and the client below is told which one it was.
    slot->SetPort(0);
    slot->SetEnabled(true);
    slot->SetActive(true);
    ASSERT_NE(slot->BoundPort(), 0) << slot->GetLog().join(u'\n').toStdString();
    const Ref<TDBClientDatabase> client(NewObject<TDBClientDatabase>(fGui.Self()));
    client->SetHost(QStringLiteral("127.0.0.1"));
    client->SetPort(slot->BoundPort());
    client->SetAuthUser(QStringLiteral("editor"));
    client->SetAuthPassword(QStringLiteral("Secret"));
    // Set from the database beforehand, so the client already has the ID when it connects.
    client->SetDatabaseID(fDB->DatabaseID());
    {
        // The inner block lets go of the form and of the remote access before the client and the
        // slot are shut down.
        client->ConnectSync(amCredentials, QString(), QString());
        const Ref<IDBAccess> remote = client->CreateAccess(false);
        ASSERT_EQ(remote->GetStorages().size(), 3u);
        // The ID is looked up through the local access. It fits the remote list as well, because
        // the server serves the same database.
        fSettings->SetStorage(IDOf(QStringLiteral("Jingles")));
        auto form = Open(remote);
        EXPECT_EQ(form->cbStorage->currentText(), "Jingles");
        // Goes through all three, including "Jingles", for which the button is enabled when the
        // library is opened directly.
        for (int i = 0; i < form->cbStorage->count(); ++i) {
            form->cbStorage->setCurrentIndex(i);
            EXPECT_FALSE(form->btnStorageSubfolder->isEnabled())
                << form->cbStorage->currentText().toStdString();
        }
    }
    // The client goes first, while the server it is connected to still runs.
    client->SetActive(false);
    slot->SetActive(false);
}
