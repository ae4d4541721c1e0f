// The recycle bin: its size limit from the configuration, cut from the bottom at the end of
// each update, and changed at run time.

#include "PlaylistTestSupport.h"

#include "playlist/DummyPlaylistItem.h"
#include "playlist/RecycleBinPlaylist.h"

#include "app/IniFileConfiguration.h"
#include "core/UpdateScope.h"
#include "support/TestSupport.h"

namespace {

class RecycleBinPlaylistTest : public PlaylistTest {
protected:
    RecycleBinPlaylistTest()
        : fConfig(TIniFileConfiguration::Create(fDir.Path()))
    {
        fInstance.UseConfig(fConfig.get());
    }

    void ConfigureSize(std::int32_t iSize)
    {
        fConfig->WriteInteger(QStringLiteral("Quorvane"), QStringLiteral("Options"),
            QStringLiteral("RecycleBinSize"), iSize);
    }
    Ref<IRecycleBinPlaylist> NewBin()
    {
        return Ref<IRecycleBinPlaylist>(NewObject<TRecycleBinPlaylist>(Instance()));
    }
    Ref<IPlaylistItem> NewItem(std::int32_t iNumber)
    {
        Ref<IPlaylistItem> item(
            static_cast<IPlaylistItem*>(NewObject<TDummyPlaylistItem>(Instance())));
        item->SetTitle(QString::number(iNumber));
        return item;
    }
    // Fills the bin with the items iFirst .. iFirst + iCount - 1, in one update each, every
    // one inserted at the top as the engine does.
    void InsertAtTop(const Ref<IRecycleBinPlaylist>& iBin, std::int32_t iFirst, std::int32_t iCount,
        bool iOneUpdate)
    {
        if (iOneUpdate)
            iBin->BeginUpdate();
        for (std::int32_t i = iFirst; i < iFirst + iCount; ++i)
            iBin->Insert(0, NewItem(i));
        if (iOneUpdate)
            iBin->EndUpdate();
    }
    QString Title(const Ref<IRecycleBinPlaylist>& iBin, std::int32_t iIndex)
    {
        return iBin->GetItem(iIndex)->GetTitle();
    }

    testsupport::TempDir fDir;
    Ref<IConfiguration> fConfig;
};

TEST_F(RecycleBinPlaylistTest, DefaultLimitKeepsTheNewestHundred)
{
    const Ref<IRecycleBinPlaylist> bin = NewBin();
    EXPECT_EQ(bin->GetMaxSize(), 100);
    InsertAtTop(bin, 1, 99, false);
    ASSERT_EQ(bin->GetCount(), 99);
    // Three more in one update: the three new ones and the 97 newest old ones stay.
    InsertAtTop(bin, 100, 3, true);
    ASSERT_EQ(bin->GetCount(), 100);
    EXPECT_EQ(Title(bin, 0), QStringLiteral("102"));
    EXPECT_EQ(Title(bin, 2), QStringLiteral("100"));
    EXPECT_EQ(Title(bin, 3), QStringLiteral("99"));
    EXPECT_EQ(Title(bin, 99), QStringLiteral("3"));
}

TEST_F(RecycleBinPlaylistTest, SetMaxSizeCutsAtTheEndOfItsUpdate)
{
    const Ref<IRecycleBinPlaylist> bin = NewBin();
    InsertAtTop(bin, 1, 50, true);
    {
        TUpdateScope update(bin.get());
        bin->SetMaxSize(10);
        EXPECT_EQ(bin->GetCount(), 50);
    }
    ASSERT_EQ(bin->GetCount(), 10);
    EXPECT_EQ(Title(bin, 0), QStringLiteral("50"));
    EXPECT_EQ(Title(bin, 9), QStringLiteral("41"));
    EXPECT_EQ(bin->GetMaxSize(), 10);
}

TEST_F(RecycleBinPlaylistTest, ConfiguredLimitsOfZeroOrLessKeepEverything)
{
    for (const std::int32_t size : { 0, -5, 4 }) {
        SCOPED_TRACE(size);
        ConfigureSize(size);
        const Ref<IRecycleBinPlaylist> bin = NewBin();
        EXPECT_EQ(bin->GetMaxSize(), size);
        InsertAtTop(bin, 1, 120, false);
        EXPECT_EQ(bin->GetCount(), size > 0 ? size : 120);
    }
}

} // namespace
