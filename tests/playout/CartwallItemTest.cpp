// Carts, their triggers and the page's cart list: what the XML form writes and reads
// (defaults left out, the trigger's Action always there, options, triggers and the
// playlist item as child elements), the change flags of the setters, and the lookups.

#include "PlayerTestSupport.h"

#include "playout/AudioCartwallItem.h"
#include "playout/CartwallItemList.h"
#include "playout/CartwallTrigger.h"

#include "app/actions/ActionsIntf.h"
#include "support/FactoryStub.h"

#include "core/SimpleXMLIntf.h"
#include "core/UpdateScope.h"

namespace {

using namespace playertest;

// Makes carts by class and file items from their XML.
class TCartFactory : public TFactoryStub {
public:
    // The fixture sets this before it loads any XML. CreatePlaylistItemFromXML dereferences it
    // without a check, so it has to point at a live instance by the first load of a PlaylistItem
    // element.
    const Ref<IInstanceData>* fInstance = nullptr;
    // Makes a file item for whatever element it is given, without looking at its Class attribute,
    // and leaves the reading to the item's own LoadFromXML.
    Ref<IPlaylistItem> CreatePlaylistItemFromXML(const Ref<ISXMLNode>& iNode) override
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(*fInstance));
        file->LoadFromXML(iNode);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
};

class CartwallItemTest : public ::testing::Test {
protected:
    // The services come first, since the factory keeps a pointer to the instance reference held in
    // fInstance. The cart class is registered before the factory is put to use, so list loads that
    // make carts by class find it.
    CartwallItemTest()
    {
        fInstance.CreateServices();
        fFactory.fInstance = &fInstance.Instance();
        fFactory.Register<TAudioCartwallItem>(ICartwallItem::IID);
        fInstance.UseFactory(&fFactory);
    }
    // The services go in the destructor body, while both members are still alive. Left to member
    // destruction, fFactory would already be gone by the time fInstance was torn down.
    ~CartwallItemTest() override { fInstance.ReleaseServices(); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IPlaylistItem> NewFileItem(const QString& iTitle)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(QStringLiteral("/audio/jingle.wav"));
        file->SetTitle(iTitle);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // The cart gets its file item at construction, so even an untouched cart has a PlaylistItem
    // child to write.
    Ref<IAudioCartwallItem> NewCart(const QString& iTitle = QStringLiteral("Jingle"))
    {
        return Ref<IAudioCartwallItem>(static_cast<IAudioCartwallItem*>(
            NewObject<TAudioCartwallItem>(Instance(), NewFileItem(iTitle))));
    }
    // The document object is a temporary here and callers keep only its root element, so the tests
    // count on that node staying usable by itself.
    static Ref<ISXMLNode> Parse(const QString& iXML)
    {
        return CreateXMLDocFromXML(iXML)->GetDocumentElement();
    }
    // Collects child names in document order and keeps duplicates, so two triggers give two
    // entries. Names starting with # (such as #text for the line breaks between elements) are
    // skipped, which keeps layout whitespace out of the comparisons.
    static QStringList ChildNames(const Ref<ISXMLNode>& iNode)
    {
        QStringList names;
        Ref<ISXMLNodeList> children = iNode->GetChildNodes();
        for (int i = 0; i < children->GetCount(); ++i)
            if (!children->GetItem(i)->GetNodeName().startsWith(u'#'))
                names << children->GetItem(i)->GetNodeName();
        return names;
    }

    // Declared before fFactory, so it is built first and destroyed last.
    TPlayerTestInstance fInstance;
    TCartFactory fFactory;
};

TEST_F(CartwallItemTest, TriggerWritesItsActionAlwaysAndDefaultsNever)
{
    Ref<ICartwallTrigger> trigger(
        static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(Instance())));
    Ref<ISXMLNode> plain = Parse(trigger->GetXML());
    EXPECT_EQ(plain->GetNodeName(), "CartwallTrigger");
    Ref<IStrings> attributes = CreateStrings();
    plain->GetAttributes(attributes);
    // Comparing the whole attribute text, and not just the one value, also proves that no default
    // such as the condition was written. The trim drops the line end after the last entry.
    EXPECT_EQ(attributes->GetText().trimmed(), "Action=StartItem");
    EXPECT_TRUE(ChildNames(plain).isEmpty()); // no empty action list

    trigger->SetCondition(tcOnStop);
    trigger->SetAction(taFadeOutAllOnThisPage);
    trigger->SetOtherItem(QStringLiteral("{A1}"));
    Ref<ISXMLNode> full = Parse(trigger->GetXML());
    EXPECT_EQ(full->GetAttribute("Condition"), "OnStop");
    EXPECT_EQ(full->GetAttribute("Action"), "FadeOutAllOnThisPage");
    EXPECT_EQ(full->GetAttribute("OtherItem"), "{A1}");
    EXPECT_FALSE(full->HasAttribute("Class"));

    // A new trigger, so the three values checked below can only have come from the XML.
    Ref<ICartwallTrigger> loaded(
        static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(Instance())));
    loaded->LoadFromXML(full);
    EXPECT_EQ(loaded->GetCondition(), tcOnStop);
    EXPECT_EQ(loaded->GetAction(), taFadeOutAllOnThisPage);
    EXPECT_EQ(loaded->GetOtherItem(), "{A1}");

    // A missing or unknown action reads as StartItem.
    for (const char* xml : { "<CartwallTrigger Condition=\"OnStartNext\"/>",
             "<CartwallTrigger Action=\"Explode\"/>" }) {
        SCOPED_TRACE(xml);
        // Reset to another action before each load. Without it the second case would pass on the
        // StartItem left by the first, even if the load did not touch the action.
        loaded->SetAction(taNothing);
        loaded->LoadFromXML(Parse(QString::fromLatin1(xml)));
        EXPECT_EQ(loaded->GetAction(), taStartItem);
    }
}

// The list makes a cart trigger from each CartwallTrigger element and ignores a foreign Class name
// on it. The cart is then saved again to check the element names and the list's own Class.
TEST_F(CartwallItemTest, TriggerListMakesTriggersWhateverTheClass)
{
    Ref<IAudioCartwallItem> cart = NewCart();
    cart->LoadFromXML(Parse(QStringLiteral(
        "<CartwallItem Class=\"Audio\"><Triggers Class=\"TCartwallTriggerList\">"
        "<CartwallTrigger Class=\"TSomethingElse\" Action=\"StopItem\" OtherItem=\"{B}\"/>"
        "<CartwallTrigger Condition=\"OnStop\" Action=\"Nothing\"/>"
        "</Triggers></CartwallItem>")));
    Ref<ICartwallTriggerList> triggers = cart->GetTriggers();
    ASSERT_EQ(triggers->GetCount(), 2);
    EXPECT_EQ(triggers->GetItem(0)->GetAction(), taStopItem);
    EXPECT_EQ(triggers->GetItem(0)->GetOtherItem(), "{B}");
    EXPECT_EQ(triggers->GetItem(1)->GetCondition(), tcOnStop);
    EXPECT_EQ(triggers->GetItem(1)->GetAction(), taNothing);
    // NewCart gave this cart a file item, so loading XML without one removes the old item instead
    // of keeping it.
    EXPECT_FALSE(cart->GetPlaylistItem()); // no PlaylistItem element

    Ref<ISXMLNode> saved = Parse(cart->GetXML());
    Ref<ISXMLNode> list = saved->SelectNode("Triggers");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetAttribute("Class"), "TCartwallTriggerList");
    EXPECT_EQ(ChildNames(list), QStringList({ "CartwallTrigger", "CartwallTrigger" }));
}

// Three steps: a fresh cart writes only its class and its item, a changed cart writes just the
// differing values, and XML with gaps fills the rest from defaults.
TEST_F(CartwallItemTest, CartWritesOnlyWhatDiffersAndReadsItBack)
{
    Ref<IAudioCartwallItem> cart = NewCart();
    Ref<ISXMLNode> plain = Parse(cart->GetXML());
    Ref<IStrings> attributes = CreateStrings();
    plain->GetAttributes(attributes);
    EXPECT_EQ(plain->GetNodeName(), "CartwallItem");
    EXPECT_EQ(attributes->GetText().trimmed(), "Class=Audio");
    EXPECT_EQ(ChildNames(plain), QStringList({ "PlaylistItem" }));

    // The setters run inside one update scope, ended by hand before the XML is taken. Otherwise it
    // would stay open until the end of the test.
    TUpdateScope update(cart.get());
    cart->SetID(QStringLiteral("{C1}"));
    // A cell rect is left, top, right, bottom, with the right and bottom edges exclusive: 4 - 2 =
    // 2 cells wide and 2 - 1 = 1 high. That is why Width is written as 2 below while Height, at
    // its default of 1, is left out.
    cart->SetRect({ 2, 1, 4, 2 });
    cart->SetOptions({ cioLoop, cioFadeOnStopCommand });
    cart->SetIndex(7);
    cart->SetSelected(true);
    update.End();
    const QString xml = cart->GetXML();
    Ref<ISXMLNode> full = Parse(xml);
    EXPECT_EQ(full->GetAttribute("ID"), "{C1}");
    EXPECT_EQ(full->GetAttribute("Left"), "2");
    EXPECT_EQ(full->GetAttribute("Top"), "1");
    EXPECT_EQ(full->GetAttribute("Width"), "2");
    EXPECT_FALSE(full->HasAttribute("Height"));
    EXPECT_FALSE(xml.contains("Index")); // neither the number nor the selection is stored
    EXPECT_FALSE(xml.contains("Selected"));
    EXPECT_EQ(ChildNames(full), QStringList({ "Options", "PlaylistItem" }));
    EXPECT_EQ(full->SelectNode("Options/Option[@Name='Loop']")->GetAttribute("Value"), "on");

    // Options are read by name; the value is not looked at. The last playlist item wins.
    Ref<IAudioCartwallItem> loaded = NewCart(QStringLiteral("Before"));
    // Top and Width are missing and read as 0 and 1, so Left 3 with Height 2 gives the rect 3, 0,
    // 4, 2. ExitLoop is set although its value says off, and the option with the empty name adds
    // nothing.
    loaded->LoadFromXML(Parse(QStringLiteral(
        "<CartwallItem Class=\"Audio\" ID=\"{C2}\" Left=\"3\" Height=\"2\">"
        "<Options><Option Name=\"ExitLoop\" Value=\"off\"/><Option Name=\"\"/></Options>"
        "<PlaylistItem Class=\"File\"><Title>First</Title></PlaylistItem>"
        "<PlaylistItem Class=\"File\"><Title>Second</Title></PlaylistItem>"
        "</CartwallItem>")));
    EXPECT_EQ(loaded->GetID(), "{C2}");
    EXPECT_EQ(loaded->GetRect(), (TCellRect { 3, 0, 4, 2 }));
    EXPECT_EQ(loaded->GetOptions(), TCartwallItemOptions({ cioExitLoop }));
    ASSERT_TRUE(loaded->GetPlaylistItem());
    // The caption follows the title of the playlist item, so the title "Before" from construction
    // is gone as well.
    EXPECT_EQ(loaded->GetCaption(), "Second");
}

TEST_F(CartwallItemTest, SettersRaiseTheirFlagsOnlyForNewValues)
{
    Ref<IAudioCartwallItem> cart = NewCart();
    // Observing starts before the first setter runs. The messages arrive through the dispatcher
    // and not within the setter call, hence the waits below.
    TMessageLog messages(fInstance.GetMessageDispatcher());
    messages.Observe(Ref<IObservable>(cart));
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        // The value expected in the change message; 0 means that no message may come at all.
        std::uint32_t Flags;
    };
    // The rows share one cart and depend on their order: each "same" row repeats the value the row
    // before it has set.
    const std::vector<TCase> cases {
        { "Left", [&] { cart->SetLeft(2); }, cdLCIRect },
        { "same Left", [&] { cart->SetLeft(2); }, 0 },
        { "Index", [&] { cart->SetIndex(3); }, cdLCIIndex },
        { "Options", [&] { cart->SetOptions({ cioNoIcon }); }, cdLCIOptions },
        { "same Options", [&] { cart->SetOptions({ cioNoIcon }); }, 0 },
        { "Rect",
            [&] {
                // Setting the whole rect is reported with all bits set, unlike SetLeft, which
                // reports only the rect flag.
                cart->SetRect({ 0, 0, 1, 1 });
            },
            0xFFFFFFFFu },
    };
    const auto changes = [&] { return messages.CountOf("CARTWALLITEM_CHANGE"); };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = changes();
        c.Set();
        if (c.Flags == 0) {
            // Once the cart's queue has handled what came before, a change would be in.
            EXPECT_TRUE(testsupport::PassQueues(
                fInstance.GetMessageDispatcher(), { Ref<IInterface>(cart) }));
            EXPECT_EQ(changes(), before);
            continue;
        }
        // Exactly one new message is expected. The assertion also stops the test before
        // entries.back() could be called on an empty log.
        ASSERT_TRUE(
            testsupport::WaitFor([&] { return changes() == before + 1; }, std::chrono::seconds(5)));
        const std::vector<TMessageLog::TEntry> entries = messages.Entries();
        // The flags are the first data value and are read as a signed int, so all bits set comes
        // out as -1. The cast to unsigned turns that back into 0xFFFFFFFF for the comparison.
        EXPECT_EQ(static_cast<std::uint32_t>(entries.back().Data.value(0).toInt()), c.Flags);
    }
    EXPECT_EQ(cart->GetRect(), (TCellRect { 0, 0, 1, 1 }));
    // A trigger added to the cart's list changes the cart.
    const int before = changes();
    cart->GetTriggers()->Add(
        Ref<IInterface>(static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(Instance()))));
    // Here any rise in the count will do; how many messages an added trigger causes is left open.
    EXPECT_TRUE(testsupport::WaitFor([&] { return changes() > before; }, std::chrono::seconds(5)));
}

// The list holds two carts with the same ID on purpose, to pin down which one a lookup returns.
TEST_F(CartwallItemTest, ListLoadsCartsByClassAndFindsThem)
{
    Ref<ICartwallItemList> list(
        static_cast<ICartwallItemList*>(NewObject<TCartwallItemList>(Instance(), true)));
    list->LoadFromXML(Parse(QStringLiteral("<CartwallItems>"
                                           "<CartwallItem Class=\"Audio\" ID=\"{A}\"/>"
                                           "<CartwallItem Class=\"Audio\" ID=\"{B}\" Left=\"1\"/>"
                                           "<CartwallItem Class=\"Audio\" ID=\"{A}\" Left=\"2\"/>"
                                           "</CartwallItems>")));
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_TRUE(Supports<IAudioCartwallItem>(list->GetItem(0)));
    // Numbers are not part of the XML, so the test assigns one. The other two carts keep 0, which
    // the lookup by index 0 below relies on.
    list->GetItem(1)->SetIndex(5);
    EXPECT_EQ(list->IndexOfUniqueID("{A}"), 0); // the first of two
    // IDs are compared with case. IndexOfUniqueID answers a miss with -1, FindByUniqueID with a
    // null reference.
    EXPECT_EQ(list->IndexOfUniqueID("{a}"), -1);
    EXPECT_EQ(list->FindByUniqueID("{B}")->GetLeft(), 1);
    EXPECT_FALSE(list->FindByUniqueID("{C}"));
    EXPECT_EQ(list->FindByIndex(5)->GetID(), "{B}");
    EXPECT_EQ(list->FindByIndex(0), list->GetItem(0)); // the first without a number
    // The result is a separate list of the same cart objects in the same order, without the cart
    // passed in. The source list still has its three.
    Ref<ICartwallItemList> others = list->GetOtherItems(list->GetItem(1));
    ASSERT_EQ(others->GetCount(), 2);
    EXPECT_EQ(others->GetItem(0), list->GetItem(0));
    EXPECT_EQ(others->GetItem(1), list->GetItem(2));
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_THROW(list->GetItem(3), Exception);

    // Round trip: the same carts come back.
    Ref<ICartwallItemList> again(
        static_cast<ICartwallItemList*>(NewObject<TCartwallItemList>(Instance(), true)));
    again->LoadFromXML(Parse(list->GetXML()));
    // Comparing the two texts covers the order and the duplicate ID too. The number 5 given to the
    // second cart does not disturb this, as it is never written.
    EXPECT_EQ(again->GetXML(), list->GetXML());
    EXPECT_EQ(Parse(list->GetXML())->GetNodeName(), "CartwallItems");
}

} // namespace
