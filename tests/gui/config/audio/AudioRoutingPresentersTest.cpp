// The device selection and the audio routing page without widgets: which devices the
// selection offers, in which order and which entry it preselects; when its Test box starts
// and stops a test; the routing tree's places and marks; and the page's working copies:
// Repair, ini files read back by crudini, Refresh after another page added a node, and
// what Apply and Save hand on. On the audio tests' instance with real device lists and
// routings.

#include "../../../audio/AudioTestInstance.h"

#include "gui/config/audio/AudioRoutingPresenter.h"
#include "gui/config/audio/AudioRoutingTree.h"
#include "gui/config/audio/SelectAudioDevicePresenter.h"

#include "core/StringsIntf.h"

#include "support/ToolRunner.h"

#include "core/InstanceDataIntf.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A device whose sort order the test can choose, to tell ordering by sort order from ordering by
// name.
class TSortedDevice : public TTestAudioDevice {
public:
    TSortedDevice(QString iClass, QString iID, QString iName, std::int32_t iSortOrder)
        : TTestAudioDevice(std::move(iClass), std::move(iID), std::move(iName))
        , fSortOrder(iSortOrder)
    {
    }
    std::int32_t GetSortOrder() override { return fSortOrder; }

private:
    std::int32_t fSortOrder;
};

// What a test was asked to do, as "start <id>" and "stop".
class TRecordingTest : public IAudioDeviceTest {
public:
    // Just the identifier is noted and nothing is opened, so a test can compare the exact sequence
    // of starts and stops.
    void StartTest(const Ref<IAudioDevice>& iDevice) override
    {
        Calls << QStringLiteral("start ") + iDevice->GetID();
    }
    void StopTest() override { Calls << QStringLiteral("stop"); }
    QStringList Calls;
};

class SelectAudioDeviceTest : public ::testing::Test {
protected:
    // The devices are added out of order on purpose: 10 before 2, and the one with the lowest sort
    // order last. A selection that kept the order of the list would fail.
    SelectAudioDeviceTest()
    {
        fInstance.CreateServices();
        const auto add = [&](const char* iClass, const char* iID, const char* iName, int iOrder) {
            fInstance.fPlaybackDevices->Add(
                Ref<IAudioDevice>(new TSortedDevice(QString::fromLatin1(iClass),
                    QString::fromLatin1(iID), QString::fromLatin1(iName), iOrder)));
        };
        add("BASS", "BASS:10", "Device 10", 1);
        add("BASS", "BASS:2", "device 2", 1);
        add("WASAPI", "WASAPI:x", "Endpoint", 1);
        add("NOAUDIO", "NOAUDIO", "No audio output", 0);
        TSelectAudioDevicePresenter::SelectDeviceTestEnabled() = false;
    }
    // The flag is static and outlives the presenters, so it is cleared before and after each test.
    // Otherwise a ticked box would make the next presenter start a test as soon as it is shown.
    ~SelectAudioDeviceTest() override
    {
        TSelectAudioDevicePresenter::SelectDeviceTestEnabled() = false;
    }
    Ref<IAudioDeviceList> Devices() { return Ref<IAudioDeviceList>(fInstance.fPlaybackDevices); }

    TAudioTestInstance fInstance;
};

TEST_F(SelectAudioDeviceTest, OffersUnblockedDevicesInOrderAndPreselects)
{
    // Initial is an index into Entries, where 0 is the "Not set" entry. SelectedID is what that
    // index gives back, which is empty for 0.
    struct TCase {
        QStringList Blocked;
        const char* Selected;
        QStringList Entries;
        int Initial;
        const char* SelectedID;
    };
    // Sort order comes first: "No audio output" with 0 precedes the devices with 1, although N
    // follows D and E. Names then compare without case and by the value of their numbers, so
    // "device 2" stands before "Device 10"; a plain text comparison would turn these two around.
    // In the first case BASS:10 is therefore at index 3.
    const TCase cases[] = {
        { {}, "BASS:10",
            { "Not set (use default)", "No audio output", "device 2", "Device 10", "Endpoint" }, 3,
            "BASS:10" },
        { { "WASAPI" }, "BASS:2",
            { "Not set (use default)", "No audio output", "device 2", "Device 10" }, 2, "BASS:2" },
        // A blocked device is not offered even when it is the preselection.
        { { "WASAPI", "NOAUDIO" }, "WASAPI:x", { "Not set (use default)", "device 2", "Device 10" },
            0, "" },
        // Class names compare exactly.
        { { "wasapi" }, "gone",
            { "Not set (use default)", "No audio output", "device 2", "Device 10", "Endpoint" }, 0,
            "" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Selected);
        const TSelectAudioDevicePresenter p(c.Blocked, QString::fromLatin1(c.Selected), Devices());
        EXPECT_EQ(p.Entries(), c.Entries);
        EXPECT_EQ(p.InitialIndex(), c.Initial);
        // Index and identifier have to agree. A preselection that is blocked or not in the list
        // falls back to index 0 and so gives an empty identifier, not the one that was asked for.
        EXPECT_EQ(p.SelectedID(p.InitialIndex()), QString::fromLatin1(c.SelectedID));
    }
    // A null device list is accepted and leaves the default entry alone. Index -1, which a list
    // widget reports when no row is current, is treated like "Not set".
    const TSelectAudioDevicePresenter empty({}, QStringLiteral("BASS:2"), nullptr);
    EXPECT_EQ(empty.Entries(), QStringList { "Not set (use default)" });
    EXPECT_EQ(empty.SelectedID(empty.InitialIndex()), QString());
    EXPECT_EQ(empty.SelectedID(-1), QString());
}

TEST_F(SelectAudioDeviceTest, TestsOneHighlightedDeviceAtATimeAndRemembersTheBox)
{
    TRecordingTest test;
    {
        TSelectAudioDevicePresenter p({}, QString(), Devices());
        p.SetTest(&test);
        // While the box is unchecked, neither showing the dialog nor moving the highlight reaches
        // the test, not even with a stop.
        p.Shown(0);
        EXPECT_TRUE(test.Calls.isEmpty()) << "the box starts unchecked";
        p.Highlighted(2);
        EXPECT_TRUE(test.Calls.isEmpty());
        // Ticking the box on entry 0 gives a stop without a start, since there is no device behind
        // that entry.
        p.TestToggled(true, 0);
        EXPECT_EQ(test.Calls, QStringList { "stop" }) << "the default entry tests nothing";
        test.Calls.clear();
        // Each move stops the running test before it starts the next, so two devices are never
        // open together. Entries 2 and 3 are BASS:2 and BASS:10; going back to 0 ends with a stop.
        p.Highlighted(2);
        p.Highlighted(3);
        p.Highlighted(0);
        EXPECT_EQ(
            test.Calls, QStringList({ "stop", "start BASS:2", "stop", "start BASS:10", "stop" }));
        test.Calls.clear();
        // Closing has to end the test, or the device would stay open after the dialog is gone.
        p.Closed();
        EXPECT_EQ(test.Calls, QStringList { "stop" });
    }
    ASSERT_TRUE(TSelectAudioDevicePresenter::SelectDeviceTestEnabled());
    test.Calls.clear();
    // The second presenter takes the ticked box from the static flag. BASS:2 is its preselection,
    // so Shown starts that device without a toggle or a highlight before it.
    TSelectAudioDevicePresenter next({}, QStringLiteral("BASS:2"), Devices());
    next.SetTest(&test);
    EXPECT_TRUE(next.TestChecked());
    next.Shown(next.InitialIndex());
    EXPECT_EQ(test.Calls, QStringList { "start BASS:2" }) << "the next dialog tests at once";
    // Unticking is remembered in the same way, so a dialog opened after this one would start no
    // test.
    next.TestToggled(false, next.InitialIndex());
    next.Closed();
    EXPECT_FALSE(TSelectAudioDevicePresenter::SelectDeviceTestEnabled());
}

// Playback devices NOAUDIO, BASS:1 "Card 1", BASS:2 "Card 2"; the history remembers
// "Card 2" for BASS:9, so an assignment of BASS:9 is found only fuzzily.
class AudioRoutingPageTest : public ::testing::Test {
protected:
    // The history is written before CreateServices so that it is in place when the device services
    // are made.
    AudioRoutingPageTest()
    {
        fInstance.fConfig->WriteString("devicehistory", "Playback", "BASS:9", "Card 2");
        fInstance.CreateServices();
        fInstance.fPlaybackDevices->Add(MakeDevice("NOAUDIO", "No audio"));
        fInstance.fPlaybackDevices->Add(MakeDevice("BASS:1", "Card 1"));
        fInstance.fPlaybackDevices->Add(MakeDevice("BASS:2", "Card 2"));
        fInstance.fRecordDevices->Add(MakeDevice("NOAUDIO", "No input"));
        fInstance.fRecordDevices->Add(MakeDevice("BASS:1", "Mic"));
        IPlaybackAudioRouting& r = *fInstance.fPlaybackRouting;
        // The second argument is the node whose device is taken over when the node has none of its
        // own: Player2 follows Player1. The number is the priority that orders the top level of
        // the tree.
        r.AddNode("Player1", "", "", "Players\\Player 1", 2, {});
        r.AddNode("Player2", "Player1", "", "Players\\Player 2", 2, {});
        // This node is added after the two players below its path, so the tree has to attach it to
        // a group that already exists.
        r.AddNode("Players", "", "", "Players", 2, {});
        r.AddNode("PFL", "", "", "PFL", 1, {});
        r.AddNode("Encoder", "", "", "Encoders\\Stream", 3, {});
        fInstance.fRecordRouting->AddNode("LiveIn", "", "", "Inputs\\Live", 1, {});
    }
    Ref<IInstanceData> Instance() { return Ref<IInstanceData>(&fInstance); }
    // The captions come in the order of the nodes, so comparing the lists checks the sorting as
    // well as the content.
    static QStringList Captions(const std::vector<std::unique_ptr<TAudioRoutingTreeNode>>& iNodes)
    {
        QStringList captions;
        for (const auto& node : iNodes)
            captions << node->Caption;
        return captions;
    }

    TAudioTestInstance fInstance;
};

TEST_F(AudioRoutingPageTest, TheTreePlacesNodesByPathAndRaisesTheirMarks)
{
    // The two assignments fail differently. BASS:9 is not listed, but its remembered name leads to
    // BASS:2, which makes the node fuzzy. BASS:77 is neither listed nor in the history, so nothing
    // can be found for it and the node is invalid.
    fInstance.fPlaybackRouting->SetSingleAssignment("Player2", "BASS:9");
    fInstance.fPlaybackRouting->SetSingleAssignment("Encoder", "BASS:77");
    TAudioRoutingTree tree { Ref<IAudioRouting>(fInstance.fPlaybackRouting.get()) };

    // After the routing's own "Default devices" group (priority 0).
    EXPECT_EQ(Captions(tree.Roots()).mid(1), QStringList({ "PFL", "Players", "Encoders" }))
        << "by priority, then in the order the nodes were added";
    const TAudioRoutingTreeNode* players = tree.Find({ "Players" });
    ASSERT_TRUE(players);
    EXPECT_TRUE(players->HasNode) << "A and A\\B make one node A with a routing node";
    EXPECT_EQ(players->Node.NodeID, "Players");
    EXPECT_EQ(Captions(players->Children), QStringList({ "Player 1", "Player 2" }));

    // The node is assigned BASS:9 but shows the name of the device actually found.
    const TAudioRoutingTreeNode* player2 = tree.Find({ "Players", "Player 2" });
    ASSERT_TRUE(player2);
    EXPECT_TRUE(player2->FuzzyMark);
    EXPECT_EQ(player2->DeviceText(), "Card 2");
    EXPECT_TRUE(players->FuzzyMark) << "a mark rises to the group";
    EXPECT_FALSE(players->InvalidMark);
    // The two marks rise separately: the invalid one reaches "Encoders" but not "Players", whose
    // nodes are merely fuzzy or sound.
    EXPECT_TRUE(tree.Find({ "Encoders", "Stream" })->InvalidMark);
    EXPECT_TRUE(tree.Find({ "Encoders" })->InvalidMark);
    EXPECT_EQ(tree.Find({ "Encoders" })->DeviceText(), QString()) << "a group shows no device";
    // Player 1 has no assignment and names no other node, so it gets its device from the routing's
    // defaults, here Card 1 and not the NOAUDIO entry that stands before it in the list.
    const TAudioRoutingTreeNode* player1 = tree.Find({ "Players", "Player 1" });
    EXPECT_TRUE(player1->ResolveResult.IsInherited);
    EXPECT_EQ(player1->DeviceText(), "Card 1");
    EXPECT_TRUE(tree.HasFuzzyNodes() && tree.HasInvalidNodes());

    // A node inheriting from the fuzzy one is not fuzzy itself.
    fInstance.fPlaybackRouting->SetSingleAssignment("Player2", QString());
    // The roles are swapped: an empty identifier takes Player2's own assignment away, and Player2
    // now reaches BASS:9 through Player1.
    fInstance.fPlaybackRouting->SetSingleAssignment("Player1", "BASS:9");
    // The tree holds the results it resolved earlier. Without the reload it would go on showing
    // the marks of the former assignments.
    tree.ReloadResolveResults();
    EXPECT_TRUE(tree.Find({ "Players", "Player 1" })->FuzzyMark);
    EXPECT_FALSE(tree.Find({ "Players", "Player 2" })->FuzzyMark);
}

TEST_F(AudioRoutingPageTest, WorksOnCopiesAndRepairsFuzzyNodes)
{
    fInstance.fPlaybackRouting->SetSingleAssignment("Player2", "BASS:9");
    // The presenter copies both routings when it is built, so the fuzzy assignment has to be made
    // before this.
    TAudioRoutingPresenter page(Instance());
    const Ref<IAudioRouting> copy = page.PlaybackRouting();
    EXPECT_EQ(
        TAudioRoutingPresenter::RepairLines(copy), QStringList { "Players\\Player 2: Card 2" });
    // For the fuzzy node the dialog is given the device found, BASS:2, because the stored BASS:9
    // is not in its list. Player1 has no assignment of its own and gets an empty text, although it
    // does resolve to a device.
    EXPECT_EQ(TAudioRoutingPresenter::PreselectedDevice(copy, "Player2"), "BASS:2");
    EXPECT_EQ(TAudioRoutingPresenter::PreselectedDevice(copy, "Player1"), QString());

    // Repair replaces BASS:9 by BASS:2 in the copy it is given. The copy is held by reference, so
    // the page sees the change too.
    TAudioRoutingPresenter::Repair(copy);
    EXPECT_EQ(copy->GetFuzzyNodeCount(), 0);
    EXPECT_EQ(copy->GetAssignment()->GetValue("Player2"), "BASS:2");
    EXPECT_EQ(fInstance.fPlaybackRouting->GetAssignment()->GetValue("Player2"), "BASS:9")
        << "the running routing waits for Apply";

    copy->SetSingleAssignment("PFL", "BASS:1");
    page.RecordRouting()->SetSingleAssignment("LiveIn", "BASS:1");
    // Apply hands both copies to the running routings but writes nothing to the configuration; the
    // check for the missing section shows that this is left to Save.
    page.Apply();
    EXPECT_EQ(fInstance.fPlaybackRouting->GetAssignment()->GetValue("Player2"), "BASS:2");
    EXPECT_EQ(fInstance.fRecordRouting->GetAssignment()->GetValue("LiveIn"), "BASS:1");
    EXPECT_FALSE(fInstance.fConfig->SectionExists("devices", "Playback"));
    page.Save();
    EXPECT_EQ(fInstance.fConfig->ReadString("devices", "Playback", "PFL", "-"), "BASS:1");
    EXPECT_EQ(fInstance.fConfig->ReadString("devices", "Recording", "LiveIn", "-"), "BASS:1");
    // Save also records the name of the assigned device. With it BASS:2 could later be found again
    // by name, as BASS:9 is in this test.
    EXPECT_EQ(fInstance.fConfig->ReadString("devicehistory", "Playback", "BASS:2", "-"), "Card 2");
}

TEST_F(AudioRoutingPageTest, RefreshKeepsTheAssignmentsAndShowsNewNodes)
{
    TAudioRoutingPresenter page(Instance());
    page.PlaybackRouting()->SetSingleAssignment("Player1", "BASS:2");
    page.RecordRouting()->SetSingleAssignment("LiveIn", "BASS:1");
    // The node is added to the running routing after the page took its copy, so the page does not
    // know it until Refresh.
    fInstance.fPlaybackRouting->AddNode("Player3", "Player1", "", "Players\\Player 3", 2, {});
    page.Refresh();
    TAudioRoutingTree tree(page.PlaybackRouting());
    ASSERT_TRUE(tree.Find({ "Players", "Player 3" }));
    // Player 3 follows Player1, whose BASS:2 exists just in the page's copy. Showing "Card 2"
    // therefore proves that the new node is resolved against the edits not yet applied.
    EXPECT_EQ(tree.Find({ "Players", "Player 3" })->DeviceText(), "Card 2");
    EXPECT_EQ(page.PlaybackRouting()->GetAssignment()->GetValue("Player1"), "BASS:2");
    EXPECT_EQ(page.RecordRouting()->GetAssignment()->GetValue("LiveIn"), "BASS:1");
    // Refresh reads from the running routing and gives nothing back: the page's assignments must
    // not show up there.
    EXPECT_EQ(fInstance.fPlaybackRouting->GetAssignment()->GetCount(), 0);
}

TEST_F(AudioRoutingPageTest, SavesAnIniFileThatCrudiniReadsAndLoadsItBack)
{
    const QString file = fInstance.fDir.File(QStringLiteral("routing.ini"));
    {
        // The file starts with a section that has nothing to do with routing, to see that it
        // survives the save. The block closes the file, and so flushes it, before SaveToFile opens
        // it.
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("[Notes]\r\nWho=Engineering\r\n");
    }
    TAudioRoutingPresenter page(Instance());
    page.PlaybackRouting()->SetSingleAssignment("Player1", "BASS:2");
    page.PlaybackRouting()->SetSingleAssignment("PFL", "NOAUDIO");
    page.RecordRouting()->SetSingleAssignment("LiveIn", "BASS:1");
    // The file gets the page's working copies; no Apply is needed before it.
    page.SaveToFile(file);

    // An external tool reads the file, so an error that the program's own reader and writer share
    // would still be noticed. The exit code is checked with EXPECT because the ASSERT macros
    // cannot be used in a function that returns a value.
    const auto read = [&](const char* iSection, const char* iKey) {
        const TToolResult r = RunTool(QStringLiteral("crudini"),
            { QStringLiteral("--get"), file, QString::fromLatin1(iSection),
                QString::fromLatin1(iKey) });
        EXPECT_EQ(r.ExitCode, 0) << r.Errors.toStdString();
        return QString::fromUtf8(r.Output).trimmed();
    };
    EXPECT_EQ(read("Playback", "Player1"), "BASS:2");
    EXPECT_EQ(read("Playback", "PFL"), "NOAUDIO");
    EXPECT_EQ(read("Recording", "LiveIn"), "BASS:1");
    EXPECT_EQ(read("Notes", "Who"), "Engineering") << "the file's other content stays";
    // Without a key, crudini lists the keys of the section. Exactly two are expected, in the order
    // they were assigned: nodes without an assignment leave no key in the file.
    const TToolResult keys = RunTool(
        QStringLiteral("crudini"), { QStringLiteral("--get"), file, QStringLiteral("Playback") });
    EXPECT_EQ(QString::fromUtf8(keys.Output).split(u'\n', Qt::SkipEmptyParts),
        QStringList({ "Player1", "PFL" }));

    TAudioRoutingPresenter other(Instance());
    // Encoder is not in the file. If loading merged the file into the copy, this assignment would
    // remain and the texts compared below would differ.
    other.PlaybackRouting()->SetSingleAssignment("Encoder", "BASS:1");
    other.LoadFromFile(file);
    EXPECT_EQ(other.PlaybackRouting()->GetAssignment()->GetText(),
        page.PlaybackRouting()->GetAssignment()->GetText())
        << "loading replaces the whole assignment";
    EXPECT_EQ(other.RecordRouting()->GetAssignment()->GetValue("LiveIn"), "BASS:1");

    // The file is never created. Loading it must not keep what was loaded before, so the two
    // playback assignments have to go.
    const QString empty = fInstance.fDir.File(QStringLiteral("empty.ini"));
    other.LoadFromFile(empty);
    EXPECT_EQ(other.PlaybackRouting()->GetAssignment()->GetCount(), 0)
        << "a missing section is an empty assignment";
}

} // namespace
