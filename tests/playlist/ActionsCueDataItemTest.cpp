/*
 * Tests a cue marker that carries a list of actions, both running it for a playlist and storing it
 * as XML. The fixture connects a stub factory to a stub instance. Recorded actions report each run
 * to one shared recorder, from which the test reads back the playlist numbers.
 */
#include "playlist/ActionsCueDataItem.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/DummyAction.h"

#include "core/SimpleXMLIntf.h"

#include "PlaylistTestSupport.h"
#include "support/RecordedAction.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TActionRecorder;
using testsupport::TRecordedAction;

namespace {

class ActionsCueDataItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fInstance.UseFactory(&fFactory);
        TRecordedAction::Register(fFactory);
        RegisterActionClasses(fFactory);
        // The recorder outlives the fixture, so runs left by an earlier test would spoil the count
        // of one expected below.
        TActionRecorder::Instance().Clear();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IActionsCueDataItem> NewMarker()
    {
        return Ref<IActionsCueDataItem>(NewObject<TActionsCueDataItem>(Instance(), 12.5));
    }

    // The instance is given the address of this factory; being declared later, it is destroyed
    // first.
    TFactoryStub fFactory;
    TInstanceStub<> fInstance;
};

} // namespace

TEST_F(ActionsCueDataItemTest, ActsOnThePlaylistThatPlaysTheItem)
{
    Ref<IActionsCueDataItem> marker = NewMarker();
    marker->GetActions()->Add(TRecordedAction::New(Instance(), QStringLiteral("load")));
    marker->ExecuteActions(2);
    // The test waits for the run to be recorded instead of expecting it as soon as ExecuteActions
    // returns.
    ASSERT_TRUE(
        testsupport::WaitFor([] { return TActionRecorder::Instance().Runs().size() == 1; }));
    const testsupport::TActionRun run = TActionRecorder::Instance().Runs()[0];
    EXPECT_EQ(run.DefaultPlaylist, 2);
    EXPECT_EQ(run.Playlist, 2);
}

TEST_F(ActionsCueDataItemTest, StoredFormAndTexts)
{
    Ref<IActionsCueDataItem> marker = NewMarker();
    EXPECT_EQ(marker->GetDescription(), QStringLiteral("Action List"));
    EXPECT_EQ(marker->GetParameters(), QString());
    // An empty list writes no "Actions" element.
    Ref<ISXMLNode> empty = CreateXMLDocFromXML(marker->GetXML())->GetDocumentElement();
    EXPECT_EQ(empty->GetNodeName(), QStringLiteral("CueDataItem"));
    EXPECT_EQ(empty->GetAttribute(QStringLiteral("Class")), QStringLiteral("Actions"));
    // The position of 12.5 is written with three decimals.
    EXPECT_EQ(empty->GetAttribute(QStringLiteral("Position")), QStringLiteral("12.500"));
    EXPECT_EQ(empty->GetChildNodes()->GetCount(), 0);

    marker->GetActions()->Add(TRecordedAction::New(Instance(), QStringLiteral("a")));
    marker->GetActions()->Add(Ref<IAction>(NewObject<TDummyAction>(Instance())));
    // The parameters text joins the captions of the actions in list order.
    EXPECT_EQ(marker->GetParameters(), QStringLiteral("Record, No action"));

    Ref<IActionsCueDataItem> loaded = NewMarker();
    loaded->LoadFromXML(CreateXMLDocFromXML(marker->GetXML())->GetDocumentElement());
    // The loaded marker starts with an empty list, so both actions can only come from the XML.
    EXPECT_TRUE(loaded->Equals(marker));
    EXPECT_EQ(loaded->GetActions()->GetCount(), 2);
}
