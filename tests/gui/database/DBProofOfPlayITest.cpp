// Proof of play from the database program to the air: two spots booked for Monday 10:00 on
// the advertising page (its presenter, as the page's editor stores a new campaign), the
// 10:00 hour generated on the playlist page from a template of the song alone, "Insert
// Advertising" putting the ad block into it, the hour saved, loaded by the playout
// program from the database and played on the manual clock: the play log lists the song
// and each spot once, in the order they went on air.

#include "DBQuietSlotPrompts.h"
#include "DBTestTemplates.h"
#include "playout/PlayLogTestFixture.h"

#include "gui/database/advertising/DBAdvertisingPresenter.h"
#include "gui/database/playlists/DBPlaylistSlots.h"
#include "gui/database/playlists/DBPlaylistTools.h"

#include "scheduler/model/DBCampaign.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/DatabasePlaylist.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace playlogtest;

namespace {

class DBProofOfPlayITest : public PlayLogTest {
protected:
    // An hour template of the song alone; its ID.
    QString SongTemplate()
    {
        RegisterTemplateItemClasses(Instance()->GetFactory());
        return testsupport::PostSpecificHourTemplate(fAccess, Instance(), QStringLiteral("Song"),
            QStringList { fItems.at("Song") }, QStringLiteral("1"));
    }
};

TEST_F(
    DBProofOfPlayITest, SpotsBookedOnTheAdvertisingPageAndInsertedIntoAGeneratedHourAreLoggedOnce)
{
    // One internal block, due half an hour into the hour: after the song.
    fAccess->SetStationConfigValue(QStringLiteral("1"), QStringLiteral("AdvertisingConfig"),
        QStringLiteral(R"({"Blocks":[{"Name":"Break","ProjectedTime":"00:30:00"}]})"));
    const TDateTime ten = Day() + 10 / 24.0;
    {
        TDBAdvertisingPresenter page(Instance(), fAccess, QStringLiteral("1"));
        int priority = 0;
        page.EditCampaign = [&](TDBCampaign& ioCampaign, bool iIsNew) {
            EXPECT_TRUE(iIsNew);
            ioCampaign.Description = QStringLiteral("Spring sale %1").arg(++priority);
            ioCampaign.Priority = priority;
            ioCampaign.SetEntry(1, 10, 1, true);
            return true;
        };
        page.Start();
        page.CreateCampaignForItem(fItems.at("Spot A"));
        page.CreateCampaignForItem(fItems.at("Spot B"));
    }

    TDBQuietSlotPrompts prompts;
    {
        TDBPlaylistSlots hourSlots(Instance(), fAccess, prompts);
        hourSlots.SetStation(QStringLiteral("1"));
        hourSlots.LoadPlaylistSlot(0, true, ten);
        TDBPlaylistTools tools(Instance(), fAccess, hourSlots);
        tools.TakeContent(tools.Generate(SongTemplate(), {}, {}, nullptr));
        tools.InsertAdvertising();
        tools.InsertAdvertising();
        ASSERT_TRUE(hourSlots.Save());
    }
    EXPECT_EQ(prompts.Told, QStringList());

    Ref<IPlaylistVersionInfo> version;
    const Ref<IPlaylist> hour = fAccess->GetPlaylist(ten, QStringLiteral("1"), 0, version);
    ASSERT_EQ(hour->GetCount(), 2) << "the song and one block, inserted once";
    const Ref<IAdContainerPlaylistItem> block
        = Supports<IAdContainerPlaylistItem>(hour->GetItem(1));
    ASSERT_TRUE(block);
    ASSERT_EQ(block->GetPlaylist()->GetCount(), 2);

    Play(hour, ten);
    std::vector<std::pair<QString, long long>> log;
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            log = PlayLog(ten);
            return std::any_of(log.begin(), log.end(),
                [&](const auto& iRow) { return iRow.first == fItems.at("Spot B"); });
        },
        kBound));
    std::vector<QString> played;
    for (const auto& row : log)
        played.push_back(row.first);
    EXPECT_EQ(played,
        (std::vector<QString> { fItems.at("Song"), fItems.at("Spot A"), fItems.at("Spot B") }));
}

} // namespace
