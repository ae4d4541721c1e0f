// A station whose library is on a database server: the server run mode on a library of
// its own root folder, and a studio's playout program on another root folder that reaches
// the library only through the server. The studio loads the hour's playlist from the
// server at its start and plays it; each play reaches the server's play log, read back
// through its report route as the station's reporting reads it. The server is killed in
// the middle and started again: the studio plays on, and the plays of the outage reach
// the play log once the server is back, each once and with its played duration.

#include "db/AuthTestSupport.h"
#include "db/SQLMusicDatabases.h"
#include "journeys/JourneyREST.h"
#include "journeys/JourneySink.h"
#include "journeys/JourneyTest.h"
#include "support/RequirePulseServer.h"

#include "db/intf/DBAccessIntf.h"
#include "db/DBSimpleAuthManager.h"

#include "app/PasswordHash.h"
#include "core/ConfigStringList.h"
#include "core/DateTimeRoutines.h"
#include "core/UpdateScope.h"
#include "playlist/FilePlaylistItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <signal.h>

namespace {

constexpr int kTones = 4;
constexpr double kToneSeconds = 3.0;

class ServerJourney : public TJourneyTest {
protected:
    ~ServerJourney() override
    {
        if (fInstance)
            fInstance->Release();
    }

    // The library in the server's root folder: storage 1 is its Audio folder with the
    // tones, station 1, the user of the studio (the REST login), and the playlist of this hour and
    // the next (a start just before the hour turns finds its hour too) holding the tones as library
    // items.
    void MakeLibrary()
    {
        const QStringList tones = fServer.MakeTones(kTones, kToneSeconds);
        fInstance = TSQLMusicInstance::New(fServer.Root() + QLatin1Char('/'));
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fServer.Root());
        fDB->Setup(kAdminPassword, fServer.File(QStringLiteral("Audio")));
        {
            const SQLConnectionPtr c = fDB->Connect();
            ExecWith(c, QStringLiteral("INSERT INTO stations (name) VALUES ('Main')"));
            TDBSimpleAuthManager(fInstance->Instance(), c);
            AddUser(c, ScopeID(c, QStringLiteral("")), TJourneyREST::User(), QStringLiteral("-"),
                TPasswordHash::Hash(TJourneyREST::Password(), 1000),
                LevelText(fInstance->Instance(), ulStudio));
        }
        fID = fDB->DatabaseID();
        const Ref<TBaseSQLDBConnection> connection
            = fDB->Configured(fInstance->Instance(), kAdminPassword);
        const Ref<IDBAccess> access
            = connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), false);
        const QString folder = access->CreateFolder(QStringLiteral("Tones"), QString());
        Ref<IPlaylist> hour = fInstance->GetFactory()->CreatePlaylist();
        for (int n = 0; n < kTones; ++n) {
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(fInstance->Instance()));
            {
                TUpdateScope update(file.get());
                file->SetFilename(tones[n]);
                file->SetTitle(QStringLiteral("Tone %1").arg(n + 1));
                file->SetArtist(QStringLiteral("Artist %1").arg(n + 1));
                file->SetDuration(kToneSeconds);
            }
            const QString id = access->AddPlaylistItem(
                Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())), folder);
            ASSERT_FALSE(id.isEmpty());
            hour->Add(Ref<IInterface>(access->LookupByID(id)));
        }
        const TDateTime now = TruncateToHour(Now());
        for (const TDateTime slot : { now, now + 1.0 / 24 })
            access->SavePlaylist(QStringLiteral("1"), slot, 0, hour);

        fServer.WriteIni(QStringLiteral("database"),
            { QStringLiteral("[Database0]"), QStringLiteral("Type=DBLocalSQL"),
                QStringLiteral("Filename=") + fDB->Database, QStringLiteral("DatabaseID=") + fID,
                QStringLiteral("AuthUser=admin"),
                QStringLiteral("AuthPassword=") + TConfigStringList::PasswordToText(kAdminPassword),
                QStringLiteral("PlaylistCacheHours=0") });
        fServer.WriteIni(QStringLiteral("dbserver"),
            { QStringLiteral("[Database QuorvaneDB:%1]").arg(fID), QStringLiteral("Enabled=on"),
                QStringLiteral("Port=%1").arg(fREST.Port()) });
    }

    // The studio: its library the server (with the studio's login stored), a local copy of
    // the storage as its backup location; one playlist, no cartwall. At its start it loads
    // the hour from the library, goes on air and plays in automation.
    void MakeStudio(const TJourneySink& iSink)
    {
        fStation.MakeTones(kTones, kToneSeconds);
        iSink.Route(fStation);
        fStation.WriteIni(QStringLiteral("database"),
            { QStringLiteral("[Database0]"), QStringLiteral("Type=DBClient"),
                QStringLiteral("Host=127.0.0.1"), QStringLiteral("Port=%1").arg(fREST.Port()),
                QStringLiteral("DatabaseID=") + fID,
                QStringLiteral("AuthUser=") + TJourneyREST::User(),
                QStringLiteral("AuthPassword=")
                    + TConfigStringList::PasswordToText(TJourneyREST::Password()),
                QStringLiteral("BackupStorageLocation1=") + fStation.File(QStringLiteral("Audio")),
                QStringLiteral("PlaylistCacheHours=0") });
        fStation.WriteStudio();
        fStation.WriteStartupCommands(QStringLiteral("ON AIR;AUTOMATION 1 ON;AUTOMATION 1 PLAY"),
            QStringLiteral("<Action Class=\"DatabaseLoadPlaylist\"/>"));
    }

    bool StartServer()
    {
        const qsizetype said = fServer.Printed().size();
        fServer.Start({ QStringLiteral("-mode"), QStringLiteral("dbserver") });
        return testsupport::WaitFor(
                   [&] {
                       return fServer.Printed().mid(said).contains(
                                  QStringLiteral("HTTP Server started on port"))
                           || !fServer.Running();
                   },
                   std::chrono::seconds(TJourneyStation::kStartSeconds))
            && fServer.Running();
    }

    // The server's play log of station 1, in the order of the plays: its rows, empty when
    // the server did not answer.
    QJsonArray PlayLog() const
    {
        int status = 0;
        const QByteArray answer
            = fREST.Get(QStringLiteral("/api/v1/playlistlog?station=1"), &status);
        return status == 200 ? QJsonDocument::fromJson(answer).array() : QJsonArray();
    }

    // Waits (bounded) until the play log holds iRows rows, the first iStopped of them with
    // the played duration; the rows then.
    QJsonArray WaitForPlayLog(int iRows, int iStopped)
    {
        QJsonArray rows;
        testsupport::WaitFor(
            [&] {
                rows = PlayLog();
                if (rows.size() < iRows)
                    return false;
                for (int i = 0; i < iStopped; ++i)
                    if (rows[i].toObject().value(QStringLiteral("Duration")).toDouble() <= 0)
                        return false;
                return true;
            },
            std::chrono::seconds(60));
        return rows;
    }

    TJourneyStation fServer;
    TJourneyREST fREST;
    Ref<TSQLMusicInstance> fInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    QString fID;
};

TEST_F(ServerJourney, TheStudioPlaysTheHourFromTheServerAndItsPlayLogSurvivesAServerKill)
{
    REQUIRE_PULSE_SERVER();
    TJourneySink sink;
    ASSERT_EQ(sink.Failure(), QString());
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_TRUE(StartServer()) << fServer.Printed().toStdString();
    MakeStudio(sink);
    sink.StartRecording();
    ASSERT_NO_FATAL_FAILURE(fStation.Start());

    // The first play reaches the server while it runs.
    std::vector<double> onsets = sink.WaitForTones(1, 1.0);
    ASSERT_GE(onsets[0], 0) << "the hour's first item was heard";
    ASSERT_EQ(WaitForPlayLog(1, 0).size(), 1) << fServer.Printed().right(3000).toStdString();

    // Killed, as a power cut takes it; the studio plays on without it.
    fServer.Signal(SIGKILL);
    ASSERT_EQ(fServer.Ended(), -2);
    onsets = sink.WaitForTones(3, 1.0, 1);
    ASSERT_GE(onsets[1], 0) << "the second item was heard with the server away";
    ASSERT_GE(onsets[2], 0) << "the third item was heard with the server away";
    EXPECT_TRUE(fStation.Running());

    // Back: what the studio played meanwhile reaches it, once each, stops and all.
    ASSERT_TRUE(StartServer()) << fServer.Printed().right(3000).toStdString();
    onsets = sink.WaitForTones(kTones, kToneSeconds - 1);
    for (int n = 0; n < kTones; ++n)
        EXPECT_GE(onsets[n], 0) << "item " << n + 1 << " was heard";
    // One after the other, the server away or not.
    for (int n = 1; n < kTones; ++n)
        EXPECT_NEAR(onsets[n] - onsets[n - 1], kToneSeconds, 0.5) << "no gap before " << n + 1;
    const QJsonArray rows = WaitForPlayLog(kTones, kTones);
    ASSERT_EQ(rows.size(), kTones)
        << QJsonDocument(rows).toJson().toStdString() << "the studio's queue holds:\n"
        << testsupport::ReadFileBytes(
               fStation.File(QStringLiteral("PlayLogQueue/%1.json").arg(fID)))
               .toStdString();
    QStringList playbacks;
    for (int n = 0; n < kTones; ++n) {
        const QJsonObject row = rows[n].toObject();
        EXPECT_EQ(
            row.value(QStringLiteral("Title")).toString(), QStringLiteral("Tone %1").arg(n + 1));
        // The logger's time from start to stop, which a loaded machine stretches (up to
        // twice the tone around the kill).
        EXPECT_GT(row.value(QStringLiteral("Duration")).toDouble(), kToneSeconds - 0.5)
            << "the play of tone " << n + 1 << " was stopped";
        playbacks << row.value(QStringLiteral("PlaybackID")).toString();
    }
    playbacks.removeDuplicates();
    EXPECT_EQ(playbacks.size(), kTones) << "each play once";

    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
