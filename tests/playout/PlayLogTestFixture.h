#pragma once

// The fixture of the proof-of-play tests: a SQLite music library (made by the test) with a
// song and two spots, each a tone file of its own, connected as the playout program
// connects it (its play log goes through the connection's queue); an hour played through
// on the manual clock by the playout engine; the play log read back.

#include "ManualClockPlayout.h"
#include "PlaybackControlTestSupport.h"
#include "ToneAnalysis.h"

#include "db/SQLMusicDatabases.h"

#include "playout/PlaybackControl.h"

#include "app/DatabaseList.h"
#include "app/Logger.h"
#include "audio/ItemAudioServices.h"
#include "audio/ManualEngineClock.h"
#include "core/InstanceObject.h"
#include "core/PersistentStorageIntf.h"
#include "core/FactoryIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "db/ItemStore.h"
#include "support/ReadAheadFill.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>

namespace playlogtest {

using namespace playbacktest;

inline constexpr int kOutputRate = int(playertest::kRate);
inline constexpr std::chrono::seconds kBound { 30 };
inline const QString kPassword = QStringLiteral("s3cret-Admin");

// A Monday; the day's hours are generated, hour 10 is played.
inline TDateTime Day()
{
    return EncodeDateTime(2026, 3, 2);
}

// The engine's clock is the instance's, and so the play log's; the item logger is the
// program's own.
class TPlayLogInstance : public TEngineTimeInstance {
public:
    // The station is on air: its plays are logged.
    bool GetOnAir() override { return true; }
    Ref<ILogger> GetLogger() override { return fItemLogger; }
    QString GetRootFolder() override { return fDir.Path() + u'/'; }

    Ref<ILogger> fItemLogger;
};

class PlayLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fInstance.fItemLogger = Ref<ILogger>(NewObject<TLogger>(Instance()));
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fInstance.fDir.Path());
        fDB->Setup(kPassword, fInstance.fDir.Path());
        {
            const SQLConnectionPtr c = fDB->Connect();
            TItemStore store(Instance(), c);
            const std::pair<const char*, double> items[]
                = { { "Song", 1.2 }, { "Spot A", 1.0 }, { "Spot B", 1.0 } };
            int tone = 0;
            for (const auto& [title, seconds] : items) {
                const QString name = QStringLiteral("tone%1.wav").arg(tone);
                EXPECT_EQ(tonetest::MakeToneFile(fInstance.fDir.File(name),
                              tonetest::ToneFrequency(tone), seconds, kOutputRate),
                    QString());
                ++tone;
                const Ref<IPlaylistItem> item = Instance()->GetFactory()->CreateFilePlaylistItem(
                    QStringLiteral("/storages/1/files/") + name, {});
                item->SetTitle(QString::fromLatin1(title));
                item->SetItemType(title[0] == 'S' && title[1] == 'p' ? pitAdvertising : pitMusic);
                item->SetDuration(seconds);
                fItems[title] = QString::number(store.Insert(item));
            }
        }
        fInstance.fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Instance()));
        fConnection = fDB->Configured(Instance(), kPassword);
        fConnection->SetDefaultStation(QStringLiteral("1"));
        fConnection->ConnectSync(amCredentials, QString(), QString());
        fInstance.fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
        fAccess = fConnection->CreateAccess(false);
    }
    void TearDown() override
    {
        fAccess = nullptr;
        if (fConnection)
            fConnection->SetActive(false);
        fConnection = nullptr;
        if (fInstance.fDatabases)
            fInstance.fDatabases->Clear();
        fInstance.fDatabases = nullptr;
        fInstance.fItemLogger = nullptr;
        fDB.reset();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // The hour from the database, played through on the manual clock from its start.
    void Play(const Ref<IPlaylist>& iHour, TDateTime iStart)
    {
        TManualEngineClock clock(kOutputRate, iStart);
        Ref<playertest::TManualFileDevice> device(
            new playertest::TManualFileDevice(Instance(), "TEST:1"));
        fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(device.get()));
        Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(Instance(), 0));
        std::vector<Ref<IPlaylistItem>> items;
        for (std::int32_t i = 0; i < iHour->GetCount(); ++i)
            items.push_back(iHour->GetItem(i));
        iHour->Clear();
        for (const Ref<IPlaylistItem>& item : items)
            control->Add(Ref<IInterface>(item.get()));
        control->SetAutomation(true);
        control->AutomationPlay();
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return control->GetMetadataOfItem(items[0])->GetState() == pisPlaying; },
            kBound));
        const std::int64_t step = kOutputRate / 100;
        // The song, the spots and a little after.
        const std::int64_t total = std::llround(3.5 * kOutputRate);
        // The second item's start is armed before the first ends: how long opening it
        // takes depends on the machine, not on the clock.
        const std::int64_t secondAt = std::llround(items[0]->GetDuration() * kOutputRate);
        bool secondArmed = items.size() < 2;
        for (std::int64_t at = 0; at < total; at += step) {
            if (!secondArmed && at + 2 * step >= secondAt) {
                EXPECT_TRUE(testsupport::WaitFor(
                    [&] { return playouttest::StartArmed(*control, items[1]); }, kBound));
                secondArmed = true;
            }
            EXPECT_TRUE(testsupport::ReadAheadFilled(0));
            playouttest::Step(*control, clock, static_cast<std::uint64_t>(step),
                [&](std::uint64_t iFrames) { device->fOutput.PlayDevice(iFrames); });
            EXPECT_TRUE(playouttest::Settle(*Instance(), *control)) << "at frame " << at;
        }
        control->SetAutomation(false);
        control = nullptr;
        fInstance.fPlaybackDevices->Remove(
            Ref<IInterface>(static_cast<IAudioDevice*>(device.get())));
    }

    // The play log's rows: item ID and start in milliseconds after iStart, in order.
    // Read through iConnection when given (one that holds a lock, say).
    std::vector<std::pair<QString, long long>> PlayLog(
        TDateTime iStart, const SQLConnectionPtr& iConnection = {})
    {
        std::vector<std::pair<QString, long long>> rows;
        const SQLResultSetPtr r
            = (iConnection ? iConnection : fDB->Connect())
                  ->PrepareStatement(
                      QStringLiteral("SELECT item, starttime FROM playlistlog ORDER BY starttime"))
                  ->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            rows.emplace_back(QString::number(r->GetInt(1)),
                std::llround((r->GetTimestamp(2) - iStart) * 86400000.0));
        return rows;
    }

    TPlayLogInstance fInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<IDBAccess> fAccess;
    std::map<std::string, QString> fItems;
};

} // namespace playlogtest
