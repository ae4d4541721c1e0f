// The file encoder's command lines: each encoder program with its arguments as a vector,
// so that names with blanks or quotes stay one argument and nothing goes through a shell.

#include "audio/BassFileEncoder.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(BassFileEncoderTest, EncoderProgramsGetTheirArgumentsOneByOne)
{
    struct TCase {
        TEncoderFileFormat Format;
        TEncoderStereoMode Mode;
        std::uint32_t Rate;
        std::uint32_t Channels;
        const char* Options;
        QStringList Expected;
    } cases[] = {
        { effMP3, esmStereo, 44100, 2, "",
            { "lame", "-m", "j", "-r", "--bitwidth", "16", "-s", "44.1", "-b", "128", "-",
                "a b.mp3" } },
        { effMP3, esmMono, 48000, 2, "--quiet",
            { "lame", "-m", "s", "-a", "-r", "--bitwidth", "16", "-s", "48", "-b", "128", "--quiet",
                "-", "a b.mp3" } },
        { effMP3, esmStereo, 44100, 1, "",
            { "lame", "-m", "m", "-r", "--bitwidth", "16", "-s", "44.1", "-b", "128", "-",
                "a b.mp3" } },
        { effOgg, esmMono, 44100, 2, "",
            { "oggenc", "--downmix", "-r", "-C", "2", "-R", "44100", "-b", "128", "-o", "a b.mp3",
                "-" } },
        { effCustom, esmStereo, 48000, 2, "enc -r $SAMPLERATE -c $CHANNELS -o $FILENAME",
            { "enc", "-r", "48000", "-c", "2", "-o", "a b.mp3" } },
        { effWAV16, esmStereo, 44100, 2, "", {} },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TBassFileEncoder::EncoderCommand(c.Format, c.Mode, 128,
                      QString::fromUtf8(c.Options), QStringLiteral("a b.mp3"), c.Rate, c.Channels),
            c.Expected)
            << c.Expected.join(u' ').toStdString();
    // A name that looks like a command stays a name.
    EXPECT_EQ(TBassFileEncoder::EncoderCommand(effCustom, esmStereo, 128,
                  QStringLiteral("enc $FILENAME"), QStringLiteral("x; rm -rf ~"), 44100, 2),
        QStringList({ "enc", "x; rm -rf ~" }));
    EXPECT_THROW(TBassFileEncoder::EncoderCommand(
                     effMP3, esmStereo, 128, {}, QStringLiteral("a.mp3"), 44100, 6),
        Exception);
    EXPECT_THROW(TBassFileEncoder::EncoderCommand(
                     effCustom, esmStereo, 128, {}, QStringLiteral("a.raw"), 44100, 2),
        Exception);
}

} // namespace
