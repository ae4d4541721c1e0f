// The forms of the browsers of foreign music libraries on real database objects: the
// property-list library's settings with what its pattern resolves to as it is typed, the
// SQL browser's connection with the password masked, and the custom caption of the base
// form; what was not touched stays as it was.

#include "../ConfigGuiFixture.h"

#include "gui/config/BaseConfigurableSQLDatabaseConfigForm.h"
#include "gui/config/iTunesDatabaseConfigForm.h"
#include "gui/config/scripting/ScriptDatabaseConfigForm.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "scripting/ScriptDatabase.h"

#include "db/SAM4Database.h"
#include "db/iTunesDatabase.h"

#include "core/ConfigIntf.h"
#include "core/DateTimeRoutines.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

// The instance at a time the test sets.
class TClockInstance : public TConfigGuiInstance {
public:
    // Replaces the current time for code that asks the instance, so texts that depend on the hour
    // come out the same on each run.
    TDateTime FakeNow() override { return fNow; }
    TDateTime fNow = 0;
};

class ForeignDatabaseFormsGuiTest : public ConfigGuiTest {
protected:
    // Creates the form without a parent and without edit data and hands its ownership to the
    // caller. The form works on the object passed in, so the tests read the results from the
    // database itself.
    template <class F> std::unique_ptr<F> Form(const Ref<IInterface>& iObject)
    {
        return std::unique_ptr<F>(
            TBaseConfigForm::New<F>(nullptr, fInstance.Self(), iObject, nullptr));
    }
    TClockInstance fInstance;
};

TEST_F(ForeignDatabaseFormsGuiTest, TheLibraryFormShowsWhatThePatternResolvesTo)
{
    const Ref<TiTunesDatabase> database(NewObject<TiTunesDatabase>(fInstance.Self()));
    database->SetFilename(QStringLiteral("/srv/library/Library.xml"));
    database->SetSubstPathFrom(QStringLiteral("C:/Music"));
    database->SetCustomCaption(QStringLiteral("Desk library"));
    // Set before the form is created, since the resolved text is on display from the start. With 2
    // August 2023, 14:05 the parts are %Y = 2023, %M = 08, %D = 02 and %h = 14; %M is the month,
    // and the minutes do not appear.
    fInstance.fNow = DateTimeFromQDateTime(QDateTime(QDate(2023, 8, 2), QTime(14, 5)));
    const auto form
        = Form<TiTunesDatabaseConfigForm>(Ref<IInterface>(static_cast<IDatabase*>(database.get())));
    EXPECT_EQ(form->findChild<QTabWidget*>("pcMain")->tabText(0), QStringLiteral("Settings"));
    EXPECT_EQ(form->findChild<QTabWidget*>("pcMain")->tabText(1), QStringLiteral("Advanced"));
    EXPECT_EQ(form->edFilename->text(), QStringLiteral("/srv/library/Library.xml"));
    EXPECT_EQ(form->edSubstPathFrom->text(), QStringLiteral("C:/Music"));
    // No pattern was set on the database, so this is its default.
    EXPECT_EQ(form->edPlaylistPattern->text(), QStringLiteral("K&V STROVEL-%Y-%M-%D-%h"));
    EXPECT_EQ(form->lblResolvesTo->text(), QStringLiteral("K&V STROVEL-2023-08-02-14"));
    EXPECT_EQ(form->edCustomCaption->text(), QStringLiteral("Desk library"));
    form->edPlaylistPattern->setText(QStringLiteral("Hour %h"));
    EXPECT_EQ(form->lblResolvesTo->text(), QStringLiteral("Hour 14")) << "follows the typing";
    form->edSubstPathTo->setText(QStringLiteral("/srv/music"));
    // OK writes the fields back to the database. Fields nobody edited have to come out as they
    // went in, which the checks on the source path and the file name cover.
    form->OkClick();
    EXPECT_EQ(database->GetPlaylistPattern(), QStringLiteral("Hour %h"));
    EXPECT_EQ(database->GetSubstPathTo(), QStringLiteral("/srv/music"));
    EXPECT_EQ(database->GetSubstPathFrom(), QStringLiteral("C:/Music"));
    EXPECT_EQ(database->GetFilename(), QStringLiteral("/srv/library/Library.xml"));
    EXPECT_EQ(database->GetCaption(), QStringLiteral("Desk library"));
}

TEST_F(ForeignDatabaseFormsGuiTest, TheSQLBrowserFormMasksThePassword)
{
    const Ref<TSAM4Database> database(NewObject<TSAM4Database>(fInstance.Self()));
    Ref<IConfigValues> config = CreateConfigValues();
    config->WriteString(QStringLiteral("Protocol"), QStringLiteral("MySQL"));
    config->WriteString(QStringLiteral("Host"), QStringLiteral("studio-db"));
    config->WriteString(QStringLiteral("Database"), QStringLiteral("songs"));
    config->WriteString(QStringLiteral("User"), QStringLiteral("dj"));
    // The password has its own pair of calls, WritePassword and ReadPassword, and is read back
    // below with the matching one, not with ReadString.
    config->WritePassword(QStringLiteral("Password"), QStringLiteral("s3cret"));
    database->SetConfig(config);
    const auto form = Form<TBaseConfigurableSQLDatabaseConfigForm>(
        Ref<IInterface>(static_cast<IDatabase*>(database.get())));
    EXPECT_GT(form->cbProtocol->count(), 0) << "the drivers of this installation";
    EXPECT_EQ(form->cbProtocol->currentText(), QStringLiteral("MySQL"));
    EXPECT_EQ(form->edHost->text(), QStringLiteral("studio-db"));
    // text() returns the real password. The echo mode changes just what is drawn, so OK can save
    // the field without losing an untouched password.
    EXPECT_EQ(form->edPassword->text(), QStringLiteral("s3cret"));
    EXPECT_EQ(form->edPassword->echoMode(), QLineEdit::Password);
    form->edHost->setText(QStringLiteral("studio-db2"));
    form->OkClick();
    // Fetched after OK. The host has changed, while the user and the password still have the
    // values set above.
    const Ref<IConfigValues> saved = database->GetConfig();
    EXPECT_EQ(saved->ReadString(QStringLiteral("Host"), {}), QStringLiteral("studio-db2"));
    EXPECT_EQ(saved->ReadString(QStringLiteral("User"), {}), QStringLiteral("dj"));
    EXPECT_EQ(saved->ReadPassword(QStringLiteral("Password"), {}), QStringLiteral("s3cret"));
    // The caption contains the host, so it has to follow the edited one.
    EXPECT_EQ(database->GetCaption(), QStringLiteral("SAM Broadcaster v4 (studio-db2)"));
}

TEST_F(ForeignDatabaseFormsGuiTest, TheScriptFormChoosesTheScriptFile)
{
    const Ref<TScriptDatabase> database(NewObject<TScriptDatabase>(fInstance.Self()));
    database->SetFilename(QStringLiteral("/srv/scripts/old.qvs"));
    const auto form
        = Form<TScriptDatabaseConfigForm>(Ref<IInterface>(static_cast<IDatabase*>(database.get())));
    EXPECT_EQ(form->findChild<QTabWidget*>("pcMain")->tabText(0), QStringLiteral("Settings"));
    EXPECT_EQ(form->edFilename->text(), QStringLiteral("/srv/scripts/old.qvs"));
    TFileDialogRequest asked;
    // Stands in for the file dialog: it records the request and answers as if the user had
    // accepted one file.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        asked = iRequest;
        return TFileDialogResult { true, { QStringLiteral("/srv/scripts/music.qvs") }, 1 };
    });
    form->findChild<QPushButton*>("btnSelectFile")->click();
    // Removed right after the click, because the runner refers to the local variable asked and
    // must not be left for later tests.
    SetFileDialogRunner({});
    EXPECT_EQ(asked.Title, QStringLiteral("Select File"));
    EXPECT_EQ(asked.Filter, QStringLiteral("Quorvane Scripts (*.qvs)|*.qvs|All Files|*.*"));
    // The dialog starts from the file currently in the field.
    EXPECT_EQ(asked.FileName, QStringLiteral("/srv/scripts/old.qvs"));
    form->OkClick();
    EXPECT_EQ(database->GetFilename(), QStringLiteral("/srv/scripts/music.qvs"));
    // The unique ID is "script:" followed by the file name, so choosing another script also gives
    // the database another ID.
    EXPECT_EQ(database->GetUniqueID(), QStringLiteral("script:/srv/scripts/music.qvs"));
}

} // namespace
