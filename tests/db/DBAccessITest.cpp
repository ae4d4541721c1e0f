// The database access object: file-name translation, the requests of its typed
// operations (over a backend that records them), the import settings of folders,
// stations and the database, the item cache, and a library on SQLite whose items resolve
// into playable file items.

#include "SQLTestEngines.h"
#include "SchemaTestDatabase.h"

#include "AuthTestSupport.h"
#include "CountingConnection.h"
#include "support/QtPrinters.h"

#include "DBTestInstance.h"

#include "app/SimpleAuthIntf.h"
#include "app/Factory.h"
#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/FileManager.h"
#include "audio/StandInPlaybackDevice.h"
#include "app/FactoryCreators.h"
#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "audio/intf/AudioSourceIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"
#include "core/PersistentStorageIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/RefCountedImpl.h"
#include "core/StringsIntf.h"
#include "db/BaseDBBackend.h"
#include "db/DBAccess.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/DBItemCache.h"
#include "db/DBPermissions.h"
#include "db/intf/DBStorageNames.h"
#include "db/SQLDBAccess.h"
#include "db/SQLDBBackend.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/intf/PlaylistVersionInfo.h"
#include "playlist/storage/M3UPlaylistImporter.h"
#include "playlist/TrackCueDataItem.h"
#include "support/ProbeAudio.h"
#include "support/TemporaryFolderScope.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <functional>
#include <vector>

namespace {

using TAnswer = std::function<Ref<IPersistentStorage>(const TDBRequest&)>;

// Records the instance's network messages.
class TRecordingInstance : public TDBTestInstance {
public:
    struct TMessage {
        QString Type;
        Ref<IPersistentStorage> Data;
    };
    // Keeps the message instead of sending it, together with a counted reference to its data, so a
    // test can read the body after the call that sent it has returned.
    void SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData) override
    {
        Messages.push_back({ iType, iData });
    }
    // Null until a test sets FileManager, as the transcoding test does before its first import.
    Ref<IFileManager> GetFileManager() override { return FileManager; }
    std::vector<TMessage> Messages;
    Ref<IFileManager> FileManager;
};

// Writes down the phases, steps, positions and results of a job.
class TProgressLog : public TRefCountedImpl<IProgressIndicator> {
public:
    QStringList Lines;
    // Stays -1 as long as no simple progress was started, so a test can tell a job without
    // progress from one with a maximum of 0.
    std::int64_t Maximum = -1;
    std::int64_t LastPosition = -1;

    // The object handed out refers back to this log without holding it, so the log must live
    // longer than the job that writes to it.
    Ref<IProgressIndicatorAccess> StartProgressWithCount(
        std::int32_t iCount, TProgressRateMode) override
    {
        Lines.append(QStringLiteral("count %1").arg(iCount));
        return Ref<IProgressIndicatorAccess>(new TAccess(*this));
    }
    // A missing list counts as no items and logs "count 0".
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>& iItems) override
    {
        return StartProgressWithCount(iItems ? iItems->GetCount() : 0, rmNumber);
    }
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t iMaximum, TProgressRateMode) override
    {
        Lines.append(QStringLiteral("simple"));
        Maximum = iMaximum;
        return Ref<ISimpleProgressIndicatorAccess>(new TSimple(*this));
    }

private:
    class TSimple : public TRefCountedImpl<ISimpleProgressIndicatorAccess> {
    public:
        explicit TSimple(TProgressLog& iLog)
            : fLog(iLog)
        {
        }
        void SetPosition(std::int64_t iValue) override { fLog.LastPosition = iValue; }
        // Steps on from the last position whoever set it; on a fresh log the first step goes from
        // -1 to 0.
        void StepIt() override { ++fLog.LastPosition; }

    private:
        TProgressLog& fLog;
    };
    class TAccess : public TRefCountedImpl<IProgressIndicatorAccess, IBaseProgressIndicatorAccess> {
    public:
        explicit TAccess(TProgressLog& iLog)
            : fLog(iLog)
        {
        }
        // Answers the log itself as the indicator of the nested step, so the lines of nested and
        // outer steps end up in one list in the order they happened. The title is logged first,
        // which is why "step Transcode audio" comes before the "simple" of the same step.
        Ref<IProgressIndicator> CreateProgressIndicator(
            const QString& iTitle, bool, TAutoClose) override
        {
            fLog.Lines.append(QStringLiteral("step ") + iTitle);
            return Ref<IProgressIndicator>(&fLog);
        }
        // Answers abort at once, as there is no user to ask and a test must not wait.
        TAbortRetryIgnore QueryAbortRetryIgnore(const QString&) override { return ariAbort; }
        void SetResult(const QString& iText) override
        {
            fLog.Lines.append(QStringLiteral("result ") + iText);
        }
        void SetError(const QString& iText) override
        {
            fLog.Lines.append(QStringLiteral("error ") + iText);
        }
        // Not logged, so the tests that compare the whole list of lines do not depend on these
        // calls.
        void SetCurrentItem(const QString&) override { }

    private:
        TProgressLog& fLog;
    };
};

using testsupport::ProbeAudio;

// Lets the ffmpeg program write three seconds of a 1000 Hz tone, stereo at 44100 Hz, in the given
// codec; an existing file is overwritten. The container follows from the extension of iPath.
// Answers false when ffmpeg cannot be started, takes longer than 60 seconds or reports an error.
bool MakeTone(const QString& iPath, const QString& iCodec)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=1000:duration=3:sample_rate=44100"),
            QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"), iCodec,
            QStringLiteral("-y"), iPath });
    // The exit code has a meaning only once the process has finished, so the wait must be asked
    // first.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// A backend that logs every request and answers through the test's function; a request
// the function answers with null gets null.
class TScriptedBackend : public TBaseDBBackend {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TScriptedBackend, TBaseDBBackend>("TScriptedBackend");
        return sInfo;
    }
    // The log is shared with the test and the flag is read through its pointer at each question,
    // so a test can kill or revive a backend that already exists. Without a flag the backend
    // counts as alive.
    TScriptedBackend(const Ref<IInstanceData>& iInstance, std::vector<TDBRequest>& ioLog,
        TAnswer iAnswer, const bool* iDead = nullptr)
        : TBaseDBBackend(iInstance)
        , fLog(ioLog)
        , fAnswer(std::move(iAnswer))
        , fDead(iDead)
    {
    }
    // A new object at each call, so that backends do not share a permissions object which a caller
    // might change.
    Ref<IDBPermissions> GetPermissions() override
    {
        return Ref<IDBPermissions>(NewObject<TDBPermissions>(fInstance));
    }
    // Dead while the test's flag says so (a server that went away).
    bool IsConnectionAlive() override { return !fDead || !*fDead; }

protected:
    Ref<IPersistentStorage> DoProcessRequest(
        const TDBRequest& iRequest, IProgressIndicator*) override
    {
        // Logged before the answer is asked for: a request whose answer throws is in the log as
        // well.
        fLog.push_back(iRequest);
        return fAnswer(iRequest);
    }

private:
    std::vector<TDBRequest>& fLog;
    TAnswer fAnswer;
    const bool* fDead;
};

// An access object whose backends are scripted. The backends it makes share one log, one answer
// function and one flag, so a test sees the requests in order even when the access changes its
// backend in between.
class TScriptedAccess : public TDBAccess {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TScriptedAccess, TDBAccess>("TScriptedAccess");
        return sInfo;
    }
    // iClock, when given, times the reuse of the backends of an access without a kept one.
    TScriptedAccess(const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig,
        std::vector<TDBRequest>& ioLog, TAnswer iAnswer, bool iPersistent = true,
        std::function<TClock::time_point()> iClock = {}, const bool* iDead = nullptr)
        : TDBAccess(iInstance, std::move(iConfig), iPersistent)
        , fLog(ioLog)
        , fAnswer(std::move(iAnswer))
        , fDead(iDead)
    {
        // The clock must be in place before the database is read, because that read makes the
        // first backend, whose age later decides whether it is used again.
        if (iClock)
            SetClock(std::move(iClock));
        // Done here and not in a base class: it ends in CreateBackend, and a virtual call reaches
        // this class's version only when the base constructor is through and fLog and fAnswer are
        // set. An exception of the answer function leaves the constructor, which
        // CreationFailsWhenTheDatabaseCannotAnswer relies on.
        ReadDatabase();
    }
    // Counted before the backend is made. The tests of backend reuse compare this number to see
    // whether a request was served by a kept backend or a new one.
    Ref<IDBBackend> CreateBackend() override
    {
        ++fSignIns;
        return Ref<IDBBackend>(NewObject<TScriptedBackend>(fInstance, fLog, fAnswer, fDead));
    }
    // Backends made so far, one sign-in each.
    int SignIns() const { return fSignIns; }
    // Throws, so a test that unexpectedly got as far as an upload fails with a clear text.
    Ref<IFilePlaylistItem> UploadFileFromStream(QIODevice&, std::int64_t,
        const Ref<IFilePlaylistItem>&, const QString&, const QString&, const QString&,
        const QString&, TDBOverwritePolicy, IProgressIndicator*) override
    {
        throw Exception(QStringLiteral("no uploads here"));
    }
    // The file of an imported item, inside the storage's folder when it is a local one.
    using TDBAccess::LocalStoragePath;

private:
    std::vector<TDBRequest>& fLog;
    TAnswer fAnswer;
    const bool* fDead;
    int fSignIns = 0;
};

Ref<IPersistentStorage> JSON(const char* iText)
{
    return JSONToPersistentStorage(QString::fromUtf8(iText));
}

// Joins the entries with "&" to compare them in one go: one entry "force=true" gives "force=true",
// and a request without parameters gives an empty text.
QString ParameterText(const TDBRequest& iRequest)
{
    return iRequest.Parameters ? iRequest.Parameters->ToStringArray().join(u'&') : QString();
}

// The instance with the real factory and the item classes; an access over a scripted
// backend whose database "db7" has the storages 1 (/music), 2 (/music/Jingles, inside 1),
// 3 (no default location) and 5 (reached through the database server).
class DBAccessFixture : public testing::Test {
protected:
    // The factory must be known to the instance before the item classes are registered, and the
    // classes before NewFile is used, because NewFile asks the factory for an item of the class
    // "File". The instance gets a plain pointer; fFactory keeps the ownership.
    void SetUp() override
    {
        fInstance = Ref<TRecordingInstance>(new TRecordingInstance);
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        RegisterPlaylistItemClasses(Factory());
        Factory()->RegisterClass(
            ICueDataItem::IID, TInstanceObject::CreateAdapter(TTrackCueDataItem::ClassInfo()), 0);
    }
    // The access is given up before the factory, which its items and settings came from. fFactory
    // is null when the SetUp of a derived fixture skipped the test before it called this class's
    // SetUp; TearDown runs even then.
    void TearDown() override
    {
        fAccess = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
    }

    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }
    Ref<IFactory> Factory() { return Ref<IFactory>(fFactory.get()); }

    // The location lists hold entries of the form "storage ID=location". The override for 5
    // replaces the "/remote" that the scripted database gives, storage 1 has a backup location
    // besides its own, and no storage has a cache location.
    static TDBAccessConfig Config()
    {
        TDBAccessConfig config;
        config.DefaultStation = QStringLiteral("1");
        config.OverrideLocations = CreateStrings();
        config.BackupLocations = CreateStrings();
        config.CacheLocations = CreateStrings();
        config.OverrideLocations->Add(QStringLiteral("5=dbserver:db7:5:"));
        config.BackupLocations->Add(QStringLiteral("1=/backup/music"));
        return config;
    }

    // Answers the creation's requests; everything else goes to fAnswer. Without a kept
    // backend when iClock is given.
    void MakeAccess(TDBAccessConfig iConfig = Config(),
        std::function<TDBAccess::TClock::time_point()> iClock = {})
    {
        // Looks at fAnswer when a request arrives, not when the access is made, so a test can set
        // or replace fAnswer after MakeAccess. The documents are compared as a whole: "/config" is
        // answered here, while "/config/Name" goes on to the test's function.
        TAnswer answer = [this](const TDBRequest& iRequest) -> Ref<IPersistentStorage> {
            if (iRequest.Method == QLatin1String("GET")
                && iRequest.Document == QLatin1String("/config"))
                return JSON(R"({"dbid": "db7", "FirstDayOfWeek": "9"})");
            if (iRequest.Method == QLatin1String("GET")
                && iRequest.Document == QLatin1String("/stations"))
                return JSON(R"([{"ID": "1", "Name": "One"}, {"ID": "2", "Name": "Two"}])");
            // The IDs come out of order on purpose, 10 before 5, to show that the access sorts
            // them.
            if (iRequest.Method == QLatin1String("GET")
                && iRequest.Document == QLatin1String("/storages"))
                return JSON(R"([{"ID": "1", "Name": "Music", "DefaultLocation": "/music"},
                    {"ID": "2", "Name": "Jingles", "DefaultLocation": "/music/Jingles/"},
                    {"ID": "3", "Name": "Nowhere", "DefaultLocation": ""},
                    {"ID": "10", "Name": "Ten", "DefaultLocation": "/ten"},
                    {"ID": "5", "Name": "Remote", "DefaultLocation": "/remote"}])");
            // Without a function of the test the answer is null, which is enough for tests that
            // look only at the requests or the sign-ins.
            return fAnswer ? fAnswer(iRequest) : Ref<IPersistentStorage>();
        };
        fScripted = NewObject<TScriptedAccess>(
            Instance(), iConfig, fLog, answer, !iClock, std::move(iClock), &fDead);
        // fAccess owns the object. fScripted is a plain pointer to the same one, for SignIns, and
        // is valid as long as fAccess is not replaced.
        fAccess = Ref<IDBAccess>(fScripted);
        // Drops the requests of the creation, so that fLog[0] is the first request the test itself
        // caused.
        fLog.clear();
    }

    // Makes a file item from a record with its class name, through the factory. The file name is
    // taken as it is and need not exist on disk.
    Ref<IPlaylistItem> NewFile(
        const QString& iFilename, const QString& iTitle = QStringLiteral("F"))
    {
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> item = Factory()->CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        item->AsFile()->SetFilename(iFilename);
        return item;
    }

    Ref<TRecordingInstance> fInstance;
    std::unique_ptr<TFactory> fFactory;
    Ref<IDBAccess> fAccess;
    TScriptedAccess* fScripted = nullptr;
    std::vector<TDBRequest> fLog;
    TAnswer fAnswer;
    // Shared by pointer with the scripted backends; true makes them report a lost connection.
    bool fDead = false;
};

using DBAccessTest = DBAccessFixture;

// The scripted configuration gives "9" as the first day of the week, which is above the range and
// becomes 7. The database ID "db7" gets the prefix "QuorvaneDB:" for the unique form that items
// carry.
TEST_F(DBAccessTest, CreationReadsStationsStoragesAndClampsTheFirstDayOfWeek)
{
    MakeAccess();
    EXPECT_EQ(fAccess->GetDatabaseID(), QStringLiteral("db7"));
    EXPECT_EQ(fAccess->GetDatabaseUniqueID(), QStringLiteral("QuorvaneDB:db7"));
    EXPECT_EQ(fAccess->GetFirstDayOfWeek(), 7);
    ASSERT_EQ(fAccess->GetStations().size(), 2u);
    EXPECT_EQ(fAccess->GetStations()[1].Name, QStringLiteral("Two"));
    QStringList ids;
    for (const TDBStorageInfo& s : fAccess->GetStorages())
        ids.append(s.ID);
    // Sorted by number: as texts, "10" would come right after "1".
    EXPECT_EQ(ids.join(u','), QStringLiteral("1,2,3,5,10"));
    // A location ends with one slash whether the database gave it one or not, so "/music" reads
    // "/music/". An empty default location becomes "/", an override stays as written, and an
    // unknown ID gives an empty text.
    EXPECT_EQ(fAccess->GetStorageLocation(QStringLiteral("1")), QStringLiteral("/music/"));
    EXPECT_EQ(fAccess->GetStorageLocation(QStringLiteral("3")), QStringLiteral("/"));
    EXPECT_EQ(fAccess->GetStorageLocation(QStringLiteral("5")), QStringLiteral("dbserver:db7:5:"));
    EXPECT_EQ(fAccess->GetStorageLocation(QStringLiteral("4")), QString());
}

TEST_F(DBAccessTest, AnAccessWithoutAKeptBackendSignsInOnceForABurstOfRequests)
{
    // The lambda captures now by reference, so adding to it moves the clock of the access without
    // any waiting.
    TDBAccess::TClock::time_point now {};
    MakeAccess(Config(), [&] { return now; });
    EXPECT_EQ(fScripted->SignIns(), 1) << "the creation's";
    for (int i = 0; i < 5; ++i)
        fAccess->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"), {}, {}, nullptr);
    EXPECT_EQ(fScripted->SignIns(), 1) << "the creation's sign-in serves the burst";

    // The age is now exactly kBackendReuse, which already counts as too old: the limit itself is
    // outside the time of reuse.
    now += TDBAccess::kBackendReuse;
    fAccess->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"), {}, {}, nullptr);
    EXPECT_EQ(fScripted->SignIns(), 2) << "too old: a change of rights takes effect";

    // A failed request gives its backend up.
    fAnswer = [](const TDBRequest& iRequest) -> Ref<IPersistentStorage> {
        if (iRequest.Document == QLatin1String("/broken"))
            throw Exception(QStringLiteral("refused"));
        return {};
    };
    // The clock stands still from here on, so the third sign-in below comes from the failure and
    // not from the age of the backend.
    EXPECT_THROW(
        fAccess->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/broken"), {}, {}, nullptr),
        Exception);
    fAccess->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"), {}, {}, nullptr);
    EXPECT_EQ(fScripted->SignIns(), 3);

    // The server went away behind an idle backend: a reading request signs in again and
    // is answered; a change is not repeated.
    int calls = 0;
    // The first call marks the connection as dead and throws, as a lost server would. The second
    // revives it and answers, so a repeated request succeeds and calls tells how often the backend
    // was asked.
    fAnswer = [&](const TDBRequest&) -> Ref<IPersistentStorage> {
        if (++calls == 1) {
            fDead = true;
            throw Exception(QStringLiteral("no connection to the server"));
        }
        fDead = false;
        return JSON(R"([])");
    };
    EXPECT_TRUE(
        fAccess->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"), {}, {}, nullptr));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(fScripted->SignIns(), 4);
    // Back to 0, so the next request meets the failing first call again.
    calls = 0;
    // A change must not be repeated after a lost connection, because the server may have carried
    // it out before the connection went: a second POST could add the item twice. So the error goes
    // to the caller.
    EXPECT_THROW(fAccess->ProcessRequest(
                     QStringLiteral("POST"), QStringLiteral("/items"), {}, JSON("{}"), nullptr),
        Exception);
    EXPECT_EQ(calls, 1) << "a change is asked once";
}

// The very first read is refused, so the constructor throws and no half-filled access object comes
// into being. The caller gets the backend's own exception type.
TEST_F(DBAccessTest, CreationFailsWhenTheDatabaseCannotAnswer)
{
    std::vector<TDBRequest> log;
    TAnswer refuse = [](const TDBRequest&) -> Ref<IPersistentStorage> {
        throw EDBBackendException(403, QStringLiteral("Access denied"), {});
    };
    EXPECT_THROW(
        NewObject<TScriptedAccess>(Instance(), Config(), log, refuse), EDBBackendException);
}

TEST_F(DBAccessTest, FileNamesTranslateBetweenStorageAndLocalForm)
{
    TDBAccessConfig config = Config();
    // The server name of storage 5 comes from the override in Config, so it is expected below even
    // with this switched off.
    config.UseDBServerURLs = false;
    MakeAccess(config);
    struct TCase {
        const char* Name;
        const char* Forward;
    } forward[] = {
        { "/storages/1/files/a/b.mp3", "/music/a/b.mp3" },
        { "/storages/2/files/x.mp3", "/music/Jingles/x.mp3" },
        { "/storages/5/files/a/b.mp3", "dbserver:db7:5:a/b.mp3" },
        // unknown storage, other names: unchanged
        { "/storages/4/files/a.mp3", "/storages/4/files/a.mp3" },
        { "/other/a.mp3", "/other/a.mp3" },
        // a stored name that climbs out of its storage: no local file
        { "/storages/1/files/a/../../../etc/passwd", "" },
        { "/storages/1/files/..\\x.mp3", "" },
        { "http://host/a.mp3", "http://host/a.mp3" },
        // the storage is the shortest run without blanks before "/files/"
        { "/storages/1/files/x/files/y.mp3", "/music/x/files/y.mp3" },
        { "/storages/1/files/a b/c d.mp3", "/music/a b/c d.mp3" },
        { "/storages/2/x/files/y.mp3", "/storages/2/x/files/y.mp3" },
        { "/storages/1 /files/a.mp3", "/storages/1 /files/a.mp3" },
        { "/storages//files/a.mp3", "/storages//files/a.mp3" },
        { "/storages/1/files/", "/music/" },
        { "/Storages/1/files/a.mp3", "/Storages/1/files/a.mp3" },
    };
    // Two results must be told apart: an empty text is the refusal of a name that climbs out, an
    // unchanged name means that no known storage was recognised in it. "/storages/1/files/" with
    // nothing after it is valid and gives the folder "/music/".
    for (const TCase& c : forward)
        EXPECT_EQ(fAccess->AdjustSingleFilenameForward(QString::fromUtf8(c.Name)),
            QString::fromUtf8(c.Forward))
            << c.Name;

    // The location is compared without regard to letter case, but what follows it keeps its case:
    // "/MUSIC/A/b.mp3" becomes "A/b.mp3" in storage 1. The slash at the end of a location belongs
    // to the comparison, so "/music/Jingles2/x.mp3" does not begin with "/music/Jingles/" and
    // falls to storage 1.
    struct TBack {
        const char* Name;
        const char* Backward;
    } backward[] = {
        { "/music/a/b.mp3", "/storages/1/files/a/b.mp3" },
        // letter case and either separator
        { "/MUSIC/A/b.mp3", "/storages/1/files/A/b.mp3" },
        { "\\music\\a\\b.mp3", "/storages/1/files/a/b.mp3" },
        // of nested locations the longer one wins; storage 3 (location "/") claims nothing
        { "/music/jingles/x.mp3", "/storages/2/files/x.mp3" },
        { "/music/Jingles2/x.mp3", "/storages/1/files/Jingles2/x.mp3" },
        { "dbserver:db7:5:a/b.mp3", "/storages/5/files/a/b.mp3" },
        // outside every storage, or a folder that only begins like one: unchanged
        { "/musicbox/a.mp3", "/musicbox/a.mp3" },
        { "/tmp/a.mp3", "/tmp/a.mp3" },
        // a name that climbs out of the storage's folder makes no stored name
        { "/music/../etc/passwd", "/music/../etc/passwd" },
        { "/music/a/../../x.mp3", "/music/a/../../x.mp3" },
    };
    for (const TBack& c : backward)
        EXPECT_EQ(fAccess->AdjustSingleFilenameBackward(QString::fromUtf8(c.Name)),
            QString::fromUtf8(c.Backward))
            << c.Name;
}

// Going forward fills the backup name from the backup location of the same storage; the cache name
// stays empty because the configuration lists no cache location. Going back clears the backup name
// again, so that no local path is left in an item in stored form.
TEST_F(DBAccessTest, ItemsTranslateWithBackupAndCacheNames)
{
    MakeAccess();
    Ref<IPlaylistItem> item = NewFile(QStringLiteral("/storages/1/files/a/b.mp3"));
    fAccess->TranslateFilenamesForward(item);
    EXPECT_EQ(item->AsFile()->GetFilename(), QStringLiteral("/music/a/b.mp3"));
    EXPECT_EQ(item->AsFile()->GetBackupFilename(), QStringLiteral("/backup/music/a/b.mp3"));
    EXPECT_EQ(item->AsFile()->GetCacheFilename(), QString());
    fAccess->TranslateFilenamesBackwards(item);
    EXPECT_EQ(item->AsFile()->GetFilename(), QStringLiteral("/storages/1/files/a/b.mp3"));
    EXPECT_EQ(item->AsFile()->GetBackupFilename(), QString());
    // A stored name that climbs out of its storage is refused.
    Ref<IPlaylistItem> climbing = NewFile(QStringLiteral("/storages/1/files/a/../../x.mp3"));
    // For a single name the refusal is an empty text; for an item it is an exception, raised
    // before the item is touched. The name checked next is therefore still the stored one.
    EXPECT_THROW(fAccess->TranslateFilenamesForward(climbing), Exception);
    EXPECT_EQ(climbing->AsFile()->GetFilename(), QStringLiteral("/storages/1/files/a/../../x.mp3"));
}

TEST_F(DBAccessTest, UnknownExternalIDsAreKeptOnlyWhenTheConfigurationSaysExactlyOn)
{
    MakeAccess();
    QString setting;
    // Captures setting by reference, so the loop below can change the answer between two calls. A
    // null setting falls through to the persistent null and stands for a database without that
    // value.
    fAnswer = [&](const TDBRequest& iRequest) -> Ref<IPersistentStorage> {
        if (iRequest.Document == QLatin1String("/config/AutoCreateErrorItem") && !setting.isNull())
            return CreatePersistentString(setting);
        if (iRequest.Document == QLatin1String("/config/AutoCreateErrorItemFolder"))
            return CreatePersistentString(QStringLiteral("9"));
        if (iRequest.Document == QLatin1String("/items"))
            return CreatePersistentString(QStringLiteral("42"));
        return CreatePersistentNull();
    };
    Ref<IUnknownIDLibrary> library = Supports<IUnknownIDLibrary>(fAccess);
    ASSERT_TRUE(library);
    // "On" is among the refused values: the comparison heeds letter case, and just the exact "on"
    // switches it on.
    for (const QString& value : { QString(), QStringLiteral("off"), QStringLiteral("On") }) {
        setting = value;
        QString folder;
        EXPECT_FALSE(library->KeepsUnknownExternalIDs(folder)) << value.toStdString();
    }
    setting = QStringLiteral("on");
    QString folder;
    ASSERT_TRUE(library->KeepsUnknownExternalIDs(folder));
    EXPECT_EQ(folder, QStringLiteral("9"));

    fLog.clear();
    Ref<IPlaylistItem> item = NewFile(QStringLiteral("/music/a/b.mp3"));
    // The item is stored in the folder that KeepsUnknownExternalIDs gave, and the caller's item is
    // stamped with the unique ID of the database. The two requests are the same pair that
    // AddPlaylistItem makes for a real folder.
    EXPECT_EQ(library->AddUnknownExternalID(item, folder), QStringLiteral("42"));
    EXPECT_EQ(item->GetDatabase(), QStringLiteral("QuorvaneDB:db7"));
    ASSERT_EQ(fLog.size(), 2u); // the item, then its folder
    EXPECT_EQ(fLog[0].Document, QStringLiteral("/items"));
}

TEST_F(DBAccessTest, AddPlaylistItemFilesIntoAFolderWithASecondRequest)
{
    MakeAccess();
    fAnswer = [](const TDBRequest& iRequest) -> Ref<IPersistentStorage> {
        if (iRequest.Document == QLatin1String("/items"))
            return CreatePersistentString(QStringLiteral("42"));
        return CreatePersistentNull();
    };
    Ref<IPlaylistItem> item = NewFile(QStringLiteral("/music/a/b.mp3"));
    // Neither an empty folder nor "unsorted" is a folder an item could be filed into, so the
    // request that creates the item is the last one.
    for (const QString& folder : { QString(), QStringLiteral("unsorted") }) {
        fLog.clear();
        EXPECT_EQ(fAccess->AddPlaylistItem(item, folder), QStringLiteral("42"));
        EXPECT_EQ(fLog.size(), 1u) << folder.toStdString();
    }
    fLog.clear();
    EXPECT_EQ(fAccess->AddPlaylistItem(item, QStringLiteral("7")), QStringLiteral("42"));
    // First the item is created, then its new ID is posted to the folder: the second request needs
    // the answer of the first, "42", which it sends as a list with one ID.
    ASSERT_EQ(fLog.size(), 2u);
    // the item goes in storage form; the caller's item keeps its local name
    EXPECT_EQ(fLog[0].UploadDocument->AsObject()->FindString(QStringLiteral("Filename"), {}),
        QStringLiteral("/storages/1/files/a/b.mp3"));
    EXPECT_EQ(item->AsFile()->GetFilename(), QStringLiteral("/music/a/b.mp3"));
    EXPECT_EQ(fLog[1].Method, QStringLiteral("POST"));
    EXPECT_EQ(fLog[1].Document, QStringLiteral("/folders/7/items"));
    EXPECT_EQ(ParameterText(fLog[1]), QStringLiteral("add"));
    EXPECT_EQ(fLog[1].UploadDocument->AsJSon(), QStringLiteral("[\"42\"]"));
}

TEST_F(DBAccessTest, SavePlaylistStoresForeignItemsAsPlainItemsAndAnnouncesTheChange)
{
    MakeAccess();
    // The server answers with version "v2" where the caller came with "v1", so the checks below
    // can tell which of the two was used where.
    fAnswer = [](const TDBRequest&) { return JSON(R"({"Version": "v2", "EditUser": "admin"})"); };
    Ref<IPlaylist> playlist = Factory()->CreatePlaylist();
    Ref<IPlaylistItem> own = NewFile(QStringLiteral("/music/own.mp3"), QStringLiteral("Own"));
    own->SetDatabase(QStringLiteral("QuorvaneDB:db7"));
    own->SetDatabaseID(QStringLiteral("11"));
    // An ID counts only within its own database: "12" of the database "other" would name a
    // different item, or none, in db7. So the foreign item is stored without database and ID,
    // while the own one keeps its ID "11".
    Ref<IPlaylistItem> foreign = NewFile(QStringLiteral("/tmp/f.mp3"), QStringLiteral("Foreign"));
    foreign->SetDatabase(QStringLiteral("QuorvaneDB:other"));
    foreign->SetDatabaseID(QStringLiteral("12"));
    playlist->Add(own);
    playlist->Add(foreign);
    Ref<IPlaylistVersionInfo> version(NewObject<TPlaylistVersionInfo>(Instance()));
    version->SetVersion(QStringLiteral("v1"));
    // Half past five on purpose: the document path ends at the hour, "05", followed by the
    // sub-playlist 1, while the message keeps the full time of the slot.
    const TDateTime slot = EncodeDateTime(2026, 3, 4, 5, 30);

    fAccess->SavePlaylistEx(QStringLiteral("2"), slot, 1, playlist, version, true);

    ASSERT_EQ(fLog.size(), 1u);
    EXPECT_EQ(fLog[0].Method, QStringLiteral("PUT"));
    EXPECT_EQ(fLog[0].Document, QStringLiteral("/playlists/2026/03/04/05/1"));
    EXPECT_EQ(fLog[0].Station, QStringLiteral("2"));
    EXPECT_EQ(ParameterText(fLog[0]), QStringLiteral("force=true"));
    // The uploaded version is the old "v1", the one the caller's playlist is based on, so that the
    // server can compare it with what it has.
    Ref<IPersistentObject> body = fLog[0].UploadDocument->AsObject();
    EXPECT_EQ(body->FindObjectOrEmpty(QStringLiteral("VersionInfo"))
                  ->FindString(QStringLiteral("Version"), {}),
        QStringLiteral("v1"));
    Ref<IPersistentArray> items = body->FindArrayOrEmpty(QStringLiteral("Items"));
    ASSERT_EQ(items->GetCount(), 2);
    // A missing member reads as an empty text, which is how the test sees that the database and
    // the ID of the foreign item were left out.
    auto member = [&](int iIndex, const char* iName) {
        return items->GetItem(iIndex)->AsObject()->FindString(QString::fromUtf8(iName), {});
    };
    EXPECT_EQ(member(0, "Filename"), QStringLiteral("/storages/1/files/own.mp3"));
    EXPECT_EQ(member(0, "DatabaseID"), QStringLiteral("11"));
    EXPECT_EQ(member(1, "Database"), QString());
    EXPECT_EQ(member(1, "DatabaseID"), QString());
    // the caller's playlist is as it was; the version info is the server's
    EXPECT_EQ(foreign->GetDatabaseID(), QStringLiteral("12"));
    EXPECT_EQ(own->AsFile()->GetFilename(), QStringLiteral("/music/own.mp3"));
    EXPECT_EQ(version->GetVersion(), QStringLiteral("v2"));

    // Announced once, with the version the server answered and the bare database ID "db7", not the
    // unique form with its prefix.
    ASSERT_EQ(fInstance->Messages.size(), 1u);
    EXPECT_EQ(fInstance->Messages[0].Type, QStringLiteral("DB_PLAYLIST_CHANGE"));
    Ref<IPersistentObject> message = fInstance->Messages[0].Data->AsObject();
    EXPECT_EQ(message->FindString(QStringLiteral("Database"), {}), QStringLiteral("db7"));
    EXPECT_EQ(
        message->FindString(QStringLiteral("Slot"), {}), QStringLiteral("2026-03-04T05:30:00"));
    EXPECT_EQ(message->FindInteger(QStringLiteral("SubPlaylist"), -1), 1);
    EXPECT_EQ(message->FindObjectOrEmpty(QStringLiteral("VersionInfo"))
                  ->FindString(QStringLiteral("Version"), {}),
        QStringLiteral("v2"));
}

// Just an item with a database ID is stamped with the database. The second record has none and
// keeps an empty database name, but its file name is translated all the same.
TEST_F(DBAccessTest, GetPlaylistStampsTheDatabaseAndTranslates)
{
    MakeAccess();
    fAnswer = [](const TDBRequest&) {
        return JSON(R"({"Items": [{"Class": "File", "DatabaseID": "3",
            "Filename": "/storages/1/files/x.mp3"}, {"Class": "File",
            "Filename": "/storages/2/files/y.mp3"}], "VersionInfo": {"Version": "v9"}})");
    };
    // Starts out empty and is filled by GetPlaylist from the "VersionInfo" of the answer.
    Ref<IPlaylistVersionInfo> version;
    Ref<IPlaylist> playlist
        = fAccess->GetPlaylist(EncodeDateTime(2026, 3, 4, 5, 30), QStringLiteral("2"), 0, version);
    ASSERT_EQ(fLog.size(), 1u);
    EXPECT_EQ(fLog[0].Document, QStringLiteral("/playlists/2026/03/04/05/0"));
    ASSERT_EQ(playlist->GetCount(), 2);
    EXPECT_EQ(playlist->GetItem(0)->GetDatabase(), QStringLiteral("QuorvaneDB:db7"));
    EXPECT_EQ(playlist->GetItem(1)->GetDatabase(), QString());
    EXPECT_EQ(
        playlist->GetItem(1)->AsFile()->GetFilename(), QStringLiteral("/music/Jingles/y.mp3"));
    EXPECT_EQ(version->GetVersion(), QStringLiteral("v9"));
    // The base time is the start of the hour: asked for 5:30, the playlist begins at 5:00.
    EXPECT_DOUBLE_EQ(playlist->GetBaseTime(), EncodeDateTime(2026, 3, 4, 5));
}

TEST_F(DBAccessTest, ConfigurationValuesOfOtherTypesGiveTheDefault)
{
    MakeAccess();
    // One value comes as a text, the other as a number. The number 3 is not turned into "3": the
    // caller gets the default "d".
    fAnswer = [](const TDBRequest& iRequest) -> Ref<IPersistentStorage> {
        if (iRequest.Document == QLatin1String("/config/Name"))
            return CreatePersistentString(QStringLiteral("Station"));
        return CreatePersistentNumber(3);
    };
    EXPECT_EQ(fAccess->GetConfigValue(QStringLiteral("Name"), QStringLiteral("d")),
        QStringLiteral("Station"));
    EXPECT_EQ(fAccess->GetConfigValue(QStringLiteral("Number"), QStringLiteral("d")),
        QStringLiteral("d"));
}

TEST_F(DBAccessTest, FilesOutsideTheStoragesAreNeitherDeletedNorReached)
{
    MakeAccess();
    // Turns a call into the text of its error. The marker "<no error>" makes a call that went
    // through show up as a failed comparison.
    auto error = [](const std::function<void()>& iCall) {
        try {
            iCall();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    };
    EXPECT_EQ(error([&] { fAccess->DeleteFile(QStringLiteral("http://host/a.mp3")); }),
        QStringLiteral("Cannot access http://host/a.mp3 from here"));
    testsupport::TempDir folder;
    const QString outside = folder.File(QStringLiteral("keep.mp3"));
    // Opening for writing creates the empty file; the temporary object closes it at the end of the
    // line.
    QFile(outside).open(QIODevice::WriteOnly);
    EXPECT_TRUE(error([&] {
        fAccess->DeleteFile(outside);
    }).contains(QStringLiteral("not located in one of the registered storages")));
    EXPECT_TRUE(QFileInfo::exists(outside));
    TDateTime date = 0;
    // The limit to the storages holds for deleting, not for reading a date: the same file that
    // DeleteFile refused gives its date here.
    EXPECT_TRUE(fAccess->GetFileDate(outside, date));
    EXPECT_GT(date, 40000.0);

    auto* access = dynamic_cast<TScriptedAccess*>(fAccess.get());
    ASSERT_TRUE(access);
    EXPECT_EQ(access->LocalStoragePath(QStringLiteral("1"), QStringLiteral("a/b.mp3")),
        QStringLiteral("/music/a/b.mp3"));
    // Besides the names that climb out, "" and "." are refused: they name the storage's folder
    // itself, which is no file in it.
    for (const char* bad : { "../etc/passwd", "a/../../x.mp3", "", "." })
        EXPECT_THROW(
            access->LocalStoragePath(QStringLiteral("1"), QString::fromUtf8(bad)), EInvalidRequest)
            << bad;
    // Storage 5 is known, but its location is a server name and not a local folder, so there is no
    // local path to give. An unknown storage such as 4 raises a different exception, which lets a
    // caller tell the two apart.
    EXPECT_THROW(
        access->LocalStoragePath(QStringLiteral("5"), QStringLiteral("a.mp3")), EInvalidRequest);
    EXPECT_THROW(
        access->LocalStoragePath(QStringLiteral("4"), QStringLiteral("a.mp3")), EStorageNotFound);
}

// Each subfolder text becomes at most one folder. Separators inside it are taken out, so "AC/DC"
// gives "ACDC", and leading dots go too, so "..\..\etc" gives "etc" and ".." vanishes with its
// level. Of the file just the last part counts, after either kind of separator. When nothing is
// left of the file name, as with "/in/..", there is no target and the call throws.
TEST(DBAccessTargetName, ItemDataCannotLeadOutOfTheStorage)
{
    struct TCase {
        QStringList Subfolders;
        const char* File;
        const char* Target;
    } cases[] = {
        { { QStringLiteral("Artist"), QStringLiteral("2026") }, "/in/a.mp3", "Artist/2026/a.mp3" },
        { { QStringLiteral("AC/DC"), QStringLiteral("..") }, "/in/a.mp3", "ACDC/a.mp3" },
        { { QStringLiteral("..\\..\\etc") }, "C:\\in\\b.mp3", "etc/b.mp3" },
        { {}, "/in/..mp3", "mp3" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TDBAccess::StorageTargetName(c.Subfolders, QString::fromUtf8(c.File)),
            QString::fromUtf8(c.Target))
            << c.File;
    EXPECT_THROW(TDBAccess::StorageTargetName({}, QStringLiteral("/in/..")), EInvalidRequest);
}

using DBImportSubfolder = DBAccessFixture;

TEST_F(DBImportSubfolder, OnlyFoldersBelowTheStorageAreTaken)
{
    // A segment counts as climbing when it is exactly ".." after its blanks are cut off, so "..."
    // and "a..b" pass and "x/ .. /y" does not. A parent segment is refused even where the path as
    // a whole would stay inside, as in "%Y/../Converted". Rooted paths, drive letters and server
    // names are refused in both spellings of the separator.
    struct TCase {
        const char* Subfolder;
        bool Inside;
    } cases[] = {
        { "", true },
        { "%a/%b", true },
        { "Jingles\\2026", true },
        { "...", true },
        { "a..b/..more", true },
        { "./x", true },
        { "..", false },
        { "../x", false },
        { "a/../../x", false },
        { "%Y/../Converted", false },
        { "a\\..\\..\\x", false },
        { "..\\x", false },
        { "x/ .. /y", false },
        { "/srv/music", false },
        { "\\srv", false },
        { "\\\\server\\share", false },
        { "//server/share", false },
        { "C:\\Music", false },
        { "c:Music", false },
        { " /srv", false },
    };
    const Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(Instance()));
    for (const TCase& c : cases) {
        const QString subfolder = QString::fromUtf8(c.Subfolder);
        SCOPED_TRACE(c.Subfolder);
        EXPECT_EQ(TDBStorageNames::SubfolderStaysInside(subfolder), c.Inside);
        // Sets a known value before each case, so that a refused subfolder can be seen to leave
        // the earlier setting in place.
        settings->SetStorageSubfolder(QStringLiteral("kept"));
        if (c.Inside) {
            settings->SetStorageSubfolder(subfolder);
            EXPECT_EQ(settings->GetStorageSubfolder(), subfolder);
        } else {
            EXPECT_THROW(settings->SetStorageSubfolder(subfolder), EInvalidRequest);
            EXPECT_EQ(settings->GetStorageSubfolder(), QStringLiteral("kept"));
        }
    }
}

TEST_F(DBAccessTest, SubPlaylistsAndPermissionsAreFetchedOnce)
{
    MakeAccess();
    fAnswer = [](const TDBRequest&) {
        return JSON(R"([{"Name": "Main", "TargetDuration": 3600}, {"Name": "Night"}])");
    };
    // The second round must give the same list without a second request, which the size of the log
    // shows after the loop.
    for (int i = 0; i < 2; ++i) {
        const TDBSubPlaylistInfoArray list = fAccess->GetSubPlaylists();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].Name, QStringLiteral("Main"));
        EXPECT_DOUBLE_EQ(list[0].TargetDuration, 3600);
        // The second record has no target duration; a missing one reads as 0.
        EXPECT_DOUBLE_EQ(list[1].TargetDuration, 0);
    }
    EXPECT_EQ(fLog.size(), 1u);
    Ref<IDBPermissions> first = fAccess->GetPermissions();
    Ref<IDBPermissions> second = fAccess->GetPermissions();
    ASSERT_TRUE(first && second);
    // The permissions are kept inside the access, but each caller gets an object of its own.
    // Lowering the level of the first one must not lower the rights of later callers, which the
    // last line checks.
    EXPECT_NE(first.get(), second.get());
    first->SetUserLevel(ulReadOnly);
    EXPECT_EQ(fAccess->GetPermissions()->GetUserLevel(), ulAdmin);
}

TEST_F(DBAccessTest, TheItemCacheAsksOnceAndHandsOutCopies)
{
    MakeAccess();
    // Item 5 exists; other IDs end in a 404 error, which the second half of the test uses with the
    // ID 6.
    fAnswer = [](const TDBRequest& iRequest) -> Ref<IPersistentStorage> {
        if (iRequest.Document == QLatin1String("/items/5"))
            return JSON(R"({"Class": "File", "DatabaseID": "5", "Title": "Five",
                "Filename": "/storages/1/files/five.mp3"})");
        throw EDBBackendException404(QStringLiteral("Item not found"));
    };
    TDBItemCache cache(Instance(), fAccess);
    Ref<IPlaylistItem> first = cache.CreatePlaylistItem(QStringLiteral("5"));
    Ref<IPlaylistItem> second = cache.CreatePlaylistItem(QStringLiteral("5"));
    EXPECT_EQ(fLog.size(), 1u);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Five"));
    EXPECT_EQ(second->AsFile()->GetFilename(), QStringLiteral("/music/five.mp3"));
    // The title is changed on a copy that was handed out. If the cache gave away its own item, the
    // next caller would get "changed".
    first->SetTitle(QStringLiteral("changed"));
    EXPECT_EQ(cache.CreatePlaylistItem(QStringLiteral("5"))->GetTitle(), QStringLiteral("Five"));

    // without a handler the error reaches the caller; with one, its substitute is copied
    // and nothing is kept
    EXPECT_THROW(cache.CreatePlaylistItem(QStringLiteral("6")), EDBBackendException);
    QStringList calls;
    Ref<IPlaylistItem> substitute
        = NewFile(QStringLiteral("/tmp/error.mp3"), QStringLiteral("Error"));
    // The handler may put a substitute into ioItem. The text it receives here is "Not found", not
    // the "Item not found" that the scripted backend raised.
    cache.SetOnInvalidItem([&](TDBItemCache&, const QString& iID, const QString& iMessage,
                               Ref<IPlaylistItem>& ioItem) {
        calls.append(iID + u':' + iMessage);
        ioItem = substitute;
    });
    fLog.clear();
    Ref<IPlaylistItem> got;
    // Answers false although an item is given: the result says whether the ID was found, so a
    // caller can tell a substitute from the real item.
    EXPECT_FALSE(cache.CreatePlaylistItemEx(QStringLiteral("6"), got));
    ASSERT_TRUE(got);
    EXPECT_NE(got.get(), substitute.get());
    EXPECT_EQ(got->GetTitle(), QStringLiteral("Error"));
    // Asked a second time to show that a failure is not remembered: the log has two requests and
    // the handler was called twice, so an item added later would be found.
    EXPECT_FALSE(cache.CreatePlaylistItemEx(QStringLiteral("6"), got));
    EXPECT_EQ(fLog.size(), 2u);
    EXPECT_EQ(calls.join(u'|'), QStringLiteral("6:Not found|6:Not found"));
    // A handler that leaves the item empty turns the error into a null result, without an
    // exception.
    cache.SetOnInvalidItem(
        [](TDBItemCache&, const QString&, const QString&, Ref<IPlaylistItem>&) {});
    EXPECT_FALSE(cache.CreatePlaylistItem(QStringLiteral("6")));
}

// A music database of the test's own on each engine, with the storage 1 in a folder of
// the test, opened through the SQL form of the access object.
class DBAccessSQLTest : public DBAccessFixture, public testing::WithParamInterface<const char*> {
protected:
    // The order matters: the schema and the storage must exist before the access object is made,
    // as it signs in and reads them, and the base SetUp must run before Instance() is used. An
    // engine that is not there skips the test before the factory is created. Config() has no
    // override for storage 1, so its location is the library folder from the database.
    void SetUp() override
    {
        fDB = std::make_unique<TSchemaTestDatabase>(QString::fromUtf8(GetParam()));
        if (!fDB->Connection)
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        SetupDatabase(fDB->Connection, fDB->ServerType, {}, kAdminPassword);
        fLibrary = QDir(fFolder.Path()).filePath(QStringLiteral("Library"));
        QDir().mkpath(fLibrary);
        fDB->AddStorage(QStringLiteral("Music"), fLibrary);
        DBAccessFixture::SetUp();
        fAccess = Ref<IDBAccess>(
            NewObject<TSQLDBAccess>(Instance(), Config(), true, fDB->ServerType, fDB->Connection,
                TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    }

    // A file of the test's own in the library (or elsewhere).
    QString MakeFile(const QString& iPath)
    {
        // Creates the folders above the file as well. The content is twelve bytes without any
        // sound, enough for tests that move names and files about but not for decoding.
        QDir().mkpath(QFileInfo(iPath).absolutePath());
        QFile f(iPath);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF....WAVE");
        return iPath;
    }
    // "storage:path" of the item's row.
    QString StoredFilename(const QString& iID)
    {
        SQLStatementPtr s = fDB->Connection->PrepareStatement(
            QStringLiteral("SELECT storage, filename FROM items WHERE idx=:idx"));
        s->SetIntByName(QStringLiteral("idx"), iID.toInt());
        SQLResultSetPtr r = s->ExecuteQueryPrepared();
        return r->First() ? r->GetString(1) + u':' + r->GetString(2) : QStringLiteral("<none>");
    }
    void PutFolderConfig(const QString& iFolder, const char* iJSON)
    {
        fAccess->ProcessRequest(QStringLiteral("PUT"),
            QStringLiteral("/folders/%1/config").arg(iFolder), {}, JSON(iJSON), nullptr);
    }
    QString StorageFor(const QString& iFolder)
    {
        // A new settings object for each question, so that no value of an earlier load can be
        // mistaken for an answer. The station is 1 throughout.
        Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(Instance()));
        settings->LoadForFolder(fAccess, QStringLiteral("1"), iFolder);
        return settings->GetStorage();
    }

    std::unique_ptr<TSchemaTestDatabase> fDB;
    testsupport::TempDir fFolder;
    QString fLibrary;
};

TEST_P(DBAccessSQLTest, ALibraryItemResolvesIntoItsLocalFile)
{
    // Lies in a subfolder of the library, so the stored name must come out relative to the
    // storage, "Rock/song.wav", with a forward slash.
    const QString song = MakeFile(QDir(fLibrary).filePath(QStringLiteral("Rock/song.wav")));
    const QString folder = fAccess->CreateFolder(QStringLiteral("Rock"), QString());
    Ref<IPlaylistItem> item = NewFile(song, QStringLiteral("Song"));
    item->SetExternalID(QStringLiteral("ext-1"));
    const QString id = fAccess->AddPlaylistItem(item, folder);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(StoredFilename(id), QStringLiteral("1:Rock/song.wav"));

    // the path the playlist loaders take: a reference by ID through the item lookup
    Ref<IItemLookup> lookup = Supports<IItemLookup>(fAccess);
    ASSERT_TRUE(lookup);
    Ref<IPlaylistItem> resolved = lookup->LookupByID(id);
    ASSERT_TRUE(resolved && resolved->IsFile());
    EXPECT_EQ(resolved->GetDatabase(), fAccess->GetDatabaseUniqueID());
    EXPECT_EQ(resolved->GetDatabaseID(), id);
    EXPECT_EQ(resolved->GetTitle(), QStringLiteral("Song"));
    // Compared as canonical paths, because the temporary folder may be reached through a link and
    // the two spellings would then differ. The file must exist at this point: Qt answers an empty
    // text for a missing one, and two empty texts would be equal.
    EXPECT_EQ(QFileInfo(resolved->AsFile()->GetFilename()).canonicalFilePath(),
        QFileInfo(song).canonicalFilePath());

    // the playout side's cache gives the same, asking the database once
    TDBItemCache cache(Instance(), fAccess);
    EXPECT_EQ(
        cache.CreatePlaylistItem(id)->AsFile()->GetFilename(), resolved->AsFile()->GetFilename());

    // The item carries its local file name when it is saved. The row must still hold
    // "1:Rock/song.wav" afterwards, so the update has to translate the name back.
    resolved->SetTitle(QStringLiteral("Renamed"));
    fAccess->UpdatePlaylistItem(resolved);
    EXPECT_EQ(fAccess->CreatePlaylistItem(id, false)->GetTitle(), QStringLiteral("Renamed"));
    EXPECT_EQ(StoredFilename(id), QStringLiteral("1:Rock/song.wav"));
    EXPECT_EQ(DescribeItemID(fAccess, id), id + QStringLiteral(": Renamed"));
    // An unknown ID gives "?" in place of the title and no exception, so a text for the user can
    // be made even for an item that is gone.
    EXPECT_EQ(DescribeItemID(fAccess, QStringLiteral("999")), QStringLiteral("999: ?"));

    // deleting answers the file, for the caller to remove; only storage files may go
    const QString file = fAccess->DeletePlaylistItem(id);
    EXPECT_EQ(QFileInfo(file).canonicalFilePath(), QFileInfo(song).canonicalFilePath());
    // Deleting the item removes the row and leaves the file on disk; removing the file is this
    // second step, which the caller takes with the name it was given.
    fAccess->DeleteFile(file);
    EXPECT_FALSE(QFileInfo::exists(song));
    // a name that only passes through the storage's folder names no file of it
    const QString beside = MakeFile(fFolder.File(QStringLiteral("beside.wav")));
    EXPECT_THROW(fAccess->DeleteFile(fLibrary + QStringLiteral("/../beside.wav")), Exception);
    EXPECT_TRUE(QFileInfo::exists(beside));
    EXPECT_THROW(fAccess->CreatePlaylistItem(id, false), EDBBackendException);
}

// The reads by ID list, external ID, file name and folder, through the library route.
TEST_P(DBAccessSQLTest, LibraryReadsByIDsExternalIDFileNameAndFolder)
{
    const QString folder = fAccess->CreateFolder(QStringLiteral("Rock"), QString());
    QStringList ids;
    QStringList files;
    for (const char* name : { "one", "two", "three" }) {
        files << MakeFile(QDir(fLibrary).filePath(QStringLiteral("Rock/%1.wav").arg(name)));
        Ref<IPlaylistItem> item = NewFile(files.last(), QString::fromLatin1(name));
        item->SetExternalID(QStringLiteral("ext-") + QString::fromLatin1(name));
        // The first two items go into the folder, the third gets none and must turn up under
        // "unsorted" below.
        ids << fAccess->AddPlaylistItem(item, ids.size() < 2 ? folder : QString());
    }
    const auto titles = [](const Ref<IPlaylist>& iPlaylist) {
        QStringList out;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            out << iPlaylist->GetItem(i)->GetTitle();
        return out.join(u',');
    };

    // In the order asked, repeats kept, unknown IDs left out.
    Ref<IPersistentArray> records = fAccess->GetPlaylistItemDataMulti(
        { ids[2], ids[0], ids[2], QStringLiteral("999") }, false, nullptr);
    QStringList order;
    for (int i = 0; i < records->GetCount(); ++i)
        order << records->GetItem(i)->AsObject()->FindString(QStringLiteral("DatabaseID"), {});
    EXPECT_EQ(order, QStringList({ ids[2], ids[0], ids[2] }));
    // An empty list of IDs gives an empty result, not an error and not the whole library.
    EXPECT_EQ(fAccess->GetPlaylistItemDataMulti({}, false, nullptr)->GetCount(), 0);
    Ref<IPlaylist> multi = fAccess->CreatePlaylistItemMulti({ ids[1], ids[0] }, true, nullptr);
    EXPECT_EQ(titles(multi), QStringLiteral("two,one"));
    ASSERT_EQ(multi->GetCount(), 2);
    EXPECT_EQ(multi->GetItem(0)->GetDatabase(), fAccess->GetDatabaseUniqueID());
    EXPECT_EQ(QFileInfo(multi->GetItem(0)->AsFile()->GetFilename()).canonicalFilePath(),
        QFileInfo(files[1]).canonicalFilePath());

    EXPECT_EQ(fAccess->LookupByExternalID(QStringLiteral("ext-three"))->GetDatabaseID(), ids[2]);
    // An external ID that is not found is an error with code 404 and a text that names the ID.
    // Looking up by file name differs: there an unknown file gives null.
    try {
        fAccess->LookupByExternalID(QStringLiteral("ext-9"));
        ADD_FAILURE() << "no error";
    } catch (const EDBBackendException& e) {
        EXPECT_EQ(e.Code(), 404);
        EXPECT_EQ(e.Message(), QStringLiteral("External ID ext-9 not found"));
    }
    // An empty external ID is refused. Taken as a search text, it could match items that simply
    // have none.
    EXPECT_THROW(fAccess->LookupByExternalID(QString()), Exception);

    Ref<IPlaylistItem> found = fAccess->ReverseLookup(files[1]);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetDatabaseID(), ids[1]);
    EXPECT_EQ(QFileInfo(found->AsFile()->GetFilename()).canonicalFilePath(),
        QFileInfo(files[1]).canonicalFilePath());
    // Two ways to find nothing: a name inside the library without a row, and a name outside the
    // storages, for which no stored form exists. Both give null.
    EXPECT_FALSE(fAccess->LookupByFilename(QDir(fLibrary).filePath(QStringLiteral("none.wav"))));
    EXPECT_FALSE(fAccess->LookupByFilename(QStringLiteral("/tmp/z.wav")));

    EXPECT_EQ(titles(fAccess->GetFolderContent(folder)), QStringLiteral("one,two"));
    EXPECT_EQ(
        titles(fAccess->GetFolderContent(QStringLiteral("unsorted"))), QStringLiteral("three"));
    // Moved in first, so the folder holds the third item besides the two it began with when it is
    // emptied.
    fAccess->MoveItemToFolder(ids[2], folder);
    fAccess->DeleteAllItemsFromFolder(folder);
    EXPECT_EQ(fAccess->GetFolderContent(folder)->GetCount(), 0);
}

// Only files whose real path lies inside a storage's real folder, letter for letter, may
// be deleted.
TEST_P(DBAccessSQLTest, DeleteFileKeepsEverythingOutsideTheStorageFolders)
{
    const QString root = fFolder.Path();
    QDir().mkpath(root + QStringLiteral("/outside"));
    // A link inside the library that leads out of it: by its text the name is inside the storage,
    // by its real path it is not.
    QFile::link(root + QStringLiteral("/outside"), fLibrary + QStringLiteral("/link"));
    struct {
        const char* What;
        QString File; // made by the test
        QString Name; // handed to DeleteFile
    } refused[] = {
        { "case only", root + QStringLiteral("/LIBRARY/a.wav"),
            root + QStringLiteral("/LIBRARY/a.wav") },
        { "a folder that begins like it", root + QStringLiteral("/Library2/a.wav"),
            root + QStringLiteral("/Library2/a.wav") },
        { "a link out of the storage", root + QStringLiteral("/outside/b.wav"),
            fLibrary + QStringLiteral("/link/b.wav") },
        { "a parent segment", fLibrary + QStringLiteral("/Rock/c.wav"),
            fLibrary + QStringLiteral("/Rock/../Rock/c.wav") },
        { "the storage's folder itself", fLibrary, fLibrary },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.What);
        // The storage's folder exists already and cannot be opened as a file, so this case makes
        // none.
        if (c.File != fLibrary)
            MakeFile(c.File);
        try {
            fAccess->DeleteFile(c.Name);
            ADD_FAILURE() << "deleted";
        } catch (const Exception& e) {
            EXPECT_TRUE(
                e.Message().contains(QStringLiteral("not located in one of the registered")))
                << e.Message().toStdString();
        }
        // The refusal alone is not enough: the file must still be there, also behind the link.
        EXPECT_TRUE(QFileInfo::exists(c.File));
    }
    // The counterpart to the refused names: a plain file inside the library does go, so the loop
    // above cannot pass just because deleting fails altogether.
    const QString inside = MakeFile(fLibrary + QStringLiteral("/Rock/d.wav"));
    fAccess->DeleteFile(inside);
    EXPECT_FALSE(QFileInfo::exists(inside));
}

TEST_P(DBAccessSQLTest, ConfigurationValuesOfTheDatabaseAndTheStation)
{
    // Each value is read back twice, alone and from the full list, since these are separate calls
    // of the access object. The station's values are kept under its own ID.
    fAccess->SetConfigValue(QStringLiteral("Greeting"), QStringLiteral("hello"));
    EXPECT_EQ(fAccess->GetConfigValue(QStringLiteral("Greeting"), {}), QStringLiteral("hello"));
    EXPECT_EQ(fAccess->GetAllConfigValues()->ReadString(QStringLiteral("Greeting"), {}),
        QStringLiteral("hello"));
    fAccess->SetStationConfigValue(
        QStringLiteral("1"), QStringLiteral("Color"), QStringLiteral("red"));
    EXPECT_EQ(fAccess->GetStationConfigValue(QStringLiteral("1"), QStringLiteral("Color"), {}),
        QStringLiteral("red"));
    EXPECT_EQ(fAccess->GetAllStationConfigValues(QStringLiteral("1"))
                  ->ReadString(QStringLiteral("Color"), {}),
        QStringLiteral("red"));
    EXPECT_FALSE(fAccess->GetDatabaseID().isEmpty());
}

TEST_P(DBAccessSQLTest, ImportSettingsComeFromTheNearestOverride)
{
    const QString top = fAccess->CreateFolder(QStringLiteral("Top"), QString());
    const QString middle = fAccess->CreateFolder(QStringLiteral("Middle"), top);
    const QString leaf = fAccess->CreateFolder(QStringLiteral("Leaf"), middle);
    // The storage names in this test are mere labels that tell which level the settings were taken
    // from; no storage of that name is needed.
    fAccess->SetConfigValue(QStringLiteral("Import.Storage"), QStringLiteral("database"));
    fAccess->SetStationConfigValue(
        QStringLiteral("1"), QStringLiteral("Import.Storage"), QStringLiteral("station"));

    // no override anywhere: the database's values, even though the station has its own
    EXPECT_EQ(StorageFor(leaf), QStringLiteral("database"));
    EXPECT_EQ(StorageFor(QString()), QStringLiteral("database"));

    // The station's value was there before and was passed over. It is this switch that makes a
    // level count, not the presence of a value.
    fAccess->SetStationConfigValue(
        QStringLiteral("1"), QStringLiteral("ImportSettingsOverride"), QStringLiteral("on"));
    EXPECT_EQ(StorageFor(leaf), QStringLiteral("station"));

    // an ancestor's override comes before the station's
    PutFolderConfig(top, R"({"ImportSettingsOverride": "on", "Import.Storage": "top",
        "Import.OverwritePolicy": "Skip"})");
    EXPECT_EQ(StorageFor(leaf), QStringLiteral("top"));
    // With the override off, the folder's own value is ignored and the search goes on upwards, so
    // the leaf still gets "top" from two levels above.
    PutFolderConfig(middle, R"({"ImportSettingsOverride": "off", "Import.Storage": "middle"})");
    EXPECT_EQ(StorageFor(leaf), QStringLiteral("top"));
    PutFolderConfig(leaf, R"({"ImportSettingsOverride": "on", "Import.Storage": "leaf"})");
    EXPECT_EQ(StorageFor(leaf), QStringLiteral("leaf"));

    // A fresh object renames on a clash; loading replaces that with the "Skip" of the top folder,
    // which is the nearest override for the middle one. The transcode condition was set nowhere
    // and reads tcNever.
    Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(Instance()));
    EXPECT_EQ(settings->GetOverwritePolicy(), opRename);
    settings->LoadForFolder(fAccess, QStringLiteral("1"), middle);
    EXPECT_EQ(settings->GetStorage(), QStringLiteral("top"));
    EXPECT_EQ(settings->GetOverwritePolicy(), opSkip);
    EXPECT_EQ(settings->GetTranscodeCondition(), tcNever);
}

TEST_P(DBAccessSQLTest, ImportedFilesLandInsideTheStorage)
{
    testsupport::TempDir outside;
    const QString source = MakeFile(outside.File(QStringLiteral("take.wav")));
    Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(Instance()));
    settings->SetStorage(QStringLiteral("1"));
    settings->SetStorageSubfolder(QStringLiteral("%a/%b"));
    settings->SetItemType(pitJingle);
    // Title and artist try to climb out through the pattern "%a/%b". The artist "../../.." leaves
    // nothing and its level is dropped, the title "x/../y" becomes "xy", so the file lands in
    // "xy/take.wav".
    Ref<IPlaylistItem> item = NewFile(source, QStringLiteral("x/../y"));
    item->SetArtist(QStringLiteral("../../.."));

    Ref<IFilePlaylistItem> stored = fAccess->ImportFile(
        source, item, QStringLiteral("1"), QString(), QString(), settings, nullptr);
    ASSERT_TRUE(stored);
    const QString expected = QDir(fLibrary).filePath(QStringLiteral("xy/take.wav"));
    EXPECT_EQ(QFileInfo(stored->GetFilename()).canonicalFilePath(),
        QFileInfo(expected).canonicalFilePath());
    EXPECT_EQ(stored->GetItemType(), pitJingle);
    EXPECT_EQ(StoredFilename(stored->GetDatabaseID()), QStringLiteral("1:xy/take.wav"));
    // An import copies: the source stays where it was, which also lets the test import it again.
    EXPECT_TRUE(QFileInfo::exists(source));

    // the same name again: renamed, or refused
    Ref<IFilePlaylistItem> again = fAccess->ImportFile(
        source, item, QStringLiteral("1"), QString(), QString(), settings, nullptr);
    // The number goes before the extension, so the file keeps its type.
    EXPECT_EQ(QFileInfo(again->GetFilename()).fileName(), QStringLiteral("take (1).wav"));
    settings->SetOverwritePolicy(opSkip);
    EXPECT_THROW(fAccess->ImportFile(
                     source, item, QStringLiteral("1"), QString(), QString(), settings, nullptr),
        EFileExists);
    // settings stored elsewhere with a subfolder that climbs out: refused, nothing stored
    const Ref<IConfigValues> climbing = settings->GetConfig();
    climbing->WriteString(QStringLiteral("StorageSubfolder"), QStringLiteral("../../outside"));
    // SetStorageSubfolder would refuse this value, but a whole configuration is taken over without
    // that check, as the next line confirms. The import must therefore check the subfolder again
    // by itself.
    settings->SetConfig(climbing);
    ASSERT_EQ(settings->GetStorageSubfolder(), QStringLiteral("../../outside"));
    // Back to renaming, so that the refusal comes from the subfolder and not from a file of the
    // same name.
    settings->SetOverwritePolicy(opRename);
    EXPECT_THROW(fAccess->ImportFile(
                     source, item, QStringLiteral("1"), QString(), QString(), settings, nullptr),
        EInvalidRequest);
    EXPECT_FALSE(QFileInfo::exists(QDir(fLibrary).filePath(QStringLiteral("../../outside"))));
    EXPECT_TRUE(QFileInfo::exists(source));
    // A valid subfolder again, so the last import can fail for one reason only. Without a
    // subfolder there is no "take.wav" in the way either: the earlier imports went to "xy".
    settings->SetStorageSubfolder(QString());
    settings->SetOverwritePolicy(opSkip);
    // without a file encoder there is no transcoding
    settings->SetTranscodeCondition(tcAlways);
    EXPECT_THROW(fAccess->ImportFile(
                     source, item, QStringLiteral("1"), QString(), QString(), settings, nullptr),
        Exception);
}

TEST_P(DBAccessSQLTest, ImportTranscodesFilesOfAnotherFormatWithProgress)
{
    // Registered for this test alone; the test before relies on a factory without an encoder.
    Factory()->RegisterClass(
        IFileEncoder::IID, TInstanceObject::CreateAdapter(TBassFileEncoder::ClassInfo()), 0);
    Factory()->RegisterClass(IFileEncoderSettings::IID,
        TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
    fInstance->FileManager = Ref<IFileManager>(NewObject<TFileManager>(Instance()));
    // The import's temporary folders go to a folder of the test, which must end empty.
    testsupport::TempDir outside;
    const testsupport::TemporaryFolderScope temporary;

    const QString wav = outside.File(QStringLiteral("take.wav"));
    ASSERT_TRUE(MakeTone(wav, QStringLiteral("pcm_s16le")));
    Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(Instance()));
    settings->SetStorage(QStringLiteral("1"));
    // The file is a WAV and the settings ask for MP3 unless told otherwise, so this condition
    // leads to transcoding.
    settings->SetTranscodeCondition(tcOtherFormat);
    ASSERT_TRUE(settings->GetTranscodeSettings());
    EXPECT_EQ(settings->GetTranscodeSettings()->GetSummary(),
        QStringLiteral("MP3, 128 kbps, joint stereo"));
    Ref<IPlaylistItem> item = NewFile(wav, QStringLiteral("Take"));

    Ref<TProgressLog> progress(new TProgressLog);
    Ref<IFilePlaylistItem> stored = fAccess->ImportFile(
        wav, item, QStringLiteral("1"), QString(), QString(), settings, progress.get());
    ASSERT_TRUE(stored);
    // The extension follows the new format: "take.wav" is stored as "take.mp3", on disk and in the
    // database.
    const QString mp3 = QDir(fLibrary).filePath(QStringLiteral("take.mp3"));
    EXPECT_EQ(
        QFileInfo(stored->GetFilename()).canonicalFilePath(), QFileInfo(mp3).canonicalFilePath());
    EXPECT_EQ(StoredFilename(stored->GetDatabaseID()), QStringLiteral("1:take.mp3"));
    double duration = 0;
    EXPECT_EQ(ProbeAudio(mp3, &duration), QStringLiteral("mp3 2 44100"));
    // With a tolerance, because an MP3 consists of whole frames and comes out slightly longer than
    // its source.
    EXPECT_NEAR(duration, 3.0, 0.1);
    // the caller's item and file stay as they were
    EXPECT_EQ(item->AsFile()->GetFilename(), wav);
    EXPECT_TRUE(QFileInfo::exists(wav));
    // Two steps are announced, transcoding and upload, and the simple progress belongs to the
    // first. The result line names the new ID, so it can be compared only after the import.
    EXPECT_EQ(progress->Lines,
        QStringList({ QStringLiteral("count 2"), QStringLiteral("step Transcode audio"),
            QStringLiteral("simple"), QStringLiteral("step Upload file"),
            QStringLiteral("result Imported, ID: ") + stored->GetDatabaseID() }));
    EXPECT_GT(progress->Maximum, 0);
    // The progress must reach its end and not stop short of it or run past it.
    EXPECT_EQ(progress->LastPosition, progress->Maximum);
    EXPECT_EQ(temporary.Leftovers(), QStringList());

    // A file already in the format is stored as it is.
    const QString ready = outside.File(QStringLiteral("ready.mp3"));
    ASSERT_TRUE(MakeTone(ready, QStringLiteral("libmp3lame")));
    Ref<IFilePlaylistItem> kept
        = fAccess->ImportFile(ready, NewFile(ready, QStringLiteral("Ready")), QStringLiteral("1"),
            QString(), QString(), settings, nullptr);
    // Compared byte for byte: encoding the file a second time would cost quality and give other
    // bytes, even in the same format.
    EXPECT_EQ(testsupport::ReadFileBytes(kept->GetFilename()), testsupport::ReadFileBytes(ready));

    // Other formats through their encoder programs, each checked by ffprobe.
    struct TCase {
        // Opus is expected at 48000 Hz although the source has 44100, because the codec works at
        // that rate; the others keep the rate of the source.
        TEncoderFileFormat Format;
        const char* Codec;
    } cases[] = { { effOgg, "vorbis 2 44100" }, { effFLAC, "flac 2 44100" },
        { effOpus, "opus 2 48000" }, { effWAV16, "pcm_s16le 2 44100" } };
    settings->SetTranscodeCondition(tcAlways);
    for (const TCase& c : cases) {
        settings->GetTranscodeSettings()->SetAudioFormat(c.Format);
        Ref<IFilePlaylistItem> encoded = fAccess->ImportFile(wav, NewFile(wav, QStringLiteral("T")),
            QStringLiteral("1"), QString(), QString(), settings, nullptr);
        EXPECT_EQ(ProbeAudio(encoded->GetFilename()), QString::fromUtf8(c.Codec)) << c.Codec;
    }

    // An encoder program that cannot be started: nothing is stored, nothing left behind.
    const int before = static_cast<int>(QDir(fLibrary).entryList(QDir::Files).size());
    // A custom encoder is a command line in which $FILENAME stands for the target. The program
    // named here does not exist, and the error must name it so that the user knows what is
    // missing.
    settings->GetTranscodeSettings()->SetAudioFormat(effCustom);
    settings->GetTranscodeSettings()->SetEncoderOptions(
        QStringLiteral("no-such-encoder -o $FILENAME"));
    try {
        fAccess->ImportFile(wav, NewFile(wav, QStringLiteral("T")), QStringLiteral("1"), QString(),
            QString(), settings, nullptr);
        ADD_FAILURE() << "imported without an encoder";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no-such-encoder missing?")))
            << e.Message().toStdString();
    }
    // The failed import must leave neither a file in the library nor a folder among the temporary
    // ones.
    EXPECT_EQ(QDir(fLibrary).entryList(QDir::Files).size(), before);
    EXPECT_EQ(temporary.Leftovers(), QStringList());
}

TEST_P(DBAccessSQLTest, APlaylistReferenceToALibraryItemBuildsTheSourceOfItsFile)
{
    const QString song = MakeFile(QDir(fLibrary).filePath(QStringLiteral("Pop/hit.wav")));
    Ref<IPlaylistItem> item = NewFile(song, QStringLiteral("Hit"));
    item->SetDuration(180);
    const QString id = fAccess->AddPlaylistItem(item, QString());
    const QString list = fFolder.File(QStringLiteral("hour.m3u"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two references by ID: one to the item just added, one to an ID the library does not have.
    // The importer must give an entry for both, so that the playlist keeps its length.
    file.write(QStringLiteral("#Quorvane ID %1\r\n#Quorvane ID 999\r\n").arg(id).toUtf8());
    file.close();

    Ref<IPlaylistImporter> importer(
        static_cast<IPlaylistImporter*>(NewObject<TM3UPlaylistImporter>(Instance())));
    // The access object serves as the lookup, so the importer turns the ID in the list into the
    // library's item with its local file.
    Ref<IPlaylist> playlist = importer->LoadPlaylist(list, Supports<IItemLookup>(fAccess), {}, {});
    ASSERT_EQ(playlist->GetCount(), 2);
    Ref<IPlaylistItem> entry = playlist->GetItem(0);
    ASSERT_TRUE(entry->IsFile());
    EXPECT_EQ(entry->GetDatabaseID(), id);
    // an ID the library does not have becomes an error dummy that gives the reason
    EXPECT_FALSE(playlist->GetItem(1)->IsFile());
    EXPECT_EQ(playlist->GetItem(1)->GetArtist(), QStringLiteral("Error"));
    EXPECT_FALSE(playlist->GetItem(1)->GetTitle().isEmpty());

    // Held under its own type besides the interface in devices, because LastRequest is read from
    // it afterwards.
    Ref<TStandInPlaybackDevice> device(
        new TStandInPlaybackDevice(Instance(), QStringLiteral("NOAUDIO")));
    TPlaybackDeviceSet devices;
    devices.Device = Ref<IPlaybackDevice>(device.get());
    EXPECT_TRUE(entry->BuildSource(devices, apOnAir));
    EXPECT_EQ(device->LastRequest().Kind, QStringLiteral("File"));
    EXPECT_EQ(QFileInfo(device->LastRequest().Address).canonicalFilePath(),
        QFileInfo(song).canonicalFilePath());
}

// As a server restart does to them: every connection to the database but the monitor's
// is ended by the server.
void DropOtherSessions(const SQLConnectionPtr& iMonitor, TDBSQLServerType iServerType)
{
    if (iServerType == stPG) {
        // One statement ends the other sessions of this database: the function runs for each row
        // that COUNT goes through, and leaving out its own process keeps the monitor alive.
        QueryText(iMonitor,
            QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                           "datname=current_database() AND pid<>pg_backend_pid()"));
        return;
    }
    SQLResultSetPtr r
        = iMonitor
              ->PrepareStatement(QStringLiteral(
                  "SELECT id FROM information_schema.processlist WHERE db=DATABASE() AND "
                  "id<>CONNECTION_ID()"))
              ->ExecuteQueryPrepared();
    // The IDs are gathered before the first KILL, because that runs on the same connection the
    // result is read from.
    QStringList ids;
    for (bool more = r->First(); more; more = r->Next())
        ids << r->GetString(1);
    for (const QString& id : ids)
        ExecSQL(iMonitor, QStringLiteral("KILL ") + id);
}

// The text of the request's failure; "answered" when it did not fail.
QString FailureOf(const std::function<void()>& iRequest)
{
    // Gives a text in both cases, so a caller can check that a request failed and also that the
    // failure says something.
    try {
        iRequest();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("answered");
}

TEST_P(DBAccessSQLTest, AKeptBackendSignsInAgainAfterTheServerDroppedItsConnection)
{
    if (fDB->ServerType == stSQLite)
        GTEST_SKIP() << "no server to drop the connection";
    // The answer is JSON, so the quotation marks belong to the expected text.
    const auto ping = [this] {
        return fAccess
            ->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/ping"), {}, {}, nullptr)
            ->AsJSon();
    };
    ASSERT_EQ(ping(), QStringLiteral("\"pong\""));
    // A backend of its own, on a connection of its own, beside the access's kept one.
    Ref<IDBBackend> own(
        NewObject<TSQLDBBackend>(Instance(), fDB->ServerType, fDB->Connection->Clone(),
            TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    // Must be a clone: the access itself runs on fDB->Connection, which is among the sessions to
    // be ended, while the monitor's own session has to survive.
    const SQLConnectionPtr monitor = fDB->Connection->Clone();
    DropOtherSessions(monitor, fDB->ServerType);

    // Every request on a dropped connection fails, saying what the driver said.
    for (int i = 0; i < 3; ++i) {
        const QString failure = FailureOf([&] {
            // Goes to the backend directly, without an access object that could replace it. Hence
            // it fails in all three rounds, while the access below recovers after one failure.
            TDBRequest r;
            r.APIVersion = 1;
            r.Method = QStringLiteral("GET");
            r.Document = QStringLiteral("/stations");
            own->ProcessRequest(r, nullptr);
        });
        EXPECT_NE(failure, QStringLiteral("answered"));
        EXPECT_FALSE(failure.trimmed().isEmpty()) << i;
    }
    // The access's first request fails so too; the next ones run on a new connection.
    const QString first = FailureOf(ping);
    EXPECT_NE(first, QStringLiteral("answered"));
    EXPECT_FALSE(first.trimmed().isEmpty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ping(), QStringLiteral("\"pong\"")) << i;
}

// An access object on connections handed out (a server's, one for each request) signs in
// at once but reads configuration, stations and storages only when they are first needed,
// and then once.
TEST_P(DBAccessSQLTest, AnAccessOnHandedOutConnectionsReadsTheDatabaseWhenFirstNeeded)
{
    // Makes an access on the given connection for its first backend; the function at the end
    // supplies a clone for each further one.
    const auto open = [&](const SQLConnectionPtr& iConnection, const QString& iPassword) {
        return Ref<IDBAccess>(NewObject<TSQLDBAccess>(Instance(), Config(), true, fDB->ServerType,
            iConnection, TDBAuthData::NewCredentials(QStringLiteral("admin"), iPassword), 25,
            [this] { return fDB->Connection->Clone(); }));
    };
    // A wrong password shows when the access is made, before any request: the sign-in is not put
    // off, unlike the reading of the database.
    EXPECT_THROW(open(fDB->Connection->Clone(), QStringLiteral("wrong")), EAccessDenied);

    // The first backend, and so every statement of this access, runs on the counted one.
    const auto counted = std::make_shared<TCountingConnection>(fDB->Connection->Clone());
    const Ref<IDBAccess> access = open(counted, kAdminPassword);
    EXPECT_EQ(
        access->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/ping"), {}, {}, nullptr)
            ->AsJSon(),
        QStringLiteral("\"pong\""));
    // The sign-in and the ping have run statements already, so the count from here on is what the
    // first reading costs.
    const int beforeReading = counted->Count;
    ASSERT_EQ(access->GetStorages().size(), 1u);
    EXPECT_EQ(access->GetStorages()[0].Name, QStringLiteral("Music"));
    // Configuration, stations and storages: read now, not with the sign-in.
    const int read = counted->Count - beforeReading;
    // At least one statement each for the configuration, the stations and the storages. The exact
    // number is left open.
    EXPECT_GE(read, 3);
    EXPECT_EQ(access->GetDatabaseID(), fAccess->GetDatabaseID());
    EXPECT_FALSE(access->GetDatabaseID().isEmpty());
    EXPECT_EQ(access->GetStations().size(), fAccess->GetStations().size());
    access->GetStorages();
    // Database ID, stations and storages were all asked for again since the first reading, and no
    // further statement ran: one reading serves them all. What fAccess ran does not count, as it
    // has a connection of its own.
    EXPECT_EQ(counted->Count - beforeReading, read);
}

// Runs the DBAccessSQLTest cases once for each engine; the text reaches SetUp through GetParam.
// The function puts the engine's name in place of a number at the end of the test name, so it must
// stay free of characters that gtest does not allow there.
INSTANTIATE_TEST_SUITE_P(Engines, DBAccessSQLTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
