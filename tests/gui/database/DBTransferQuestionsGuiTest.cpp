// The import and export formats' questions as the database program answers them once its
// run mode installed the dialogs: the CSV export's file from the save dialog, and the
// Yes/No question whether an import may give new items files at URLs, the custom text
// export's template in the input query with the earlier templates.

#include "DBLibraryGuiTest.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBTransferDialogQuestions.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/InputQueryHistoryForm.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "db/transfer/DBLibraryExporterIntf.h"
#include "db/transfer/DBLibraryImporterIntf.h"
#include "db/transfer/DBLibraryTransferClasses.h"

#include "app/IniFileConfiguration.h"
#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"

#include <QFile>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Runs the library's CSV and custom text transfers with the dialog-based questions installed, and
// checks both what the user is asked and what the answer leads to. File dialogs and confirmations
// are answered by handlers that the tests set, while the template query is a real form filled in
// by key presses. The questions object and both handlers are global state, so SetUp installs the
// questions and TearDown clears all three for the next test. Exports run in two steps:
// SetupInteractive puts the answers into a settings list, and ExportItems works from that list.
class DBTransferQuestionsGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it uses the instance.
        if (IsSkipped())
            return;
        RegisterDBLibraryTransferClasses(fInstance->Factory());
        SetDBTransferQuestions(Ref<IDBTransferQuestions>(new TDBTransferDialogQuestions));
    }
    void TearDown() override
    {
        SetDBTransferQuestions({});
        // The handlers capture locals of the test by reference. Clearing them here also covers a
        // test that a fatal assertion ended early.
        SetFileDialogRunner({});
        SetConfirmationAnswerer({});
        DBLibraryGuiTest::TearDown();
    }
};

TEST_F(DBTransferQuestionsGuiTest, TheExportAsksForItsFileInTheSaveDialog)
{
    AddItem(QStringLiteral("Song"), 200);
    const QString chosen = fDir.File(QStringLiteral("library.csv"));
    TFileDialogRequest asked;
    // Stands in for the save dialog: it keeps the request for the checks below and answers as if
    // the user had accepted the chosen file.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        asked = iRequest;
        return TFileDialogResult { true, { chosen }, 1 };
    });
    const Ref<IDBLibraryExporter> exporter = Supports<IDBLibraryExporter>(
        fInstance->Factory().CreateObjectByClassID(IDBLibraryExporter::IID, QStringLiteral("CSV")));
    const Ref<IStrings> settings = CreateStrings();
    // The previous file name is what the dialog should propose. After the answer the same setting
    // holds the chosen file, which is where the export writes.
    settings->SetValue(QStringLiteral("Filename"), fDir.File(QStringLiteral("last.csv")));
    ASSERT_TRUE(exporter->SetupInteractive(settings));
    EXPECT_TRUE(asked.Save);
    EXPECT_EQ(asked.Filter, QStringLiteral("CSV file (*.csv)|*.csv|"));
    EXPECT_EQ(asked.DefaultSuffix, QStringLiteral("csv"));
    EXPECT_EQ(asked.FileName, fDir.File(QStringLiteral("last.csv")));
    exporter->ExportItems(fAccess, fAccess->GetPlaylistItemDataAll(false, nullptr), settings, {});
    EXPECT_TRUE(QFileInfo::exists(chosen));

    // A default-constructed result stands for a cancelled dialog.
    SetFileDialogRunner([](const TFileDialogRequest&) { return TFileDialogResult {}; });
    EXPECT_FALSE(exporter->SetupInteractive(settings)) << "cancelled";
    // Cancelling leaves the settings alone: the name is still the one from the accepted dialog,
    // not an empty string.
    EXPECT_EQ(settings->GetValue(QStringLiteral("Filename")), chosen);
}

TEST_F(DBTransferQuestionsGuiTest, AnImportAsksOnceWhetherURLsMayBeUsed)
{
    const QString file = fDir.File(QStringLiteral("urls.csv"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two rows with URLs, so that a question for each row would show up as two entries instead of
    // one.
    f.write("Filename,Title\r\nhttp://127.0.0.1:9/a.mp3,One\r\nhttp://127.0.0.1:9/b.mp3,Two\r\n");
    // Closed before the import so that the content is written out when the importer opens the
    // file.
    f.close();
    // Each turn is a new import with an empty list of questions, so the second one has to ask
    // again. A No creates none of the two items, a Yes creates both.
    for (const bool allow : { false, true }) {
        QStringList asked;
        SetConfirmationAnswerer([&](const QString& iText) {
            asked << iText;
            return allow;
        });
        const Ref<IPlaylist> modified = fInstance->Factory().CreatePlaylist();
        const Ref<IPlaylist> created = fInstance->Factory().CreatePlaylist();
        Supports<IDBLibraryImporter>(fInstance->Factory().CreateObjectByClassID(
                                         IDBLibraryImporter::IID, QStringLiteral("CSV")))
            ->ImportFile(fAccess, file, modified, created, {});
        ASSERT_EQ(asked.size(), 1);
        // The single question names the first URL of the file.
        EXPECT_TRUE(asked[0].contains(QStringLiteral("http://127.0.0.1:9/a.mp3")));
        EXPECT_EQ(created->GetCount(), allow ? 2 : 0);
    }
}

// The custom text export: after the file, the template in the input query that offers the
// earlier templates; the one typed is exported and goes on top of them.
TEST_F(DBTransferQuestionsGuiTest, TheCustomTextExportAsksForItsTemplateWithTheEarlierOnes)
{
    testsupport::TempDir configDir;
    const Ref<IConfiguration> config(TIniFileConfiguration::Create(configDir.Path()));
    // The instance gets a plain pointer, so the local Ref has to keep the configuration alive
    // until it is detached at the end of the test.
    fInstance->UseConfig(config.get());
    // The input query takes its looks from the core GUI module.
    const Ref<ICoreGUIModule> module(NewObject<TCoreGUIModule>(fInstance->Instance()));
    fInstance->GetModules()->Add(Ref<IModule>(module));
    module->Initialize();
    const Ref<IStrings> earlier = CreateStrings();
    earlier->Add(QStringLiteral("%a"));
    earlier->Add(QStringLiteral("%b"));
    // The earlier templates must be stored before the export asks, because the query reads them
    // from this section. The new history is read back from the same place.
    config->WriteSectionItems(
        QStringLiteral("preferences"), QStringLiteral("CustomDBTextExport"), earlier);
    AddItem(QStringLiteral("Song"), 200);
    const QString chosen = fDir.File(QStringLiteral("library.txt"));
    SetFileDialogRunner([&](const TFileDialogRequest&) {
        return TFileDialogResult { true, { chosen }, 1 };
    });
    QStringList offered;
    QString caption;
    QString prompt;
    // Armed before SetupInteractive, which opens the form and returns only after it was answered.
    WhenShown<TInputQueryHistoryForm>([&](TInputQueryHistoryForm* iForm) {
        caption = iForm->windowTitle();
        prompt = iForm->lblPrompt->text();
        for (int i = 0; i < iForm->cbValue->count(); ++i)
            offered << iForm->cbValue->itemText(i);
        // Emptied first, so that the typed template replaces whatever the box held instead of
        // being added to it. Return then accepts the form.
        iForm->cbValue->lineEdit()->clear();
        QTest::keyClicks(iForm->cbValue->lineEdit(), "%b!");
        QTest::keyClick(iForm->cbValue->lineEdit(), Qt::Key_Return);
    });
    const Ref<IDBLibraryExporter> exporter
        = Supports<IDBLibraryExporter>(fInstance->Factory().CreateObjectByClassID(
            IDBLibraryExporter::IID, QStringLiteral("CustomText")));
    const Ref<IStrings> settings = CreateStrings();
    ASSERT_TRUE(exporter->SetupInteractive(settings));
    EXPECT_EQ(caption, QStringLiteral("Library Export"));
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Enter output format")));
    // The templates are offered in their stored order.
    EXPECT_EQ(offered, QStringList({ QStringLiteral("%a"), QStringLiteral("%b") }));
    EXPECT_EQ(settings->GetValue(QStringLiteral("Format")), QStringLiteral("%b!"));
    exporter->ExportItems(fAccess, fAccess->GetPlaylistItemDataAll(false, nullptr), settings, {});
    QFile written(chosen);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // With the template %b! the item titled Song becomes "Song!", and the line ends with CR LF
    // even for a single item.
    EXPECT_EQ(written.readAll(), QByteArray("Song!\r\n"));
    const Ref<IStrings> history = config->ReadSectionItems(
        QStringLiteral("preferences"), QStringLiteral("CustomDBTextExport"));
    // Guards the access to the first entry, where the template just used is expected, ahead of the
    // two earlier ones.
    ASSERT_GE(history->GetCount(), 1);
    EXPECT_EQ(history->GetItem(0), QStringLiteral("%b!"));
    // The module is finalized while the configuration is still attached, and the configuration is
    // detached before its local Ref goes away.
    module->Finalize();
    fInstance->UseConfig(nullptr);
}

} // namespace
