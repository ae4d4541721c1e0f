// The advertising containers: their defaults, the binding to the advertising block as
// attributes of the item element and in copies; and every container kind of this unit
// through the native playlist files (.qvp checked by xmllint, .qvpj by jq).

#include "ContainerKindsTestSupport.h"

#include "core/SimpleXML.h"

namespace {

// Adds a temporary folder to the shared container fixture, so the files a test saves are removed
// together with its fixture object.
class AdContainerTest : public ContainerKindsTest {
protected:
    QString Path(const QString& iName) { return fFolder.filePath(iName); }

    QTemporaryDir fFolder;
};

TEST_F(AdContainerTest, BothKindsStartUnboundAsAdvertising)
{
    // Both kinds are held as plain items so that one loop can check what they share; the
    // interfaces that tell them apart are asked for after the loop.
    const Ref<IPlaylistItem> kinds[] = {
        New<TAdContainerPlaylistItem, IPlaylistItem>(),
        New<TAdRegionContainerPlaylistItem, IPlaylistItem>(),
    };
    for (const Ref<IPlaylistItem>& item : kinds) {
        SCOPED_TRACE(item->GetObjectClassID().toStdString());
        EXPECT_EQ(item->GetTitle(), "Advertising");
        EXPECT_EQ(item->GetItemType(), pitAdvertising);
        EXPECT_TRUE(item->GetOptions().Contains(pioFailsafeContainerPlayback));
        Ref<IAdContainer> binding = Supports<IAdContainer>(item);
        // Fatal, because the next checks would call through an empty reference.
        ASSERT_TRUE(binding);
        EXPECT_TRUE(binding->GetAdDatabase().isEmpty());
        EXPECT_EQ(binding->GetAdBlock(), 0);
        // The whole text is searched, so a key would be found on the item itself or on anything
        // nested in it.
        const QString xml = item->GetFilteredXML(0);
        for (const char* key : { "AdDatabase", "AdStation", "AdSlot", "AdBlock", "RegionMapping" })
            EXPECT_FALSE(xml.contains(key)) << key;
    }
    EXPECT_TRUE(Supports<IContainerPlaylistItem>(kinds[0]));
    EXPECT_TRUE(Supports<IRegionContainerPlaylistItem>(kinds[1]));
    EXPECT_FALSE(Supports<IAdRegionContainerPlaylistItem>(kinds[0]));
}

TEST_F(AdContainerTest, TheBindingIsAttributesOfTheItemElement)
{
    Ref<IAdContainerPlaylistItem> ad = New<TAdContainerPlaylistItem, IAdContainerPlaylistItem>();
    ad->SetAdBlock(3);
    // Parsing the XML shows that the attribute sits on the root element, which a text search could
    // not tell.
    Ref<ISXMLNode> element = CreateXMLDocFromXML(ad->GetFilteredXML(0))->GetDocumentElement();
    EXPECT_EQ(element->GetAttribute("AdBlock"), "3");
    // Block 0 means unbound, so going back from 3 to 0 has to remove the attribute and not write a
    // zero.
    ad->SetAdBlock(0);
    EXPECT_FALSE(
        CreateXMLDocFromXML(ad->GetFilteredXML(0))->GetDocumentElement()->HasAttribute("AdBlock"));

    // A value it already holds sets no change details.
    ad->SetAdStation("North");
    // The recorder is attached after the first North, so that change is not counted: the second
    // North leaves the count at 0 and South brings it to 1.
    TChangeRecorder changes(ad.get());
    ad->SetAdStation("North");
    EXPECT_TRUE(changes.fChanges.empty());
    ad->SetAdStation("South");
    EXPECT_EQ(changes.fChanges.size(), 1u);

    // Copies carry the binding with the content.
    Ref<IAdRegionContainerPlaylistItem> regional
        = New<TAdRegionContainerPlaylistItem, IAdRegionContainerPlaylistItem>();
    regional->SetAdDatabase("{DB}");
    regional->SetAdSlot(46000.5);
    regional->SetRegionMapping("1,1");
    regional->GetContent(2)->Add(Item("Spot", 30));
    Ref<IAdRegionContainerPlaylistItem> copy
        = Supports<IAdRegionContainerPlaylistItem>(regional->Clone());
    // Supports gives an empty reference if the clone is of a kind without the regional interface.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetAdDatabase(), "{DB}");
    EXPECT_DOUBLE_EQ(copy->GetAdSlot(), 46000.5);
    EXPECT_EQ(copy->GetRegionMapping(), "1,1");
    EXPECT_TRUE(copy->HasContent(2));
}

TEST_F(AdContainerTest, EveryKindRoundTripsThroughTheNativeFiles)
{
    Ref<IPlaylist> playlist = fFactory.CreatePlaylist();
    Ref<IRegionContainerPlaylistItem> regions
        = New<TRegionContainerPlaylistItem, IRegionContainerPlaylistItem>();
    // Regions 1 and 4 are filled and the ones between are left alone, so the file shows whether
    // gaps stay gaps: the jq check expects exactly the keys 1 and 4.
    regions->GetContent(1)->Add(Item("R1", 30, { { ptCueIn, 1.5 } }));
    regions->GetContent(4)->Add(Item("R4", 20));
    regions->SetFiller(Item("Filler", 10));
    regions->SetAutoFillMethod(afmFillerFadeIn);
    Ref<IAdContainerPlaylistItem> ad = New<TAdContainerPlaylistItem, IAdContainerPlaylistItem>();
    ad->GetPlaylist()->Add(Item("Spot", 30));
    ad->SetAdDatabase("{0F7A}");
    // The umlaut and the characters reserved in XML survive only if writing and reading agree on
    // encoding and escaping.
    ad->SetAdStation(QString::fromUtf8("Süd & <Nord>"));
    // A fraction of .75 is exact in binary, so a difference after loading would come from the
    // stored text and not from the literal.
    ad->SetAdSlot(46000.75);
    ad->SetAdBlock(2);
    Ref<IAdRegionContainerPlaylistItem> adRegions
        = New<TAdRegionContainerPlaylistItem, IAdRegionContainerPlaylistItem>();
    adRegions->GetContent(2)->Add(Item("Regional", 25));
    adRegions->SetRegionMapping("2");
    Ref<INewsContainerPlaylistItem> news
        = New<TNewsContainerPlaylistItem, INewsContainerPlaylistItem>();
    news->GetContent()->Add(Item("Story", 40));
    // The cue position on a nested item shows that details below the container level are stored
    // too.
    news->SetItem(ncirMusicBed, Item("Bed", 90, { { ptStartNext, 8 } }));
    // The order matters: the class list given to jq and the item numbers 0 to 3 below depend on
    // it.
    for (const Ref<IPlaylistItem>& item : { Ref<IPlaylistItem>(regions), Ref<IPlaylistItem>(ad),
             Ref<IPlaylistItem>(adRegions), Ref<IPlaylistItem>(news) })
        playlist->Add(item);

    for (const char* name : { "kinds.qvp", "kinds.qvpj" }) {
        SCOPED_TRACE(name);
        const QString path = Path(QString::fromLatin1(name));
        playlist->SaveToFile(path);
        // The last letter of the name tells the two formats apart: kinds.qvpj ends in j, kinds.qvp
        // does not.
        const bool json = path.endsWith('j');
        // With -e, jq exits with a nonzero code when the expression is false, so the exit code
        // covers the content as well as the syntax. For the XML file xmllint only checks that it
        // is well formed.
        const TToolResult check = json
            ? RunTool("jq",
                { "-e",
                    "[.Items[].Class] == [\"RegionContainer\", \"AdContainer\", "
                    "\"AdRegionContainer\", \"NewsContainer\"] and "
                    "(.Items[0].Content | keys) == [\"1\", \"4\"]",
                    path })
            : RunTool("xmllint", { "--noout", path });
        EXPECT_EQ(check.ExitCode, 0) << check.Output.constData() << check.Errors.constData();
        // A new playlist for each format, so nothing checked below can be left over from the saved
        // one.
        Ref<IPlaylist> read = fFactory.CreatePlaylist();
        read->LoadFromFile(path);
        // Fatal, as the items are fetched by number from here on. It leaves the whole test, so a
        // failure with the first format means the second is not tried.
        ASSERT_EQ(read->GetCount(), 4);
        // Comparing the XML covers all stored settings at once, but a setting missing on both
        // sides would go unnoticed. The typed checks after it therefore look at the values
        // themselves.
        for (std::int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(read->GetItem(i)->GetFilteredXML(0).toStdString(),
                playlist->GetItem(i)->GetFilteredXML(0).toStdString())
                << "item " << i;

        Ref<IRegionContainerPlaylistItem> r
            = Supports<IRegionContainerPlaylistItem>(read->GetItem(0));
        // The reference is tested first, so the calls after it are not made on an empty one.
        ASSERT_TRUE(r && r->HasContent(4) && r->GetFiller());
        EXPECT_DOUBLE_EQ(r->GetContent(1)->GetItem(0)->GetCuePosition(ptCueIn), 1.5);
        EXPECT_EQ(r->GetAutoFillMethod(), afmFillerFadeIn);
        Ref<IAdContainerPlaylistItem> a = Supports<IAdContainerPlaylistItem>(read->GetItem(1));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->GetAdStation(), QString::fromUtf8("Süd & <Nord>"));
        EXPECT_DOUBLE_EQ(a->GetAdSlot(), 46000.75);
        EXPECT_EQ(a->GetAdBlock(), 2);
        EXPECT_EQ(a->GetPlaylist()->GetCount(), 1);
        Ref<IAdRegionContainerPlaylistItem> ar
            = Supports<IAdRegionContainerPlaylistItem>(read->GetItem(2));
        ASSERT_TRUE(ar && ar->HasContent(2));
        EXPECT_EQ(ar->GetRegionMapping(), "2");
        Ref<INewsContainerPlaylistItem> n = Supports<INewsContainerPlaylistItem>(read->GetItem(3));
        ASSERT_TRUE(n && n->GetItem(ncirMusicBed));
        EXPECT_DOUBLE_EQ(n->GetItem(ncirMusicBed)->GetCuePosition(ptStartNext), 8);
        EXPECT_EQ(n->GetContent()->GetCount(), 1);
    }
}

} // namespace
