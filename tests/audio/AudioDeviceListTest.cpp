/*
 * Checks lists of playback and record devices: which device is the default, how an identifier is
 * resolved, and what a list refuses. The lists of a test share one instance and its config. A list
 * takes its device history from there when it is created, so the tests write history entries first
 * and make the list afterwards. Lookup answers with the present device of that identifier, or else
 * goes from the remembered name to a present device with the same display name, or else reports a
 * miss.
 */
#include "audio/AudioDeviceList.h"
#include "audio/PlaybackDeviceList.h"
#include "audio/RecordDeviceList.h"

#include "AudioTestInstance.h"

#include "core/CoreErrors.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so no instance or list carries over from
// one test to the next.
class AudioDeviceListTest : public ::testing::Test {
protected:
    Ref<IPlaybackDeviceList> NewPlaybackList()
    {
        return Ref<IPlaybackDeviceList>(NewObject<TPlaybackDeviceList>(&fInstance));
    }
    // The key is stored as given, so a caller has to write "_" itself wherever the device
    // identifier has "=".
    void WriteHistory(const QString& iSection, const QString& iKey, const QString& iName)
    {
        fInstance.fConfig->WriteString(QStringLiteral("devicehistory"), iSection, iKey, iName);
    }
    // Turns an empty reference into text, so that a missing device can be compared like an
    // identifier and is not dereferenced.
    static QString IDOf(const Ref<IAudioDevice>& iDevice)
    {
        return iDevice ? iDevice->GetID() : QStringLiteral("(none)");
    }

    // The lists are given the address of this member. It outlives the references held in a test
    // body, which are released before the fixture is destroyed.
    TAudioTestInstance fInstance;
};

TEST_F(AudioDeviceListTest, DefaultDeviceFollowsAddingAndDeleting)
{
    struct Step {
        const char* What;
        std::function<void(IAudioDeviceList&)> Do;
        const char* Default;
        const char* NoAudio;
    };
    // The steps build on each other: all run on one list, so their order matters. After the fourth
    // step the list is NOAUDIO, BASS:1, BASS:2 and the default is the first device that is not the
    // no-audio one. Move(1, 2) makes it NOAUDIO, BASS:2, BASS:1, and the default becomes BASS:2.
    const std::vector<Step> steps = {
        { "empty", [](IAudioDeviceList&) {}, "(none)", "(none)" },
        { "only the no-audio device",
            [](IAudioDeviceList& l) { l.Add(MakeDevice("NOAUDIO", "No audio")); }, "NOAUDIO",
            "NOAUDIO" },
        { "a native device behind it",
            [](IAudioDeviceList& l) { l.Add(MakeDevice("BASS:1", "Card 1")); }, "BASS:1",
            "NOAUDIO" },
        { "a second native device",
            [](IAudioDeviceList& l) { l.Add(MakeDevice("BASS:2", "Card 2")); }, "BASS:1",
            "NOAUDIO" },
        { "the first moved behind the second", [](IAudioDeviceList& l) { l.Move(1, 2); }, "BASS:2",
            "NOAUDIO" },
        { "class NOAUDIO deleted", [](IAudioDeviceList& l) { l.DeleteByDeviceClass("NOAUDIO"); },
            "BASS:2", "(none)" },
        { "the no-audio device again, then class BASS deleted",
            [](IAudioDeviceList& l) {
                // The no-audio device now stands behind the native ones. Once class BASS is gone
                // it is the only device left, so it becomes the default again.
                l.Add(MakeDevice("NOAUDIO", "No audio"));
                l.DeleteByDeviceClass("BASS");
            },
            "NOAUDIO", "NOAUDIO" },
        { "class names are case-sensitive",
            [](IAudioDeviceList& l) { l.DeleteByDeviceClass("noaudio"); }, "NOAUDIO", "NOAUDIO" },
    };
    Ref<IPlaybackDeviceList> list = NewPlaybackList();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.Do(*list);
        EXPECT_EQ(IDOf(list->GetDefaultDevice()), step.Default);
        EXPECT_EQ(IDOf(list->GetNoAudioDevice()), step.NoAudio);
        EXPECT_EQ(bool(list->GetNoAudioPlaybackDevice()), QString(step.NoAudio) != "(none)");
    }
}

TEST_F(AudioDeviceListTest, LookupByIdentifierHistoryOrNothing)
{
    // BASS:3 is absent from the list below, but its remembered name "Speakers" belongs to the
    // present BASS:4, so a lookup of BASS:3 yields BASS:4 and is marked fuzzy.
    WriteHistory("Playback", "BASS:3", "Speakers");
    WriteHistory("Playback", "BASS:5", "Unplugged headset");
    WriteHistory("Playback", "WASAPI:{0.0}_{x}", "Desk monitor");
    Ref<IPlaybackDeviceList> list = NewPlaybackList();
    list->Add(MakeDevice("NOAUDIO", "No audio"));
    list->Add(MakeDevice("BASS:4", "Speakers"));
    list->Add(MakeDevice("WASAPI:{1.0}={y}", "Desk monitor"));

    struct Case {
        const char* ID;
        TAudioDeviceLookupResult Want;
    };
    // An exact hit has Found without Fuzzy, a hit through the history has both, and {} stands for
    // a miss. Identifiers match by case, so "bass:4" misses although BASS:4 is present.
    const Case cases[] = {
        { "BASS:4", { true, false, "BASS:4", "Speakers" } },
        { "BASS:3", { true, true, "BASS:4", "Speakers" } },
        // The history knows the name, but no present device has it.
        { "BASS:5", {} },
        // "=" of the identifier asked for is looked up as "_".
        { "WASAPI:{0.0}={x}", { true, true, "WASAPI:{1.0}={y}", "Desk monitor" } },
        { "bass:4", {} },
        { "", {} },
        { "BASS:99", {} },
    };
    for (int pass = 0; pass < 2; ++pass) // the second pass answers from the cache
        for (const Case& c : cases) {
            SCOPED_TRACE(c.ID);
            EXPECT_EQ(list->Lookup(c.ID), c.Want);
        }
}

TEST_F(AudioDeviceListTest, SavedHistoryUsesUnderscoreKeysAndServesTheNextRun)
{
    WriteHistory("Playback", "BASS:8", "Old card");
    {
        Ref<IPlaybackDeviceList> list = NewPlaybackList();
        list->Add(MakeDevice("WASAPI:a=b=c", "Studio out"));
        list->Add(MakeDevice("BASS:1", "Card 1"));
        // Saving writes the present devices to the config but leaves the history held by this list
        // as it was, which the next check relies on.
        list->SaveHistory();
        // The history of this run is the one read at creation.
        EXPECT_EQ(list->GetHistory()->GetText(), "BASS:8=Old card\r\n");
    }
    // The first list is released at the end of the block above. Reloading makes the next list
    // start from the stored entries, as a new run would.
    fInstance.ReloadConfig();
    const QString text
        = QString::fromUtf8(testsupport::ReadFileBytes(fInstance.fDir.File("devicehistory.ini")));
    // In an ini line the key ends at the first "=", so the identifier could not be read back as a
    // key unless its "=" signs were replaced.
    EXPECT_TRUE(text.contains("WASAPI:a_b_c=Studio out")) << qPrintable(text);
    EXPECT_TRUE(text.contains("BASS:8=Old card")) << "keys of absent devices stay";

    Ref<IPlaybackDeviceList> next = NewPlaybackList();
    next->Add(MakeDevice("WASAPI:d", "Studio out"));
    // The identifier becomes the key WASAPI:a_b_c, which gives "Studio out", the name that
    // WASAPI:d now carries.
    const TAudioDeviceLookupResult found = next->Lookup("WASAPI:a=b=c");
    EXPECT_TRUE(found.Found && found.Fuzzy);
    EXPECT_EQ(found.Device, "WASAPI:d");

    // The record list keeps a history of its own.
    Ref<IRecordDeviceList> record(NewObject<TRecordDeviceList>(&fInstance));
    EXPECT_EQ(record->GetHistory()->GetCount(), 0);
}

TEST_F(AudioDeviceListTest, OfTwoDevicesWithOneNameTheLastAddedWins)
{
    WriteHistory("Playback", "BASS:9", "Line out");
    Ref<IPlaybackDeviceList> list = NewPlaybackList();
    list->Add(MakeDevice("BASS:1", "Line out"));
    // Two devices may share a display name as long as their identifiers differ.
    list->Add(MakeDevice("ASIO:1:1/2", "Line out"));
    EXPECT_EQ(IDOf(list->FindByDisplayName("Line out")), "ASIO:1:1/2");
    EXPECT_EQ(list->Lookup("BASS:9").Device, "ASIO:1:1/2");

    // When the winner goes, the name stays with the device still present.
    list->DeleteByDeviceClass("ASIO");
    // Deleting has to renew both the name search and the cached lookup of BASS:9, or they would
    // still give the removed device.
    EXPECT_EQ(IDOf(list->FindByDisplayName("Line out")), "BASS:1");
    EXPECT_EQ(list->Lookup("BASS:9").Device, "BASS:1");
}

TEST_F(AudioDeviceListTest, ACachedMissIsForgottenWhenADeviceArrives)
{
    Ref<IPlaybackDeviceList> list = NewPlaybackList();
    EXPECT_FALSE(list->Lookup("BASS:7").Found);
    list->Add(MakeDevice("BASS:7", "Card 7"));
    EXPECT_TRUE(list->Lookup("BASS:7").Found);
    // The hit just cached must be dropped as well, since a list may not hand out a device it no
    // longer holds.
    list->DeleteByDeviceClass("BASS");
    EXPECT_FALSE(list->Lookup("BASS:7").Found);
    EXPECT_FALSE(list->FindByID("BASS:7"));
}

TEST_F(AudioDeviceListTest, RefusesDuplicatesAndForeignItemsAndChecksIndexes)
{
    Ref<IPlaybackDeviceList> list = NewPlaybackList();
    Ref<IAudioDevice> first = MakeDevice("BASS:1", "Card 1");
    list->Add(first);
    // The identifier alone decides what a duplicate is; the differing display name does not help.
    EXPECT_THROW(list->Add(MakeDevice("BASS:1", "Another")), EListError);
    // A string list is an interface but not an audio device, so the general Add has to turn it
    // away.
    EXPECT_THROW(list->Add(Ref<IInterface>(CreateStrings())), EListError);
    EXPECT_EQ(list->GetCount(), 1) << "a refused device is not appended";
    EXPECT_EQ(list->FindByID("BASS:1"), first);
    EXPECT_EQ(list->IndexOfID("BASS:1"), 0);
    EXPECT_EQ(list->IndexOfID("BASS:2"), -1);
    EXPECT_EQ(Supports<IAudioDevice>(list->GetItem(0)), first);
    // With one device, 0 is the only valid index. Both getters throw outside that range, whereas
    // IndexOfID reports an unknown identifier as -1.
    EXPECT_THROW(list->GetAudioDevice(1), EListError);
    EXPECT_THROW(list->GetItem(-1), EListError);

    Ref<IRecordDeviceList> record(NewObject<TRecordDeviceList>(&fInstance));
    record->Add(MakeDevice("NOAUDIO", "No input"));
    EXPECT_TRUE(record->GetItem(0));
    EXPECT_TRUE(record->GetNoAudioRecordDevice());
}

TEST_F(AudioDeviceListTest, EqualsComparesDeviceObjectsByPlace)
{
    Ref<IAudioDevice> a = MakeDevice("BASS:1", "A");
    Ref<IAudioDevice> b = MakeDevice("BASS:2", "B");
    Ref<IPlaybackDeviceList> one = NewPlaybackList();
    Ref<IPlaybackDeviceList> two = NewPlaybackList();
    one->Add(a);
    one->Add(b);
    // An empty reference is a legal argument and equals no list, and a shorter list with the same
    // beginning is not equal either.
    EXPECT_FALSE(one->Equals(Ref<IAudioDeviceList>()));
    two->Add(a);
    EXPECT_FALSE(one->Equals(Ref<IAudioDeviceList>(two)));
    two->Add(b);
    EXPECT_TRUE(one->Equals(Ref<IAudioDeviceList>(two)));
    // Both lists still hold the same two objects, but A, B against B, A differs at each place.
    two->Move(0, 1);
    EXPECT_FALSE(one->Equals(Ref<IAudioDeviceList>(two)));
    Ref<IPlaybackDeviceList> same = NewPlaybackList();
    same->Add(MakeDevice("BASS:1", "A"));
    same->Add(MakeDevice("BASS:2", "B"));
    EXPECT_FALSE(one->Equals(Ref<IAudioDeviceList>(same))) << "equal identifiers, other objects";
}

} // namespace
