// The presenters of the audio configuration forms without widgets: the stereo pairs of a
// channel-group text, the output file format's values, the general page's units and what
// it applies and saves on the live audio module, and the native devices' sections on
// devices of the test's own.

#include "AudioConfigInstance.h"

#include "../../../audio/DeviceTestInstance.h"

#include "gui/config/audio/BassAudioConfigPresenter.h"
#include "gui/config/audio/BassNativeConfigPresenter.h"
#include "gui/config/audio/ChannelGroupsSelection.h"
#include "gui/config/audio/FileEncoderSettingsPresenter.h"

#include "audio/BassFileEncoderSettings.h"
#include "audio/BassFileEncoderSettingsIntf.h"

#include "core/InstanceDataIntf.h"

#include "platform/audiolib/DeviceLib.h"

#include <gtest/gtest.h>

namespace {

// The names count from 1, as the channel numbers in a group text do. A count of 0 gives an empty
// list, which the "1,2" on 0 channels case below needs.
QStringList Channels(int iCount)
{
    QStringList names;
    for (int c = 1; c <= iCount; ++c)
        names << QStringLiteral("ch%1").arg(c);
    return names;
}

TEST(ChannelGroupsSelectionTest, PairsOfATextAndTheTextOfThePairs)
{
    // Checked holds one flag for each full pair of channels, so 8 channels give four flags and 5
    // channels give two. Groups() has two special texts: an empty one when no pair is left
    // unchecked and "-" when pairs exist but none is checked.
    struct TCase {
        const char* Groups;
        int Channels;
        std::vector<bool> Checked;
        const char* Unchanged; // OK without a change
    };
    // A group counts when it is exactly an odd channel and the next one: "1,2;5,6" on 8 channels
    // checks the first and third pair. "2,3" straddles two pairs, "1" and "1,2,3" have the wrong
    // size, "7,8" lies beyond 4 channels and "1,x" is no number, so these check nothing. On 5
    // channels the last one has no partner, and "1,2" stays "1,2" because the second pair is
    // unchecked.
    const TCase cases[] = {
        { "1,2;5,6", 8, { true, false, true, false }, "1,2;5,6" },
        { "1,2;3,4", 4, { true, true }, "" },
        { " 3 , 4 ", 4, { false, true }, "3,4" },
        { "", 6, { true, true, true }, "" },
        { "2,3", 4, { false, false }, "-" },
        { "-", 4, { false, false }, "-" },
        { "1", 4, { false, false }, "-" },
        { "1,2,3", 4, { false, false }, "-" },
        { "7,8", 4, { false, false }, "-" },
        { "1,x", 4, { false, false }, "-" },
        { "1,2", 0, {}, "" },
        { "1,2", 5, { true, false }, "1,2" },
    };
    for (const TCase& c : cases) {
        const TChannelGroupsSelection selection(
            QString::fromLatin1(c.Groups), Channels(c.Channels));
        EXPECT_EQ(selection.Checked(), c.Checked) << c.Groups << " on " << c.Channels;
        EXPECT_EQ(selection.Groups(), QString::fromLatin1(c.Unchanged)) << c.Groups;
    }
    // "2,3" leaves both pairs unchecked, so checking index 1, the second pair counted from 0,
    // yields "3,4" alone and nothing of the old text returns.
    TChannelGroupsSelection selection(QStringLiteral("2,3"), Channels(5));
    EXPECT_EQ(selection.Entries(), QStringList({ "ch1 + ch2", "ch3 + ch4" }));
    selection.SetChecked(1, true);
    EXPECT_EQ(selection.Groups(), "3,4");
}

TEST(FileEncoderSettingsPresenterTest, LoadsSavesAndEnablesByFormat)
{
    TGuiInstance instance;
    Ref<IFileEncoderSettings> settings(static_cast<IBassFileEncoderSettings*>(
        NewObject<TBassFileEncoderSettings>(instance.Self())));
    TFileEncoderSettingsPresenter values;
    values.Load(settings);
    EXPECT_EQ(values.Format, effMP3);
    EXPECT_EQ(values.Bitrate, "128");
    EXPECT_EQ(TFileEncoderSettingsPresenter::ModeCaptions().at(values.Mode), "joint stereo");

    // The loop also asks for -1, which must use neither bit rate nor options. The two custom
    // formats differ from the lossy ones: they take encoder options but no bit rate.
    for (int format = -1; format <= effCustom32; ++format) {
        const bool lossy = format >= effMP3 && format <= effOpus;
        EXPECT_EQ(TFileEncoderSettingsPresenter::UsesBitrate(format), lossy) << format;
        EXPECT_EQ(TFileEncoderSettingsPresenter::UsesEncoderOptions(format),
            lossy || format == effCustom || format == effCustom32)
            << format;
    }

    values.Bitrate = QStringLiteral("150");
    values.Save(settings);
    EXPECT_EQ(settings->GetBitrate(), 150);
    // FLAC keeps the bit rate it does not use; a text that is no number keeps it too.
    values.Format = effFLAC;
    // Two reasons to keep the bit rate meet here, the format and the text, so the 150 saved before
    // must survive.
    values.Bitrate = QStringLiteral("fast");
    // The option text is stored whatever the format: "-8" reaches the settings together with FLAC.
    values.EncoderOptions = QStringLiteral("-8");
    values.Save(settings);
    EXPECT_EQ(settings->GetAudioFormat(), effFLAC);
    EXPECT_EQ(settings->GetBitrate(), 150);
    EXPECT_EQ(settings->GetEncoderOptions(), "-8");
}

class BassAudioConfigPresenterTest : public ::testing::Test {
protected:
    // The update period belongs to the audio library and outlives the test's instance. Without the
    // reset to 10, a period of 20 or 25 would leak into the next test, and
    // EditsReachTheEngineOnlyOnApply expects 10 before its Apply.
    ~BassAudioConfigPresenterTest() override
    {
        audiolib::SetConfig(audiolib::config::UpdatePeriod, 10);
    }
    TAudioConfigInstance fInstance;
};

TEST_F(BassAudioConfigPresenterTest, ShowsThePageUnitsAndSavesWhatTheEngineHolds)
{
    // The stored values are in milliseconds and bytes, the page shows seconds and kilobytes. 1500
    // is chosen because it is no whole number of seconds.
    fInstance.Config("General", "NetworkConnectionTimeout", "1500");
    fInstance.Config("General", "AsyncFileBuffer", "65536");
    fInstance.Config("General", "UpdatePeriod", "20");
    fInstance.Start();
    TBassAudioConfigPresenter presenter(fInstance.Self());
    // 1500 / 1000 is cut to 1, not rounded to 2; 65536 / 1024 is exactly 64. The update period is
    // shown in its stored unit.
    EXPECT_EQ(presenter.Values.NetworkConnectionTimeout, 1);
    EXPECT_EQ(presenter.Values.AsyncFileBuffer, 64);
    EXPECT_EQ(presenter.Values.UpdatePeriod, 20);
    // No clock key: the tick count.
    EXPECT_EQ(presenter.Values.ClockSource, 0);

    // Apply multiplies back from the page's units: 1 becomes 1000, so the half second is lost even
    // though nothing was edited, while 64 becomes 65536 again.
    presenter.Apply();
    EXPECT_EQ(fInstance.fAudio->GetLibraryConfig(bcoNetTimeout), 1000u);
    EXPECT_EQ(fInstance.fAudio->GetLibraryConfig(bcoAsyncFileBuffer), 65536u);
    // Save follows Apply, so the timeout is written as the engine's 1000 and no longer as the 1500
    // from the configuration.
    presenter.Save();
    EXPECT_EQ(fInstance.Saved("General", "NetworkConnectionTimeout"), "1000");
    EXPECT_EQ(fInstance.Saved("General", "AsyncFileBuffer"), "65536");
    // The page holds the clock as an index, the configuration holds it by name: index 0 is written
    // as GetTickCount64.
    EXPECT_EQ(fInstance.Saved("NoAudio", "ClockSource"), "GetTickCount64");
    // Keys the user never touched are written with the values in force.
    EXPECT_EQ(fInstance.Saved("General", "NetworkBuffer"), "5000");
    EXPECT_EQ(fInstance.Saved("General", "NetworkReadTimeout"), "0");
    EXPECT_EQ(fInstance.Saved("Options", "Pitching"), "off");
    EXPECT_EQ(fInstance.Saved("DefaultFileFormat", "AudioFormat"), "MP3");
}

TEST_F(BassAudioConfigPresenterTest, EditsReachTheEngineOnlyOnApply)
{
    fInstance.Start();
    TBassAudioConfigPresenter presenter(fInstance.Self());
    // Values and EncoderSettings() are the page's working copies. Changing them must leave the
    // running module as it was until Apply.
    presenter.Values.UpdatePeriod = 25;
    presenter.Values.Options = { boStreamPrescan };
    presenter.EncoderSettings()->SetAudioFormat(effFLAC);
    // The reference is taken before Apply and read again after it, so the test also shows that
    // Apply changes the existing settings object in place and does not put a new one in its stead.
    const Ref<IBassFileEncoderSettings> live = fInstance.fAudio->GetDefaultFileEncoderSettings();
    EXPECT_EQ(live->GetAudioFormat(), effMP3);
    EXPECT_EQ(fInstance.fAudio->GetLibraryConfig(bcoUpdatePeriod), 10u);

    presenter.Apply();
    EXPECT_EQ(live->GetAudioFormat(), effFLAC);
    EXPECT_EQ(fInstance.fAudio->GetLibraryConfig(bcoUpdatePeriod), 25u);
    EXPECT_EQ(fInstance.fAudio->GetOptions(), TBassOptions { boStreamPrescan });
    presenter.Save();
    EXPECT_EQ(fInstance.Saved("General", "UpdatePeriod"), "25");
    EXPECT_EQ(fInstance.Saved("Options", "StreamPrescan"), "on");
    EXPECT_EQ(fInstance.Saved("DefaultFileFormat", "AudioFormat"), "FLAC");
}

class BassNativeConfigPresenterTest : public ::testing::Test {
protected:
    // The device backends are set for the whole process, so they are cleared here to keep one
    // test's cards out of the next.
    ~BassNativeConfigPresenterTest() override { audiolib::SetDeviceBackends({}); }
    TAudioConfigInstance fInstance;
};

TEST_F(BassNativeConfigPresenterTest, ListsTheLayersDevicesAndWritesEveryOne)
{
    devicetest::UseTestCards({ { "Desk", 2 }, { "Booth", 2 } }, { { "Mic", 2 } });
    // Just the second card gets stored values. The first one, without a section, then shows the
    // defaults beside them.
    fInstance.Config("Device 2", "MixerBufferSize", "250");
    fInstance.Config("Device 2", "IgnoreSpeakers", "on");
    TBassNativeConfigPresenter presenter(fInstance.Self());
    ASSERT_EQ(presenter.Playback().size(), 2u);
    ASSERT_EQ(presenter.Record().size(), 1u);
    const TPlaybackDeviceSettings& desk = presenter.Playback()[0];
    EXPECT_EQ(desk.DeviceName, "Desk");
    // Playback sections are numbered from 1, so index 0 is "Device 1"; record sections are
    // numbered from 0, so index 0 is "Record Device 0".
    EXPECT_EQ(desk.SectionName, "Device 1");
    EXPECT_EQ(desk.Samplerate, fInstance.Self()->GetSystemSampleRate());
    EXPECT_EQ(desk.MixerBufferSize, 100);
    EXPECT_EQ(desk.Options, 1u << 3); // only the floating point data
    EXPECT_EQ(presenter.Playback()[1].MixerBufferSize, 250);
    // Bit 2 is IgnoreSpeakers from the configuration and bit 3 the floating point default,
    // together 4 + 8 = 12. A stored option adds to the defaults of the options that have no key.
    EXPECT_EQ(presenter.Playback()[1].Options, (1u << 2) | (1u << 3));
    EXPECT_EQ(presenter.Record()[0].SectionName, "Record Device 0");

    // The edit goes straight into the presenter's own list, and Save reads it from there.
    presenter.Record()[0].Samplerate = 48000;
    presenter.Save();
    // "Device 1" had no keys and was not edited, yet Save writes its section in full, with the
    // system's rate and with options that are off as "off".
    const QString rate = QString::number(fInstance.Self()->GetSystemSampleRate());
    EXPECT_EQ(fInstance.Saved("Device 1", "Samplerate"), rate);
    EXPECT_EQ(fInstance.Saved("Device 1", "MixerBufferSize"), "100");
    EXPECT_EQ(fInstance.Saved("Device 1", "SampleFloat"), "on");
    EXPECT_EQ(fInstance.Saved("Device 1", "ForceMultichannel"), "off");
    EXPECT_EQ(fInstance.Saved("Record Device 0", "Samplerate"), "48000");
}

TEST_F(BassNativeConfigPresenterTest, NoPlaybackDeviceWritesNoDeviceSection)
{
    // With no playback card the list is empty, and Save must not make up a "Device 1". The record
    // section does not depend on it and is still written.
    devicetest::UseTestCards({}, { { "Mic", 2 } });
    TBassNativeConfigPresenter presenter(fInstance.Self());
    EXPECT_TRUE(presenter.Playback().empty());
    presenter.Save();
    EXPECT_EQ(fInstance.Saved("Device 1", "Samplerate"), "<absent>");
    EXPECT_EQ(fInstance.Saved("Record Device 0", "SampleFloat"), "on");
}

} // namespace
