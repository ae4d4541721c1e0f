// The encoder-library connection base: its settings and their stored form, the stereo
// downmix, the encoder command lines (as text and as argument vectors), the output of the
// real encoder programs checked with ffprobe, and the restart of a changed connection.

#include "EncoderTestSupport.h"

#include "encoder/BaseBassEncEncoderConnection.h"

#include "audio/BassMixerIntf.h"

#include "core/ConfigIntf.h"
#include "core/Exception.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>

#include <cmath>

namespace {

using namespace encodertest;

// A minimal connection stands in for a streaming server: it reports itself connected at once and
// counts how often it was asked to, which makes restarts visible. The tests look at the base class
// through it, from settings and stored form to the encoder command. That command exists as a list
// of parts, which gives both the readable line and the argument list; the latter is run directly
// on real encoder programs. A command needs a sample rate, and that in turn needs the downmix a
// connection has once it belongs to an encoder.
class TTestBassEncConnection : public TBaseBassEncEncoderConnection {
public:
    static const TClassInfo& ClassInfo()
    {
        // Built once, on the first call. The description "Test server" is the name that appears in
        // the error text checked further down.
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestBassEncConnection, TBaseBassEncEncoderConnection>(
                "TTestBassEncConnection",
                Attributes(
                    ClassIDAttribute("TestBassEnc"), ClassDescriptionAttribute("Test server")));
        return sInfo;
    }
    using TBaseBassEncEncoderConnection::TBaseBassEncEncoderConnection;
    int fConnects = 0;

protected:
    void DoConnect() override
    {
        // Counted before the state is set. There is no server to wait for, so a restart is
        // complete when the call that caused it returns.
        ++fConnects;
        SetState(ecsConnected);
    }
};

class BassEncConnectionTest : public EncoderTest {
protected:
    // Puts a new connection on the encoder, which NewEncoder must have created before. A rate of 0
    // names no particular rate; the connection then answers with its own through
    // GetStreamSamplerate.
    Ref<TTestBassEncConnection> Add(std::int32_t iRate = 0)
    {
        Ref<TTestBassEncConnection> connection(NewObject<TTestBassEncConnection>(Instance()));
        connection->SetSamplerate(iRate);
        fEncoder->GetConnections()->Add(
            Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
        return connection;
    }
    // Runs the command on one second of a 440 Hz stereo tone at iRate and answers ffprobe's
    // "codec,rate,channels" of what it wrote.
    QString Encode(const QStringList& iArguments, std::int32_t iRate)
    {
        const QString raw = fDir.File(QStringLiteral("in.raw"));
        const QString out = fDir.File(QStringLiteral("out.bin"));
        {
            // The block closes the file, and so writes out its buffer, before the encoder opens
            // it. At 44100 Hz it holds 44100 * 2 * 2 = 176400 bytes. Opening for writing empties
            // it first, so one name serves several runs.
            QByteArray pcm;
            for (std::int32_t i = 0; i < iRate; ++i) {
                const auto sample = static_cast<std::int16_t>(
                    8000 * std::sin(2 * M_PI * 440 * i / static_cast<double>(iRate)));
                // The same sample goes to both channels, interleaved as 16-bit values, which is
                // the raw layout the command lines announce.
                for (int channel = 0; channel < 2; ++channel)
                    pcm.append(reinterpret_cast<const char*>(&sample), 2);
            }
            QFile file(raw);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pcm);
        }
        QProcess encoder;
        // The files are attached as standard input and output because the commands name "-" for
        // both. No shell takes part: the first argument is the program, the others reach it as
        // they are.
        encoder.setStandardInputFile(raw);
        encoder.setStandardOutputFile(out);
        encoder.start(iArguments.first(), iArguments.mid(1));
        EXPECT_TRUE(encoder.waitForFinished(120000)) << iArguments.join(' ').toStdString();
        EXPECT_EQ(encoder.exitCode(), 0) << encoder.readAllStandardError().toStdString();
        QProcess probe;
        // csv=p=0 leaves out the section name, so the output is just the values with commas
        // between them.
        probe.start(QStringLiteral("ffprobe"),
            { "-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels", "-of",
                "csv=p=0", out });
        EXPECT_TRUE(probe.waitForFinished(60000));
        return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    }

    testsupport::TempDir fDir;
};

// The connections here belong to no encoder. Values are changed away from their defaults before
// storing, so a setting that was lost would show as its default in the loaded object.
TEST_F(BassEncConnectionTest, DefaultsAndTheStoredForm)
{
    Ref<TTestBassEncConnection> connection(NewObject<TTestBassEncConnection>(Instance()));
    EXPECT_EQ(connection->GetPort(), 8000);
    EXPECT_EQ(connection->GetAudioFormat(), sfMP3);
    EXPECT_EQ(connection->GetBitrate(), 128);
    EXPECT_EQ(connection->GetMode(), amJointStereo);
    EXPECT_TRUE(connection->GetCountListeners());
    EXPECT_EQ(connection->GetAllowedAudioFormats(),
        (TBassStreamingFormats { sfMP3, sfOggVorbis, sfOpus, sfFLAC, sfCustom }));

    connection->SetAudioFormat(sfOggVorbis);
    connection->SetMode(amMono);
    connection->SetHostname(QStringLiteral("stream.example"));
    connection->SetTitle(QStringLiteral("Morning"));
    connection->SetCountListeners(false);
    Ref<IConfigValues> config = connection->GetConfig();
    // The stored form uses words, not numbers, and they are spelled out here because settings
    // already saved depend on them.
    EXPECT_EQ(config->ReadString(QStringLiteral("Format"), {}), QStringLiteral("OggVorbis"));
    EXPECT_EQ(config->ReadString(QStringLiteral("Mode"), {}), QStringLiteral("Mono"));
    EXPECT_EQ(config->ReadString(QStringLiteral("CountListeners"), {}), QStringLiteral("off"));
    Ref<TTestBassEncConnection> loaded(NewObject<TTestBassEncConnection>(Instance()));
    loaded->SetConfig(config);
    EXPECT_EQ(loaded->GetAudioFormat(), sfOggVorbis);
    EXPECT_EQ(loaded->GetMode(), amMono);
    EXPECT_EQ(loaded->GetHostname(), QStringLiteral("stream.example"));
    EXPECT_EQ(loaded->GetTitle(), QStringLiteral("Morning"));
    EXPECT_FALSE(loaded->GetCountListeners());

    // Without a downmix there is no rate to build a command line on.
    const QString error = ErrorOf([&] { connection->GetEncoderCommandLine(); });
    // The message carries the connection's class description and leaves the cause after the colon
    // open.
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Error determining stream samplerate for encoder Test server: ")))
        << error.toStdString();
}

// The table fixes the text to the blank, and the argument list is derived from the same parts. The
// last check skips the first eight arguments, from "lame" to "128", and looks at what the options
// became: the quotes are gone, their blank is kept, and the semicolon sticks to the word before
// it.
TEST_F(BassEncConnectionTest, CommandLinesKeepTheirBlanksAndSplitIntoArguments)
{
    struct TCase {
        TBassStreamingFormat Format;
        TAudioMode Mode;
        std::int32_t Rate;
        std::int32_t Bitrate;
        const char* Options;
        const char* Line;
    };
    const TCase cases[] = {
        { sfMP3, amJointStereo, 44100, 128, "", "lame -m j -r -s 44100 -b 128  -" },
        { sfMP3, amMono, 44100, 64, "", "lame -m m -a -r -s 44100 -b 64  -" },
        { sfMP3, amStereo, 48000, 192, "-q 2", "lame -m s -r -s 48000 -b 192 -q 2 -" },
        { sfOggVorbis, amStereo, 44100, 96, "", "oggenc -r -R 44100 -m 96 -M 96   -" },
        { sfOggVorbis, amMono, 32000, 64, "", "oggenc -r -R 32000 -m 64 -M 64 --downmix  -" },
        { sfOpus, amMono, 48000, 64, "",
            "opusenc --raw --raw-bits 16 --raw-rate 48000 --raw-chan 2 --bitrate 64 "
            "--downmix-mono  - -" },
        { sfOpus, amStereo, 48000, 64, "",
            "opusenc --raw --raw-bits 16 --raw-rate 48000 --raw-chan 2 --bitrate 64   - -" },
        { sfFLAC, amStereo, 44100, 128, "",
            "flac --force-raw-format --endian=little --sign=signed --channels=2 --bps=16 "
            "--sample-rate=44100  --ogg - -" },
        { sfCustom, amStereo, 44100, 128, "ffmpeg -f s16le -i - -f adts -",
            "ffmpeg -f s16le -i - -f adts -" },
    };
    for (const TCase& c : cases) {
        const QStringList parts = TBaseBassEncEncoderConnection::EncoderCommandParts(
            c.Format, c.Mode, c.Rate, c.Bitrate, QString::fromLatin1(c.Options));
        // An empty part still gets its separator. Without options the MP3 line has two blanks
        // before "-"; Ogg Vorbis in stereo has three, since the downmix part is empty as well.
        EXPECT_EQ(parts.join(u' '), QString::fromLatin1(c.Line));
        // Empty parts give no argument, and a part of several words, such as the custom command,
        // gives several. Splitting the line at blanks is a fair comparison because no case in the
        // table contains quotes.
        EXPECT_EQ(TBaseBassEncEncoderConnection::PartsToArguments(parts),
            QString::fromLatin1(c.Line).split(u' ', Qt::SkipEmptyParts))
            << c.Line;
    }
    // Options are arguments, never shell text: quotes keep blanks, the rest stays literal.
    EXPECT_EQ(TBaseBassEncEncoderConnection::PartsToArguments(
                  TBaseBassEncEncoderConnection::EncoderCommandParts(
                      sfMP3, amJointStereo, 44100, 128, "--tt \"Morning Show\"; rm -rf x"))
                  .mid(8),
        (QStringList { "--tt", "Morning Show;", "rm", "-rf", "x", "-" }));
}

// Input is stereo in every case, so a mono result shows that the encoder's own downmix option
// worked. Connections are added but not connected, as the arguments can be had without that.
TEST_F(BassEncConnectionTest, TheRealEncodersMakeWhatFfprobeExpects)
{
    NewEncoder();
    struct TCase {
        TBassStreamingFormat Format;
        TAudioMode Mode;
        std::int32_t Rate;
        const char* Probe;
    };
    for (const TCase& c : { TCase { sfMP3, amJointStereo, 44100, "mp3,44100,2" },
             TCase { sfMP3, amMono, 44100, "mp3,44100,1" },
             TCase { sfOggVorbis, amStereo, 44100, "vorbis,44100,2" },
             TCase { sfOggVorbis, amMono, 32000, "vorbis,32000,1" },
             TCase { sfOpus, amStereo, 48000, "opus,48000,2" },
             TCase { sfOpus, amMono, 48000, "opus,48000,1" },
             TCase { sfFLAC, amStereo, 44100, "flac,44100,2" } }) {
        // The rate goes in with the connection and must match the tone made by Encode, because raw
        // audio carries no rate of its own.
        Ref<TTestBassEncConnection> connection = Add(c.Rate);
        connection->SetAudioFormat(c.Format);
        connection->SetMode(c.Mode);
        // lame picks a lower output rate of its own below 128 kbit/s.
        connection->SetBitrate(c.Format == sfMP3 ? 128 : c.Format == sfOpus ? 64 : 96);
        // This holds for the mono modes too: mixing down to one channel is left to the encoder
        // program.
        EXPECT_EQ(Channels(connection->GetDownmix()), 2u) << "always a stereo downmix";
        const QStringList arguments = connection->GetEncoderArguments();
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(Encode(arguments, c.Rate), QString::fromLatin1(c.Probe));
    }
}

// Connect brings both counters to 1. The new bitrate must take only the first to 2, so listeners
// of the other connection are not cut off.
TEST_F(BassEncConnectionTest, ChangingTheBitrateRestartsThatConnectionOnly)
{
    // Written before NewEncoder so that the encoder is created with one channel, which makes the
    // stereo downmix below something the connection has to provide.
    Config(QStringLiteral("General"), QStringLiteral("ChannelCount"), QStringLiteral("1"));
    NewEncoder();
    Ref<TTestBassEncConnection> first = Add();
    Ref<TTestBassEncConnection> second = Add();
    EXPECT_EQ(Channels(first->GetDownmix()), 2u) << "stereo from a mono encoder";
    fEncoder->Connect(false);
    ASSERT_EQ(first->GetState(), ecsConnected);
    // The setter itself restarts a connected connection, and DoConnect finishes at once, so
    // counters and state can be read without waiting.
    first->SetBitrate(64);
    EXPECT_EQ(first->fConnects, 2);
    EXPECT_EQ(second->fConnects, 1);
    EXPECT_EQ(first->GetState(), ecsConnected);
    // The connection was added without a rate, so the expected line takes the rate it reports.
    // Only the bitrate differs from the default command.
    EXPECT_EQ(first->GetEncoderCommandLine(),
        QStringLiteral("lame -m j -r -s %1 -b 64  -").arg(first->GetStreamSamplerate()));
}

} // namespace
