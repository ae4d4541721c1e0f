/*
 * Runs action lists made of recorded actions and checks what ran, in which order, with which
 * offsets and playlists, and what was logged. The recorded actions report to one shared
 * TActionRecorder, which the fixture clears before each test and which some tests clear again
 * between runs. Error counts come from the instance's log instead, so a test that runs several
 * lists compares the count before and after. The later tests save lists to a file, read them back
 * and check how loading ends at a class it does not know.
 */
#include "InstanceFixture.h"

#include "app/actions/ActionsIntf.h"

#include "core/FactoryIntf.h"
#include "core/SimpleXMLIntf.h"

#include "support/RecordedAction.h"

using instancetest::TInstanceFixture;
using testsupport::TActionRecorder;
using testsupport::TRecordedAction;

namespace {

class ActionListTest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        CreateInstance();
        // Registration needs the instance's factory, so it follows CreateInstance.
        TRecordedAction::Register(*fInstance->GetFactory());
        // The recorder outlives a single test, so runs left by an earlier one would otherwise be
        // counted here.
        TActionRecorder::Instance().Clear();
    }

    Ref<IActionList> NewList() { return fInstance->GetFactory()->CreateActionList(); }
    Ref<IAction> Recorded(const QString& iName)
    {
        return TRecordedAction::New(Ref<IInstanceData>(fInstance), iName);
    }
    Ref<IAction> ByClass(const QString& iClassID)
    {
        return Supports<IAction>(
            fInstance->GetFactory()->CreateObjectByClassID(IAction::IID, iClassID));
    }
    // A nested-list action ("ActionContainer" or "EmergencyActionContainer") holding the
    // given actions.
    Ref<IAction> Container(const QString& iClassID, const QList<Ref<IAction>>& iActions)
    {
        Ref<IAction> action = ByClass(iClassID);
        // The class must support IActionListAction, since the result is used unchecked; with no
        // actions given the nested list stays empty.
        for (const Ref<IAction>& nested : iActions)
            Supports<IActionListAction>(action)->GetActionList()->Add(nested);
        return action;
    }
    int ErrorsLogged()
    {
        // Counts only the log lines about a failed action; other errors in the log do not disturb
        // the numbers.
        return static_cast<int>(
            LogOf(lcError).filter(QStringLiteral("Error executing action")).size());
    }
};

// One step of a list: "ok" and "fail" are ordinary actions (the name says whether it
// fails), "ignore" a failing one with IgnoreErrors, "emergency:<name>" an emergency
// action whose nested list holds the recorded action <name>.
struct TEmergencyCase {
    // Shown by SCOPED_TRACE, so a failed expectation names its case.
    const char* Title;
    QStringList Steps;
    // Names in the order they ran, failing actions included; containers themselves are not
    // recorded.
    QStringList Ran;
    // Log lines the case adds; ignored failures and those inside nested lists count too.
    int Errors;
};

} // namespace

TEST_F(ActionListTest, FailuresSwitchTheListToTheEmergencyActionsAfterThem)
{
    const TEmergencyCase cases[] = {
        { "no failure: no emergency action", { "A", "B", "emergency:E" }, { "A", "B" }, 0 },
        { "a failure skips the ordinary rest and runs the emergency actions after it",
            { "failA", "B", "emergency:E" }, { "failA", "E" }, 1 },
        { "emergency actions before the failure never run", { "emergency:E", "failA", "B" },
            { "failA" }, 1 },
        { "an ignored failure keeps the list ordinary", { "ignore:failA", "B", "emergency:E" },
            { "failA", "B" }, 1 },
        { "a failing emergency action does not stop the following ones",
            { "failA", "emergency:failE", "emergency:F" }, { "failA", "failE", "F" }, 2 },
        { "a failure inside a nested list stays there", { "container:failN", "B", "emergency:E" },
            { "failN", "B" }, 1 },
    };
    for (const TEmergencyCase& c : cases) {
        SCOPED_TRACE(c.Title);
        TActionRecorder::Instance().Clear();
        // The log keeps growing over the cases, so each one is judged by the difference.
        const int errorsBefore = ErrorsLogged();
        Ref<IActionList> list = NewList();
        for (const QString& step : c.Steps) {
            // Takes the part after the last colon, or the whole step when it has none:
            // "ignore:failA" gives "failA" and "B" stays "B".
            const QString name = step.section(u':', -1);
            if (step.startsWith(QLatin1String("emergency:")))
                list->Add(
                    Container(QStringLiteral("EmergencyActionContainer"), { Recorded(name) }));
            else if (step.startsWith(QLatin1String("container:")))
                list->Add(Container(QStringLiteral("ActionContainer"), { Recorded(name) }));
            else {
                Ref<IAction> action = Recorded(name);
                if (step.startsWith(QLatin1String("ignore:")))
                    action->SetOptions({ aoIgnoreErrors });
                list->Add(action);
            }
        }
        list->Execute(0, 0);
        EXPECT_EQ(TActionRecorder::Instance().Names(), c.Ran);
        // In the case with failE, failA adds one line and failE, logged by its nested list, the
        // second; the outer list does not log failE again, hence 2.
        EXPECT_EQ(ErrorsLogged() - errorsBefore, c.Errors);
    }
    EXPECT_TRUE(
        LogOf(lcError).contains(QStringLiteral("Error executing action Record: failA went wrong")));

    // A run the user asked for hears of its own failures, logged as ever.
    Ref<IActionList> list = NewList();
    // failA switches the list to emergency mode, so B and failC are skipped: one message is
    // returned and one line logged, although two of the actions would fail.
    for (const char* name : { "failA", "B", "failC" })
        list->Add(Recorded(QString::fromLatin1(name)));
    const int errorsBefore = ErrorsLogged();
    EXPECT_EQ(
        list->ExecuteReportingFailures(0, 0), (QStringList { QStringLiteral("failA went wrong") }));
    EXPECT_EQ(ErrorsLogged() - errorsBefore, 1);
}

TEST_F(ActionListTest, NestedListsAddTheirOffsetsAndKeepTheDefaultPlaylist)
{
    Ref<IAction> inner = Recorded(QStringLiteral("inner"));
    inner->SetTimeOffset(5);
    Ref<IAction> own = Recorded(QStringLiteral("own"));
    // Set on the action itself, this playlist must win over the default handed to Execute.
    own->SetPlaylist(5);
    Ref<IAction> container = Container(QStringLiteral("ActionContainer"), { inner, own });
    container->SetTimeOffset(30);
    Ref<IActionList> list = NewList();
    list->Add(container);

    // The first argument is the default playlist, the second the time offset to start from.
    list->Execute(2, 10);

    const QList<testsupport::TActionRun> runs = TActionRecorder::Instance().Runs();
    ASSERT_EQ(runs.size(), 2);
    // 10 from Execute plus 30 from the container gives 40; the inner action's own 5 is not part of
    // what it is handed.
    EXPECT_EQ(runs[0].TimeOffset, 40); // the action adds its own 5 when it expands variables
    EXPECT_EQ(runs[0].DefaultPlaylist, 2);
    // The inner action has no playlist set, so it ends up with the default, 2.
    EXPECT_EQ(runs[0].Playlist, 2);
    EXPECT_EQ(runs[1].Playlist, 5);

    // An offset sum beyond 32 bits fails the nested-list action, and the list logs it.
    container->SetTimeOffset(std::numeric_limits<std::int32_t>::max());
    TActionRecorder::Instance().Clear();
    // An offset of 1 is the smallest that overflows here: 2147483647 + 1 no longer fits, so
    // neither nested action runs.
    list->Execute(0, 1);
    EXPECT_TRUE(TActionRecorder::Instance().Names().isEmpty());
    EXPECT_EQ(ErrorsLogged(), 1);
}

TEST_F(ActionListTest, AsyncRunsWorkOnACopy)
{
    Ref<IActionList> list = NewList();
    list->Add(Recorded(QStringLiteral("first")));
    list->ExecuteAsync(3, 0);
    list->Clear(); // the run has its own copy
    // ExecuteAsync may return before the action has run, so the test polls the recorder; the
    // assertion stops it before Runs()[0] is read from an empty list.
    ASSERT_TRUE(
        testsupport::WaitFor([] { return TActionRecorder::Instance().Runs().size() == 1; }));
    EXPECT_EQ(TActionRecorder::Instance().Runs()[0].DefaultPlaylist, 3);

    // A single action runs asynchronously in a list of its own.
    Recorded(QStringLiteral("single"))->ExecuteAsync(1, 0);
    // The recorder was not cleared, so the first run still counts and the new one is at index 1.
    ASSERT_TRUE(
        testsupport::WaitFor([] { return TActionRecorder::Instance().Runs().size() == 2; }));
    EXPECT_EQ(TActionRecorder::Instance().Runs()[1].Name, QStringLiteral("single"));
}

TEST_F(ActionListTest, FileRoundTripsWithEveryField)
{
    Ref<IActionList> list = NewList();
    EXPECT_EQ(list->GetCaptions(), QString());
    Ref<IAction> recorded = Recorded(QStringLiteral("news"));
    recorded->SetTitle(QStringLiteral("Top of the hour"));
    recorded->SetTimeOffset(-15);
    recorded->SetPlaylist(1);
    recorded->SetOptions({ aoIgnoreErrors, aoUseVariables });
    list->Add(recorded);
    list->Add(Container(QStringLiteral("ActionContainer"), { Recorded(QStringLiteral("nested")) }));
    list->Add(Container(QStringLiteral("EmergencyActionContainer"), {}));
    list->Add(ByClass(QStringLiteral("DummyAction")));
    // Captions come from the kind of action, not its title: the first reads "Record" although its
    // title is "Top of the hour".
    EXPECT_EQ(list->GetCaptions(),
        QStringLiteral("Record, Work an action list, Emergency actions, No action"));

    const QString file = fDir.File(QStringLiteral("list.qva"));
    list->SaveToFile(file);

    // The file is parsed as plain XML first, so the stored form is checked apart from the loader,
    // which could hide a change made alike in writing and reading.
    Ref<ISXMLDocument> document = CreateXMLDocFromFile(file);
    Ref<ISXMLNode> root = document->GetDocumentElement();
    EXPECT_EQ(root->GetNodeName(), QStringLiteral("ActionList"));
    EXPECT_EQ(root->GetAttribute(QStringLiteral("Class")), QStringLiteral("TActionList"));
    Ref<ISXMLNodeList> actions = root->GetChildNodes();
    ASSERT_EQ(actions->GetCount(), 4);
    // The recorded action is stored under the class ID "PlayFile", in the order the actions were
    // added.
    const QStringList classes
        = { "PlayFile", "ActionContainer", "EmergencyActionContainer", "DummyAction" };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(actions->GetItem(i)->GetNodeName(), QStringLiteral("Action"));
        EXPECT_EQ(actions->GetItem(i)->GetAttribute(QStringLiteral("Class")), classes[i]);
    }
    const QString text = QString::fromUtf8(testsupport::ReadFileBytes(file));
    EXPECT_TRUE(text.contains(QStringLiteral("<Title>Top of the hour</Title>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<TimeOffset>-15</TimeOffset>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Option Name=\"IgnoreErrors\" Value=\"on\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Actions Class=\"TActionList\">")));
    // The empty nested list and the dummy's defaults write nothing.
    EXPECT_EQ(actions->GetItem(2)->GetChildNodes()->GetCount(), 0);
    EXPECT_EQ(actions->GetItem(3)->GetChildNodes()->GetCount(), 0);

    Ref<IActionList> loaded = NewList();
    loaded->LoadFromFile(file);
    // Equality covers the whole list; the checks after it name single fields, so a comparison that
    // overlooked one of them would still be noticed.
    EXPECT_TRUE(loaded->Equals(list));
    EXPECT_EQ(
        loaded->GetItem(0)->GetOptions(), (TActionOptions { aoIgnoreErrors, aoUseVariables }));
    EXPECT_EQ(loaded->GetItem(0)->GetPlaylist(), 1);
    // The dummy action stored no playlist, so loading leaves the default, -1, which means none is
    // set.
    EXPECT_EQ(loaded->GetItem(3)->GetPlaylist(), -1);
}

TEST_F(ActionListTest, ReadsTheOlderFormAndStopsAtAnUnknownClass)
{
    const QString file = fDir.File(QStringLiteral("old.qva"));
    // The first entry uses the class as its element name; the others use an Action element with a
    // Class attribute. The unknown class stands between two valid entries to show where reading
    // ends.
    testsupport::WriteFileBytes(file,
        "<?xml version=\"1.0\"?>\r\n<ActionList>\r\n"
        "<PlayFile><Name>jingle</Name><Playlist>2</Playlist></PlayFile>\r\n"
        "<Action Class=\"DummyAction\"/>\r\n"
        "<Action Class=\"NoSuchAction\"/>\r\n"
        "<Action Class=\"DummyAction\"/>\r\n"
        "</ActionList>\r\n");
    Ref<IActionList> list = NewList();
    // Present before the load so that the count and the first item below prove that loading
    // replaces the old contents.
    list->Add(Recorded(QStringLiteral("replaced")));
    try {
        list->LoadFromFile(file);
        // Reached only if nothing was raised; FAIL records the failure and returns from the test.
        FAIL() << "an unknown class must end the load";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown class: NoSuchAction"));
    }
    // The two entries before the unknown class stay in the list; the DummyAction after it is not
    // read, or the count would be 3.
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(
        list->GetItem(0)->GetField(QStringLiteral("Name")).toString(), QStringLiteral("jingle"));
    EXPECT_EQ(list->GetItem(0)->GetPlaylist(), 2);
    EXPECT_TRUE(Supports<IDummyAction>(list->GetItem(1)));
}
