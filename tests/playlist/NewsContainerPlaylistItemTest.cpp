// The news container: the bulletin's time line (opener, news with bumpers, closer), the
// music bed under the news and where it fades, unpacked containers with their bumper,
// what the blacklist leaves out, and the role items in the stored forms.

#include "ContainerKindsTestSupport.h"

#include "core/SimpleXML.h"
#include "support/TestSupport.h"

namespace {

class NewsContainerTest : public ContainerKindsTest {
protected:
    Ref<INewsContainerPlaylistItem> NewNews()
    {
        return New<TNewsContainerPlaylistItem, INewsContainerPlaylistItem>();
    }
    // News items with their own start-next and cue-out, which the bulletin ignores.
    Ref<INewsContainerPlaylistItem> Bulletin(int iNewsCount)
    {
        Ref<INewsContainerPlaylistItem> news = NewNews();
        for (int i = 1; i <= iNewsCount; ++i)
            news->GetContent()->Add(Item(QStringLiteral("N%1").arg(i), 20,
                { { ptCueIn, 1 }, { ptStartNext, 15 }, { ptCueOut, 18 } }));
        return news;
    }
    static QStringList Titles(const Ref<IMultiPlaylist>& iLayout)
    {
        QStringList titles;
        for (const QString& entry : Entries(iLayout))
            titles << entry.section(u'@', 0, 0);
        return titles;
    }
    static double CueInAt(const Ref<IMultiPlaylist>& iLayout, const QString& iTitle)
    {
        for (std::int32_t i = 0; i < iLayout->GetCount(); ++i)
            if (iLayout->GetItem(i)->GetTitle() == iTitle)
                return iLayout->GetMultiMetadata(i)->GetOffset()
                    + iLayout->GetItem(i)->GetEffectiveCuePosition(ptCueIn);
        return -1;
    }
    static Ref<IPlaylistItem> Find(const Ref<IMultiPlaylist>& iLayout, const QString& iTitle)
    {
        for (std::int32_t i = 0; i < iLayout->GetCount(); ++i)
            if (iLayout->GetItem(i)->GetTitle() == iTitle)
                return iLayout->GetItem(i);
        return {};
    }
};

TEST_F(NewsContainerTest, ANewBulletinIsEmptyNews)
{
    Ref<INewsContainerPlaylistItem> news = NewNews();
    EXPECT_EQ(news->GetTitle(), "News");
    EXPECT_EQ(news->GetItemType(), pitNews);
    EXPECT_TRUE(Supports<IAggregatedPlaylistItem>(news)->IsContentEmpty());
    for (int r = 0; r < kNewsContainerItemRoleCount; ++r)
        EXPECT_FALSE(news->GetItem(static_cast<TNewsContainerItemRole>(r)));
}

TEST_F(NewsContainerTest, OpenerNewsWithBumpersAndCloserFollowOneAnother)
{
    Ref<INewsContainerPlaylistItem> news = Bulletin(3);
    news->SetItem(ncirOpener, Item("Opener", 5, { { ptCueIn, 0.5 } }));
    news->SetItem(ncirBumper, Item("Bumper", 2));
    news->SetItem(ncirCloser, Item("Closer", 4));
    std::int32_t errors = -1;
    const Ref<IMultiPlaylist> layout = Layout(news, {}, &errors);
    EXPECT_EQ(
        Titles(layout), (QStringList { "Opener", "N1", "Bumper", "N2", "Bumper", "N3", "Closer" }));
    // Each news item plays to its natural end (19 s from its cue-in at 1 s).
    EXPECT_DOUBLE_EQ(CueInAt(layout, "Opener"), 0);
    EXPECT_DOUBLE_EQ(CueInAt(layout, "N1"), 4.5);
    EXPECT_DOUBLE_EQ(CueInAt(layout, "N2"), 4.5 + 19 + 2);
    EXPECT_DOUBLE_EQ(CueInAt(layout, "N3"), 4.5 + 2 * 21);
    EXPECT_DOUBLE_EQ(CueInAt(layout, "Closer"), 4.5 + 3 * 19 + 2 * 2);
    Ref<IPlaylistItem> first = Find(layout, "N1");
    EXPECT_EQ(first->GetCuePosition(ptStartNext), 0);
    EXPECT_EQ(first->GetCuePosition(ptCueOut), 0);
    // The stored items keep their positions.
    EXPECT_EQ(news->GetContent()->GetItem(0)->GetCuePosition(ptStartNext), 15);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(testsupport::WaitFor([&] { return news->GetDuration() == 4.5 + 61 + 4; }))
        << news->GetDuration();
}

TEST_F(NewsContainerTest, TheMusicBedFadesOutWhereTheNewsEnd)
{
    // Without a start-next point the bed starts with the first news item.
    Ref<INewsContainerPlaylistItem> news = Bulletin(2);
    news->SetItem(ncirOpener, Item("Opener", 5));
    news->SetItem(ncirMusicBed, Item("Bed", 120, { { ptCueIn, 3 }, { ptCueOut, 100 } }));
    Ref<IMultiPlaylist> layout = Layout(news);
    EXPECT_DOUBLE_EQ(CueInAt(layout, "Bed"), 5);
    EXPECT_DOUBLE_EQ(CueInAt(layout, "N1"), 5);
    Ref<IPlaylistItem> bed = Find(layout, "Bed");
    EXPECT_DOUBLE_EQ(bed->GetCuePosition(ptFadeOut), 3 + 38);
    EXPECT_EQ(bed->GetCuePosition(ptCueOut), 0);

    // With a start-next point at 8 s the first item starts 8 s into the bed.
    news->SetItem(ncirMusicBed, Item("Bed", 120, { { ptStartNext, 8 } }));
    layout = Layout(news);
    EXPECT_DOUBLE_EQ(CueInAt(layout, "Bed"), 5);
    EXPECT_DOUBLE_EQ(CueInAt(layout, "N1"), 13);
    EXPECT_DOUBLE_EQ(Find(layout, "Bed")->GetCuePosition(ptFadeOut), 8 + 38);

    // Empty news: the closer follows the opener, and the bed fades at its cue-in.
    Ref<INewsContainerPlaylistItem> empty = NewNews();
    empty->SetItem(ncirOpener, Item("Opener", 5));
    empty->SetItem(ncirCloser, Item("Closer", 4));
    empty->SetItem(ncirMusicBed, Item("Bed", 60, { { ptCueIn, 2 } }));
    layout = Layout(empty);
    EXPECT_DOUBLE_EQ(CueInAt(layout, "Closer"), 5);
    EXPECT_DOUBLE_EQ(Find(layout, "Bed")->GetCuePosition(ptFadeOut), 2);
    // Cued in at its start, it would fade at 0, which reads as no fade: it is left out.
    empty->SetItem(ncirMusicBed, Item("Bed", 60));
    EXPECT_FALSE(Find(Layout(empty), "Bed"));
}

TEST_F(NewsContainerTest, AContainerAmongTheNewsIsUnpackedOnlyWithItsBumper)
{
    Ref<INewsContainerPlaylistItem> news = NewNews();
    Ref<IContainerPlaylistItem> container = New<TContainerPlaylistItem, IContainerPlaylistItem>();
    container->SetTitle("Box");
    container->GetPlaylist()->Add(Item("A", 10));
    container->GetPlaylist()->Add(Item("B", 10));
    news->GetContent()->Add(Item("N1", 10));
    news->GetContent()->Add(container);
    news->SetItem(ncirBumper, Item("Bumper", 2));
    // Without the role the container stays one item and is expanded as a whole.
    EXPECT_EQ(Titles(Layout(news)), (QStringList { "N1", "Bumper", "A", "B" }));
    news->SetItem(ncirContainerContentBumper, Item("Inner", 1));
    const Ref<IMultiPlaylist> layout = Layout(news);
    EXPECT_EQ(Titles(layout), (QStringList { "N1", "Bumper", "A", "Inner", "B" }));
    EXPECT_DOUBLE_EQ(CueInAt(layout, "B"), 23);
}

TEST_F(NewsContainerTest, TheBlacklistLeavesOutRoleAndNewsItems)
{
    Ref<INewsContainerPlaylistItem> news = Bulletin(3);
    Ref<IPlaylistItem> opener = Item("Opener", 5);
    news->SetItem(ncirOpener, opener);
    news->SetItem(ncirBumper, Item("Bumper", 2));
    Ref<IPlaylist> blacklist = fFactory.CreatePlaylist();
    blacklist->Add(opener);
    blacklist->Add(news->GetContent()->GetItem(1));
    const Ref<IMultiPlaylist> layout = Layout(news, blacklist);
    EXPECT_EQ(Titles(layout), (QStringList { "N1", "Bumper", "N3" }));
    EXPECT_DOUBLE_EQ(CueInAt(layout, "N1"), 0);
}

TEST_F(NewsContainerTest, RoleItemsAreStoredWithTheirRoles)
{
    Ref<INewsContainerPlaylistItem> news = Bulletin(1);
    news->SetItem(ncirCloser, Item("Closer", 4));
    news->SetItem(ncirOpener, Item("Opener", 5));
    const QString xml = news->GetFilteredXML(0);
    EXPECT_LT(xml.indexOf("Role=\"Opener\""), xml.indexOf("Role=\"Closer\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Content")) << xml.toStdString();
    EXPECT_FALSE(news->GetFilteredXML(pidOther).contains("<Content"));
    EXPECT_TRUE(NewNews()->GetFilteredXML(0).contains("<Items")) << "always written";

    Ref<INewsContainerPlaylistItem> read = NewNews();
    read->Load(news->Save(0));
    ASSERT_TRUE(read->GetItem(ncirCloser));
    EXPECT_EQ(read->GetItem(ncirCloser)->GetTitle(), "Closer");
    EXPECT_EQ(read->GetContent()->GetCount(), 1);

    // A later element of a role wins; unknown or missing roles and other elements are
    // skipped.
    read->LoadFromXML(CreateXMLDocFromXML(
        QStringLiteral(
            "<PlaylistItem Class=\"NewsContainer\"><Items>"
            "<PlaylistItem Class=\"File\" Role=\"Bumper\"><Title>First</Title></PlaylistItem>"
            "<PlaylistItem Class=\"File\" Role=\"Bumper\"><Title>Second</Title></PlaylistItem>"
            "<PlaylistItem Class=\"File\" Role=\"Jingle\"><Title>Unknown</Title></PlaylistItem>"
            "<PlaylistItem Class=\"File\"><Title>None</Title></PlaylistItem>"
            "<Item Class=\"File\" Role=\"Opener\"><Title>Other</Title></Item>"
            "</Items></PlaylistItem>"))
                          ->GetDocumentElement());
    ASSERT_TRUE(read->GetItem(ncirBumper));
    EXPECT_EQ(read->GetItem(ncirBumper)->GetTitle(), "Second");
    EXPECT_FALSE(read->GetItem(ncirOpener));
    EXPECT_FALSE(read->GetItem(ncirCloser));
    EXPECT_EQ(read->GetContent()->GetCount(), 0);

    // Copies never share role items; Clear drops them and keeps the news.
    Ref<INewsContainerPlaylistItem> copy = NewNews();
    copy->Assign(news);
    EXPECT_NE(copy->GetItem(ncirOpener).get(), news->GetItem(ncirOpener).get());
    copy->Clear();
    EXPECT_FALSE(copy->GetItem(ncirOpener));
    EXPECT_EQ(copy->GetContent()->GetCount(), 1);
}

} // namespace
