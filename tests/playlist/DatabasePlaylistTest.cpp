// The database program's playlist: its own backtiming options in the time calculation,
// one change for a new option set, clones of the same database without options, and
// stored forms that are those of a plain playlist.

#include "PlaylistTestSupport.h"

#include "playlist/DatabasePlaylist.h"
#include "playlist/PlaylistItem.h"

#include "core/PersistentStorageIntf.h"
#include "core/UpdateScope.h"

#include <cmath>

namespace {

constexpr TDateTime kDay = 46000;

// A time of day.
TDateTime At(int iHour, int iMinute)
{
    return (iHour * 60 + iMinute) / 1440.0;
}

class TTimedItem : public TPlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTimedItem, TPlaylistItem>("TTimedItem",
            Attributes(ClassIDAttribute("Timed"), ClassDescriptionAttribute("Timed")));
        return sInfo;
    }
    using TPlaylistItem::TPlaylistItem;
    TPlaylistItemCapabilities GetCapabilities() override { return { picPlayable, picCueable }; }
    void SetCuePosition(TCuePositionType, double) override { }
    double GetEffectiveCuePosition(TCuePositionType) override { return 0; }
};

class DatabasePlaylistTest : public PlaylistTest {
protected:
    DatabasePlaylistTest() { fFactory.Register<TTimedItem>(IPlaylistItem::IID); }

    Ref<IDatabasePlaylist> NewDatabasePlaylist(const QString& iDatabase = QStringLiteral("db-1"))
    {
        return Ref<IDatabasePlaylist>(
            static_cast<IDatabasePlaylist*>(NewObject<TDatabasePlaylist>(Instance(), iDatabase)));
    }
    // 58 minutes of music from 11:00, then an item with a hard fixed time of 12:00.
    void FillHour(const Ref<IPlaylist>& iPlaylist)
    {
        TUpdateScope update(iPlaylist.get());
        iPlaylist->SetBaseTime(kDay + At(11, 0));
        for (auto [seconds, timing] : { std::pair { 58 * 60.0, timNormal }, { 60.0, timHard } }) {
            Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(NewObject<TTimedItem>(Instance())));
            item->SetTitle(QStringLiteral("Item %1").arg(iPlaylist->GetCount()));
            item->SetDuration(seconds);
            item->SetTiming(timing);
            item->SetFixTime(timing == timHard ? 0.5 : 0);
            iPlaylist->Add(item);
        }
        update.End();
    }
    // The time of day the fixed item starts (the calculation puts it on the station's day).
    static TDateTime FixedStart(const Ref<IPlaylist>& iPlaylist)
    {
        return std::fmod(iPlaylist->GetStartTime(1, sttCalculated), 1.0);
    }
};

TEST_F(DatabasePlaylistTest, OwnOptionsDecideWhetherHardFixedTimesWait)
{
    Ref<IPlaylist> plain(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    FillHour(plain);
    Ref<IDatabasePlaylist> playlist = NewDatabasePlaylist();
    FillHour(playlist);
    EXPECT_TRUE(playlist->GetBacktimingOptions().IsEmpty());
    // A plain playlist waits for the hard time; a new database playlist moves it up.
    EXPECT_NEAR(FixedStart(plain), At(12, 0), 1e-6);
    EXPECT_NEAR(FixedStart(playlist), At(11, 58), 1e-6);

    TChangeRecorder changes(playlist.get());
    playlist->SetBacktimingOptions({ btoWaitHard });
    EXPECT_NEAR(FixedStart(playlist), At(12, 0), 1e-6);
    playlist->SetBacktimingOptions({ btoWaitHard });
    EXPECT_EQ(changes.fChanges.size(), 1u);
    EXPECT_EQ(playlist->GetBacktimingOptions(), TBacktimingOptions { btoWaitHard });
}

TEST_F(DatabasePlaylistTest, CloneBelongsToTheSameDatabaseWithoutOptions)
{
    Ref<IDatabasePlaylist> playlist = NewDatabasePlaylist(QStringLiteral("{D1}"));
    FillHour(playlist);
    playlist->SetBacktimingOptions({ btoWaitHard, btoWaitSoft });
    Ref<IDatabasePlaylist> clone = Supports<IDatabasePlaylist>(playlist->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetDatabase(), QStringLiteral("{D1}"));
    EXPECT_TRUE(clone->GetBacktimingOptions().IsEmpty());
    ASSERT_EQ(clone->GetCount(), 2);
    EXPECT_EQ(clone->GetItem(1)->GetTitle(), QStringLiteral("Item 1"));
    EXPECT_NEAR(FixedStart(clone), At(11, 58), 1e-6);
}

TEST_F(DatabasePlaylistTest, StoredFormsAndAssignmentLeaveDatabaseAndOptions)
{
    Ref<IDatabasePlaylist> playlist = NewDatabasePlaylist(QStringLiteral("studio-library"));
    FillHour(playlist);
    playlist->SetBacktimingOptions({ btoWaitSoft });
    // A plain playlist with the same places writes the same forms.
    Ref<IPlaylist> plain(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    plain->Assign(playlist);
    EXPECT_EQ(playlist->Save()->AsJSon(), plain->Save()->AsJSon());
    EXPECT_EQ(playlist->GetXML(), plain->GetXML());
    EXPECT_FALSE(playlist->Save()->AsJSon().contains(QStringLiteral("studio-library")));

    Ref<IDatabasePlaylist> loaded = NewDatabasePlaylist(QStringLiteral("{D2}"));
    loaded->SetBacktimingOptions({ btoWaitHard });
    loaded->Load(playlist->Save());
    EXPECT_EQ(loaded->GetCount(), 2);
    EXPECT_EQ(loaded->GetDatabase(), QStringLiteral("{D2}"));
    EXPECT_EQ(loaded->GetBacktimingOptions(), TBacktimingOptions { btoWaitHard });
    loaded->Assign(plain);
    EXPECT_EQ(loaded->GetDatabase(), QStringLiteral("{D2}"));
    EXPECT_EQ(loaded->GetBacktimingOptions(), TBacktimingOptions { btoWaitHard });
}

} // namespace
