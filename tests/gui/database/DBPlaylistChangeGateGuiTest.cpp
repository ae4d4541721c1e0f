// What the database window lets through of the announcements of saved hour playlists: its
// own station's always, another station's only from a configured peer, a burst as the last
// announcement of each hour once after the quiet time, and every other message at once.

#include "../GuiFixture.h"

#include "gui/database/DBPlaylistChangeGate.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/PersistentStorageIntf.h"

#include <gtest/gtest.h>

namespace {

class DBPlaylistChangeGateGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    // An announcement of the hour's save from iOrigin (empty: this station), its payload
    // as JSON text as the network gives it.
    static Ref<IBaseMessage> Announcement(
        const QString& iOrigin, const QString& iSlot, const QString& iVersion, int iSub = 0)
    {
        const QString payload = QStringLiteral(
            R"({"Database":"db1","Slot":"%1","SubPlaylist":%2,"VersionInfo":{"Version":"%3"}})")
                                    .arg(iSlot)
                                    .arg(iSub)
                                    .arg(iVersion);
        return TBaseMessage::New(7, QStringLiteral("NETWORKMSG"),
            TMessageData { QStringLiteral("DB_PLAYLIST_CHANGE"), iOrigin, payload });
    }
    // The versions handed on, once the gate has been quiet (bounded wait).
    QStringList Delivered(qsizetype iCount)
    {
        ServeEventsUntil([&] { return fDelivered.size() >= iCount; }, std::chrono::seconds(10));
        return fDelivered;
    }
    std::unique_ptr<TDBPlaylistChangeGate> Gate(const QString& iPeers)
    {
        fInstance.GetConfig()->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Network"),
            QStringLiteral("PlaylistChangePeers"), iPeers);
        return std::make_unique<TDBPlaylistChangeGate>(
            nullptr, fInstance.Self(), [this](const Ref<IBaseMessage>& iMessage) {
                const QString type = iMessage->GetMessageType();
                if (type != QLatin1String("NETWORKMSG")) {
                    fDelivered.append(type);
                    return;
                }
                const Ref<IPersistentObject> payload
                    = JSONToPersistentStorage(iMessage->GetData(2).toString())->AsObject();
                fDelivered.append(payload->FindString(QStringLiteral("Slot"), QString())
                    + QLatin1Char('/')
                    + payload->FindObjectOrEmpty(QStringLiteral("VersionInfo"))
                          ->FindString(QStringLiteral("Version"), QString()));
            });
    }

    TGuiInstance fInstance;
    QStringList fDelivered;
};

TEST_F(DBPlaylistChangeGateGuiTest, OnlyThisStationAndConfiguredPeersAreHeard)
{
    struct TCase {
        const char* Origin;
        bool Heard;
    };
    const TCase cases[] = { { "", true }, { "studio-2", true }, { "STUDIO-2", true },
        { "Studio-3", false }, { "studio", false } };
    const std::unique_ptr<TDBPlaylistChangeGate> gate = Gate(QStringLiteral("Studio-2, News"));
    for (const TCase& c : cases) {
        fDelivered.clear();
        gate->Offer(Announcement(
            QLatin1String(c.Origin), QStringLiteral("2026-05-01T13:00:00"), QStringLiteral("v1")));
        // Something after it that always passes, so that an announcement let through has
        // come out before the wait ends.
        gate->Offer(
            Announcement(QString(), QStringLiteral("2026-05-01T23:00:00"), QStringLiteral("end")));
        const QStringList delivered = Delivered(c.Heard ? 2 : 1);
        EXPECT_EQ(delivered.contains(QStringLiteral("2026-05-01T13:00:00/v1")), c.Heard)
            << c.Origin;
    }
}

TEST_F(DBPlaylistChangeGateGuiTest, WithoutPeersNoOtherStationIsHeard)
{
    const std::unique_ptr<TDBPlaylistChangeGate> gate = Gate(QString());
    gate->Offer(Announcement(
        QStringLiteral("anyone"), QStringLiteral("2026-05-01T13:00:00"), QStringLiteral("v1")));
    gate->Offer(
        Announcement(QString(), QStringLiteral("2026-05-01T14:00:00"), QStringLiteral("v2")));
    EXPECT_EQ(Delivered(1), QStringList { QStringLiteral("2026-05-01T14:00:00/v2") });
}

TEST_F(DBPlaylistChangeGateGuiTest, ABurstComesOutOnceAnHourWithItsLastVersionAfterTheQuietTime)
{
    const std::unique_ptr<TDBPlaylistChangeGate> gate = Gate(QString());
    for (int i = 1; i <= 5; ++i)
        gate->Offer(Announcement(
            QString(), QStringLiteral("2026-05-01T13:00:00"), QStringLiteral("v%1").arg(i)));
    gate->Offer(
        Announcement(QString(), QStringLiteral("2026-05-01T13:00:00"), QStringLiteral("s1"), 1));
    // Other messages are not held back.
    gate->Offer(TBaseMessage::New(7, QStringLiteral("PLAYLIST_CHANGE")));
    // The announcements wait for the quiet time, which has not passed yet.
    QApplication::processEvents();
    EXPECT_EQ(fDelivered, QStringList { QStringLiteral("PLAYLIST_CHANGE") });
    const QStringList delivered = Delivered(3);
    EXPECT_EQ(delivered.size(), 3);
    EXPECT_TRUE(delivered.contains(QStringLiteral("2026-05-01T13:00:00/v5")));
    EXPECT_TRUE(delivered.contains(QStringLiteral("2026-05-01T13:00:00/s1")));
    // Nothing more comes later.
    fDelivered.clear();
    ServeEventsUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_TRUE(fDelivered.isEmpty());
}

} // namespace
