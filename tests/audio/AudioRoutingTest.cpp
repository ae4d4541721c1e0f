/*
 * Checks how routing nodes turn into devices: a node's own assignment comes first, then its
 * default device, then its default node, and at the end the list's default. The tests add nodes
 * and assignments to routings created by TAudioTestInstance, resolve them, and compare the device
 * together with its fuzzy, inherited and invalid flags. Others cover the companion nodes made for
 * regions, saving and loading through the configuration, change notifications and copying.
 * Services must be created before devices are added, because creating them again replaces the
 * lists and routings.
 */
#include "audio/PlaybackAudioRouting.h"
#include "audio/RecordAudioRouting.h"

#include "AudioTestInstance.h"

#include "core/Exception.h"
#include "core/UpdateObject.h"

#include <gtest/gtest.h>

namespace {

// Playback devices NOAUDIO, BASS:1 "Card 1" (the list's default), BASS:2 "Card 2"; the
// history remembers "Card 2" for BASS:9.
class AudioRoutingTest : public ::testing::Test {
protected:
    void SetUpInstance(const QStringList& iRegions = {})
    {
        // The history is written before the services are created, so it is in place however early
        // they read it.
        fInstance.fConfig->WriteString("devicehistory", "Playback", "BASS:9", "Card 2");
        fInstance.CreateServices(iRegions);
        AddDevices();
    }
    // Kept apart from SetUpInstance because a test that simulates a restart creates the services
    // again and then has to fill the new, empty lists.
    void AddDevices()
    {
        Ref<IPlaybackDeviceList> list = fInstance.fPlaybackDevices;
        list->Add(MakeDevice("NOAUDIO", "No audio"));
        list->Add(MakeDevice("BASS:1", "Card 1"));
        list->Add(MakeDevice("BASS:2", "Card 2"));
        fInstance.fRecordDevices->Add(MakeDevice("NOAUDIO", "No input"));
        fInstance.fRecordDevices->Add(MakeDevice("BASS:1", "Mic"));
    }
    IPlaybackAudioRouting& Playback() { return *fInstance.fPlaybackRouting; }
    // Queries for IAudioDevice to reach the identifier. A failed query gives "(none)", so a
    // comparison fails with a readable value instead of dereferencing null.
    static QString DeviceOf(const Ref<IPlaybackDevice>& iDevice)
    {
        Ref<IAudioDevice> device = Supports<IAudioDevice>(iDevice);
        return device ? device->GetID() : QStringLiteral("(none)");
    }
    // Turns a failure into a comparable string. The marker "(no exception)" makes a call that
    // unexpectedly succeeds fail the comparison; exceptions of other types pass through and fail
    // the test.
    template <class F> static QString MessageOf(F&& iCall)
    {
        try {
            iCall();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(no exception)");
    }

    TAudioTestInstance fInstance;
};

// Each node stands for one way to a device. GoneToNode, for example, is assigned BASS:77, which is
// neither in the list nor in the history, so it is invalid and falls back to its default node Own,
// which gives BASS:2. GoneToList has no default node and ends at the list's default, BASS:1.
TEST_F(AudioRoutingTest, ResolvesOwnInheritedFuzzyAndInvalidDevices)
{
    SetUpInstance();
    IPlaybackAudioRouting& r = Playback();
    r.AddNode("Bare", "", "", "Bare", 1, {});
    r.AddNode("Own", "", "", "Own", 1, {});
    r.AddNode("FromDefaultDevice", "", "BASS:2", "x", 1, {});
    r.AddNode("OwnOverDefaultDevice", "", "BASS:2", "x", 1, {});
    r.AddNode("Fuzzy", "", "", "x", 1, {});
    r.AddNode("GoneToNode", "Own", "", "x", 1, {});
    r.AddNode("GoneToList", "", "", "x", 1, {});
    // The default device is missing too, so resolving moves on to the default node, whose own
    // default device BASS:2 is used. The result is still marked invalid.
    r.AddNode("BadDefaultDevice", "FromDefaultDevice", "WASAPI:gone", "x", 1, {});
    r.AddNode("ChainToFuzzy", "Fuzzy", "", "x", 1, {});
    r.SetSingleAssignment("Own", "BASS:2");
    r.SetSingleAssignment("OwnOverDefaultDevice", "BASS:1");
    // BASS:9 is not in the list, but the history knows it as "Card 2". The match by name finds
    // BASS:2 and marks the result fuzzy rather than invalid.
    r.SetSingleAssignment("Fuzzy", "BASS:9");
    r.SetSingleAssignment("GoneToNode", "BASS:77");
    r.SetSingleAssignment("GoneToList", "BASS:78");

    // Inherited is true whenever the device does not come from the node's own assignment, so a
    // node's default device counts as inherited as well.
    struct Case {
        const char* Node;
        const char* Device;
        bool Fuzzy, Inherited, Invalid;
    };
    const Case cases[] = {
        { "Default", "BASS:1", false, true, false },
        { "DefaultPFL", "BASS:1", false, true, false },
        { "Bare", "BASS:1", false, true, false },
        { "Own", "BASS:2", false, false, false },
        { "FromDefaultDevice", "BASS:2", false, true, false },
        { "OwnOverDefaultDevice", "BASS:1", false, false, false },
        { "Fuzzy", "BASS:2", true, false, false },
        { "GoneToNode", "BASS:2", false, true, true },
        { "GoneToList", "BASS:1", false, true, true },
        { "BadDefaultDevice", "BASS:2", false, true, true },
        // Inherited from a fuzzy node: fuzzy, but not a fuzzy node itself.
        { "ChainToFuzzy", "BASS:2", true, true, false },
    };
    for (int pass = 0; pass < 2; ++pass) // the second pass answers from the cache
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Node);
            const TAudioRoutingResolveResult got = r.Resolve(c.Node);
            EXPECT_TRUE(got.DeviceLookupResult.Found);
            EXPECT_EQ(got.DeviceLookupResult.Device, c.Device);
            // The QString makes this a comparison of text; two const char* operands would compare
            // addresses.
            EXPECT_EQ(got.DeviceLookupResult.DeviceCaption,
                c.Device == QString("BASS:1") ? "Card 1" : "Card 2");
            EXPECT_EQ(got.DeviceLookupResult.Fuzzy, c.Fuzzy);
            EXPECT_EQ(got.IsInherited, c.Inherited);
            EXPECT_EQ(got.IsInvalid, c.Invalid);
            EXPECT_EQ(DeviceOf(r.GetPlaybackDevice(c.Node)), c.Device);
        }
    // The three are GoneToNode, GoneToList and BadDefaultDevice. ChainToFuzzy resolves as fuzzy
    // but is left out of the fuzzy count, since the assignment to correct belongs to the node
    // Fuzzy.
    EXPECT_EQ(r.GetInvalidNodeCount(), 3);
    EXPECT_EQ(r.GetFuzzyNodeCount(), 1);
    const auto fuzzy = r.GetFuzzyNodes();
    ASSERT_EQ(fuzzy.size(), 1u);
    EXPECT_EQ(fuzzy[0].Node.NodeID, "Fuzzy");

    // Clearing an assignment lets the node fall back; the cache follows.
    r.SetSingleAssignment("Own", "");
    // An empty device removes the line from the assignment text instead of leaving "Own=" behind.
    EXPECT_FALSE(r.GetAssignment()->GetText().contains("Own="));
    EXPECT_EQ(r.Resolve("Own").DeviceLookupResult.Device, "BASS:1");
    EXPECT_TRUE(r.Resolve("Own").IsInherited);
    // GoneToNode was not touched itself, but it falls back to Own. Its cached BASS:2 has to be
    // dropped too, and the path now runs through Own to the list's default.
    EXPECT_EQ(r.Resolve("GoneToNode").DeviceLookupResult.Device, "BASS:1");
}

// AddNode accepts a missing or circular default node, so nodes can be added in any order. The
// error appears when such a node is resolved.
TEST_F(AudioRoutingTest, RefusesDuplicateUnknownAndCyclicNodes)
{
    SetUpInstance();
    IPlaybackAudioRouting& r = Playback();
    r.AddNode("Orphan", "Missing", "", "x", 1, {});
    r.AddNode("Ping", "Pong", "", "x", 1, {});
    r.AddNode("Pong", "Ping", "", "x", 1, {});
    EXPECT_EQ(MessageOf([&] { r.AddNode("Default", "", "", "x", 0, ncPlayback, {}); }),
        "Duplicate audio routing node: Default");
    // Node identifiers are case-sensitive: "Default" exists, "default" does not.
    EXPECT_EQ(MessageOf([&] { r.Resolve("default"); }), "Unknown audio routing node ID: default");
    EXPECT_EQ(
        MessageOf([&] { r.GetPlaybackDevices("Nope"); }), "Unknown audio routing node ID: Nope");
    // The message names the missing default node, not the node that was asked for.
    EXPECT_EQ(MessageOf([&] { r.Resolve("Orphan"); }), "Unknown audio routing node ID: Missing");
    // The cycle must end in an Exception instead of endless recursion; its wording is left open.
    EXPECT_NE(MessageOf([&] { r.Resolve("Ping"); }), "(no exception)");
    // The record routing has its own node table, without a PFL default.
    EXPECT_EQ(MessageOf([&] { fInstance.fRecordRouting->GetRecordDevice("DefaultPFL"); }),
        "Unknown audio routing node ID: DefaultPFL");
    // The routing stays usable after each failure.
    EXPECT_EQ(r.Resolve("Default").DeviceLookupResult.Device, "BASS:1");
}

// With two region names, a node of a playback or PFL class brings two companions, named with
// _Region1 and _Region2. A companion's default node is the matching companion of the main node's
// default, or the main node itself if it has none: Player1_Region1 points to Default_Region1,
// Solo_Region1 to Solo. The default device and priority are copied.
TEST_F(AudioRoutingTest, TwoRegionsGetNamedAndDefaultedCompanionNodes)
{
    SetUpInstance({ "North", "South" });
    IPlaybackAudioRouting& r = Playback();
    r.AddNode("Player1", "Default", "", "Players\\Player 1", 2, ncPlayback, { "Encoder" });
    r.AddNode("PFL1", "DefaultPFL", "BASS:2", "Players\\PFL 1", 2, ncPFL, {});
    r.AddNode("Solo", "", "", "Solo", 5, ncPlayback, {});
    r.AddNode("Encoder", "", "NOAUDIO", "Encoder", 3, ncOther, { "Encoder" });

    // One expected row for each node, in the order in which the routing returns them.
    struct Want {
        const char* ID;
        const char* DefaultNode;
        const char* DefaultDevice;
        const char* Path;
        int Priority;
    };
    const Want want[] = {
        { "Default", "", "", "Default devices\\Default playback device", 0 },
        { "Default_Region1", "Default", "",
            "Default devices\\Default playback device\\Regions\\North", 0 },
        { "Default_Region2", "Default", "",
            "Default devices\\Default playback device\\Regions\\South", 0 },
        { "DefaultPFL", "Default", "", "Default devices\\Default PFL device", 0 },
        { "DefaultPFL_Region1", "Default_Region1", "",
            "Default devices\\Default PFL device\\Regions\\North", 0 },
        { "DefaultPFL_Region2", "Default_Region2", "",
            "Default devices\\Default PFL device\\Regions\\South", 0 },
        { "Player1", "Default", "", "Players\\Player 1", 2 },
        { "Player1_Region1", "Default_Region1", "", "Players\\Player 1\\Regions\\North", 2 },
        { "Player1_Region2", "Default_Region2", "", "Players\\Player 1\\Regions\\South", 2 },
        { "PFL1", "DefaultPFL", "BASS:2", "Players\\PFL 1", 2 },
        { "PFL1_Region1", "DefaultPFL_Region1", "BASS:2", "Players\\PFL 1\\Regions\\North", 2 },
        { "PFL1_Region2", "DefaultPFL_Region2", "BASS:2", "Players\\PFL 1\\Regions\\South", 2 },
        { "Solo", "", "", "Solo", 5 },
        { "Solo_Region1", "Solo", "", "Solo\\Regions\\North", 5 },
        { "Solo_Region2", "Solo", "", "Solo\\Regions\\South", 5 },
        { "Encoder", "", "NOAUDIO", "Encoder", 3 },
    };
    const TAudioRoutingNodeArray nodes = r.GetNodes();
    // The sizes must match before the loop, which indexes both arrays with the same counter. Five
    // nodes with two companions each, plus Encoder alone, make 16.
    ASSERT_EQ(nodes.size(), std::size(want));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(want[i].ID);
        EXPECT_EQ(nodes[i].NodeID, want[i].ID);
        EXPECT_EQ(nodes[i].DefaultNodeID, want[i].DefaultNode);
        EXPECT_EQ(nodes[i].DefaultDeviceID, want[i].DefaultDevice);
        EXPECT_EQ(nodes[i].ReadablePath, want[i].Path);
        EXPECT_EQ(nodes[i].Priority, want[i].Priority);
        // Companions take sequence numbers of their own, and with nothing deleted the numbers
        // equal the positions.
        EXPECT_EQ(nodes[i].Sequence, static_cast<int>(i));
    }
    // Positions 6 and 7 are Player1 and Player1_Region1, after the three Default and three
    // DefaultPFL rows.
    EXPECT_EQ(nodes[6].BlockClasses, QStringList { "Encoder" });
    EXPECT_TRUE(nodes[7].BlockClasses.isEmpty()) << "region nodes block no classes";

    // Region 2 of the default output goes to the second card; Player1 inherits it there.
    r.SetSingleAssignment("Default_Region2", "BASS:2");
    // Slot 2 goes from Player1_Region2 to Default_Region2 and its new assignment BASS:2. Slot 1
    // goes through Default_Region1 to Default and the list's default, BASS:1.
    const TPlaybackDeviceSet set = r.GetPlaybackDevices("Player1");
    EXPECT_EQ(DeviceOf(set.Device), "BASS:1");
    EXPECT_EQ(DeviceOf(set.RegionDevices[1]), "BASS:1");
    EXPECT_EQ(DeviceOf(set.RegionDevices[2]), "BASS:2");
    // Slots beyond the two configured regions hold the main device, so callers can index up to
    // MAX_REGION without meeting an empty entry.
    for (int n = 3; n <= MAX_REGION; ++n)
        ASSERT_EQ(set.RegionDevices[n], set.Device) << "region " << n;
    EXPECT_EQ(DeviceOf(r.GetPlaybackDevices("PFL1").RegionDevices[2]), "BASS:2");
    // A node of class ncOther has no region nodes to resolve.
    EXPECT_EQ(MessageOf([&] { r.GetPlaybackDevices("Encoder"); }),
        "Unknown audio routing node ID: Encoder_Region1");
}

// Without region names no class gets companions, and even the class that has no region nodes can
// be asked for a full device set.
TEST_F(AudioRoutingTest, WithoutRegionsEveryClassAddsOneNodeAndFillsAllSlots)
{
    SetUpInstance();
    IPlaybackAudioRouting& r = Playback();
    for (TPlaybackRoutingNodeClass c :
        { ncPlayback, ncPFL, ncDefaultPlayback, ncDefaultPFL, ncOther })
        r.AddNode(QStringLiteral("Node%1").arg(int(c)), "", "BASS:2", "x", 1, c, {});
    // Default and DefaultPFL are there from the set-up; the loop adds five more.
    EXPECT_EQ(r.GetNodes().size(), 2u + 5u);
    const TPlaybackDeviceSet set = r.GetPlaybackDevices("Node4");
    EXPECT_EQ(DeviceOf(set.Device), "BASS:2");
    for (int n = 1; n <= MAX_REGION; ++n)
        ASSERT_EQ(set.RegionDevices[n], set.Device) << "region " << n;
    // The test device returns an empty locker, and here the same device fills all slots.
    // Collecting the lockers has to cope with both.
    EXPECT_NO_THROW(PlaybackDeviceSetGetLockers(set));
}

// Saves both routings, drops the store's cached files and builds new services, as a restart would.
// Assignments must come back from disk, while nodes and devices have to be added again.
TEST_F(AudioRoutingTest, AssignmentRoundTripsThroughTheConfiguration)
{
    SetUpInstance();
    Playback().AddNode("Player1", "Default", "", "x", 1, ncPlayback, {});
    Playback().SetSingleAssignment("Default", "BASS:2");
    Playback().SetSingleAssignment("Player1", "BASS:9");
    // The name contains the separator "=" and belongs to no node. The comparison of the full text
    // below shows that such an entry survives being written and read.
    Playback().SetSingleAssignment("WASAPI=node", "WASAPI:{a}");
    fInstance.fRecordRouting->SetSingleAssignment("Default", "BASS:1");
    // Taken before saving, as the reference for the text loaded later.
    const QString playbackBefore = Playback().GetAssignment()->GetText();
    SaveRoutingAssignments(&fInstance);
    fInstance.ReloadConfig();

    const QString ini
        = QString::fromUtf8(testsupport::ReadFileBytes(fInstance.fDir.File("devices.ini")));
    EXPECT_TRUE(ini.contains("[Playback]")) << qPrintable(ini);
    EXPECT_TRUE(ini.contains("Player1=BASS:9")) << qPrintable(ini);
    EXPECT_TRUE(ini.contains("[Recording]")) << qPrintable(ini);

    // The next start: fresh lists and routings, the nodes added again, the devices found.
    fInstance.CreateServices();
    AddDevices();
    Playback().AddNode("Player1", "Default", "", "x", 1, ncPlayback, {});
    EXPECT_EQ(Playback().GetAssignment()->GetText(), playbackBefore);
    EXPECT_EQ(fInstance.fRecordRouting->GetAssignment()->GetText(), "Default=BASS:1\r\n");
    EXPECT_EQ(Playback().Resolve("Default").DeviceLookupResult.Device, "BASS:2");
    // BASS:9 came back from the file unchanged and is matched by name through the history again,
    // giving BASS:2.
    EXPECT_TRUE(Playback().Resolve("Player1").DeviceLookupResult.Fuzzy);
    EXPECT_EQ(DeviceOf(Playback().GetPlaybackDevice("Player1")), "BASS:2");
    EXPECT_TRUE(fInstance.fRecordRouting->GetRecordDevice("Default"));
}

// Listens to the change events of one routing, then works on a copy of it, whose changes must stay
// apart from the original's.
TEST_F(AudioRoutingTest, NodeTableChangesAndAssignReportTheirFlags)
{
    SetUpInstance();
    IPlaybackAudioRouting& r = Playback();
    std::vector<std::uint32_t> flags;
    Supports<IUpdateObject>(Ref<IPlaybackAudioRouting>(&r))
        ->SetOnSyncChange(
            [&](TUpdateObject*, TObjectID, const QString& iMessage, std::uint32_t iFlags) {
                EXPECT_EQ(iMessage, "AUDIOROUTING_CHANGE");
                flags.push_back(iFlags);
            });
    r.AddNode("Cart1", "Default", "", "x", 1, {});
    r.AddNode("Cart2", "Default", "", "x", 1, {});
    r.AddNode("Player1", "Default", "", "x", 1, {});
    r.SetSingleAssignment("Cart1", "BASS:2");
    r.SetSingleAssignment("Player1", "BASS:2");
    r.DeleteNodesByPrefix("Cart");
    // Flag 1 reports a change of the node table, 2 a change of the assignment: three added nodes,
    // two assignments, one deletion. Removing both Cart nodes in one call reports once.
    EXPECT_EQ(flags, (std::vector<std::uint32_t> { 1, 1, 1, 2, 2, 1 }));

    TAudioRoutingNodeArray nodes = r.GetNodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2].NodeID, "Player1");
    // Deleting does not renumber: Default, DefaultPFL, Cart1 and Cart2 took 0 to 3, so Player1
    // keeps 4.
    EXPECT_EQ(nodes[2].Sequence, 4);
    EXPECT_TRUE(r.GetAssignment()->GetText().contains("Cart1=BASS:2"))
        << "lines of removed nodes stay";
    EXPECT_EQ(r.Resolve("Player1").DeviceLookupResult.Device, "BASS:2");

    // The configuration program edits a copy made with Assign.
    Ref<IPlaybackAudioRouting> copy(NewObject<TPlaybackAudioRouting>(&fInstance));
    // "Mine" takes the copy's sequence number 0 and is then replaced by Assign. That is why "Next"
    // gets 1, although the nodes copied in carry numbers up to 4.
    copy->AddNode("Mine", "", "", "x", 1, {});
    copy->Assign(Ref<IAudioRouting>(&r));
    EXPECT_EQ(copy->GetNodes(), r.GetNodes());
    EXPECT_EQ(copy->GetAssignment()->GetText(), r.GetAssignment()->GetText());
    EXPECT_EQ(copy->Resolve("Player1"), r.Resolve("Player1"));
    copy->AddNode("Next", "", "", "x", 1, {});
    EXPECT_EQ(copy->GetNodes().back().Sequence, 1) << "Assign keeps the copy's own counter";
    // Assigning an object to itself must not clear it first. The three copied nodes and "Next"
    // remain.
    copy->Assign(copy);
    EXPECT_EQ(copy->GetNodes().size(), 4u);

    // Every identifier starts with the empty prefix, so this removes the default nodes as well.
    r.DeleteNodesByPrefix("");
    EXPECT_TRUE(r.GetNodes().empty());
    EXPECT_EQ(flags.back(), 1u);
}

// Both inputs have NOAUDIO as their default device, and only the second is assigned a real one, so
// the two sources of a record device can be compared.
TEST_F(AudioRoutingTest, LiveInputsResolveToRecordDevices)
{
    SetUpInstance();
    Ref<IRecordAudioRouting> r = fInstance.fRecordRouting;
    for (int n = 1; n <= 2; ++n)
        r->AddNode(QStringLiteral("LiveFeed_Input%1").arg(n), "", "NOAUDIO", "x", 4, {});
    r->SetSingleAssignment("LiveFeed_Input2", "BASS:1");
    EXPECT_EQ(Supports<IAudioDevice>(r->GetRecordDevice("LiveFeed_Input1"))->GetID(), "NOAUDIO");
    EXPECT_TRUE(r->Resolve("LiveFeed_Input1").IsInherited);
    EXPECT_EQ(
        Supports<IAudioDevice>(r->GetRecordDevice("LiveFeed_Input2"))->GetDisplayName(), "Mic");
    // NOAUDIO was added first, yet the unassigned default resolves to BASS:1: the record list's
    // default is not simply its first entry.
    EXPECT_EQ(Supports<IAudioDevice>(r->GetRecordDevice("Default"))->GetID(), "BASS:1");
}

// Services are created without AddDevices. Having no device at all is an ordinary result with
// Found false and a null device, not an exception.
TEST_F(AudioRoutingTest, AnEmptyDeviceListResolvesToNothingWithoutFailing)
{
    fInstance.CreateServices();
    const TAudioRoutingResolveResult got = Playback().Resolve("Default");
    EXPECT_FALSE(got.DeviceLookupResult.Found);
    EXPECT_TRUE(got.IsInherited);
    EXPECT_FALSE(Playback().GetPlaybackDevice("Default"));
}

} // namespace
