// The file encoder: its command lines (each encoder program with its arguments as a
// vector, so that names with blanks, quotes or shell syntax stay one argument and nothing
// goes through a shell), the files each format writes as ffprobe reads them, the WAV
// writer's stream to "-", and its failures: a program that is missing, one that dies in
// the middle of its input.

#include "audio/FileEncoderStream.h"

#include "playlist/PlaylistTestSupport.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A name that a shell would read as several words and commands.
const QString kAwkwardName = QStringLiteral("a b 'c' \"d\"; $(touch pwned) $CHANNELS");

// Runs no encoder program: the static EncoderCommand returns the program and its arguments as a
// list, and the whole list is compared, so a changed order fails as surely as a changed word. A
// new format or stereo mode needs a row here.
TEST(BassFileEncoderTest, EncoderProgramsGetTheirArgumentsOneByOne)
{
    struct TCase {
        TEncoderFileFormat Format;
        // What a mode turns into depends on the encoder and on the channel count. For LAME,
        // esmStereo gives "-m j" and esmMSStereo "-m f"; esmMono with two input channels gives "-m
        // s -a", which mixes them down, while a single input channel gives "-m m" even under
        // esmStereo.
        TEncoderStereoMode Mode;
        // In Hz here. The LAME rows expect kHz without trailing zeros (44100 becomes "44.1", 48000
        // becomes "48"), the other programs expect plain Hz.
        std::uint32_t Rate;
        std::uint32_t Channels;
        // User options are split at blanks outside quotes, and a tripled quote yields a literal
        // one: -q "2" --tt """x""" "--ta b" becomes the five arguments -q, 2, --tt, "x" with its
        // quotes, and --ta b. For the two custom formats this text is the whole command line.
        const char* Options;
        // User options come after the built-in ones and before the input and output names. An
        // empty list means that no program is run, as for the WAV formats.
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
        { effMP3, esmMSStereo, 22050, 2, "-q \"2\" --tt \"\"\"x\"\"\" \"--ta b\"",
            { "lame", "-m", "f", "-r", "--bitwidth", "16", "-s", "22.05", "-b", "128", "-q", "2",
                "--tt", "\"x\"", "--ta b", "-", "a b.mp3" } },
        { effMP2, esmMSStereo, 48000, 2, "",
            { "twolame", "-r", "--samplesize", "16", "-s", "48000", "-N", "2", "-m", "s", "-b",
                "128", "-", "a b.mp3" } },
        { effMP2, esmDualMono, 44100, 2, "",
            { "twolame", "-r", "--samplesize", "16", "-s", "44100", "-N", "2", "-m", "d", "-b",
                "128", "-", "a b.mp3" } },
        { effOgg, esmStereo, 44100, 2, "-q 5",
            { "oggenc", "-r", "-C", "2", "-R", "44100", "-b", "128", "-q", "5", "-o", "a b.mp3",
                "-" } },
        { effOgg, esmMono, 44100, 2, "",
            { "oggenc", "--downmix", "-r", "-C", "2", "-R", "44100", "-b", "128", "-o", "a b.mp3",
                "-" } },
        { effOpus, esmMono, 48000, 2, "",
            { "opusenc", "--raw", "--raw-bits", "16", "--raw-rate", "48000", "--raw-chan", "2",
                "--bitrate", "128", "--downmix-mono", "-", "a b.mp3" } },
        { effFLAC, esmStereo, 44100, 2, "",
            { "flac", "--force-raw-format", "--endian=little", "--sign=signed", "--channels=2",
                "--bps=16", "--sample-rate=44100", "--ogg", "-o", "a b.mp3", "-" } },
        { effCustom, esmStereo, 48000, 2, "enc.exe -r $SAMPLERATE -c $CHANNELS -o $FILENAME",
            { "enc.exe", "-r", "48000", "-c", "2", "-o", "a b.mp3" } },
        { effCustom32, esmStereo, 44100, 1, "enc --out=$FILENAME \"-x $CHANNELS\"",
            { "enc", "--out=a b.mp3", "-x 1" } },
        { effWAV16, esmStereo, 44100, 2, "", {} },
        { effWAV32RF64, esmStereo, 44100, 2, "", {} },
    };
    // Bit rate and file name are the same for all rows, so "a b.mp3" is expected even where the
    // format is not MP3; its blank shows that the name is not split.
    for (const TCase& c : cases)
        EXPECT_EQ(TFileEncoderStream::EncoderCommand(c.Format, c.Mode, 128,
                      QString::fromUtf8(c.Options), QStringLiteral("a b.mp3"), c.Rate, c.Channels),
            c.Expected)
            << c.Expected.join(u' ').toStdString();
    // A name that looks like commands and placeholders stays the name, in one argument.
    EXPECT_EQ(TFileEncoderStream::EncoderCommand(effCustom, esmStereo, 128,
                  QStringLiteral("enc $FILENAME $CHANNELS"), kAwkwardName, 44100, 2),
        QStringList({ "enc", kAwkwardName, "2" }));
    // The channel count is checked while the command is built, and the text names both the count
    // and the encoder.
    EXPECT_EQ(ExceptionText([] {
        TFileEncoderStream::EncoderCommand(
            effMP3, esmStereo, 128, {}, QStringLiteral("a.mp3"), 44100, 6);
    }),
        "Invalid channel count 6 for LAME");
    EXPECT_EQ(ExceptionText([] {
        TFileEncoderStream::EncoderCommand(
            effMP2, esmStereo, 128, {}, QStringLiteral("a.mp2"), 44100, 3);
    }),
        "Invalid channel count 3 for TwoLAME");
    // With a custom format the options are the command, so empty options leave no program to
    // start.
    EXPECT_EQ(ExceptionText([] {
        TFileEncoderStream::EncoderCommand(
            effCustom, esmStereo, 128, {}, QStringLiteral("a.raw"), 44100, 2);
    }),
        "No command given for the custom encoder");
    // The value just past effCustom32 serves as a format that has no case. If a format is ever
    // added behind effCustom32, this value has to move on.
    EXPECT_EQ(ExceptionText([] {
        TFileEncoderStream::EncoderCommand(static_cast<TEncoderFileFormat>(effCustom32 + 1),
            esmStereo, 128, {}, QStringLiteral("a.raw"), 44100, 2);
    }),
        "Unhandled format");
}

// iSeconds of a 1 kHz tone at half level, iChannels interleaved.
std::vector<float> Tone(std::uint32_t iRate, std::uint32_t iChannels, double iSeconds)
{
    // Counts frames, not samples: 0.5 s at 44100 Hz gives 22050 frames, which is 44100 floats in
    // stereo. A fraction of a frame is dropped.
    const auto frames = static_cast<std::size_t>(iSeconds * iRate);
    std::vector<float> samples(frames * iChannels);
    // All channels of a frame get the same value, so a downmix to mono keeps the tone instead of
    // cancelling it.
    for (std::size_t f = 0; f < frames; ++f)
        for (std::uint32_t c = 0; c < iChannels; ++c)
            samples[f * iChannels + c]
                = 0.5f * static_cast<float>(std::sin(2 * M_PI * 1000.0 * double(f) / iRate));
    return samples;
}

// "codec,rate,channels" of the first audio stream as ffprobe reads the file.
std::string Probe(const QString& iPath)
{
    const TToolResult probe = RunTool(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", "a:0", "-show_entries",
            "stream=codec_name,sample_rate,channels", "-of", "csv=p=0", iPath });
    QByteArray fields = probe.Output.trimmed();
    // Trailing commas are cut so that "mp3,44100,2," compares equal to "mp3,44100,2".
    while (fields.endsWith(','))
        fields.chop(1);
    // A failed probe returns its error text, which matches no expected value, so the failing
    // comparison shows what ffprobe said.
    return probe.ExitCode == 0 ? fields.toStdString()
                               : "ffprobe failed: " + probe.Errors.toStdString();
}

// Runs the real encoder programs, sox and ffprobe, so they must be installed. Where the command
// test checks the arguments, this one checks that the programs accept them together with raw
// samples from Write.
TEST(BassFileEncoderTest, EveryFormatWritesWhatFfprobeReadsBackUnderAnAwkwardName)
{
    testsupport::TempDir dir;
    struct TCase {
        TEncoderFileFormat Format;
        TEncoderStereoMode Mode;
        std::uint32_t Rate;
        // For the custom rows the sox command decides the result: the last row feeds 32-bit float
        // samples but asks for 24 bits, hence pcm_s24le.
        const char* Options;
        const char* Expected; // codec,rate,channels
    } cases[] = {
        { effMP3, esmStereo, 44100, "--quiet", "mp3,44100,2" },
        { effMP3, esmMono, 44100, "--quiet", "mp3,44100,1" },
        { effMP2, esmStereo, 48000, "--quiet", "mp2,48000,2" },
        { effOgg, esmStereo, 44100, "--quiet", "vorbis,44100,2" },
        { effOgg, esmMono, 44100, "--quiet", "vorbis,44100,1" },
        { effOpus, esmStereo, 48000, "--quiet", "opus,48000,2" },
        { effOpus, esmMono, 48000, "--quiet", "opus,48000,1" },
        { effFLAC, esmStereo, 44100, "--silent", "flac,44100,2" },
        { effWAV16, esmStereo, 44100, "", "pcm_s16le,44100,2" },
        { effWAV16RF64, esmStereo, 22050, "", "pcm_s16le,22050,2" },
        { effWAV32, esmStereo, 48000, "", "pcm_f32le,48000,2" },
        { effWAV32RF64, esmStereo, 44100, "", "pcm_f32le,44100,2" },
        { effCustom, esmStereo, 44100,
            "sox -t raw -r $SAMPLERATE -c $CHANNELS -e signed -b 16 -L - -t wav $FILENAME",
            "pcm_s16le,44100,2" },
        { effCustom32, esmStereo, 32000,
            "sox -t raw -r $SAMPLERATE -c $CHANNELS -e floating-point -b 32 -L - -t wav -b 24 "
            "$FILENAME",
            "pcm_s24le,32000,2" },
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        // The running number gives each case its own file, so a case cannot pass on what an
        // earlier one left behind.
        const QString path = dir.File(QStringLiteral("%1 ").arg(n++) + kAwkwardName);
        TFileEncoderStream encoder(
            { c.Format, c.Mode, 128, QString::fromUtf8(c.Options) }, path, c.Rate, 2);
        // The rate is that of the input, before compression or downmix: two channels at 44100 Hz
        // make 176400 bytes per second as 16-bit samples and 352800 as floats, also in the mono
        // rows.
        EXPECT_EQ(encoder.GetBytesPerSecond(), int(c.Rate * 2 * (encoder.IsFloatInput() ? 4 : 2)));
        const std::vector<float> tone = Tone(c.Rate, 2, 1.0);
        // Write counts frames, so the number of floats is halved. At 44100 Hz the 88200 floats go
        // out as ten blocks of 4096 frames and a last one of 3140, which covers a short final
        // block.
        for (std::size_t at = 0; at < tone.size(); at += 8192)
            encoder.Write(tone.data() + at, std::min<std::size_t>(8192, tone.size() - at) / 2);
        // Finish has to come before the probe: the output is written under the name with ".part"
        // and stands under its own name only when complete.
        encoder.Finish();
        EXPECT_EQ(Probe(path), c.Expected);
        EXPECT_FALSE(QFile::exists(path + ".part"));
    }
    // No word of the name was run as a command.
    EXPECT_FALSE(QFile::exists(dir.File("pwned")));
    // A relative "touch pwned" would create its file in the working directory, which a child
    // process inherits by default, so that place is checked besides the output directory.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
}

// 16-bit samples are clamped to ±1 and rounded to the nearest step, ties to even, in the
// blocks of eight and in the rest alike.
TEST(BassFileEncoderTest, SixteenBitSamplesAreClampedAndRounded)
{
    // Seventeen values make two blocks of eight and one left over, so -0.7 takes the path for the
    // rest. The fractions of 32767 aim at ties: 0.5 goes to 0, while 1.5 and 2.5 both go to 2.
    const std::vector<float> samples { 0.0f, 1.0f, -1.0f, 1.5f, -1.5f, 0.5f / 32767, 1.5f / 32767,
        2.5f / 32767, -2.5f / 32767, 0.25f, -0.25f, 0.999999f, 1e-9f, -3.0f, 100.0f, 0.3f, -0.7f };
    QByteArray bytes;
    // The name "-" sends the output to the callback. The last argument is the length in frames,
    // which equals the number of samples because the stream is mono.
    TFileEncoderStream encoder(
        { effWAV16, esmMono, 128, {} }, QStringLiteral("-"), 44100, 1,
        [&](const char* iData, qsizetype iLength) { bytes.append(iData, iLength); },
        samples.size());
    encoder.Write(samples.data(), samples.size());
    encoder.Finish();
    // Stops the test on a wrong size, since the loop below indexes into the bytes behind the
    // 44-byte header.
    ASSERT_EQ(bytes.size(), 44 + qsizetype(samples.size()) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto at = static_cast<qsizetype>(44 + 2 * i);
        // Puts the little-endian pair together. The casts to unsigned keep a low byte of 0x80 or
        // more from spreading its sign over the high byte.
        const auto got = static_cast<std::int16_t>(
            static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
        // Scaling by 32767 on both sides keeps the range symmetric: -1.0 becomes -32767, and
        // -32768 does not occur.
        const float scaled = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        EXPECT_EQ(got, static_cast<std::int16_t>(std::lrint(scaled))) << i;
    }
    // Samples 3 and 4 are 1.5 and -1.5. Fixed bytes check clamping and byte order without relying
    // on the formula used in the loop.
    EXPECT_EQ(bytes.mid(44 + 3 * 2, 4), QByteArray::fromHex("ff7f0180")); // 32767, -32767
}

TEST(BassFileEncoderTest, AStreamToTheCallbackParsesAsAWavWithOrWithoutItsLengthOrAnMP3)
{
    testsupport::TempDir dir;
    for (const bool known : { true, false }) {
        for (const TEncoderFileFormat format : { effWAV32RF64, effWAV16 }) {
            SCOPED_TRACE(std::string(known ? "known" : "unknown") + " length, format "
                + std::to_string(format));
            QByteArray bytes;
            const std::vector<float> tone = Tone(44100, 2, 0.5);
            // The callback only appends, so a header once sent cannot be corrected afterwards. A
            // length of 0 means unknown, and the header must then still be readable.
            TFileEncoderStream encoder(
                { format, esmStereo, 128, {} }, QStringLiteral("-"), 44100, 2,
                [&](const char* iData, qsizetype iLength) { bytes.append(iData, iLength); },
                known ? tone.size() / 2 : 0);
            encoder.Write(tone.data(), tone.size() / 2);
            encoder.Finish();
            const QString path = dir.File(QStringLiteral("stream.wav"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            EXPECT_EQ(
                Probe(path), format == effWAV32RF64 ? "pcm_f32le,44100,2" : "pcm_s16le,44100,2");
            // Every sample arrives: the header and 0.5 s of samples.
            const int bytesPerSample = format == effWAV32RF64 ? 4 : 2;
            // For 22050 stereo frames this is 80 + 176400 bytes as float and 44 + 88200 as 16-bit,
            // the same whether or not the length was given.
            EXPECT_EQ(bytes.size(),
                (format == effWAV32RF64 ? 80 : 44) + qsizetype(tone.size()) * bytesPerSample);
            if (known) {
                // Only a length given beforehand can stand in the header. ffprobe counts the
                // duration in ticks of one sample period here, so 0.5 s reads as 22050.
                const TToolResult samples = RunTool(QStringLiteral("ffprobe"),
                    { "-v", "error", "-show_entries", "stream=duration_ts", "-of", "csv=p=0",
                        path });
                EXPECT_EQ(samples.Output.trimmed().toStdString(), "22050");
            }
        }
    }
    // An encoder program's output to "-" reaches the callback too.
    QByteArray mp3;
    const std::vector<float> tone = Tone(44100, 2, 0.5);
    TFileEncoderStream encoder({ effMP3, esmStereo, 128, "--quiet" }, QStringLiteral("-"), 44100, 2,
        [&](const char* iData, qsizetype iLength) { mp3.append(iData, iLength); });
    encoder.Write(tone.data(), tone.size() / 2);
    encoder.Finish();
    QFile file(dir.File(QStringLiteral("stream.mp3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(mp3);
    file.close();
    EXPECT_EQ(Probe(file.fileName()), "mp3,44100,2");
}

TEST(BassFileEncoderTest, AMissingProgramOrOneThatDiesLeavesAClearErrorAndNoFile)
{
    testsupport::TempDir dir;
    const QString path = dir.File("out.raw");
    // Nothing is written here: the constructor itself has to throw when the program cannot be
    // started. The message shows the command after $FILENAME was replaced by the ".part" name.
    const QString missing = ExceptionText([&] {
        TFileEncoderStream encoder(
            { effCustom, esmStereo, 128, "qv-no-such-encoder -o $FILENAME" }, path, 44100, 2);
    });
    EXPECT_EQ(missing,
        QStringLiteral("Error starting encoder process qv-no-such-encoder -o %1.part: "
                       "qv-no-such-encoder missing?")
            .arg(path))
        << missing.toStdString();

    // The program takes 10 kB and ends while 2 s of samples are still coming.
    struct TCase {
        const char* Name;
        // dd leaves a partial file and ends without an error of its own, so taking too little
        // input must count as a failure by itself; fullblock makes it gather whole blocks from the
        // pipe. sh writes no file, but reports on stderr and exits with 3.
        const char* Command;
        const char* Reason;
    } cases[] = {
        { "ends early", "dd of=$FILENAME bs=1000 count=10 iflag=fullblock status=none",
            "the encoder program dd" },
        { "fails", "sh -c \"head -c 10000 >/dev/null; echo broken >&2; exit 3\"",
            "the encoder program sh" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<float> tone = Tone(44100, 2, 2.0);
        // The encoder lives inside the lambda because the error may surface in a Write or only in
        // Finish, and so that it is destroyed before the files are looked for.
        const QString error = ExceptionText([&] {
            TFileEncoderStream encoder(
                { effCustom, esmStereo, 128, QString::fromUtf8(c.Command) }, path, 44100, 2);
            // Each step is 2205 frames, or 50 ms. The 176400 floats divide into exactly 40 steps,
            // so no short block is needed.
            for (std::size_t at = 0; at < tone.size(); at += 4410)
                encoder.Write(tone.data() + at, 2205);
            encoder.Finish();
        });
        // Only the start is compared, up to the program's name; the rest of the message is left
        // open.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Error encoding %1: %2").arg(path, c.Reason)))
            << error.toStdString();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(QFile::exists(path + ".part"));
    }
}

} // namespace
