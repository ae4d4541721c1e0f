// The pages and dialogs that replace the configuration files (backup, restore, import of
// another version) and the standard attribute dialog, driven as a user would with the
// file choices, confirmations and messages answered by the test.

#include "../ConfigGuiFixture.h"

#include "gui/config/BackupRestoreConfigPageForm.h"
#include "gui/config/ConfigProgramClasses.h"
#include "gui/config/MigrateConfigForm.h"
#include "gui/config/StandardAttributeConfigForm.h"
#include "gui/config/UpgradeConfigPageForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/MessageDialogs.h"

#include "platform/zip/ZipArchive.h"

#include "core/ConfigurationIntf.h"
#include "core/StandardAttribute.h"
#include "core/StringsIntf.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

void Write(const QString& iFile, const QByteArray& iData)
{
    QDir().mkpath(QFileInfo(iFile).absolutePath());
    WriteFileBytes(iFile, iData);
}

class ConfigBackupPagesTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        SetInformationSink([this](const QString& iText) { fMessages.append(iText); });
    }
    void TearDown() override
    {
        SetInformationSink({});
        ConfigGuiTest::TearDown();
    }
    QString Root() { return fInstance.GetRootFolder(); }

    TConfigGuiInstance fInstance;
    QStringList fMessages;
    QTemporaryDir fFolder;
};

// Backup writes the archive where the save dialog says (proposing config-<time>.zip in the
// root); restore asks first, puts the files back, says to restart and tells the window.
TEST_F(ConfigBackupPagesTest, BackupAndRestoreFromThePage)
{
    const Ref<IConfiguration> config = fInstance.GetConfig();
    auto name = [&] { return config->ReadString("Quorvane", "General", "Name", ""); };
    // Held by the running program only: the backup takes it all the same.
    config->WriteString("Quorvane", "General", "Name", "Backed up");
    std::unique_ptr<TBackupRestoreConfigPageForm> page(
        TBaseConfigPageForm::New<TBackupRestoreConfigPageForm>(nullptr, false, fInstance.Self()));
    EXPECT_EQ(page->GetConfigPath(), "Advanced\\Backup/Restore");
    QString proposed;
    const QString archive = fFolder.path() + "/mine.zip";
    page->ChooseBackupFile = [&](const QString& iProposed) {
        proposed = iProposed;
        return archive;
    };
    page->findChild<QPushButton*>("btnBackupConfig")->click();
    EXPECT_TRUE(QFileInfo(proposed).fileName().startsWith("config-"));
    EXPECT_EQ(QFileInfo(proposed).absolutePath() + "/", Root());
    ASSERT_EQ(TZipReader(archive).Entries().size(), 1);

    int replaced = 0;
    page->SetOnConfigReplaced([&](TBaseConfigPageForm*) { ++replaced; });
    page->ChooseRestoreFile = [&](const QString&) { return archive; };
    config->WriteString("Quorvane", "General", "Name", "Changed");
    fAnswer = false;
    page->findChild<QPushButton*>("btnRestoreConfig")->click();
    ASSERT_EQ(fQuestions.size(), 1);
    EXPECT_TRUE(fQuestions[0].contains(archive));
    EXPECT_EQ(name(), "Changed");
    EXPECT_EQ(replaced, 0);
    fAnswer = true;
    page->findChild<QPushButton*>("btnRestoreConfig")->click();
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(name(), "Backed up") << "the store reads the restored file";
    // What the store held before the restore never comes back over it, even when the
    // program writes its files at the end.
    config->Flush();
    EXPECT_TRUE(ReadFileBytes(Root() + "config/Quorvane.ini").contains("Name=Backed up"));
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_TRUE(fMessages[0].startsWith("Configuration files have been imported successfully."));
}

// The dialog lists the versions, takes the selected one's folder, copies what the import
// takes (the local database file too) after asking, and reports the copied paths; a
// folder without configuration files keeps it open.
TEST_F(ConfigBackupPagesTest, ImportDialogCopiesTheOtherVersionsFiles)
{
    const QString source = fFolder.path() + "/7.1/";
    Write(source + "config/Quorvane.ini", "[General]\r\nName=Old\r\n");
    Write(source + "config/database.ini",
        "[Database0]\r\nType=QuorvaneDBLite\r\nFilename=$DATAFOLDER\\db\\local.db\r\n");
    Write(source + "db/local.db", "database");
    Write(source + "standard2.qvp", "playlist");
    Write(source + "other.qvp", "not taken");
    TMigrateConfigForm form(nullptr, { "7.1=" + source }, Root());
    EXPECT_EQ(form.Versions()->topLevelItemCount(), 1);
    form.Versions()->setCurrentItem(form.Versions()->topLevelItem(0));
    EXPECT_EQ(form.SourceEdit()->text(), source);
    form.btnImportClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(ReadFileBytes(Root() + "config/Quorvane.ini"), "[General]\r\nName=Old\r\n");
    EXPECT_EQ(ReadFileBytes(Root() + "db/local.db"), "database");
    EXPECT_EQ(ReadFileBytes(Root() + "standard2.qvp"), "playlist");
    EXPECT_FALSE(QFileInfo::exists(Root() + "other.qvp"));
    ASSERT_EQ(fMessages.size(), 1);
    QStringList lines = fMessages[0].split('\n');
    EXPECT_EQ(lines.takeFirst(), "Configuration imported successfully.");
    EXPECT_EQ(lines.takeFirst(), "");
    EXPECT_EQ(lines.takeLast(), "db/local.db");
    lines.sort();
    EXPECT_EQ(
        lines.join(',').toStdString(), "config/Quorvane.ini,config/database.ini,standard2.qvp");

    TMigrateConfigForm empty(nullptr, {}, Root());
    empty.SourceEdit()->setText(fFolder.path() + "/nothing");
    EXPECT_TRUE(empty.ImportButton()->isEnabled());
    empty.SourceEdit()->clear();
    EXPECT_FALSE(empty.ImportButton()->isEnabled());
    empty.SourceEdit()->setText(fFolder.path() + "/nothing");
    empty.btnImportClick();
    EXPECT_EQ(fMessages.last(), "Did not find any configuration files in the source folder.");
    EXPECT_EQ(empty.result(), QDialog::Rejected);
}

// At start-up: no dialog with a configured installation or without other versions; from
// the Upgrade page the dialog comes with an empty list and "Cancel".
TEST_F(ConfigBackupPagesTest, WhenTheImportDialogAppears)
{
    const QString versions = fFolder.path() + "/versions";
    QDir().mkpath(versions);
    int shown = 0;
    QString cancelCaption;
    auto watch = [&] {
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TMigrateConfigForm*>(w); form && form->isVisible()) {
                    ++shown;
                    cancelCaption = form->CancelButton()->text();
                    form->reject();
                }
        });
    };
    EXPECT_FALSE(ShowMigrateConfigDialog(Root(), false, versions)) << "no other version";
    QDir().mkpath(versions + "/7.1");
    Write(Root() + "config/Quorvane.ini", "");
    EXPECT_FALSE(ShowMigrateConfigDialog(Root(), false, versions)) << "configured";
    EXPECT_EQ(shown, 0);
    QFile::remove(Root() + "config/Quorvane.ini");
    watch();
    EXPECT_FALSE(ShowMigrateConfigDialog(Root(), false, versions));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(cancelCaption, "Skip");
    QDir(versions + "/7.1").removeRecursively();
    watch();
    EXPECT_FALSE(ShowMigrateConfigDialog(Root(), true, versions));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(cancelCaption, "Cancel");

    std::unique_ptr<TUpgradeConfigPageForm> page(
        TBaseConfigPageForm::New<TUpgradeConfigPageForm>(nullptr, false, fInstance.Self()));
    int replaced = 0;
    page->SetOnConfigReplaced([&](TBaseConfigPageForm*) { ++replaced; });
    for (bool imported : { false, true }) {
        page->RunImport = [imported](const QString&) { return imported; };
        page->findChild<QPushButton*>("btnUpgradeStart")->click();
    }
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(fMessages.size(), 1);
}

// The dialog loads and saves the attribute's name, kind and values; an empty memo leaves
// no values. It is the one the factory offers for a standard attribute.
TEST_F(ConfigBackupPagesTest, StandardAttributeDialogEditsTheAttribute)
{
    RegisterConfigProgramClasses(fInstance.fFactory);
    Ref<IStandardAttribute> attribute(
        static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(fInstance.Self())));
    attribute->SetName("Mood");
    attribute->SetKind(akDropDownList);
    attribute->GetValues()->Add("Calm");
    attribute->GetValues()->Add("Upbeat");
    Ref<IConfigFormAdapter> adapter
        = GetConfigFormAdapter(fInstance.Self(), Ref<IInterface>(attribute.get()));
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->GetClassID(), "TStandardAttributeConfigForm");
    std::unique_ptr<TStandardAttributeConfigForm> form(
        TBaseConfigForm::New<TStandardAttributeConfigForm>(
            nullptr, fInstance.Self(), Ref<IInterface>(attribute.get()), nullptr));
    EXPECT_EQ(form->windowTitle(), "Edit Standard Attribute");
    EXPECT_EQ(form->NameEdit()->text(), "Mood");
    ASSERT_EQ(form->KindBox()->count(), 9);
    EXPECT_EQ(form->KindBox()->currentText(), "Option list");
    EXPECT_EQ(form->ValuesMemo()->toPlainText(), "Calm\nUpbeat");
    form->NameEdit()->setText("Energy");
    form->KindBox()->setCurrentIndex(akITunesTrackID);
    form->ValuesMemo()->setPlainText("Low\nHigh\nVery high");
    form->ApplyClick();
    EXPECT_EQ(attribute->GetName(), "Energy");
    EXPECT_EQ(attribute->GetKind(), akITunesTrackID);
    EXPECT_EQ(attribute->GetValues()->GetCount(), 3);
    EXPECT_EQ(attribute->GetValues()->GetItem(2), "Very high");
    form->ValuesMemo()->clear();
    form->ApplyClick();
    EXPECT_EQ(attribute->GetValues()->GetCount(), 0);
}

} // namespace
