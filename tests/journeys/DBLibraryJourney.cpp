// A librarian's search and pre-listen: the database program started on a root folder
// whose library (SQLite, made here) holds two tone items in its storage, on the journey's
// null sink. The window's search box finds one of them by Enter, a double-click on its row
// in the pre-listen mode plays it on the sink (its tone, not the other's), the stop button
// ends it, and the program ends by the session's signal with the modes kept in its
// preferences.

#include "db/AuthTestSupport.h"
#include "db/intf/DBAccessIntf.h"
#include "db/SQLMusicDatabases.h"
#include "journeys/JourneyAccessible.h"
#include "journeys/JourneyLibrary.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneySink.h"
#include "journeys/JourneyTest.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"

#include <signal.h>

namespace {

constexpr double kLibraryToneSeconds = 4;

class DBLibraryJourney : public TJourneyTest {
protected:
    // The library with one item per tone file, titled as given.
    void MakeLibrary(const QStringList& iTitles)
    {
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fStation.Root());
        fDB->Setup(kAdminPassword, fStation.File(QStringLiteral("Audio")));
        const QStringList tones = fStation.MakeTones(int(iTitles.size()), kLibraryToneSeconds);
        const Ref<TSQLMusicInstance> instance = TSQLMusicInstance::New(fStation.Root() + u'/');
        {
            const Ref<TBaseSQLDBConnection> connection
                = fDB->Configured(instance->Instance(), kAdminPassword);
            const Ref<IDBAccess> access = connection->CreateAccessWithAuthentication(
                connection->GetDefaultAuthData(), true);
            for (int i = 0; i < iTitles.size(); ++i) {
                const Ref<IPersistentObject> record = CreatePersistentObject();
                record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
                const Ref<IPlaylistItem> item
                    = instance->Factory().CreatePlaylistItemFromPersistentObject(record);
                item->SetTitle(iTitles[i]);
                item->SetDuration(kLibraryToneSeconds);
                item->AsFile()->SetFilename(tones[i]);
                access->AddPlaylistItem(item, {});
            }
        }
        instance->Release();
        WriteJourneyLibraryConnection(fStation, *fDB);
    }

    std::unique_ptr<TSQLMusicDatabase> fDB;
    TJourneyAccessible fAccessible;
    TJourneySink fSink;
};

TEST_F(DBLibraryJourney, ASearchFindsAnItemThatADoubleClickPreListensOnTheSink)
{
    ASSERT_EQ(fAccessible.Open(), QString());
    ASSERT_EQ(fSink.Failure(), QString());
    MakeLibrary({ QStringLiteral("Alpha Tone"), QStringLiteral("Beta Tone") });
    fSink.Route(fStation);
    ASSERT_FALSE(StartJourneyDatabaseProgram(fStation).isEmpty());

    // Enter searches the whole library: only the item that holds the text is listed.
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Search"), {})) << fAccessible.ShownText();
    TJourneyScreen::Type(QStringLiteral("Beta"));
    TJourneyScreen::Keys({ QStringLiteral("Return") });
    const QRect beta = fAccessible.WaitFor(QStringLiteral("Beta Tone"));
    ASSERT_FALSE(beta.isEmpty()) << fAccessible.ShownText();
    EXPECT_TRUE(fAccessible.Find(QStringLiteral("Alpha Tone")).isEmpty())
        << fAccessible.ShownText();

    // In the pre-listen mode a double-click on the row plays it on the sink.
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Double-clicking an item starts playback"), {}))
        << fAccessible.ShownText();
    fSink.StartRecording();
    TJourneyScreen::Click(beta, 2);
    const std::vector<double> onsets = fSink.WaitForTones(2, 1.0, 1);
    EXPECT_GE(onsets[1], 0) << "the found item's tone sounds";
    EXPECT_LT(onsets[0], 0) << "the other item's tone does not";
    EXPECT_TRUE(fAccessible.Click(QStringLiteral("Stop playback"), {})) << fAccessible.ShownText();

    fStation.Signal(SIGTERM);
    ASSERT_EQ(fStation.Ended(), 0) << fStation.Printed().toStdString();
    EXPECT_EQ(fStation.ReadIni(QStringLiteral("preferences"),
                  QStringLiteral("DBMain %1/DoubleClickMode").arg(fDB->DatabaseID())),
        QStringLiteral("PFL"));
    EXPECT_EQ(fStation.ReadIni(QStringLiteral("preferences"),
                  QStringLiteral("DBMain %1/SearchMode").arg(fDB->DatabaseID())),
        QStringLiteral("Search"));
}

} // namespace
