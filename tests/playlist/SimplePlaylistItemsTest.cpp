// The simple, live-feed, infinite-silence and stream items: their stored forms, what
// they can do, what their checks report, and that the factory knows them by class ID.

#include "PlaylistTestSupport.h"

#include "playlist/BreakPlaylistItem.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/ErrorPlaylistItem.h"
#include "playlist/FiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteSilencePlaylistItem.h"
#include "playlist/InfiniteStreamPlaylistItem.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"

#include "core/InstanceObjectIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

namespace {

// Flattens the direct children of the root element into "Name=text" entries. Document order and
// duplicates are kept, so callers can compare positions as well as contents; attributes of the
// root, such as Class, are not included.
QStringList ChildTexts(const QString& iXML)
{
    QStringList result;
    Ref<ISXMLNodeList> children = CreateXMLDocFromXML(iXML)->GetDocumentElement()->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        // A child that isn't a text element gives its name and an equals sign with nothing after
        // it, so it still shows up in comparisons.
        result << child->GetNodeName() + QLatin1Char('=')
                + (child->IsTextElement() ? child->GetNodeText() : QString());
    }
    return result;
}

// Copies the strings in order into a Qt list, which can be compared with a literal list in one
// expectation, so that the order and number of messages count too.
QStringList Lines(const Ref<IStrings>& iStrings)
{
    QStringList result;
    for (int i = 0; i < iStrings->GetCount(); ++i)
        result << iStrings->GetItem(i);
    return result;
}

class SimplePlaylistItemsTest : public PlaylistTest {
protected:
    // Makes a fresh item with its default values and returns it as the general interface. Tests
    // that need the setters of one kind get them with Supports, which reaches the same object.
    template <class T> Ref<IPlaylistItem> New()
    {
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(NewObject<T>(Instance())));
    }
};

TEST_F(SimplePlaylistItemsTest, NewItemsWriteTheirTitleTypeAndTiming)
{
    struct TCase {
        Ref<IPlaylistItem> Item;
        QString ClassID;
        QStringList Children;
    };
    // The Class attribute, not the Type child, tells a finite kind from its infinite one: both
    // streams write Type=Stream. The live feeds write no Type at all, and the command is the one
    // kind here that adds a Timing.
    const TCase cases[] = {
        { New<TBreakPlaylistItem>(), "Break", { "Title=BREAK", "Type=Break" } },
        { New<TCommandPlaylistItem>(), "Command",
            { "Title=COMMAND", "Type=Command", "Timing=Excluded" } },
        { New<TDummyPlaylistItem>(), "Dummy", { "Title=Dummy", "Type=Dummy" } },
        { New<TSilencePlaylistItem>(), "Silence", { "Title=Silence", "Type=Silence" } },
        { New<TStreamPlaylistItem>(), "Stream", { "Title=Stream", "Type=Stream" } },
        { New<TInfiniteStreamPlaylistItem>(), "InfiniteStream",
            { "Title=Stream (infinite)", "Type=Stream" } },
        { New<TInfiniteSilencePlaylistItem>(), "InfiniteSilence",
            { "Title=Silence (infinite)", "Type=Silence" } },
        { New<TFiniteLiveFeedPlaylistItem>(), "LiveFeed", { "Title=Live Feed" } },
        { New<TInfiniteLiveFeedPlaylistItem>(), "InfiniteLiveFeed",
            { "Title=Live Feed (infinite)" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ClassID.toStdString());
        // A filter of 0 leaves no field out, so this is the item's full stored form.
        const QString xml = c.Item->GetFilteredXML(0);
        Ref<ISXMLNode> root = CreateXMLDocFromXML(xml)->GetDocumentElement();
        EXPECT_EQ(root->GetNodeName(), "PlaylistItem");
        EXPECT_EQ(root->GetAttribute(QStringLiteral("Class")), c.ClassID);
        QStringList children = ChildTexts(xml);
        // Both lists are sorted because the order of fields differs between kinds. The lists must
        // still match exactly, so an additional default field written by an item fails the test
        // just as a missing one does.
        children.sort();
        QStringList expected = c.Children;
        expected.sort();
        EXPECT_EQ(children, expected) << xml.toStdString();
    }
}

TEST_F(SimplePlaylistItemsTest, WhatEachKindCanDo)
{
    struct TCase {
        Ref<IPlaylistItem> Item;
        TPlaylistItemCapabilities Capabilities;
    };
    // Empty braces mean no capability at all. The infinite kinds can be played but neither cued
    // nor given a duration, while the dummy and error items have an editable duration without
    // being playable.
    const TCase cases[] = {
        { New<TBreakPlaylistItem>(), {} },
        { New<TCommandPlaylistItem>(), {} },
        { New<TDummyPlaylistItem>(), { picEditDuration } },
        { TErrorPlaylistItem::CreateWithMessage(Instance(), QStringLiteral("x")),
            { picEditDuration } },
        { New<TSilencePlaylistItem>(), { picPlayable, picCueable, picEditDuration } },
        { New<TFiniteLiveFeedPlaylistItem>(), { picPlayable, picCueable, picEditDuration } },
        { New<TInfiniteLiveFeedPlaylistItem>(), { picPlayable } },
        { New<TInfiniteSilencePlaylistItem>(), { picPlayable } },
        { New<TStreamPlaylistItem>(), { picPlayable, picCueable, picEditDuration } },
        { New<TInfiniteStreamPlaylistItem>(), { picPlayable } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item->GetObjectClassID().toStdString());
        // The whole set is compared, so a capability too many fails as well as one too few.
        EXPECT_TRUE(c.Item->GetCapabilities() == c.Capabilities);
        // The item's own answer decides whether the refusal is tested, not the table. Asking an
        // unplayable item for a source must raise an exception rather than return an empty result.
        if (!c.Item->IsPlayable()) {
            EXPECT_EQ(ExceptionText([&] { c.Item->BuildSource(TPlaybackDeviceSet(), apOnAir); }),
                "Item is not playable");
        }
        if (!c.Item->IsCueable()) {
            EXPECT_EQ(
                ExceptionText([&] { c.Item->GetCuePosition(ptCueIn); }), "Item is not cueable");
        }
    }
}

TEST_F(SimplePlaylistItemsTest, TheErrorItemCarriesItsMessageAndAlwaysFailsItsCheck)
{
    // The message given at creation becomes the title, while ErrorCheck reports a fixed text that
    // doesn't depend on it.
    Ref<IErrorPlaylistItem> item
        = TErrorPlaylistItem::CreateWithMessage(Instance(), QStringLiteral("Unknown class: Foo"));
    EXPECT_EQ(item->GetTitle(), "Unknown class: Foo");
    EXPECT_EQ(item->GetArtist(), "ERROR");
    EXPECT_EQ(item->GetItemType(), pitError);
    EXPECT_EQ(item->ErrorCheck(), "Item marked as erroneous in options");
    // An empty string is how ErrorCheck says that nothing is wrong.
    EXPECT_EQ(New<TBreakPlaylistItem>()->ErrorCheck(), "");
    // Made without a message, the item falls back to a title of its own.
    EXPECT_EQ(New<TErrorPlaylistItem>()->GetTitle(), "Error");
}

TEST_F(SimplePlaylistItemsTest, ConsistencyChecksAskForDurationAndAddress)
{
    const QString duration = QStringLiteral("Duration should be greater than 0 seconds.");
    const QString url = QStringLiteral("URL must not be empty.");
    Ref<IPlaylistItem> silence = New<TSilencePlaylistItem>();
    Ref<IPlaylistItem> feed = New<TFiniteLiveFeedPlaylistItem>();
    Ref<IPlaylistItem> stream = New<TStreamPlaylistItem>();
    Ref<IPlaylistItem> endless = New<TInfiniteStreamPlaylistItem>();
    // New items have neither duration nor address, so each check lists what its kind lacks. The
    // finite stream lacks both and names the address first; the infinite stream is not asked for a
    // duration, and the infinite live feed has nothing to report.
    EXPECT_EQ(Lines(silence->ConsistencyCheck()), QStringList { duration });
    EXPECT_EQ(Lines(feed->ConsistencyCheck()), QStringList { duration });
    EXPECT_EQ(Lines(stream->ConsistencyCheck()), (QStringList { url, duration }));
    EXPECT_EQ(Lines(endless->ConsistencyCheck()), QStringList { url });
    EXPECT_TRUE(Lines(New<TInfiniteLiveFeedPlaylistItem>()->ConsistencyCheck()).isEmpty());

    // The loop copies references, not items, so the durations land on the same objects checked
    // above. The infinite stream is left out on purpose: it must pass below without one.
    for (const Ref<IPlaylistItem>& item : { silence, feed, stream })
        item->SetDuration(5);
    Supports<IStreamPlaylistItem>(stream)->SetURL(QStringLiteral("http://radio.example/live"));
    Supports<IStreamPlaylistItem>(endless)->SetURL(QStringLiteral("http://radio.example/live"));
    for (const Ref<IPlaylistItem>& item : { silence, feed, stream, endless })
        EXPECT_TRUE(Lines(item->ConsistencyCheck()).isEmpty());
    // The finite stream is summed up by its address. The infinite one shows its title twice and
    // leaves the address out, even though one has been set.
    EXPECT_EQ(stream->GetSummary(), "http://radio.example/live");
    EXPECT_EQ(endless->GetSummary(), "Stream (infinite) (Stream (infinite))");
}

TEST_F(SimplePlaylistItemsTest, LiveFeedFieldsAreWrittenOnlyWhenSet)
{
    Ref<ILiveFeedPlaylistItem> feed
        = Supports<ILiveFeedPlaylistItem>(New<TFiniteLiveFeedPlaylistItem>());
    // These defaults (device 1, no delay, no fade) are the values for which nothing is written, so
    // an absent field in stored XML stands for them. Changing a default would change the meaning
    // of items already saved.
    EXPECT_EQ(feed->GetRecordDeviceIndex(), 1);
    EXPECT_EQ(feed->GetDelay(), 0);
    EXPECT_EQ(feed->GetFadeIn(), 0);
    const QString plain = feed->GetFilteredXML(0);
    for (const char* key : { "RecordDeviceIndex", "RecordDelay", "FadeIn" })
        EXPECT_FALSE(plain.contains(QLatin1String(key))) << key;

    // Both values differ from their defaults, 3 against 1 and 2.5 against 0, which is what makes
    // the fields appear.
    feed->SetRecordDeviceIndex(3);
    feed->SetDelay(2.5);
    const QStringList children = ChildTexts(feed->GetFilteredXML(0));
    EXPECT_TRUE(children.contains("RecordDeviceIndex=3"));
    // The delay is written with three decimals, so 2.5 becomes "2.500".
    EXPECT_TRUE(children.contains("RecordDelay=2.500"));
}

TEST_F(SimplePlaylistItemsTest, StreamFieldsAndTheAddressFilter)
{
    Ref<IStreamPlaylistItem> stream = Supports<IStreamPlaylistItem>(New<TStreamPlaylistItem>());
    // A new stream doesn't write this default, as its stored form in the first test shows; 20 is
    // set below so that the field appears.
    EXPECT_EQ(stream->GetTimeout(), 10);
    stream->SetURL(QStringLiteral("http://radio.example/live"));
    stream->SetTimeout(20);
    stream->SetFadeIn(3);
    const QStringList all = ChildTexts(stream->GetFilteredXML(0));
    EXPECT_TRUE(all.contains("URL=http://radio.example/live"));
    // Passing pidURL drops the address and leaves the other fields in place, as the timeout and
    // fade checks below confirm.
    const QStringList filtered = ChildTexts(stream->GetFilteredXML(pidURL));
    EXPECT_FALSE(filtered.contains("URL=http://radio.example/live"));
    EXPECT_TRUE(filtered.contains("Timeout=20"));
    EXPECT_TRUE(filtered.contains("FadeIn=3"));
    // Each kind writes its fields in its own order.
    const int timeout = all.indexOf("Timeout=20");
    // Positions in the list follow the document: the finite stream writes its timeout before its
    // address.
    EXPECT_LT(timeout, all.indexOf("URL=http://radio.example/live"));
    Ref<IStreamPlaylistItem> endless
        = Supports<IStreamPlaylistItem>(New<TInfiniteStreamPlaylistItem>());
    endless->SetURL(QStringLiteral("http://radio.example/live"));
    endless->SetTimeout(20);
    const QStringList other = ChildTexts(endless->GetFilteredXML(0));
    // The infinite stream has them the other way round, with the timeout after the address.
    EXPECT_GT(other.indexOf("Timeout=20"), other.indexOf("URL=http://radio.example/live"));
}

// Every kind saved with its fields set reads back through the factory to the same XML.
TEST_F(SimplePlaylistItemsTest, XMLFormsRoundTripThroughTheFactory)
{
    // The classes must be registered before GetClasses is called below; with an empty list no item
    // could be created again.
    RegisterPlaylistItemClasses(fFactory.Factory());
    Ref<ICommandPlaylistItem> command = Supports<ICommandPlaylistItem>(New<TCommandPlaylistItem>());
    command->SetCommand(QStringLiteral("PLAYER 1 START"));
    Ref<ILiveFeedPlaylistItem> feed
        = Supports<ILiveFeedPlaylistItem>(New<TInfiniteLiveFeedPlaylistItem>());
    // Device 16 and fade 2 are not the defaults, so both fields are written and take part in the
    // comparison.
    feed->SetRecordDeviceIndex(16);
    feed->SetFadeIn(2);
    Ref<IStreamPlaylistItem> stream = Supports<IStreamPlaylistItem>(New<TStreamPlaylistItem>());
    // The percent sign has to come back unchanged, as do the negative cue position and the
    // fractional times set below.
    stream->SetURL(QStringLiteral("https://radio.example/%h.mp3"));
    stream->SetCuePosition(ptFadeOut, -3);
    stream->SetDuration(30);
    Ref<IPlaylistItem> silence = New<TSilencePlaylistItem>();
    silence->SetDuration(4.25);
    silence->SetFadeDuration(1.5);
    // Items with fields set are mixed with untouched ones, so the bare default forms are read back
    // too.
    const Ref<IPlaylistItem> items[]
        = { New<TBreakPlaylistItem>(), command, New<TDummyPlaylistItem>(),
              TErrorPlaylistItem::CreateWithMessage(Instance(), QStringLiteral("lost")), silence,
              New<TFiniteLiveFeedPlaylistItem>(), feed, New<TInfiniteSilencePlaylistItem>(), stream,
              New<TInfiniteStreamPlaylistItem>() };
    const QList<Ref<IFactoryClass>> classes = fFactory.GetClasses(IPlaylistItem::IID);
    for (const Ref<IPlaylistItem>& item : items) {
        const QString xml = item->GetFilteredXML(0);
        SCOPED_TRACE(xml.toStdString());
        Ref<ISXMLNode> node = CreateXMLDocFromXML(xml)->GetDocumentElement();
        // The class is looked up by the name stored in the XML, not by the type of the item at
        // hand, so a wrong name in the stored form shows up here.
        const QString classID = GetItemClassNameFromXML(node);
        Ref<IPlaylistItem> loaded;
        // The search doesn't stop at a match, so if several classes claimed the ID, the last one
        // would supply the object.
        for (const Ref<IFactoryClass>& itemClass : classes)
            if (itemClass->SupportsClassID(classID))
                loaded = Supports<IPlaylistItem>(itemClass->CreateInstance(Instance()));
        // Stops the whole test rather than moving on to the next item, because the lines below use
        // the loaded object.
        ASSERT_TRUE(loaded);
        loaded->LoadFromXML(node);
        // Comparing the text covers field order and number formatting as well as the values.
        EXPECT_EQ(loaded->GetFilteredXML(0), xml);
    }
    EXPECT_EQ(Supports<ICommandPlaylistItem>(command)->GetCommand(), "PLAYER 1 START");
}

} // namespace
