// The auto importer's window on a running importer session: the status rows and the log
// follow the importer, the log file name is written at once but takes effect when left,
// folders are added (a directory first, cancelling adds nothing) and configured, a
// database folder the database no longer has shows as "?", and closing needs the Yes.

#include "../ConfigGuiFixture.h"

#include "gui/config/dbimporter/DBImporterFolderConfigForm.h"
#include "gui/config/dbimporter/DBImporterMainForm.h"
#include "gui/config/dbimporter/DBImporterStatusRows.h"
#include "gui/config/dbimporter/EditDBImporterFoldersForm.h"

#include "db/intf/DBImportSettings.h"
#include "db/DBImporterFolder.h"
#include "db/DBImporterFolderList.h"
#include "db/DBImporterSession.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <atomic>
#include <memory>

namespace {

// Files ending in ".wav" are audio files; none becomes an item, so each import fails.
class TImporterFactory : public TFactoryStub {
public:
    // Keeps a raw pointer and takes no reference, so the instance has to outlive the factory. The
    // fixture ensures this by declaring fInstance ahead of fFactory.
    explicit TImporterFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(iInstance.get())
    {
        Register<TDBImporterFolder>(IDBImporterFolder::IID);
        RegisterDBImporterConfigClasses(*this);
    }
    bool IsAudioFile(const QString& iName) override
    {
        // The comparison is case-sensitive: "b2.wav" counts as audio, "b2.WAV" does not.
        return iName.endsWith(QLatin1String(".wav"));
    }
    Ref<IInterface> CreateObjectByClassID(const TGUID& iGUID, const QString& iClassID) override
    {
        // Linear search over the classes registered for the interface. The first one with a
        // matching class ID creates the object, and an unknown ID gives an empty Ref instead of an
        // error.
        for (const Ref<IFactoryClass>& factoryClass : GetClasses(iGUID))
            if (factoryClass->GetClassID() == iClassID)
                return factoryClass->CreateInstance(Ref<IInstanceData>(fInstance));
        return {};
    }

private:
    IInstanceData* fInstance;
};

// Runs a real importer session and its main window over a folder named drop below the instance's
// root. Tests put files there if they need any, call StartSession and then poll the window with
// ServeUntil, because the importer's reports arrive while events are served.
class DBImporterGuiTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        fInstance.UseFactory(&fFactory);
        // The name is appended without a separator, so GetRootFolder is relied on to end with one.
        // The log file name in a later test is built the same way.
        fDrop = fInstance.GetRootFolder() + QStringLiteral("drop");
        QDir().mkpath(fDrop);
    }
    void TearDown() override
    {
        // The chooser is static and outlives the test. One test installs a lambda that captures
        // its fixture, which would dangle in the next test if it stayed set.
        TDBImporterFolderConfigForm::SetDirectoryChooser({});
        // The monitor first: it reports to the window.
        fSession.reset();
        fForm.reset();
        ConfigGuiTest::TearDown();
    }
    // A session without a database (its imports fail) on a clock that moves 10 s a call.
    void StartSession(bool iWithFolder)
    {
        // The folder reaches the session through the configuration, not as an argument, so the
        // list has to be written before the session is constructed.
        if (iWithFolder) {
            Ref<TDBImporterFolderList> list(NewObject<TDBImporterFolderList>(fInstance.Self()));
            Ref<IDBImporterFolder> folder(NewObject<TDBImporterFolder>(fInstance.Self()));
            folder->SetFolder(fDrop);
            list->Add(folder);
            list->WriteTo(fInstance.Self()->GetConfig(), QString());
        }
        // The clock is a counter: the calls return 10000, 20000, 30000 and so on, whatever the
        // real time is. Waiting periods measured with it pass after a few calls, without the test
        // sleeping. fTicks is atomic, so calls from different threads still get distinct, rising
        // values.
        fSession = std::make_unique<TDBImporterSession>(
            fInstance.Self(), Ref<IDBAccess>(), [this] { return fTicks += 10'000; });
        // The window has to exist before Start, since both callbacks dereference fForm. They drop
        // the log text they are given and just notify the window, which fetches the current state
        // itself.
        fForm = std::make_unique<TDBImporterMainForm>(fInstance.Self(), *fSession);
        fSession->Start(
            [this](const QString&) { fForm->Notify(); }, [this] { fForm->Notify(); }, 20);
        fForm->show();
        // ASSERT_TRUE returns from this helper, not from the test that called it, and for that the
        // helper has to return void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fForm.get()));
    }
    // Takes the texts of one column from top to bottom, in the order shown. Column 1 holds the
    // file name and column 2 the status text.
    QStringList Column(int iColumn)
    {
        QStringList result;
        for (int i = 0; i < fForm->vstStatus->topLevelItemCount(); ++i)
            result.append(fForm->vstStatus->topLevelItem(i)->text(iColumn));
        return result;
    }

    TConfigGuiInstance fInstance;
    // Initialized from fInstance.Self(), so it has to stay declared after fInstance.
    TImporterFactory fFactory { fInstance.Self() };
    QString fDrop;
    std::atomic<std::int64_t> fTicks { 0 };
    std::unique_ptr<TDBImporterSession> fSession;
    std::unique_ptr<TDBImporterMainForm> fForm;
};

TEST_F(DBImporterGuiTest, StatusAndLogFollowTheImporter)
{
    // The files are in place before the session starts. Each holds a single byte, which is where
    // "1 bytes" in the log comes from, and b10 is created ahead of b2 so that creation order
    // cannot pass for the expected sort order.
    testsupport::WriteFileBytes(fDrop + QStringLiteral("/b10.wav"), "x");
    testsupport::WriteFileBytes(fDrop + QStringLiteral("/b2.wav"), "x");
    StartSession(true);
    EXPECT_EQ(fForm->pcPages->tabText(0), QStringLiteral("Status"));
    EXPECT_EQ(fForm->pcPages->tabText(1), QStringLiteral("Monitored Folders"));
    EXPECT_EQ(fForm->pcPages->tabText(2), QStringLiteral("Log"));
    // Waits for both rows to have failed, since a row read earlier could still show an
    // intermediate state. On a timeout the statuses seen last are printed, joined with "|".
    ASSERT_TRUE(ServeUntil([&] {
        return Column(2).size() == 2 && Column(2).filter(QStringLiteral("Error: ")).size() == 2;
    })) << Column(2).join(u'|').toStdString();
    // Digits are compared as numbers: 2 comes before 10. A plain text comparison would put b10
    // first, because "1" sorts before "2".
    EXPECT_EQ(Column(1),
        QStringList({ fDrop + QStringLiteral("/b2.wav"), fDrop + QStringLiteral("/b10.wav") }));
    EXPECT_EQ(Column(2).value(0), QStringLiteral("Error: No item for ") + fDrop + "/b2.wav");
    // Polled separately, as finished status rows do not prove that the log text has reached the
    // window too.
    ASSERT_TRUE(ServeUntil([&] {
        return fForm->memLog->toPlainText().contains(
            fDrop + QStringLiteral("/b10.wav: error: No item for "));
    }));
    EXPECT_TRUE(
        fForm->memLog->toPlainText().contains(QStringLiteral("/b2.wav: discovered, 1 bytes")));
}

TEST_F(DBImporterGuiTest, ALogFileNameIsStoredAtOnceAndUsedWhenLeft)
{
    StartSession(false);
    // Page 2 is the log page. It is brought to the front so that the file name field is visible
    // and can take the focus it later gives up.
    fForm->pcPages->setCurrentIndex(2);
    const QString log = fInstance.GetRootFolder() + QStringLiteral("import.log");
    fForm->edLogFilename->setFocus();
    // The keys arrive one by one, as from a user. After the last one the configuration already
    // holds the full name, although editing has not ended.
    QTest::keyClicks(fForm->edLogFilename, log);
    EXPECT_EQ(fInstance.Self()->GetConfig()->ReadString(QStringLiteral("dbimporter"),
                  QStringLiteral("Options"), QStringLiteral("Logfile"), {}),
        log);
    // The session still has no effective log file while the field is being edited, so the line
    // "before" is not written to the file.
    EXPECT_EQ(fSession->EffectiveLogFilename(), QString());
    fSession->AddLogLine(QStringLiteral("before"));
    // Return ends the editing of a QLineEdit just as losing the focus does, and that is when the
    // session takes over the name.
    QTest::keyClick(fForm->edLogFilename, Qt::Key_Return);
    EXPECT_EQ(fSession->EffectiveLogFilename(), log);
    fSession->AddLogLine(QStringLiteral("after"));
    // The file is read straight after AddLogLine, without serving events, so the line has to be on
    // disk when that call returns. Lines logged before the switch are not added afterwards, and
    // the file ends its lines with CR LF.
    const QByteArray written = testsupport::ReadFileBytes(log);
    EXPECT_FALSE(written.contains("before"));
    EXPECT_TRUE(written.endsWith(": after\r\n")) << written.toStdString();
    // The window gets the line through the notification, hence the polling. Its text ends without
    // the line break that the file has.
    ASSERT_TRUE(ServeUntil([&] { return fForm->memLog->toPlainText().endsWith(": after"); }));
}

TEST_F(DBImporterGuiTest, FoldersAreAddedThroughTheirFormAndCancellingAddsNothing)
{
    StartSession(false);
    TEditDBImporterFoldersForm* page = fForm->fEditFoldersForm;
    // cancelling the directory adds nothing
    TDBImporterFolderConfigForm::SetDirectoryChooser([](const QString&) { return QString(); });
    page->AddItemOfClass(page->ItemClasses().value(0));
    EXPECT_EQ(fSession->Folders()->GetCount(), 0);

    // a directory, then the form: its OK adds the folder as edited
    TDBImporterFolderConfigForm::SetDirectoryChooser([this](const QString&) { return fDrop; });
    // Queued before AddItemOfClass, because that call blocks in the form's modal event loop. The
    // lambda runs inside the loop, where the form is the active modal widget, and its OkClick lets
    // the call return.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TDBImporterFolderConfigForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->edFolder->text(), fDrop);
        // The import settings can be edited only while the override is ticked, so the button has
        // to follow the check box at once.
        EXPECT_FALSE(form->btnEditImportSettings->isEnabled());
        form->cbImportSettingsOverride->setChecked(true);
        EXPECT_TRUE(form->btnEditImportSettings->isEnabled());
        // Row 0 stands for ifoEmbeddedPlaylists. Unchecking it has to remove that option from the
        // new folder, as checked after the form closes.
        form->clbOptions->item(0)->setCheckState(Qt::Unchecked);
        form->OkClick();
    });
    page->AddItemOfClass(page->ItemClasses().value(0));
    // ASSERT, because GetItem(0) below needs the entry to exist.
    ASSERT_EQ(fSession->Folders()->GetCount(), 1);
    const Ref<IDBImporterFolder> folder = fSession->Folders()->GetItem(0);
    EXPECT_EQ(folder->GetFolder(), fDrop);
    EXPECT_TRUE(folder->GetImportSettingsOverride());
    EXPECT_FALSE(folder->GetOptions().Contains(ifoEmbeddedPlaylists));

    // a second one whose form is cancelled is not kept
    QTimer::singleShot(0, [] {
        if (auto* form
            = qobject_cast<TDBImporterFolderConfigForm*>(QApplication::activeModalWidget()))
            form->CancelClick();
    });
    // The chooser from the previous step is still installed and returns a directory, so this time
    // it is the form's cancel that discards the folder, not an empty directory.
    page->AddItemOfClass(page->ItemClasses().value(0));
    EXPECT_EQ(fSession->Folders()->GetCount(), 1);

    // the list is written back with the session
    fSession->FlushConfig();
    // Folders are stored in numbered sections counted from 0, so the first and only one is in
    // "_Folder0".
    EXPECT_EQ(fInstance.Self()->GetConfig()->ReadString(QStringLiteral("dbimporter"),
                  QStringLiteral("_Folder0"), QStringLiteral("Folder"), {}),
        fDrop);
}

TEST_F(DBImporterGuiTest, TheFolderFormNamesTheDatabaseFolderAndSavesItsChoices)
{
    Ref<IDBImporterFolder> folder(NewObject<TDBImporterFolder>(fInstance.Self()));
    folder->SetFolder(QStringLiteral("/drop/news"));
    // ID 7 is deliberately absent from the records below, which know just 3 and 4. The form then
    // has an ID without a name to show.
    folder->SetDBFolder(QStringLiteral("7"));
    folder->SetImportTasks({ fitTags });
    const Ref<IPersistentArray> records = Supports<IPersistentArray>(JSONToPersistentStorage(
        R"([{"ID": "3", "Name": "Music"}, {"ID": "4", "Name": "News", "Parent": "3"}])"));
    ASSERT_TRUE(records);
    TEditDBImporterFoldersEditData edit;
    // The lambda holds its own reference to the records. The edit data is passed by address and is
    // declared ahead of the form, so it is destroyed after it.
    edit.Folders = [records] { return records; };
    std::unique_ptr<TDBImporterFolderConfigForm> form(
        TBaseConfigForm::New<TDBImporterFolderConfigForm>(
            nullptr, fInstance.Self(), Ref<IInterface>(folder), &edit));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // folder 7 was deleted from the database
    EXPECT_EQ(form->edDBFolder->text(), QStringLiteral("?"));
    // One row per enum value, which is what lets the tests use int(task) as a row index.
    ASSERT_EQ(form->clbImportTasks->count(), EnumTypeInfo<TFileImportTask>().Count());
    // Compares both ways: the row of fitTags has to be checked and the others unchecked.
    for (int i = 0; i < form->clbImportTasks->count(); ++i)
        EXPECT_EQ(form->clbImportTasks->item(i)->checkState() == Qt::Checked, i == int(fitTags));
    // The chooser is handed the stored ID "7", not the "?" on display. Its answer "4" is looked up
    // in the records and shown as "News", without the parent "Music".
    form->ChooseDBFolder = [](const QString& iCurrent) {
        EXPECT_EQ(iCurrent, QStringLiteral("7"));
        return QStringLiteral("4");
    };
    QTest::mouseClick(form->btnDBFolder, Qt::LeftButton);
    EXPECT_EQ(form->edDBFolder->text(), QStringLiteral("News"));
    // Adds a second task next to the one already set. After OK the folder has to hold both, so the
    // form merges nothing and loses nothing: the checked rows are the new set.
    form->clbImportTasks->item(int(fitDuration))->setCheckState(Qt::Checked);
    form->OkClick();
    EXPECT_EQ(folder->GetDBFolder(), QStringLiteral("4"));
    EXPECT_EQ(folder->GetImportTasks(), (TFileImportTasks { fitTags, fitDuration }));
}

TEST_F(DBImporterGuiTest, ClosingNeedsTheYes)
{
    StartSession(false);
    // fAnswer is the reply to the confirmation and fQuestions collects the texts asked. With No
    // the close event is refused, so close() returns false and the window stays visible.
    fAnswer = false;
    EXPECT_FALSE(fForm->close());
    EXPECT_EQ(fQuestions, QStringList { QStringLiteral("Exit Auto Importer?") });
    EXPECT_TRUE(fForm->isVisible());
    fAnswer = true;
    EXPECT_TRUE(fForm->close());
}

// Needs no window or session: the rows are computed from plain import entries. The ID is the same
// in all cases, so the state alone decides whether it appears.
TEST(DBImporterStatusRowsTest, EachStateShowsItsCaptionAndDetail)
{
    struct TCase {
        TImportState State;
        const char* Status;
    } cases[] = {
        { isWaiting, "Waiting..." },
        { isReady, "Ready for upload" },
        { isConverting, "Converting..." },
        { isUploading, "Uploading..." },
        { isDone, "Done, ID: 42" },
        { isError, "Error: Disk full" },
        { isSkipped, "Skipped: File a.wav exists" },
    };
    for (const TCase& c : cases) {
        TImportInfo entry;
        // Single-digit minutes and seconds show the zero padding, 21:05:07. Just the end of the
        // text is compared, which leaves the format of the date open.
        entry.TimeFound = QDateTime(QDate(2026, 12, 19), QTime(21, 5, 7));
        entry.Filename = QStringLiteral("/drop/a.wav");
        entry.State = c.State;
        entry.ID = QStringLiteral("42");
        // Error and skipped share the ErrorMessage field, and the caption in front of it tells
        // them apart. The other states carry a message here too and must not show it.
        entry.ErrorMessage = c.State == isSkipped ? QStringLiteral("File a.wav exists")
                                                  : QStringLiteral("Disk full");
        const std::vector<TDBImporterStatusRow> rows = DBImporterStatusRows({ entry });
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Status, QString::fromUtf8(c.Status));
        EXPECT_EQ(rows[0].Filename, entry.Filename);
        EXPECT_TRUE(rows[0].Time.endsWith(QStringLiteral(" 21:05:07")))
            << rows[0].Time.toStdString();
    }
}

} // namespace
