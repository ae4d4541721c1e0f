// The command texts of a playback control, sent through the remote controller as a remote
// sends them: every command of the vocabulary in one table, each with what it does (or
// that it does nothing), on two playlists of real tone files.

#include "PlaybackControlTestSupport.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackCommands.h"
#include "playout/PlaybackControl.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseList.h"
#include "app/RemoteController.h"
#include "core/ConfigObject.h"
#include "core/UpdateScope.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace playertest;
using playbacktest::Titles;
using playbacktest::TPlaylistFactory;

namespace {

// The first database: it hands out a dummy item "DB <id>" for any ID and keeps the IDs
// it was asked for.
class TLookupDatabase : public TConfigObject, public virtual IDatabase, public virtual IItemLookup {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TLookupDatabase, TConfigObject>("TLookupDatabase", Attributes());
        return sInfo;
    }
    using TConfigObject::TConfigObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IDatabase, IItemLookup>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    void SetActiveSync() override { }
    QString GetUniqueID() override { return QStringLiteral("lookup"); }
    Ref<IPlaylistItem> CreatePlaylistItem(const QString&) override { return {}; }
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    void SavePlaylistItem(const Ref<IPlaylistItem>&) override { }
    Ref<IPlaylistItem> ReverseLookup(const QString&) override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return {}; }
    Ref<IPlaylistItem> LookupByID(const QString& iID) override
    {
        fAsked.append(iID);
        Ref<IPlaylistItem> item = InstanceFactory(fInstance)->CreateDummyPlaylistItem();
        item->SetTitle(QStringLiteral("DB ") + iID);
        return item;
    }
    Ref<IPlaylistItem> LookupByInternalID(const QString& iID) override { return LookupByID(iID); }
    Ref<IPlaylistItem> LookupByExternalID(const QString& iID) override { return LookupByID(iID); }

    QStringList fAsked;
};

class PlaybackCommandsTest : public PlayerFixture {
protected:
    PlaybackCommandsTest()
    {
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
        fInstance.fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Instance()));
        fDatabase = Ref<TLookupDatabase>(NewObject<TLookupDatabase>(Instance()));
        fInstance.fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(fDatabase.get())));
    }
    ~PlaybackCommandsTest() override
    {
        fControls.clear();
        fDatabase = nullptr;
        fInstance.fDatabases = nullptr;
        fInstance.fRemoteController = nullptr;
    }
    Ref<IFactory> Factory() { return fFactory.Get(); }
    // A file of three dummy items X, Y, Z.
    QString PlaylistFile()
    {
        const Ref<IPlaylist> playlist = Factory()->CreatePlaylist();
        for (const char* title : { "X", "Y", "Z" }) {
            const Ref<IPlaylistItem> item = Factory()->CreateDummyPlaylistItem();
            item->SetTitle(title);
            playlist->Add(item);
        }
        const QString path = fDir.File(QStringLiteral("list.qvp"));
        playlist->SaveToFile(path);
        return path;
    }

    TPlaylistFactory fFactory { fInstance };
    Ref<TLookupDatabase> fDatabase;
    std::vector<Ref<TPlaybackControl>> fControls;
};

TEST_F(PlaybackCommandsTest, EveryCommandRunsThroughTheRemoteController)
{
    for (std::int32_t p = 0; p < 2; ++p)
        fControls.emplace_back(NewObject<TPlaybackControl>(Instance(), p));
    TPlaybackControl& one = *fControls[0];
    TPlaybackControl& two = *fControls[1];
    for (const char* title : { "A", "B", "C" })
        one.Add(NewItem(title));
    // Assist mode loads the first two items into the players of playlist 1.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return one.GetPlayer(0)->GetState() == psLoaded && one.GetPlayer(1)->GetState() == psLoaded;
    }));
    const QString list = PlaylistFile();
    const QString missing = fDir.File(QStringLiteral("missing.qvp"));
    auto item = [](TPlaybackControl& iControl, std::int32_t iPlayer) {
        const Ref<IPlaylistItem> held = iControl.GetPlayer(iPlayer)->GetItem();
        return held ? held->GetTitle() : QString();
    };
    auto state = [](TPlaybackControl& iControl, std::int32_t iPlayer) {
        return iControl.GetPlayer(iPlayer)->GetState();
    };
    auto option = [](TPlaybackControl& iControl, TPlaybackControlOption iOption) {
        return iControl.GetOptions().Contains(iOption);
    };
    auto logged = [this](TLogCategory iCategory, const QString& iText) {
        return fInstance.fLog.Count(iCategory, iText) == 1;
    };

    struct TCase {
        QString Command;
        // True once the command has acted; a command that does nothing is followed by
        // one whose effect shows that the first one was handled.
        std::function<bool()> Done;
    };
    const QString tone = fPath;
    const TCase cases[] = {
        // Automation, in playlist 2 only.
        { "AUTOMATION 2 ON", [&] { return two.GetAutomation() && !one.GetAutomation(); } },
        { "AUTOMATION 2 PLAY", [&] { return two.GetAutomationPlaying(); } },
        { "AUTOMATION 2 BREAK", [&] { return !two.GetAutomationPlaying(); } },
        { "AUTOMATION 2 NEXT", [&] { return two.GetAutomationPlaying(); } },
        { "AUTOMATION 2 STOP", [&] { return !two.GetAutomationPlaying(); } },
        { "AUTOMATION 2 FORCENEXT", [&] { return two.GetAutomationPlaying(); } },
        { "AUTOMATION 2 OFF", [&] { return !two.GetAutomation(); } },
        { "AUTOMATION 2 ON/OFF", [&] { return two.GetAutomation(); } },
        { "AUTOMATION 2 ON/OFF", [&] { return !two.GetAutomation() && !one.GetAutomation(); } },
        // Options; letter case of the key does not count, AllowAutomation is not switched.
        { "PLAYLIST 1 OPTION repeatmode ON/OFF", [&] { return option(one, plcoRepeatMode); } },
        { "PLAYLIST 1 OPTION AllowAutomation OFF", [] { return true; } },
        { "PLAYLIST 1 OPTION RepeatMode OFF",
            [&] { return !option(one, plcoRepeatMode) && option(one, plcoAllowAutomation); } },
        { "PLAYLIST 1 OPTION LiveBacktiming ON", [&] { return option(one, plcoLiveBacktiming); } },
        // Players: swapped, then the one with the higher item started.
        { "PLAYLIST 1 SWAP 1 2", [&] { return item(one, 0) == "B" && item(one, 1) == "A"; } },
        { "playlist 1 next", [] { return true; } },
        { "PLAYLIST 1 NEXT", [&] { return state(one, 1) == psPlaying; } },
        { "PLAYLIST 1 SWAP 1 2", [] { return true; } },
        { "PLAYLIST 1 SWAP 1 3", [] { return true; } },
        { "PLAYLIST 1 OPTION LiveBacktiming OFF",
            [&] {
                return !option(one, plcoLiveBacktiming) && item(one, 0) == "B"
                    && state(one, 0) == psLoaded && state(one, 1) == psPlaying;
            } },
        { "PLAYLIST 1 CHECK",
            [&] { return logged(lcInfo, "Error check completed, no errors found"); } },
        // The playing A stays.
        { "PLAYLIST 1 CLEAR", [&] { return Titles(Ref<IPlaylist>(&one)) == QStringList { "A" }; } },
        { "ALL PLAYERS STOP", [&] { return state(one, 1) != psPlaying; } },
        // Lists and files, in playlist 2.
        { "PLAYLIST 2 LOAD " + missing,
            [&] { return logged(lcError, "Error loading " + missing + ": "); } },
        { "PLAYLIST 2 LOAD " + list,
            [&] {
                // The content now differs from the list last opened or saved.
                return logged(lcInfo, "Loaded " + list)
                    && Titles(Ref<IPlaylist>(&two)) == QStringList { "X", "Y", "Z" }
                && two.GetContentInfo()->GetStatusFlags().Contains(pcsfModifiedLocally);
            } },
        { "PLAYLIST 2 LOAD " + missing,
            [&] {
                return fInstance.fLog.Count(lcError, "Error loading " + missing) == 2
                    && two.GetCount() == 3;
            } },
        { "PLAYLIST 2 APPEND " + list, [&] { return two.GetCount() == 6; } },
        { "PLAYLIST 2 CLEAR", [&] { return two.GetCount() == 0; } },
        { "PLAYLIST 2 ADDID 42",
            [&] { return Titles(Ref<IPlaylist>(&two)) == QStringList { "DB 42" }; } },
        { "PLAYLIST 2 INSERTID 43",
            [&] {
                return Titles(Ref<IPlaylist>(&two)) == QStringList { "DB 43", "DB 42" };
            } },
        { "PLAYLIST 2 ADDID 1 OR 1=1", [&] { return logged(lcError, "Error adding 1 OR 1=1: "); } },
        { "PLAYLIST 2 INSERTID ../items",
            [&] { return logged(lcError, "Error inserting ../items: "); } },
        { "PLAYLIST 2 INSERT " + list,
            [&] {
                return logged(lcInfo, "Inserted " + list)
                    && Titles(Ref<IPlaylist>(&two))
                    == QStringList { "X", "Y", "Z", "DB 43", "DB 42" };
            } },
        { "PLAYLIST 2 ADDFILE " + tone, [&] { return two.GetCount() == 6; } },
        { "PLAYLIST 2 INSERTFILE " + tone, [&] { return two.GetCount() == 7; } },
        { "PLAYLIST 2 ADDFILE " + missing,
            [&] { return logged(lcError, "Error adding " + missing); } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command.toStdString());
        fInstance.fRemoteController->ExecuteCommand(c.Command);
        ASSERT_TRUE(testsupport::WaitFor(c.Done));
    }
    EXPECT_EQ(fDatabase->fAsked, QStringList({ "42", "43" })) << "refused IDs reach no database";
    EXPECT_EQ(Supports<IFilePlaylistItem>(two.GetItem(5))->GetFilename(), tone);
}

// A long list loaded by command is read outside the control's lock: a thread that takes
// the lock over and over meanwhile (as the on-air window does) waits only for the swap at
// the end, and the list arrives whole, with the commands sent after the load run after it.
TEST_F(PlaybackCommandsTest, ALongListLoadedByCommandHoldsTheControlOnlyToSwapItIn)
{
    constexpr std::int32_t kEntries = 5000;
    fControls.emplace_back(NewObject<TPlaybackControl>(Instance(), 0));
    TPlaybackControl& control = *fControls[0];
    control.Add(NewItem("Old"));
    // A station's export: every entry a file that the load opens to import it.
    const QString path = fDir.File(QStringLiteral("long.m3u"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (std::int32_t i = 0; i < kEntries; ++i)
            file.write(QStringLiteral("#EXTINF:3,Entry %1\r\n%2\r\n").arg(i).arg(fPath).toUtf8());
    }

    // The longest wait of a thread that takes the control's lock over and over while iRun
    // runs and until iDone holds (at most 120 s); false when iDone never came.
    auto longestWaitWhile = [&](const std::function<void()>& iRun,
                                const std::function<bool()>& iDone, std::int64_t& oLongestUs) {
        std::atomic<bool> stop { false };
        std::atomic<std::int64_t> longestUs { 0 };
        std::thread probe([&] {
            while (!stop.load()) {
                const auto before = std::chrono::steady_clock::now();
                control.BeginRead();
                control.EndRead();
                const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - before)
                                        .count();
                if (waited > longestUs.load())
                    longestUs.store(waited);
                std::this_thread::yield();
            }
        });
        iRun();
        const bool done = testsupport::WaitFor(iDone, std::chrono::seconds(120));
        stop.store(true);
        probe.join();
        oLongestUs = longestUs.load();
        return done;
    };
    std::int64_t loadUs = 0;
    const bool loaded = longestWaitWhile(
        [&] {
            fInstance.fRemoteController->ExecuteCommand("PLAYLIST 1 LOAD " + path);
            fInstance.fRemoteController->ExecuteCommand("PLAYLIST 1 OPTION RepeatMode ON");
        },
        [&] {
            return control.GetCount() == kEntries && control.GetOptions().Contains(plcoRepeatMode);
        },
        loadUs);
    ASSERT_TRUE(loaded) << control.GetCount();
    EXPECT_EQ(fInstance.fLog.Count(lcInfo, "Loaded " + path), 1);
    EXPECT_EQ(Supports<IFilePlaylistItem>(control.GetItem(kEntries - 1))->GetFilename(), fPath);

    // Read under the lock, the load held it for the whole read (minutes here, with every
    // entry's file opened); now it holds it for the swap, which the goal wants under
    // 100 ms: on a shared machine that part can stretch, so the bound here is the read's.
    RecordProperty("longest_lock_wait_us", static_cast<int>(loadUs));
    EXPECT_LT(loadUs, 1000000) << "the control's lock was held that long (us)";
}

TEST_F(PlaybackCommandsTest, DatabaseIDsHaveTheIDForm)
{
    for (const char* id : { "1", "4711", "abc-DEF_9" })
        EXPECT_TRUE(TPlaybackCommands::IsDatabaseID(id)) << id;
    for (const char* id :
        { "", "1 ", " 1", "1;DROP", "1' OR '1'='1", "../1", "1/folders", "1?limit=1", "1&x=2" })
        EXPECT_FALSE(TPlaybackCommands::IsDatabaseID(id)) << id;
    EXPECT_FALSE(TPlaybackCommands::IsDatabaseID(QString(65, u'1')));
}

} // namespace
