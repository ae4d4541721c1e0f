// The playlist page's tools below its windows, on a SQLite music library made by the test:
// the file name an export proposes, a recorded voice track placed after its item A (or at
// the end) with the items of this database marked customized, a voice file imported into
// the library taking the recorded one's place, and an hour generated from its templates,
// where a template that cannot be read leaves the hour as it was.

#include "DBLibraryGuiTest.h"
#include "DBTestTemplates.h"
#include "DBQuietSlotPrompts.h"

#include "gui/database/playlists/DBPlaylistSlots.h"
#include "gui/database/playlists/DBPlaylistTools.h"

#include "scheduler/model/TemplateItemClasses.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/DatabasePlaylist.h"

#include <gtest/gtest.h>

namespace {

class DBPlaylistToolsITest : public DBLibraryTest {
protected:
    void SetUp() override
    {
        DBLibraryTest::SetUp();
        if (IsSkipped())
            return;
        fSlots = std::make_unique<TDBPlaylistSlots>(fInstance->Instance(), fAccess, fPrompts);
        fSlots->LoadPlaylistSlot(0, true, EncodeDateTime(2024, 5, 1, 13));
        fTools = std::make_unique<TDBPlaylistTools>(fInstance->Instance(), fAccess, *fSlots);
    }
    void TearDown() override
    {
        fTools.reset();
        fSlots.reset();
        DBLibraryTest::TearDown();
    }
    Ref<IPlaylist> Content() { return Ref<IPlaylist>(fSlots->Content().get()); }
    QStringList Titles()
    {
        QStringList titles;
        for (std::int32_t i = 0; i < Content()->GetCount(); ++i)
            titles << Content()->GetItem(i)->GetTitle();
        return titles;
    }
    Ref<IPlaylistItem> Dummy(const char* iTitle)
    {
        const Ref<IPlaylistItem> item = fInstance->Factory().CreateDummyPlaylistItem();
        item->SetTitle(QLatin1String(iTitle));
        return item;
    }

    TDBQuietSlotPrompts fPrompts;
    std::unique_ptr<TDBPlaylistSlots> fSlots;
    std::unique_ptr<TDBPlaylistTools> fTools;
};

TEST_F(DBPlaylistToolsITest, TheExportProposesTheSlotsDateAndHour)
{
    const struct {
        TDateTime Slot;
        const char* Name;
    } cases[] = {
        { EncodeDateTime(2024, 5, 1, 13), "2024-05-01-13" },
        { EncodeDateTime(2024, 12, 31, 0), "2024-12-31-00" },
        { EncodeDateTime(2024, 1, 2, 9), "2024-01-02-09" },
        // A hair before midnight names the next day's first hour, as the slot does.
        { EncodeDateTime(2024, 3, 1, 0) - 1e-9, "2024-03-01-00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDBPlaylistTools::ExportFileName(c.Slot), QLatin1String(c.Name)) << c.Name;
}

TEST_F(DBPlaylistToolsITest, AVoiceTrackGoesRightAfterItemAOrAtTheEnd)
{
    const Ref<IPlaylistItem> first
        = fAccess->CreatePlaylistItem(AddItem(QStringLiteral("First"), 120), false);
    const Ref<IPlaylistItem> second
        = fAccess->CreatePlaylistItem(AddItem(QStringLiteral("Second"), 120), false);
    const Ref<IPlaylistItem> foreign = Dummy("Foreign");
    const Ref<IPlaylistItem> elsewhere = Dummy("Elsewhere");
    const struct {
        const char* Name;
        Ref<IPlaylistItem> A;
        Ref<IPlaylistItem> B;
        QStringList Titles;
    } cases[] = {
        { "after A", first, second, { "First", "VT", "Second", "Foreign" } },
        { "after the last", foreign, {}, { "First", "Second", "Foreign", "VT" } },
        { "no item A", {}, first, { "First", "Second", "Foreign", "VT" } },
        { "A not in the hour", elsewhere, {}, { "First", "Second", "Foreign", "VT" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Content()->Clear();
        for (const Ref<IPlaylistItem>& item : { first, second, foreign }) {
            item->SetCustomized(false);
            Content()->Add(Ref<IInterface>(item.get()));
        }
        const Ref<IPlaylistItem> voice = Dummy("VT");
        fTools->InsertVoiceTrack(voice, c.A, c.B);
        EXPECT_EQ(Titles(), c.Titles);
        EXPECT_TRUE(voice->GetCustomized());
        // The items of this database around the track become customized, the others not.
        for (const Ref<IPlaylistItem>& item : { first, second, foreign })
            EXPECT_EQ(item->GetCustomized(), item != foreign && (item == c.A || item == c.B))
                << item->GetTitle().toStdString();
    }
}

TEST_F(DBPlaylistToolsITest, AnImportedVoiceFileTakesTheRecordedOnesPlace)
{
    const Ref<IPlaylistItem> libraryItem
        = fAccess->CreatePlaylistItem(AddItem(QStringLiteral("Link"), 20), false);
    const Ref<IFilePlaylistItem> imported = libraryItem->AsFile();
    // The track is the recorded file itself: the library item is inserted instead.
    const Ref<IFilePlaylistItem> recorded
        = fInstance->Factory().CreateFilePlaylistItem(fDir.File(QStringLiteral("vt.wav")), {});
    const Ref<IPlaylistItem> track(static_cast<IPlaylistItem*>(recorded.get()));
    EXPECT_EQ(TDBPlaylistTools::WithLibraryVoiceFile(track, recorded, imported), libraryItem);

    // A container with a cart fired during the take keeps the cart and its place.
    const Ref<IPlaylistItem> container = fInstance->Factory().CreateContainerPlaylistItem();
    const Ref<IPlaylist> inside = Supports<IContainerPlaylistItem>(container)->GetPlaylist();
    inside->Add(Ref<IInterface>(track.get()));
    const Ref<IFilePlaylistItem> cart
        = fInstance->Factory().CreateFilePlaylistItem(fDir.File(QStringLiteral("cart.wav")), {});
    cart->SetTitle(QStringLiteral("Cart"));
    inside->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(cart.get())));
    EXPECT_EQ(TDBPlaylistTools::WithLibraryVoiceFile(container, recorded, imported), container);
    ASSERT_EQ(inside->GetCount(), 2);
    EXPECT_EQ(inside->GetItem(0), libraryItem);
    EXPECT_EQ(inside->GetItem(1)->GetTitle(), QStringLiteral("Cart"));
}

TEST_F(DBPlaylistToolsITest, TheHourIsGeneratedFromItsTemplateAndAnUnreadableOneChangesNothing)
{
    const Ref<IFactory> factory(&fInstance->Factory());
    RegisterTemplateItemClasses(factory);
    const QString id = testsupport::PostSpecificHourTemplate(fAccess, fInstance->Instance(),
        QStringLiteral("Hour"), { AddItem(QStringLiteral("Opener"), 200) }, fSlots->Station());
    Content()->Add(Ref<IInterface>(Dummy("Before").get()));

    EXPECT_ANY_THROW(fTools->Generate(QStringLiteral("9999"), {}, {}, nullptr));
    EXPECT_EQ(Titles(), QStringList { "Before" });

    const Ref<IPlaylist> generated = fTools->Generate(id, {}, {}, nullptr);
    EXPECT_EQ(Titles(), QStringList { "Before" }) << "until the page takes it";
    fTools->TakeContent(generated);
    EXPECT_EQ(Titles(), QStringList { "Opener" });
    EXPECT_EQ(Content()->GetBaseTime(), fSlots->Slot());
    EXPECT_TRUE(fSlots->IsPlaylistModified());
    EXPECT_EQ(fTools->TargetDuration(), 3600) << "no sub-playlist names one";
}

} // namespace
