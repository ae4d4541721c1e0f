// The auto importer's window and folder form for the screenshot program, on a SQLite music
// library made for the shot: a running importer session imports the wave files dropped
// into a watched folder (one of them is in the library already and is skipped).

#include "../../db/SQLMusicDatabases.h"

#include "gui/config/dbimporter/DBImporterEditData.h"
#include "gui/config/dbimporter/DBImportSettingsConfigForm.h"
#include "gui/config/dbimporter/DBImporterFolderConfigForm.h"
#include "gui/config/dbimporter/DBImporterMainForm.h"

#include "db/intf/DBAccessIntf.h"

#include "audio/BassFileEncoderSettings.h"
#include "audio/intf/FileEncoderIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/DBImporterFolder.h"
#include "db/DBImporterFolderList.h"
#include "db/DBImporterSession.h"

#include "app/IniFileConfiguration.h"
#include "core/ConfigurationIntf.h"
#include "support/SilentWave.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace {

// Setup protects the new database with this and Configured opens it again, so both must be given
// the same value.
const QString kPassword = QStringLiteral("shot-Admin-1");

// Writes the file anew, replacing an old one. A file that can't be opened is left out silently; if
// it is a dropped one, WaitUntilFinished then runs to its time limit, as the count of four is
// never reached.
void Put(const QString& iPath, const QByteArray& iBytes)
{
    QFile file(iPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(iBytes);
}

// The library, its access and a session over a watched folder with five dropped files.
class TImporterShotData {
public:
    TImporterShotData()
    {
        // Ends in a slash, unlike the other paths, so "config" is appended to it directly.
        fRoot = fDir.Path() + QStringLiteral("/root/");
        const QString music = fDir.Path() + QStringLiteral("/Library");
        fDrop = fDir.Path() + QStringLiteral("/Incoming");
        // QFile makes no directories, so they have to exist before Put writes into them.
        QDir().mkpath(music);
        QDir().mkpath(fDrop);
        QDir().mkpath(fRoot + QStringLiteral("config"));
        fMusic = TSQLMusicInstance::New(fRoot);
        // Classes, the wave extension and the configuration are all set up on the instance before
        // the database and the session are made on it.
        RegisterDBImporterClasses(fMusic->Factory());
        fMusic->Factory().RegisterClass(IFileEncoderSettings::IID,
            TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
        fMusic->Factory().RegisterAudioFileExtension(QStringLiteral("wav"));
        fConfig = TIniFileConfiguration::Create(fRoot + QStringLiteral("config"));
        fMusic->UseConfig(fConfig.get());
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        fDB->Setup(kPassword, music);
        const Ref<TBaseSQLDBConnection> connection = fDB->Configured(fMusic->Instance(), kPassword);
        fAccess
            = connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), true);
        // The ID returned for "Music" is the parent of "New Releases", so the import goes to a
        // folder on the second level.
        const QString top = fAccess->CreateFolder(QStringLiteral("Music"), QString());
        fDBFolder = fAccess->CreateFolder(QStringLiteral("New Releases"), top);
        fAccess->CreateFolder(QStringLiteral("Jingles"), QString());

        Ref<TDBImporterFolderList> list(NewObject<TDBImporterFolderList>(fMusic->Instance()));
        fFolder = Ref<IDBImporterFolder>(NewObject<TDBImporterFolder>(fMusic->Instance()));
        fFolder->SetFolder(fDrop);
        fFolder->SetDBFolder(fDBFolder);
        fFolder->SetImportTasks({ fitDuration });
        fFolder->SetImportSettingsOverride(true);
        fFolder->GetImportSettings()->SetStorage(QStringLiteral("1"));
        // This is what turns "Station ID 2.wav" into a skipped entry: a file of that name is put
        // into the library's directory below, and the two share the name only, with 61740 frames
        // against 100.
        fFolder->GetImportSettings()->SetOverwritePolicy(opSkip);
        list->Add(fFolder);
        // The session is given the instance and the access but no list, so the folder has to reach
        // it through the configuration, filed under the database's ID. Later changes to fFolder
        // are not written there.
        list->WriteTo(Ref<IConfiguration>(fConfig.get()), fAccess->GetDatabaseID());
        fConfig->WriteString(QStringLiteral("dbimporter"), QStringLiteral("Options"),
            QStringLiteral("Logfile"), fDir.Path() + QStringLiteral("/import-%Y-%M.log"));

        // Raised before each use, so the files have 48510, 52920, 57330 and 61740 frames and no
        // two are alike.
        int frames = 44100;
        for (const char* name : { "Anna Vale - Golden Hour.wav", "Northway - Into the Blue.wav",
                 "The Harbour Lights - Blue Horizon.wav", "Station ID 2.wav" })
            Put(fDrop + u'/' + QString::fromUtf8(name), testsupport::SilentWave(frames += 4410));
        // Already in the library: skipped.
        Put(music + QStringLiteral("/Station ID 2.wav"), testsupport::SilentWave(100));
        // A clock that moves on 10 s a look, so each file is ready at its second scan.
        fSession = std::make_unique<TDBImporterSession>(
            fMusic->Instance(), fAccess, [this] { return fTicks += 10'000; });
        // WaitUntilFinished also waits for these folders, so the session has to be told to read
        // them.
        fSession->SetReadDBFolders(true);
    }
    ~TImporterShotData()
    {
        // The session goes first: it uses the access, and its clock adds to fTicks. Access and
        // folder are let go next, since they were made on the instance that is released last.
        fSession.reset();
        fAccess = nullptr;
        fFolder = nullptr;
        fMusic->Release();
    }

    // Serves the events until every file is finished (bounded).
    void WaitUntilFinished()
    {
        QElapsedTimer clock;
        clock.start();
        // Done means that all four dropped files are listed, each one imported, skipped or failed,
        // and that the database's folders have been read. Checking the number keeps an empty or
        // half-filled list from passing, as all_of is true for no entries.
        auto finished = [&] {
            const std::vector<TImportInfo> entries = fSession->Entries();
            return entries.size() == 4
                && std::all_of(entries.begin(), entries.end(),
                    [](const auto& e) {
                        return e.State == isDone || e.State == isSkipped || e.State == isError;
                    })
                && fSession->DBFolders();
        };
        // Each round serves events for 20 ms at most, so that the 30-second limit is looked at
        // again. When the limit is hit the shot is taken with whatever is there.
        while (!finished() && clock.elapsed() < 30'000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Declared first and so destroyed last, after the members that work with files below it.
    testsupport::TempDir fDir;
    QString fRoot;
    QString fDrop;
    QString fDBFolder;
    Ref<TSQLMusicInstance> fMusic;
    Ref<TIniFileConfiguration> fConfig;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<IDBAccess> fAccess;
    Ref<IDBImporterFolder> fFolder;
    // Milliseconds of the made-up clock. Atomic, so the session may ask for the time from a thread
    // of its own.
    std::atomic<std::int64_t> fTicks { 0 };
    std::unique_ptr<TDBImporterSession> fSession;
};

// The window on one of its pages, with the data it shows.
class TDBImporterShot : public QWidget {
public:
    TDBImporterShot(const Ref<IInstanceData>& iInstance, int iPage)
    {
        setWindowTitle(QStringLiteral("QuorvaneDB Auto Importer"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The form refers to the session directly, so fData must be complete by now; as a member
        // it is made before this body runs.
        fForm = new TDBImporterMainForm(iInstance, *fData.fSession, this);
        layout->addWidget(fForm);
        // The form has to exist before the start, because both callbacks hold a plain pointer to
        // it. They only notify it; the entries are read by the form itself.
        fData.fSession->Start([form = fForm](const QString&) { form->Notify(); },
            [form = fForm] { form->Notify(); }, 20);
        fData.WaitUntilFinished();
        // Stopped before the last refresh, so the page shows a state that no longer changes while
        // the picture is taken.
        fData.fSession->Stop();
        fForm->Refresh();
        fForm->pcPages->setCurrentIndex(iPage);
        resize(760, 420);
    }

private:
    // Each window has a library of its own and runs the whole import again, so the shots don't
    // depend on one another's order.
    TImporterShotData fData;
    TDBImporterMainForm* fForm;
};

} // namespace

QWidget* MakeDBImporterStatusShot(const Ref<IInstanceData>& iInstance)
{
    return new TDBImporterShot(iInstance, 0);
}

QWidget* MakeDBImporterFoldersShot(const Ref<IInstanceData>& iInstance)
{
    return new TDBImporterShot(iInstance, 1);
}

QWidget* MakeDBImporterLogShot(const Ref<IInstanceData>& iInstance)
{
    return new TDBImporterShot(iInstance, 2);
}

QWidget* MakeDBImporterFolderFormShot(const Ref<IInstanceData>& iInstance)
{
    // The form holds on to its edit data: both live as long as the window.
    class TFormShot : public QWidget {
    public:
        explicit TFormShot(const Ref<IInstanceData>& iInstance)
        {
            setWindowTitle(QStringLiteral("Monitored Folder"));
            auto* layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            const Ref<IPersistentArray> folders = fData.fAccess->GetFolders(QString());
            fEdit.Database = fData.fAccess;
            // The folders are read once, above. The function holds a reference to that list and
            // returns the same one at each call.
            fEdit.Folders = [folders] { return folders; };
            // Replaces the single task set for the session, so that the form has several boxes
            // ticked. No import runs in this shot.
            fData.fFolder->SetImportTasks({ fitTags, fitDuration, fitAutoCue, fitLoudness });
            auto* form = TBaseConfigForm::New<TDBImporterFolderConfigForm>(
                this, iInstance, Ref<IInterface>(fData.fFolder), &fEdit);
            // Makes the form a plain child, so that it sits in the layout and does not open as a
            // window of its own.
            form->setWindowFlags(Qt::Widget);
            layout->addWidget(form);
            resize(520, 560);
        }

    private:
        TImporterShotData fData;
        TEditDBImporterFoldersEditData fEdit;
    };
    return new TFormShot(iInstance);
}

// The folder's own import settings: into the library's storage, below "Incoming/%Y", files
// of another format transcoded, an existing target file skipped.
QWidget* MakeDBImportSettingsFormShot(const Ref<IInstanceData>& iInstance)
{
    class TFormShot : public QWidget {
    public:
        explicit TFormShot(const Ref<IInstanceData>& iInstance)
        {
            setWindowTitle(QStringLiteral("Import Settings"));
            auto* layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            // The folder's own settings object, not a new one: storage and skipping were set by
            // TImporterShotData, and only what this picture needs is added.
            const Ref<IDBImportSettings> settings = fData.fFolder->GetImportSettings();
            settings->SetStorageSubfolder(QStringLiteral("Incoming/%Y"));
            settings->SetTranscodeCondition(tcOtherFormat);
            // This form takes the database access itself as its context, where the folder form
            // takes a structure. The pointer is a bare one; the reference behind it is held by
            // fData.
            auto* form = TBaseConfigForm::New<TDBImportSettingsConfigForm>(this, iInstance,
                Ref<IInterface>(settings.get()), static_cast<TEditContext>(fData.fAccess.get()));
            form->setWindowFlags(Qt::Widget);
            layout->addWidget(form);
            resize(480, 420);
        }

    private:
        TImporterShotData fData;
    };
    return new TFormShot(iInstance);
}
