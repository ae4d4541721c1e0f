// The plain container: its content list and how the item follows it (layout, duration,
// start-next point), what an empty container does, its stored forms, and the order in
// which a walk visits nested content.

#include "PlaylistTestSupport.h"

#include "playlist/ContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/MultiPlaylist.h"

#include "audio/intf/PlaybackDeviceSet.h"
#include "core/SimpleXML.h"
#include "support/MemorySystemLog.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

namespace {

class ContainerPlaylistItemTest : public PlaylistTest {
protected:
    ContainerPlaylistItemTest()
    {
        fFactory.Register<TFilePlaylistItem>(IPlaylistItem::IID);
        fFactory.Register<TContainerPlaylistItem>(IPlaylistItem::IID);
    }
    Ref<IContainerPlaylistItem> NewContainer()
    {
        return Ref<IContainerPlaylistItem>(
            static_cast<IContainerPlaylistItem*>(NewObject<TContainerPlaylistItem>(Instance())));
    }
    Ref<IPlaylistItem> Item(const QString& iTitle, double iDuration,
        std::initializer_list<std::pair<TCuePositionType, double>> iCues = {})
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetTitle(iTitle);
        file->SetFilename(QStringLiteral("/audio/%1.wav").arg(iTitle));
        file->SetDuration(iDuration);
        for (const auto& [type, position] : iCues)
            file->SetCuePosition(type, position);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // Whether the item's XML has a content element.
    static bool HasContent(const QString& iXML)
    {
        return iXML.contains(QRegularExpression(QStringLiteral("<Playlist[ />]")));
    }
    // Waits until the container has taken in its content's changes.
    static void WaitForDuration(const Ref<IContainerPlaylistItem>& iContainer, double iDuration)
    {
        EXPECT_TRUE(testsupport::WaitFor([&] { return iContainer->GetDuration() == iDuration; }))
            << iContainer->GetDuration();
    }
};

TEST_F(ContainerPlaylistItemTest, ANewContainerIsEmptyAndCannotPlay)
{
    Ref<IContainerPlaylistItem> container = NewContainer();
    EXPECT_EQ(container->GetTitle(), "Container");
    EXPECT_EQ(container->GetItemType(), pitContainer);
    EXPECT_TRUE(container->GetRegions(0).none());
    EXPECT_TRUE(container->ErrorCheck().isEmpty());
    EXPECT_TRUE(container->IsContentEmpty());
    EXPECT_EQ(container->GetInnerFadeDuration(), 2.0);
    EXPECT_EQ(ExceptionText([&] { container->BuildSource(TPlaybackDeviceSet(), apOnAir); }),
        "Container is empty.");
}

TEST_F(ContainerPlaylistItemTest, TheItemFollowsItsContent)
{
    Ref<IContainerPlaylistItem> container = NewContainer();
    Ref<IPlaylist> content = container->GetPlaylist();
    content->Add(Item("A", 100, { { ptCueIn, 2 } }));
    Ref<IPlaylistItem> b = Item("B", 50, { { ptPreroll, 1 } });
    content->Add(b);
    content->Add(Item("C", 30));
    // A's cue-in sounds at 0 and it ends at 98; B's preroll starts it at 97; C at 147.
    WaitForDuration(container, 177);
    EXPECT_DOUBLE_EQ(container->GetEffectiveCuePosition(ptStartNext), 177);
    EXPECT_FALSE(container->IsContentEmpty());
    Ref<IMultiPlaylist> layout = container->GetCachedMultiPlaylist();
    ASSERT_EQ(layout->GetCount(), 3);
    EXPECT_DOUBLE_EQ(layout->GetMultiMetadata(1)->GetOffset(), 97);
    TSetOfByte region0;
    region0.set(0);
    EXPECT_EQ(container->GetRegions(0), region0);

    // A change of a content item reaches the container as a content change.
    b->SetCuePosition(ptCueOut, 40);
    WaitForDuration(container, 167);
    // A start-next of the user's own stays.
    container->SetCuePosition(ptStartNext, 12.5);
    EXPECT_DOUBLE_EQ(container->GetEffectiveCuePosition(ptStartNext), 12.5);

    // Items that are neither cueable nor error items are refused.
    Ref<IPlaylistItem> plain(static_cast<IPlaylistItem*>(NewObject<TPlaylistItem>(Instance())));
    EXPECT_FALSE(ExceptionText([&] { content->Add(plain); }).isEmpty());
    EXPECT_EQ(content->GetCount(), 3);
}

TEST_F(ContainerPlaylistItemTest, StoredFormsCarryTheContentUnlessFilteredOrEmpty)
{
    Ref<IContainerPlaylistItem> container = NewContainer();
    EXPECT_FALSE(HasContent(container->GetFilteredXML(0)));
    EXPECT_FALSE(container->GetFilteredXML(0).contains("InnerFadeDuration"));
    container->GetPlaylist()->Add(Item("A", 10));
    container->SetInnerFadeDuration(3);
    const QString xml = container->GetFilteredXML(0);
    EXPECT_TRUE(HasContent(xml)) << xml.toStdString();
    EXPECT_TRUE(xml.contains("InnerFadeDuration")) << xml.toStdString();
    EXPECT_FALSE(HasContent(container->GetFilteredXML(pidContainerContent)));

    Ref<IContainerPlaylistItem> read = NewContainer();
    read->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    ASSERT_EQ(read->GetPlaylist()->GetCount(), 1);
    EXPECT_EQ(read->GetPlaylist()->GetItem(0)->GetTitle(), "A");
    EXPECT_EQ(read->GetInnerFadeDuration(), 3.0);
    // A form without content clears it.
    read->LoadFromXML(
        CreateXMLDocFromXML(container->GetFilteredXML(pidContainerContent))->GetDocumentElement());
    EXPECT_EQ(read->GetPlaylist()->GetCount(), 0);
    EXPECT_TRUE(read->IsContentEmpty());
}

TEST_F(ContainerPlaylistItemTest, AWalkVisitsNestedContentBetweenTheContainersCalls)
{
    Ref<IContainerPlaylistItem> inner = NewContainer();
    inner->SetTitle("Inner");
    inner->GetPlaylist()->Add(Item("I1", 5));
    inner->GetPlaylist()->Add(Item("I2", 5));
    Ref<IContainerPlaylistItem> outer = NewContainer();
    outer->GetPlaylist()->Add(inner);
    outer->GetPlaylist()->Add(Item("O", 5));
    QStringList visits;
    TSetOfByte all;
    all.set();
    outer->TraverseEx([&](const Ref<IPlaylistItem>& i) { visits << "+" + i->GetTitle(); },
        [&](const Ref<IPlaylistItem>& i) { visits << "-" + i->GetTitle(); }, all, false);
    EXPECT_EQ(visits, (QStringList { "+Inner", "+I1", "-I1", "+I2", "-I2", "-Inner", "+O", "-O" }));
    // The layout expands the inner container.
    EXPECT_TRUE(
        testsupport::WaitFor([&] { return outer->GetCachedMultiPlaylist()->GetCount() == 3; }));
}

// A container never ends up inside itself, however deep the way round: adding or assigning
// an item that is the container or holds it is refused, the content stays as it was and
// the layouts go on without a warning.
TEST_F(ContainerPlaylistItemTest, AContainerPutInsideWhatItHoldsIsRefused)
{
    // Outlives the test: the worker may still log while the fixture goes.
    static TMemorySystemLog log;
    log.Clear();
    fInstance.UseSystemLog(&log);
    Ref<IContainerPlaylistItem> inner = NewContainer();
    inner->SetTitle("Inner");
    inner->GetPlaylist()->Add(Item("I", 10));
    Ref<IContainerPlaylistItem> middle = NewContainer();
    middle->SetTitle("Middle");
    middle->GetPlaylist()->Add(inner);
    Ref<IContainerPlaylistItem> outer = NewContainer();
    outer->SetTitle("Outer");
    outer->GetPlaylist()->Add(middle);
    outer->GetPlaylist()->Add(Item("O", 5));
    WaitForDuration(outer, 15);

    const struct {
        Ref<IContainerPlaylistItem> Container;
        Ref<IContainerPlaylistItem> Item;
    } cases[] = { { outer, outer }, { middle, outer }, { inner, outer }, { inner, middle } };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.Item->GetTitle() + " into " + c.Container->GetTitle()).toStdString());
        const Ref<IPlaylist> content = c.Container->GetPlaylist();
        const std::int32_t count = content->GetCount();
        const QString expected = QStringLiteral(
            "The container '%1' cannot be put inside itself, nor can an item that holds it.")
                                     .arg(c.Container->GetSummary());
        EXPECT_EQ(ExceptionText([&] { content->Add(c.Item); }), expected);
        EXPECT_EQ(ExceptionText([&] { content->Insert(0, c.Item); }), expected);
        // Assigning takes the places of a list of the same kind over whole.
        Ref<IPlaylist> other(Supports<IPlaylist>(content->CreateEmpty()));
        other->Add(Item("A", 1));
        other->Add(c.Item);
        EXPECT_EQ(ExceptionText([&] { content->Assign(other); }), expected);
        if (c.Container != c.Item) {
            EXPECT_EQ(content->GetCount(), count);
        }
        EXPECT_FALSE(content->Contains(Ref<IInterface>(c.Item)));
    }
    // The same item beside itself, or in two containers, holds no container twice over.
    inner->GetPlaylist()->Add(Item("J", 2));
    Ref<IContainerPlaylistItem> beside = NewContainer();
    beside->GetPlaylist()->Add(inner);
    beside->GetPlaylist()->Add(inner);
    outer->GetPlaylist()->Add(beside);
    WaitForDuration(outer, 41);
    EXPECT_EQ(log.Count(lcWarning, "contains itself"), 0) << log.Lines().join(" | ").toStdString();
    beside->GetPlaylist()->Clear();
    outer->GetPlaylist()->Clear();
    middle->GetPlaylist()->Clear();
}

} // namespace
