// A librarian builds the hour that the studio then plays: the database program started on
// a root folder whose library (SQLite, made here) holds three tone items and an hour
// template of them assigned to this hour and the next. On the Playlist page the Generate
// menu's "This Playlist..." opens the template selection with the assigned template
// chosen; OK generates the hour and Save stores it; the program ends by the session's
// signal. The playout program started on the same root folder then loads the hour from
// the library at its start and plays it in automation: the three tones are heard in order
// on the journey's sink.

#include "db/AuthTestSupport.h"
#include "db/intf/DBAccessIntf.h"
#include "db/SQLMusicDatabases.h"
#include "journeys/JourneyAccessible.h"
#include "journeys/JourneyLibrary.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneySink.h"
#include "journeys/JourneyTest.h"
#include "support/RequirePulseServer.h"

#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/PersistentStorageIntf.h"

#include <QDateTime>

#include <signal.h>

namespace {

constexpr int kPlaylistJourneyTones = 3;
constexpr double kPlaylistJourneyToneSeconds = 2.0;

class DBPlaylistJourney : public TJourneyTest {
protected:
    // The library with one item per tone and the hour template of the three, assigned to
    // this hour and the next (a start just before the hour turns finds its hour too).
    void MakeLibrary()
    {
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fStation.Root());
        fDB->Setup(kAdminPassword, fStation.File(QStringLiteral("Audio")));
        const QStringList tones
            = fStation.MakeTones(kPlaylistJourneyTones, kPlaylistJourneyToneSeconds);
        const Ref<TSQLMusicInstance> instance = TSQLMusicInstance::New(fStation.Root() + u'/');
        {
            RegisterTemplateItemClasses(Ref<IFactory>(&instance->Factory()));
            const Ref<TBaseSQLDBConnection> connection
                = fDB->Configured(instance->Instance(), kAdminPassword);
            const Ref<IDBAccess> access = connection->CreateAccessWithAuthentication(
                connection->GetDefaultAuthData(), true);
            Ref<IDBTemplate> hour(
                static_cast<IDBTemplate*>(NewObject<TDBTemplate>(instance->Instance())));
            hour->SetName(QStringLiteral("Tones"));
            for (int n = 0; n < kPlaylistJourneyTones; ++n) {
                const Ref<IPersistentObject> record = CreatePersistentObject();
                record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
                const Ref<IPlaylistItem> item
                    = instance->Factory().CreatePlaylistItemFromPersistentObject(record);
                item->SetTitle(QStringLiteral("Tone %1").arg(n + 1));
                item->SetDuration(kPlaylistJourneyToneSeconds);
                item->AsFile()->SetFilename(tones[n]);
                const QString id = access->AddPlaylistItem(item, {});
                for (const Ref<IFactoryClass>& c :
                    instance->Factory().GetClasses(IDBTemplateItem::IID))
                    if (c->SupportsClassID(QStringLiteral("Specific"))) {
                        const Ref<ISpecificDBTemplateItem> position
                            = Supports<ISpecificDBTemplateItem>(
                                c->CreateInstance(instance->Instance()));
                        position->SetItem(id);
                        hour->Add(position);
                    }
            }
            const QString station = access->GetDefaultStation();
            const QString id = access
                                   ->ProcessRequestForStation(QStringLiteral("POST"),
                                       QStringLiteral("/templates/hour/items"), station, {},
                                       hour->Save(0), nullptr)
                                   ->AsObject()
                                   ->FindString(QStringLiteral("ID"), QString());
            QStringList cells;
            const TDateTime now = TruncateToHour(Now());
            for (const TDateTime slot : { now, now + 1.0 / 24 }) {
                const QDateTime at = DateTimeToQDateTime(slot);
                cells << QStringLiteral(
                    R"({"Condition":"Default","Day":%1,"Hour":%2,"Template":"%3"})")
                             .arg(at.date().dayOfWeek())
                             .arg(at.time().hour())
                             .arg(id);
            }
            access->ProcessRequestForStation(QStringLiteral("PUT"),
                QStringLiteral("/templates/hour/assignment/0"), station, {},
                JSONToPersistentStorage(u'[' + cells.join(u',') + u']'), nullptr);
        }
        instance->Release();
        WriteJourneyLibraryConnection(fStation, *fDB);
    }
    // The studio: one playlist, no cartwall; at its start it loads the hour from the
    // library, goes on air and plays in automation.
    void MakeStudio()
    {
        fSink.Route(fStation);
        fStation.WriteStudio();
        fStation.WriteStartupCommands(QStringLiteral("ON AIR;AUTOMATION 1 ON;AUTOMATION 1 PLAY"),
            QStringLiteral("<Action Class=\"DatabaseLoadPlaylist\"/>"));
    }

    std::unique_ptr<TSQLMusicDatabase> fDB;
    TJourneyAccessible fAccessible;
    TJourneySink fSink;
};

TEST_F(DBPlaylistJourney, TheLibrarianGeneratesAndSavesTheHourThatTheStudioThenPlays)
{
    REQUIRE_PULSE_SERVER();
    ASSERT_EQ(fAccessible.Open(), QString());
    ASSERT_EQ(fSink.Failure(), QString());
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_FALSE(StartJourneyDatabaseProgram(fStation).isEmpty());

    // On the Playlist page the Generate menu's second entry, "This Playlist...", by the
    // keys once the menu is open (its entries are not on the accessibility bus): the
    // template selection comes up. A key lost to a menu not yet open picks nothing, or the
    // first entry, whose dialog (the mini scheduler's) Escape closes; the menu is opened
    // again.
    QRect generate;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            fAccessible.Click(QStringLiteral("Playlist"), QStringLiteral("page tab"));
            generate = fAccessible.WaitFor(QStringLiteral("Generate"), {}, 3);
            return !generate.isEmpty();
        },
        std::chrono::seconds(30)))
        << fAccessible.ShownText();
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            TJourneyScreen::Click(generate);
            TJourneyScreen::Keys(
                { QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return") });
            if (!fAccessible.WaitFor(QStringLiteral("Hour Templates"), {}, 3).isEmpty())
                return true;
            TJourneyScreen::Keys({ QStringLiteral("Escape") });
            return false;
        },
        std::chrono::seconds(30)))
        << fAccessible.ShownText();
    // The assigned template is chosen already.
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("OK"), QStringLiteral("push button")))
        << fAccessible.ShownText();
    for (int n = 1; n <= kPlaylistJourneyTones; ++n)
        ASSERT_FALSE(fAccessible.WaitFor(QStringLiteral("Tone %1").arg(n)).isEmpty())
            << "the generated hour shows tone " << n << "\n"
            << fAccessible.ShownText();
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Save"), QStringLiteral("push button")))
        << fAccessible.ShownText();
    // Stored: the end asks nothing.
    fStation.Signal(SIGTERM);
    ASSERT_EQ(fStation.Ended(), 0) << fStation.Printed().toStdString();

    MakeStudio();
    fSink.StartRecording();
    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    const std::vector<double> onsets
        = fSink.WaitForTones(kPlaylistJourneyTones, kPlaylistJourneyToneSeconds - 0.5);
    for (int n = 0; n < kPlaylistJourneyTones; ++n)
        EXPECT_GE(onsets[n], 0) << "tone " << n + 1 << " was heard\n"
                                << fStation.LogTail().toStdString();
    for (int n = 1; n < kPlaylistJourneyTones; ++n)
        EXPECT_GT(onsets[n], onsets[n - 1]) << "in the hour's order";
    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
