// The region container: how its regions are filled up to the longest (silence between
// the items, whole fillers and a faded one, rounding gaps), how the region mapping lays
// the content into output regions, its duration, copies, range errors and its stored
// forms under the container-content filter.

#include "ContainerKindsTestSupport.h"

#include "core/RuntimeExceptions.h"
#include "core/SimpleXML.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

namespace {

// Layouts are compared as text, one entry per item in the form title@start/region, for example
// "One@0/2".
class RegionContainerTest : public ContainerKindsTest {
protected:
    Ref<IRegionContainerPlaylistItem> NewRegions()
    {
        return New<TRegionContainerPlaylistItem, IRegionContainerPlaylistItem>();
    }
    // The layout entries of one output region.
    static QStringList RegionEntries(const Ref<IMultiPlaylist>& iLayout, int iRegion)
    {
        QStringList entries;
        // The slash belongs to the suffix: without it region 1 would also pick up the entries of
        // region 11. The cut at the first slash then drops the region, so "1.1@20/1" becomes
        // "1.1@20"; a title with a slash in it would be cut short.
        for (const QString& entry : Entries(iLayout, true))
            if (entry.endsWith(QStringLiteral("/%1").arg(iRegion)))
                entries << entry.section(u'/', 0, 0);
        return entries;
    }
    // Finds an entry by its zero-based index among those of one region. The index counts down on
    // matching entries alone, because && stops before the decrement for the others: with 3, the
    // fourth match is returned. The result is empty if the region has fewer entries.
    static Ref<IPlaylistItem> Entry(
        const Ref<IMultiPlaylist>& iLayout, int iRegion, int iIndexInRegion)
    {
        for (std::int32_t i = 0; i < iLayout->GetCount(); ++i)
            if (iLayout->GetMultiMetadata(i)->GetRegion() == iRegion && iIndexInRegion-- == 0)
                return iLayout->GetItem(i);
        return {};
    }
};

// The outer index of Regions and Expected is the region number less one; the size of Regions also
// sets the active count.
struct TFillCase {
    const char* Name;
    TAutoFillMethod Method;
    std::vector<std::vector<double>> Regions; // item lengths per region 1, 2, ...
    double Filler; // 0: none
    std::vector<QStringList> Expected; // the entries of each output region
};

TEST_F(RegionContainerTest, ShorterRegionsAreFilledUpToTheLongest)
{
    // An entry's start is where its item is placed, before any cue-in. That is why the filler
    // faded in stands at 100 - 30 = 70 though it is heard from 70 + 15 = 85. The empty region
    // takes 3 x 30 = 90 s of whole fillers and a fourth that has 10 s left.
    const TFillCase cases[] = {
        // 60 s in three items, 20 s in one (cannot be spread), 40 s in two: 20 s between.
        { "silence", afmSilence, { { 20, 20, 20 }, { 20 }, { 20, 20 } }, 0,
            { { "1.0@0", "1.1@20", "1.2@40" }, { "2.0@0" }, { "3.0@0", "3.1@40" } } },
        { "none", afmNone, { { 20, 20, 20 }, { 20, 20 } }, 0,
            { { "1.0@0", "1.1@20", "1.2@40" }, { "2.0@0", "2.1@20" } } },
        // 25 + 30 + 30 = 85 s; a third whole filler would reach 115 s, so the third fades
        // out 15 s after its cue-in, where the longest region ends.
        { "filler faded out", afmFillerFadeOut, { { 100 }, { 25 } }, 30,
            { { "1.0@0" }, { "2.0@0", "Filler@25", "Filler@55", "Filler@85" } } },
        // The last filler is cued in 15 s before its end, so its cue-in sounds at 85 s.
        { "filler faded in", afmFillerFadeIn, { { 100 }, { 25 } }, 30,
            { { "1.0@0" }, { "2.0@0", "Filler@25", "Filler@55", "Filler@70" } } },
        // An active region without content is laid out with fillers only.
        { "empty region", afmFillerFadeOut, { { 100 }, {} }, 30,
            { { "1.0@0" }, { "Filler@0", "Filler@30", "Filler@60", "Filler@90" } } },
        { "empty region under silence", afmSilence, { { 100 }, {} }, 30, { { "1.0@0" }, {} } },
    };
    for (const TFillCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fInstance.UseRegions(static_cast<int>(c.Regions.size()));
        Ref<IRegionContainerPlaylistItem> regions = NewRegions();
        regions->SetAutoFillMethod(c.Method);
        // A length of 0 leaves the container without a filler. The last case does set one under
        // afmSilence, to show that it stays unused there.
        if (c.Filler > 0)
            regions->SetFiller(Item("Filler", c.Filler));
        for (std::size_t r = 0; r < c.Regions.size(); ++r) {
            Ref<IPlaylist> content = regions->GetContent(static_cast<std::uint8_t>(r + 1));
            for (std::size_t i = 0; i < c.Regions[r].size(); ++i)
                content->Add(Item(QStringLiteral("%1.%2").arg(r + 1).arg(i), c.Regions[r][i]));
        }
        const Ref<IMultiPlaylist> layout = Layout(regions);
        for (std::size_t r = 0; r < c.Expected.size(); ++r)
            EXPECT_EQ(RegionEntries(layout, static_cast<int>(r + 1)), c.Expected[r])
                << "region " << r + 1;
    }

    // The faded fillers' cue positions.
    fInstance.UseRegions(2);
    Ref<IRegionContainerPlaylistItem> regions = NewRegions();
    regions->SetFiller(Item("Filler", 30));
    regions->GetContent(1)->Add(Item("Long", 100));
    regions->GetContent(2)->Add(Item("Short", 25));
    regions->SetAutoFillMethod(afmFillerFadeOut);
    // Index 3 is the third filler, after Short and two whole fillers. It starts at 25 + 30 + 30 =
    // 85 s, which leaves 15 s up to the end of the longest region.
    Ref<IPlaylistItem> last = Entry(Layout(regions), 2, 3);
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(last->GetCuePosition(ptFadeOut), 15);
    EXPECT_DOUBLE_EQ(last->GetCuePosition(ptCueIn), 0);
    regions->SetAutoFillMethod(afmFillerFadeIn);
    last = Entry(Layout(regions), 2, 3);
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(last->GetCuePosition(ptCueIn), 15);
    EXPECT_DOUBLE_EQ(last->GetCuePosition(ptFadeIn), 17);
    // The stored filler stays as it was.
    EXPECT_EQ(regions->GetFiller()->GetCuePosition(ptCueIn), 0);
}

TEST_F(RegionContainerTest, AGapOfRoundingSizeCountsAsNone)
{
    fInstance.UseRegions(2);
    Ref<IRegionContainerPlaylistItem> regions = NewRegions();
    regions->SetFiller(Item("Filler", 0.1));
    Ref<IPlaylist> longer = regions->GetContent(1);
    longer->Add(Item("A", 0.1));
    longer->Add(Item("B", 0.2));
    Ref<IPlaylist> shorter = regions->GetContent(2);
    shorter->Add(Item("C", 0.15));
    shorter->Add(Item("D", 0.15));
    // On paper both regions last 0.3 s, but in doubles 0.1 + 0.2 comes out about 5.6e-17 above
    // 0.15 + 0.15. The two asserts make sure that this gap exists; with lengths that add up
    // exactly, the test would pass without checking anything.
    const double gap = longer->GetEffectiveDuration() - shorter->GetEffectiveDuration();
    ASSERT_GT(gap, 0.0);
    ASSERT_LT(gap, 1e-12);
    for (TAutoFillMethod method : { afmSilence, afmFillerFadeOut, afmFillerFadeIn }) {
        SCOPED_TRACE(TEnum<TAutoFillMethod>::ToKey(method).toStdString());
        regions->SetAutoFillMethod(method);
        const Ref<IMultiPlaylist> layout = Layout(regions);
        EXPECT_EQ(RegionEntries(layout, 2), (QStringList { "C@0", "D@0.15" }));
        // No spacing, however small.
        EXPECT_EQ(layout->GetMultiMetadata(layout->GetCount() - 1)->GetOffset(), 0.15);
    }
}

TEST_F(RegionContainerTest, TheRegionMappingLaysOneContentIntoSeveralOutputs)
{
    fInstance.fActiveRegions = 2;
    fInstance.fMapping = {};
    // The index is the output region and the value the content region it plays, so outputs 1 and 2
    // both get the content of region 1.
    fInstance.fMapping[1] = 1;
    fInstance.fMapping[2] = 1;
    Ref<IRegionContainerPlaylistItem> regions = NewRegions();
    regions->GetContent(1)->Add(Item("One", 10));
    regions->GetContent(2)->Add(Item("Two", 20));
    const Ref<IMultiPlaylist> layout = Layout(regions);
    // Two is in no output, because nothing maps to content region 2.
    EXPECT_EQ(Entries(layout, true), (QStringList { "One@0/1", "One@0/2" }));
    TSetOfByte outputs;
    outputs.set(1);
    outputs.set(2);
    EXPECT_EQ(layout->GetRegions(), outputs);
    // The item reports the regions of its content for routing, whatever the mapping.
    EXPECT_EQ(regions->GetRegions(0), outputs);
}

TEST_F(RegionContainerTest, DurationIsTheLongestRegionActiveOrNot)
{
    fInstance.UseRegions(2);
    Ref<IRegionContainerPlaylistItem> regions = NewRegions();
    EXPECT_EQ(regions->GetTitle(), "Region Container");
    EXPECT_EQ(regions->GetItemType(), pitContainer);
    EXPECT_EQ(regions->GetAutoFillMethod(), afmSilence);
    regions->GetContent(3)->Add(Item("Three", 42));
    // The test waits for the value instead of reading it once, so it does not depend on the
    // duration being up to date as soon as Add returns.
    EXPECT_TRUE(testsupport::WaitFor([&] { return regions->GetDuration() == 42; }))
        << regions->GetDuration();
    EXPECT_DOUBLE_EQ(regions->GetEffectiveCuePosition(ptStartNext), 42);
    // Region 3 is above the active count: nothing plays.
    EXPECT_EQ(Layout(regions)->GetCount(), 0);
    // Emptiness goes by the active regions, unlike the duration: region 3 still counts with its 42
    // s while the container reports no content.
    EXPECT_TRUE(Supports<IAggregatedPlaylistItem>(regions)->IsContentEmpty());
    EXPECT_EQ(regions->GetDuration(), 42);

    regions->GetContent(1)->Add(Item("One", 50));
    EXPECT_TRUE(testsupport::WaitFor([&] { return regions->GetDuration() == 50; }))
        << regions->GetDuration();
}

TEST_F(RegionContainerTest, RegionsOutsideOneTo255RaiseARangeError)
{
    Ref<IRegionContainerPlaylistItem> regions = NewRegions();
    EXPECT_THROW(regions->GetContent(0), ERangeError);
    EXPECT_THROW(regions->HasContent(0), ERangeError);
    EXPECT_FALSE(regions->HasContent(255));
    // Asking for the content yields a list even where nothing was added, so HasContent has to look
    // at the items and not at whether a list exists.
    EXPECT_TRUE(regions->GetContent(255));
    EXPECT_FALSE(regions->HasContent(255)) << "an empty list is no content";

    // Takes the whole attribute with its leading blank, so that an empty string gives a
    // RegionContent element without a Region attribute.
    const auto load = [&](const QString& iRegion) {
        regions->LoadFromXML(CreateXMLDocFromXML(
            QStringLiteral("<PlaylistItem Class=\"RegionContainer\"><RegionContent%1>"
                           "<PlaylistItem Class=\"File\"><Title>X</Title></PlaylistItem>"
                           "</RegionContent></PlaylistItem>")
                .arg(iRegion))
                                 ->GetDocumentElement());
    };
    // 256 is too large for a region and raises, whereas a missing, zero or unreadable region in
    // the loop below is skipped without an error, unlike GetContent(0).
    EXPECT_THROW(load(" Region=\"256\""), ERangeError);
    for (const char* skipped : { "", " Region=\"0\"", " Region=\"x\"" }) {
        load(QString::fromLatin1(skipped));
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
        // not end.
        for (int r = 1; r <= 255; ++r)
            ASSERT_FALSE(regions->HasContent(static_cast<std::uint8_t>(r))) << skipped;
    }
    // The same XML with a valid region loads its item, so the cases above were skipped because of
    // the region and not the rest of the text.
    load(" Region=\"7\"");
    EXPECT_TRUE(regions->HasContent(7));

    // Items that are neither cueable nor error items are refused.
    Ref<IPlaylistItem> plain(static_cast<IPlaylistItem*>(NewObject<TPlaylistItem>(Instance())));
    EXPECT_TRUE(ExceptionText([&] {
        regions->GetContent(1)->Add(plain);
    }).endsWith("has an invalid type and cannot be added to this playlist."));
}

TEST_F(RegionContainerTest, CopiesTakeContentAndFillerAndDropEmptyRegions)
{
    Ref<IRegionContainerPlaylistItem> source = NewRegions();
    source->GetContent(2)->Add(Item("Two", 10));
    // Leaves an empty list in region 5 of the source, while the target has an item there; copying
    // must end with no content in that region.
    source->GetContent(5);
    source->SetFiller(Item("Filler", 5));
    source->SetAutoFillMethod(afmFillerFadeIn);

    Ref<IRegionContainerPlaylistItem> target = NewRegions();
    target->GetContent(5)->Add(Item("Old", 3));
    target->AssignCopy(source);
    EXPECT_FALSE(target->HasContent(5));
    ASSERT_TRUE(target->HasContent(2));
    // AssignCopy clones the items, so source and target must hold different objects.
    EXPECT_NE(target->GetContent(2)->GetItem(0).get(), source->GetContent(2)->GetItem(0).get());
    ASSERT_TRUE(target->GetFiller());
    EXPECT_NE(target->GetFiller().get(), source->GetFiller().get());
    EXPECT_EQ(target->GetAutoFillMethod(), afmFillerFadeIn);
    // Assign shares the items; the filler is still a copy of its own.
    target->Assign(source);
    EXPECT_EQ(target->GetContent(2)->GetItem(0).get(), source->GetContent(2)->GetItem(0).get());
    EXPECT_NE(target->GetFiller().get(), source->GetFiller().get());
}

TEST_F(RegionContainerTest, BlacklistedItemsAreLeftOutEveryTimeTheyOccur)
{
    fInstance.UseRegions(1);
    Ref<IRegionContainerPlaylistItem> regions = NewRegions();
    // One item object stands at two places, with another between them. Taking out just the first
    // match would leave Twice behind Keep.
    Ref<IPlaylistItem> twice = Item("Twice", 10);
    Ref<IPlaylist> content = regions->GetContent(1);
    content->Add(twice);
    content->Add(Item("Keep", 10));
    content->Add(twice);
    Ref<IPlaylist> blacklist = fFactory.CreatePlaylist();
    blacklist->Add(twice);
    EXPECT_EQ(Entries(Layout(regions, blacklist)), (QStringList { "Keep@0" }));
}

TEST_F(RegionContainerTest, TheContentFilterDropsRegionsFromXMLButNotFromTheValueTree)
{
    Ref<IRegionContainerPlaylistItem> regions = NewRegions();
    Ref<IPersistentObject> empty = regions->Save(0)->AsObject();
    Ref<IPersistentObject> content;
    // The value tree has its Content object even when it is empty, while the XML writes no region
    // at all and leaves out a method that still has its default, afmSilence.
    ASSERT_TRUE(empty->FindObject("Content", content));
    EXPECT_EQ(content->GetCount(), 0);
    EXPECT_FALSE(empty->HasName("Filler"));
    EXPECT_FALSE(regions->GetFilteredXML(0).contains("RegionContent"));
    EXPECT_FALSE(regions->GetFilteredXML(0).contains("AutoFill"));

    // Region 3 is filled before region 1, so the ascending order found in the XML comes from
    // storing and not from the order of filling.
    regions->GetContent(3)->Add(Item("Three", 10));
    regions->GetContent(3)->GetMetadata(0)->SetFlags({ pifDummy });
    regions->GetContent(1)->Add(Item("One", 10));
    regions->SetFiller(Item("Filler", 5));
    regions->SetAutoFillMethod(afmNone);
    const QString xml = regions->GetFilteredXML(0);
    // Ascending regions, then the filler; the places keep their metadata.
    const QRegularExpression shape(
        QStringLiteral(
            R"(<RegionContent Region="1">.*One.*</RegionContent>\s*<RegionContent Region="3">.*)"
            R"(Three.*</RegionContent>\s*<Filler>\s*<PlaylistItem [^>]*Class="File".*</Filler>)"),
        QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(shape.match(xml).hasMatch()) << xml.toStdString();
    EXPECT_TRUE(xml.contains("AutoFill")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("Dummy")) << xml.toStdString();

    const QString filtered = regions->GetFilteredXML(pidContainerContent);
    EXPECT_FALSE(filtered.contains("RegionContent"));
    EXPECT_FALSE(filtered.contains("Filler"));
    EXPECT_TRUE(filtered.contains("AutoFill"));
    // The same filter has less effect on the tree: regions and filler stay, with the region
    // numbers as names in Content.
    Ref<IPersistentObject> tree = regions->Save(pidContainerContent)->AsObject();
    ASSERT_TRUE(tree->FindObject("Content", content));
    QStringList names;
    content->GetNames(names);
    EXPECT_EQ(names, (QStringList { "1", "3" }));
    EXPECT_TRUE(tree->HasName("Filler"));

    // Both forms read back.
    Ref<IRegionContainerPlaylistItem> fromXML = NewRegions();
    fromXML->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    Ref<IRegionContainerPlaylistItem> fromTree = NewRegions();
    fromTree->Load(regions->Save(0));
    for (const Ref<IRegionContainerPlaylistItem>& read : { fromXML, fromTree }) {
        EXPECT_TRUE(read->HasContent(1));
        EXPECT_TRUE(read->HasContent(3));
        EXPECT_FALSE(read->HasContent(2));
        EXPECT_EQ(read->GetContent(3)->GetMetadata(0)->GetFlags(), TPlaylistItemFlags { pifDummy });
        ASSERT_TRUE(read->GetFiller());
        EXPECT_EQ(read->GetFiller()->GetTitle(), "Filler");
        EXPECT_EQ(read->GetAutoFillMethod(), afmNone);
        EXPECT_TRUE(read->Equals(regions));
    }
    // A form without regions and filler clears them.
    fromXML->LoadFromXML(CreateXMLDocFromXML(filtered)->GetDocumentElement());
    // fromXML held regions 1 and 3 and a filler from the read above, so loading replaces the
    // content and does not merge into it.
    EXPECT_FALSE(fromXML->HasContent(1));
    EXPECT_FALSE(fromXML->GetFiller());
}

} // namespace
