// The mixer objects of scripts: their volumes and switches on the fake card, the errors
// for lines and devices that do not exist, and, where the machine has a sound card, the
// same round trip on its ALSA mixer.

#include "FakeMixer.h"
#include "ScriptTestFixture.h"

#include "platform/mixer/AlsaMixer.h"

namespace scripttest {
namespace {

    class MixerControl : public ScriptFixture {
    protected:
        TFakeMixerSystem fMixers;
    };

    TEST_F(MixerControl, VolumesAndSwitchesReadBackWhatWasSet)
    {
        EXPECT_EQ(Run("var m: IMixer; l, r: integer;\nbegin\nm := Mixer(0);\n"
                      "Report(m.GetProductName + ' ' + IntToStr(m.GetDestinationCount));\n"
                      "m.SetVolume(1, 0, 300, 400); m.GetVolume(1, 0, l, r);\n"
                      "Report(IntToStr(l) + ' ' + IntToStr(r));\n"
                      "m.GetVolume(1, -1, l, r); Report(IntToStr(l) + ' ' + IntToStr(r));\n"
                      "m.Mute(1, 0); Report(BoolToStr(m.IsMuted(1, 0), True) + "
                      "BoolToStr(m.IsMuted(0, 0), True));\n"
                      "m.SetVolume(1, 0, 5, 6); Report(BoolToStr(m.IsMuted(1, 0), True));\n"
                      "m.Unmute(1, 0); Report(BoolToStr(m.IsMuted(1, 0), True));\n"
                      // A new object of the same device sees the same lines.
                      "Mixer(0).GetVolume(1, 0, l, r); Report(IntToStr(l) + IntToStr(r));\n"
                      "end."),
            (QStringList {
                "Fake Card 2", "300 400", "10 20", "TrueFalse", "True", "False", "56" }));
    }

    TEST_F(MixerControl, MissingDevicesAndLinesAreRuntimeErrors)
    {
        const std::pair<const char*, const char*> cases[] = {
            { "Mixer(1)", "There is no mixer device 1" },
            { "Mixer(-1)", "There is no mixer device -1" },
            { "Mixer(0).Mute(2, -1)", "no mute switch on destination 2, connection -1" },
            { "Mixer(0).IsMuted(0, 5)", "no mute switch on destination 0, connection 5" },
            { "Mixer(0).SetVolume(9, 0, 1, 1)", "no volume on destination 9" },
        };
        for (const auto& [statement, message] : cases) {
            const QString error
                = Failure(QStringLiteral("begin\n%1;\nend.").arg(QString::fromLatin1(statement)));
            EXPECT_TRUE(error.startsWith(QStringLiteral("Runtime error: (2,")))
                << error.toStdString();
            EXPECT_TRUE(error.contains(QString::fromLatin1(message))) << error.toStdString();
        }
    }

    TEST(AlsaMixer, AVolumeSetReadsBackOnTheFirstSoundCard)
    {
        if (alsamixer::DeviceCount() == 0)
            GTEST_SKIP() << "this machine has no sound card";
        std::unique_ptr<alsamixer::TMixerDevice> device = alsamixer::OpenDevice(0);
        ASSERT_TRUE(device);
        EXPECT_FALSE(device->ProductName().empty());
        EXPECT_FALSE(alsamixer::OpenDevice(alsamixer::DeviceCount()));
        for (std::int32_t line = 0; line < device->DestinationCount(); ++line) {
            std::int32_t left = 0, right = 0;
            if (!device->GetVolume(line, -1, left, right))
                continue;
            // The same values go back, so the card is left as it was.
            ASSERT_TRUE(device->SetVolume(line, -1, right, left));
            std::int32_t newLeft = 0, newRight = 0;
            ASSERT_TRUE(device->GetVolume(line, -1, newLeft, newRight));
            device->SetVolume(line, -1, left, right);
            EXPECT_EQ(newLeft, right);
            return;
        }
        GTEST_SKIP() << "the card has no playback volume";
    }

} // namespace
} // namespace scripttest
