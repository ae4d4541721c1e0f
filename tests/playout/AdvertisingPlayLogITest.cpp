// Proof of play, end to end: a campaign's spots are scheduled into a day of hour
// playlists on a real database (SQLite), one hour of it is loaded back and played by the
// playout engine on the manual clock, and the database's play log holds each spot with the
// moment it went on air (to the second, as the log keeps it). And a week of two stations
// made by the mini scheduler and stored in its batch save, read back hour by hour as the
// playout's database browser reads it, one hour played and logged.

#include "PlayLogTestFixture.h"

#include "scheduler/DBMiniScheduler.h"
#include "scheduler/DBPlaylistGenerator.h"
#include "scheduler/model/AdvertisingDBTemplateItem.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "core/InstanceObject.h"
#include "core/PersistentStorageIntf.h"
#include "db/BaseDatabase.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBSlotPlaylists.h"
#include "db/ItemStore.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "support/QtPrinters.h"
#include "support/HourTemplates.h"
#include "support/ReadAheadFill.h"

#include <algorithm>

using namespace playlogtest;

namespace {

class AdvertisingPlayLogTest : public PlayLogTest {
protected:
    // Every hour of the day from a template of the song and ad block 1.
    void ScheduleDay()
    {
        const Ref<IFactory> factory = Instance()->GetFactory();
        RegisterTemplateItemClasses(factory);
        factory->RegisterClass(IDBTemplateItem::IID,
            TInstanceObject::CreateAdapter(TAdvertisingDBTemplateItem::ClassInfo()), 0);
        fAccess->SetStationConfigValue(QStringLiteral("1"), QStringLiteral("AdvertisingConfig"),
            QStringLiteral("{\"Blocks\":[{\"Name\":\"Break\"}]}"));
        QStringList everyHour;
        for (int h = 0; h < 24; ++h)
            everyHour << QStringLiteral("{\"Weekday\":1,\"Hour\":%1,\"Block\":1}").arg(h);
        const auto book = [&](const char* iSpot, int iPriority, const QString& iEntries) {
            fAccess->ProcessRequest(QStringLiteral("PUT"),
                QStringLiteral("/items/%1/campaigns").arg(fItems.at(iSpot)), nullptr,
                JSONToPersistentStorage(QStringLiteral("[{\"Priority\":%1,\"Enabled\":true,"
                                                       "\"Stations\":[\"1\"],\"Entries\":[%2]}]")
                                            .arg(iPriority)
                                            .arg(iEntries)),
                nullptr);
        };
        book("Spot A", 1, everyHour.join(u','));
        book("Spot B", 2, QStringLiteral("{\"Weekday\":1,\"Hour\":10,\"Block\":1}"));

        Ref<IDBTemplate> hour(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(Instance())));
        hour->SetName(QStringLiteral("Hour"));
        for (const char* kind : { "Specific", "Advertising" })
            for (const Ref<IFactoryClass>& c : factory->GetClasses(IDBTemplateItem::IID))
                if (c->SupportsClassID(QString::fromLatin1(kind))) {
                    const Ref<IDBTemplateItem> item
                        = Supports<IDBTemplateItem>(c->CreateInstance(Instance()));
                    if (const auto specific = Supports<ISpecificDBTemplateItem>(item))
                        specific->SetItem(fItems.at("Song"));
                    hour->Add(item);
                }
        const QString id
            = fAccess
                  ->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/templates/hour/items"),
                      {}, hour->Save(0), nullptr)
                  ->AsObject()
                  ->FindString(QStringLiteral("ID"), QString());
        TDBPlaylistGenerator generator(
            Instance(), fAccess, QStringLiteral("1"), Day(), QString(), 3);
        for (int h = 0; h < 24; ++h) {
            const TDateTime slot = Day() + h / 24.0;
            fAccess->SavePlaylist(QStringLiteral("1"), slot, 0,
                generator.GenerateSinglePlaylist(id, QString(), QString(), slot, 3600, nullptr));
        }
    }
};

TEST_F(AdvertisingPlayLogTest, ScheduledSpotsPlayedOnTheManualClockAreInThePlayLog)
{
    ScheduleDay();
    const TDateTime ten = Day() + 10 / 24.0;
    Ref<IPlaylistVersionInfo> version;
    const Ref<IPlaylist> hour = fAccess->GetPlaylist(ten, QStringLiteral("1"), 0, version);
    ASSERT_EQ(hour->GetCount(), 2);
    const Ref<IAdContainerPlaylistItem> block
        = Supports<IAdContainerPlaylistItem>(hour->GetItem(1));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetAdBlock(), 1);
    EXPECT_EQ(block->GetPlaylist()->GetCount(), 2);
    // Another hour of the day has spot A alone.
    EXPECT_EQ(Supports<IAdContainerPlaylistItem>(
                  fAccess->GetPlaylist(ten + 1 / 24.0, QStringLiteral("1"), 0, version)->GetItem(1))
                  ->GetPlaylist()
                  ->GetCount(),
        1);

    Play(hour, ten);
    // Each start reaches the database through the connection's play-log queue.
    std::vector<std::pair<QString, long long>> log;
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            log = PlayLog(ten);
            return std::count_if(log.begin(), log.end(), [&](const auto& e) {
                return e.first == fItems.at("Spot B");
            }) > 0;
        },
        kBound));
    const auto startOf = [&](const char* iTitle) {
        for (const auto& [item, ms] : log)
            if (item == fItems.at(iTitle))
                return ms;
        return -1LL;
    };
    // The log keeps whole seconds: the song at 10:00:00, the spots at 1.2 s and 2.2 s.
    EXPECT_EQ(startOf("Song"), 0);
    EXPECT_EQ(startOf("Spot A"), 1000);
    EXPECT_EQ(startOf("Spot B"), 2000);
}

// A play-log write that waits on the database (another program holds its write lock, so
// reading goes on) must not hold up the playout: the item starts are posted by the
// connection's play-log thread while the players' notifications go on, and once the lock
// is gone every start is in the log, once.
TEST_F(AdvertisingPlayLogTest, APlayLogWriteWaitingOnTheDatabaseHoldsUpNoPlayout)
{
    ScheduleDay();
    const TDateTime ten = Day() + 10 / 24.0;
    Ref<IPlaylistVersionInfo> version;
    const Ref<IPlaylist> hour = fAccess->GetPlaylist(ten, QStringLiteral("1"), 0, version);
    ASSERT_EQ(hour->GetCount(), 2);

    SQLConnectionPtr holder = fDB->Connect();
    const auto exec
        = [&](const QString& iSQL) { holder->PrepareStatement(iSQL)->ExecuteUpdatePrepared(); };
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Play checks after every step that the players' queues handled their notifications.
    Play(hour, ten);
    EXPECT_TRUE(PlayLog(ten, holder).empty()) << "nothing could be written yet";
    exec(QStringLiteral("COMMIT"));
    holder.reset();

    std::vector<std::pair<QString, long long>> log;
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            fConnection->FlushPlayLog();
            log = PlayLog(ten);
            return log.size() >= 3;
        },
        kBound));
    std::vector<QString> items;
    for (const auto& entry : log)
        items.push_back(entry.first);
    EXPECT_EQ(items,
        (std::vector<QString> { fItems.at("Song"), fItems.at("Spot A"), fItems.at("Spot B") }));
}

TEST_F(AdvertisingPlayLogTest, AWeekOfTheMiniSchedulerIsReadBackAsThePlayoutReadsItAndPlays)
{
    // Two stations, every hour of the week assigned an hour template of the song.
    const Ref<IFactory> factory = Instance()->GetFactory();
    RegisterTemplateItemClasses(factory);
    const QString second
        = fAccess
              ->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
                  JSONToPersistentStorage(QStringLiteral("{\"Name\":\"Second\"}")), nullptr)
              ->AsObject()
              ->FindString(QStringLiteral("ID"), QString());
    fAccess = fConnection->CreateAccess(false);
    const QString id = testsupport::PostSpecificHourTemplate(
        fAccess, Instance(), QStringLiteral("Song hour"), fItems.at("Song"));
    const QStringList stations { QStringLiteral("1"), second };
    for (const QString& station : stations)
        testsupport::PutHourAssignment(fAccess, id, testsupport::AllHours(), station);

    TDBSchedulerParameters week;
    week.FirstDay = DateTimeToQDate(Day());
    week.LastDay = week.FirstDay.addDays(6);
    for (int h = 0; h < 24; ++h)
        week.Hours.insert(h);
    TDBMiniScheduler scheduler(Instance(), fAccess, 0, week);
    scheduler.SetSeed(3);
    TDBSlotPlaylists list;
    ASSERT_TRUE(scheduler.Generate(stations, nullptr, list));
    ASSERT_EQ(list.size(), 2u * 168u);
    EXPECT_EQ(SaveSlotPlaylists(Instance(), fAccess, 0, list, false, nullptr, nullptr).Stored, 336);

    // The playout's database browser reads an hour from the database of the program's list,
    // for the connection's station; the second station's hours are its own.
    auto* database = dynamic_cast<TBaseDatabase*>(fInstance.fDatabases->GetItem(0).get());
    ASSERT_TRUE(database);
    const auto titles = [](const Ref<IPlaylist>& iHour) {
        QStringList result;
        for (std::int32_t i = 0; iHour && i < iHour->GetCount(); ++i)
            result << iHour->GetItem(i)->GetTitle();
        return result;
    };
    for (const TDateTime slot : { Day(), Day() + 3 + 10 / 24.0, Day() + 6 + 23 / 24.0 })
        EXPECT_EQ(titles(database->GetPlaylist(slot, 0)), QStringList { "Song" }) << slot;
    EXPECT_TRUE(titles(database->GetPlaylist(Day() + 7, 0)).isEmpty());
    Ref<IPlaylistVersionInfo> version;
    EXPECT_EQ(titles(fAccess->GetPlaylist(Day() + 5 + 6 / 24.0, second, 0, version)),
        QStringList { "Song" });

    // Thursday's 10 o'clock plays on the manual clock and is logged at its start.
    const TDateTime thursday = Day() + 3 + 10 / 24.0;
    Play(database->GetPlaylist(thursday, 0), thursday);
    std::vector<std::pair<QString, long long>> log;
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            log = PlayLog(thursday);
            return !log.empty();
        },
        kBound));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), std::make_pair(fItems.at("Song"), 0LL));
}

} // namespace
