// The core module: the classes it offers per kind, in order, and the live-feed inputs it
// adds to the record routing.

#include "CartwallTestSupport.h"

#include "playout/CoreModule.h"

#include "app/LogInterfaceIntf.h"

#include "core/SimpleXMLIntf.h"

namespace {

using namespace cartwalltest;

class CoreModuleTest : public CartwallFixture {
protected:
    QStringList ClassIDs(const TGUID& iKind)
    {
        QStringList ids;
        for (const Ref<IFactoryClass>& c : fRegistered.GetClasses(iKind))
            ids << c->GetClassID();
        return ids;
    }
    TFactoryStub fRegistered;
};

TEST_F(CoreModuleTest, OffersItsClassesAndAddsTheLiveFeedInputs)
{
    Ref<IInstanceData> instance = Instance();
    fInstance.UseFactory(&fRegistered);
    Ref<TCoreModule> module(NewObject<TCoreModule>(instance));
    module->InitializeClasses();
    EXPECT_EQ(module->GetObjectClassID(), "Core");
    EXPECT_EQ(ClassIDs(ICartwallItem::IID), QStringList({ "Audio" }));
    EXPECT_EQ(ClassIDs(ICartwallPageControl::IID).size(), 1);
    EXPECT_EQ(ClassIDs(ISystemLogInterface::IID).size(), 3);
    EXPECT_EQ(ClassIDs(IPlaylistItem::IID),
        QStringList({ "File", "Dummy", "Error", "Break", "Command", "Container", "AdContainer",
            "AdRegionContainer", "HookContainer", "AutoHookContainer", "AutoHookContainerMarker",
            "Silence", "InfiniteSilence", "Stream", "InfiniteStream", "LiveFeed",
            "InfiniteLiveFeed", "EmbeddedPlaylist", "MultiTrackContainer", "NewsContainer",
            "AutoFileContainer", "RegionContainer", "CartwallPage" }));

    // A "CartwallItem" element of class "Audio" is made as an audio cart.
    fInstance.UseFactory(&fFactory);
    MakeCartwall();
    fInstance.UseFactory(&fRegistered);
    Ref<ICartwallItemList> list = fPage->GetItems();
    list->LoadFromXML(CreateXMLDocFromXML(
        QStringLiteral("<CartwallItems><CartwallItem Class=\"Audio\"/></CartwallItems>"))
                          ->GetDocumentElement());
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_TRUE(Supports<IAudioCartwallItem>(list->GetItem(0)));

    module->Initialize();
    TAudioRoutingNodeArray nodes = fInstance.GetRecordRouting()->GetNodes();
    QStringList ids;
    for (const TAudioRoutingNode& node : nodes)
        if (node.NodeID.startsWith(QStringLiteral("LiveFeed_Input")))
            ids << node.NodeID + u'|' + node.ReadablePath + u'|' + node.DefaultDeviceID;
    ASSERT_EQ(ids.size(), LIVEFEED_MAX_INPUT);
    EXPECT_EQ(ids.first(), "LiveFeed_Input1|Live Feed\\Live Feed Input 1|NOAUDIO");
    EXPECT_EQ(ids.last(), "LiveFeed_Input16|Live Feed\\Live Feed Input 16|NOAUDIO");
    fInstance.UseFactory(&fFactory);
}

} // namespace
