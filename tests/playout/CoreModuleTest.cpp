// The core module: the classes it offers per kind, in order, and the live-feed inputs it
// adds to the record routing.

#include "CartwallTestSupport.h"

#include "playout/modules/CoreModule.h"

#include "app/LogInterfaceIntf.h"
#include "app/actions/ActionsIntf.h"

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
    const Ref<IInstanceData>& instance = Instance();
    fInstance.UseFactory(&fRegistered);
    Ref<TCoreModule> module(NewObject<TCoreModule>(instance));
    module->InitializeClasses();
    EXPECT_EQ(module->GetObjectClassID(), "Core");
    EXPECT_EQ(ClassIDs(ICartwallItem::IID), QStringList({ "Audio" }));
    EXPECT_EQ(ClassIDs(ICartwallPageControl::IID).size(), 1);
    EXPECT_EQ(ClassIDs(ISystemLogInterface::IID).size(), 3);
    // Every action kind: the general ones, then the playlist and automation ones, the
    // database ones, and the download, e-mail and mixer ones last.
    const QStringList actions = ClassIDs(IAction::IID);
    ASSERT_EQ(actions.size(), 31);
    EXPECT_EQ(actions.indexOf("PlayFile"), 5);
    EXPECT_EQ(actions.indexOf("DatabaseAppendPlaylist"), 26);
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

// The item kinds offered for adding by hand answer as addable items; the others (files,
// errors, the advertising containers built from blocks) do not, though the advertising
// containers derive from addable kinds.
TEST_F(CoreModuleTest, TheItemKindsOfferedForAddingByHandAnswerAsAddable)
{
    const Ref<IInstanceData>& instance = Instance();
    fInstance.UseFactory(&fRegistered);
    Ref<TCoreModule> module(NewObject<TCoreModule>(instance));
    module->InitializeClasses();
    const QStringList addable = ClassIDs(IAddablePlaylistItem::IID);
    EXPECT_EQ(addable.size(), 19);
    const QList<Ref<IFactoryClass>> kinds = fRegistered.GetClasses(IPlaylistItem::IID);
    fInstance.UseFactory(&fFactory);
    QStringList others;
    for (const Ref<IFactoryClass>& kind : kinds) {
        const Ref<IInterface> item = kind->CreateInstance(instance);
        const bool answers = static_cast<bool>(Supports<IAddablePlaylistItem>(item));
        EXPECT_EQ(answers, addable.contains(kind->GetClassID()))
            << kind->GetClassID().toStdString();
        if (!answers)
            others << kind->GetClassID();
    }
    EXPECT_EQ(others, QStringList({ "File", "Error", "AdContainer", "AdRegionContainer" }));
}

} // namespace
