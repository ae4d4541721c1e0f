/*
 * Encodes float samples to a file or a callback, either by writing WAV itself or by feeding raw
 * samples to an external encoder program. The constructor opens the file or starts the program,
 * Write is called for each block, and Finish completes the output; without Finish the destructor
 * discards it, except for an in-place file. File output normally grows under a ".part" name and
 * takes its final name only when everything succeeded. An empty fPartial means output to the
 * callback, and fDone marks a stream that accepts nothing more. Failures go through Fail, which
 * cleans up before it raises.
 */
#include "audio/FileEncoderStream.h"

#include "audio/PCM16.h"
#include "audio/QuorvaneStreamAdapter.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>

namespace {

// How long an encoder program may take to take a block, or to finish after its input.
constexpr int kProgramTimeoutMs = 600000;
// What is kept of the program's error output, for the message of a failure.
constexpr qsizetype kStandardErrorTail = 4096;

// Mono maps to "s" because the program still receives two channels; the downmix is asked for
// separately with "-a" in EncoderCommand.
QString LameMode(TEncoderStereoMode iMode)
{
    switch (iMode) {
    case esmMono:
    case esmLRStereo:
        return QStringLiteral("s");
    case esmStereo:
        return QStringLiteral("j");
    case esmMSStereo:
        return QStringLiteral("f");
    case esmDualMono:
        return QStringLiteral("d");
    }
    return QStringLiteral("j");
}

// The forced mid/side mode "f" is LAME's own, so plain stereo stands in for it here.
QString TwoLameMode(TEncoderStereoMode iMode)
{
    return iMode == esmMSStereo ? QStringLiteral("s") : LameMode(iMode);
}

// 44100 gives "44.1", 48000 "48".
QString KiloHertz(std::uint32_t iRate)
{
    return QString::number(iRate / 1000.0, 'g', 10);
}

// The placeholders of a custom command filled in one pass: what a value brings in is not
// looked at again.
QString FillPlaceholders(const QString& iArgument, const QString& iFilename, const QString& iRate,
    const QString& iChannels)
{
    static const QLatin1String kNames[]
        = { QLatin1String("$FILENAME"), QLatin1String("$SAMPLERATE"), QLatin1String("$CHANNELS") };
    const QString* values[] = { &iFilename, &iRate, &iChannels };
    QString result;
    qsizetype i = 0;
    while (i < iArgument.size()) {
        bool matched = false;
        for (std::size_t n = 0; n < std::size(kNames); ++n) {
            if (QStringView(iArgument).mid(i).startsWith(kNames[n])) {
                result += *values[n];
                // Skips the placeholder's name in the argument, not the inserted value. With the
                // output "a$CHANNELS.mp3", "$FILENAME" therefore gives exactly that name.
                i += kNames[n].size();
                matched = true;
                break;
            }
        }
        if (!matched)
            result += iArgument[i++];
    }
    return result;
}

// The formats written by this class itself, without a program.
bool IsWav(TEncoderFileFormat iFormat)
{
    return iFormat == effWAV16 || iFormat == effWAV16RF64 || iFormat == effWAV32
        || iFormat == effWAV32RF64;
}

} // namespace

// Builds the argument list for raw little-endian input on the program's standard input. The WAV
// formats give an empty list; an unknown format raises.
QStringList TFileEncoderStream::EncoderCommand(TEncoderFileFormat iFormat, TEncoderStereoMode iMode,
    std::int32_t iBitrate, const QString& iOptions, const QString& iOutput, std::uint32_t iRate,
    std::uint32_t iChannels)
{
    // Split before any placeholder is filled, so an output name with spaces remains a single
    // argument.
    const QStringList options = QProcess::splitCommand(iOptions);
    const QString rate = QString::number(iRate);
    const QString channels = QString::number(iChannels);
    const QString bitrate = QString::number(iBitrate);
    auto checkChannels = [&](const char* iProgram) {
        if (iChannels < 1 || iChannels > 2)
            throw Exception(QStringLiteral("Invalid channel count %1 for %2")
                                .arg(iChannels)
                                .arg(QLatin1String(iProgram)));
    };
    // LAME and TwoLAME: a mono channel is mono; mono mode downmixes a stereo one.
    auto mpegMode = [&](const QString& iStereoMode) {
        // Tested before the mode: one channel is always "m", and "-a" is added only where there
        // are two channels to mix.
        if (iChannels == 1)
            return QStringList { QStringLiteral("m") };
        if (iMode == esmMono)
            return QStringList { QStringLiteral("s"), QStringLiteral("-a") };
        return QStringList { iStereoMode };
    };
    QStringList c;
    switch (iFormat) {
    case effMP3:
        checkChannels("LAME");
        // LAME takes the rate in kHz, unlike the other programs, which get it in Hz.
        c << QStringLiteral("lame") << QStringLiteral("-m") << mpegMode(LameMode(iMode))
          << QStringLiteral("-r") << QStringLiteral("--bitwidth") << QStringLiteral("16")
          << QStringLiteral("-s") << KiloHertz(iRate) << QStringLiteral("-b") << bitrate << options
          << QStringLiteral("-") << iOutput;
        break;
    case effMP2:
        checkChannels("TwoLAME");
        c << QStringLiteral("twolame") << QStringLiteral("-r") << QStringLiteral("--samplesize")
          << QStringLiteral("16") << QStringLiteral("-s") << rate << QStringLiteral("-N")
          << channels << QStringLiteral("-m") << mpegMode(TwoLameMode(iMode))
          << QStringLiteral("-b") << bitrate << options << QStringLiteral("-") << iOutput;
        break;
    case effOgg:
        c << QStringLiteral("oggenc");
        if (iMode == esmMono)
            c << QStringLiteral("--downmix");
        c << QStringLiteral("-r") << QStringLiteral("-C") << channels << QStringLiteral("-R")
          << rate << QStringLiteral("-b") << bitrate << options << QStringLiteral("-o") << iOutput
          << QStringLiteral("-");
        break;
    case effOpus:
        c << QStringLiteral("opusenc") << QStringLiteral("--raw") << QStringLiteral("--raw-bits")
          << QStringLiteral("16") << QStringLiteral("--raw-rate") << rate
          << QStringLiteral("--raw-chan") << channels << QStringLiteral("--bitrate") << bitrate;
        if (iMode == esmMono)
            c << QStringLiteral("--downmix-mono");
        c << options << QStringLiteral("-") << iOutput;
        break;
    case effFLAC:
        // Raw input has no header, so the sample layout must be spelled out in full. "--ogg" puts
        // the FLAC data into an Ogg container.
        c << QStringLiteral("flac") << QStringLiteral("--force-raw-format")
          << QStringLiteral("--endian=little") << QStringLiteral("--sign=signed")
          << QStringLiteral("--channels=") + channels << QStringLiteral("--bps=16")
          << QStringLiteral("--sample-rate=") + rate << options << QStringLiteral("--ogg")
          << QStringLiteral("-o") << iOutput << QStringLiteral("-");
        break;
    case effCustom:
    case effCustom32:
        for (const QString& argument : options)
            c << FillPlaceholders(argument, iOutput, rate, channels);
        // Later code uses the first element as the program's name, so the list must not be empty.
        if (c.isEmpty())
            throw Exception(QStringLiteral("No command given for the custom encoder"));
        break;
    case effWAV16:
    case effWAV16RF64:
    case effWAV32:
    case effWAV32RF64:
        break;
    default:
        throw Exception(QStringLiteral("Unhandled format"));
    }
    return c;
}

// Makes text for messages only; the program is started from the list itself. Quotes follow the
// rule of QProcess::splitCommand, where three in a row stand for one: the argument a "b" becomes
// "a """b"""".
QString TFileEncoderStream::CommandText(const QStringList& iCommand)
{
    QStringList parts;
    for (const QString& argument : iCommand) {
        if (argument.contains(u' ') || argument.contains(u'"') || argument.isEmpty())
            parts << u'"' + QString(argument).replace(u'"', QStringLiteral("\"\"\"")) + u'"';
        else
            parts << argument;
    }
    return parts.join(u' ');
}

TFileEncoderStream::TFileEncoderStream(const TFormat& iFormat, const QString& iOutput,
    std::uint32_t iRate, std::uint32_t iChannels, TOutputCallback iCallback,
    std::uint64_t iExpectedFrames, bool iInPlace)
    : fFormat(iFormat)
    , fOutput(iOutput)
    , fRate(iRate)
    , fChannels(iChannels)
    , fCallback(std::move(iCallback))
    , fWav(IsWav(iFormat.AudioFormat))
    , fRF64(iFormat.AudioFormat == effWAV16RF64 || iFormat.AudioFormat == effWAV32RF64)
    , fFloatInput(iFormat.AudioFormat == effCustom32 || iFormat.AudioFormat == effWAV32
          || iFormat.AudioFormat == effWAV32RF64)
    , fInPlace(iInPlace)
{
    // The output name "-" selects the callback, and fPartial then stays empty.
    const bool toCallback = fOutput == QLatin1String("-");
    if (!toCallback) {
        fPartial = fInPlace ? fOutput : fOutput + QStringLiteral(".part");
        // A leftover from an earlier run would otherwise pass the test in Finish that the program
        // has made its file.
        if (!fInPlace)
            QFile::remove(fPartial);
    }
    fCommand = EncoderCommand(fFormat.AudioFormat, fFormat.Mode, fFormat.Bitrate,
        fFormat.EncoderOptions, toCallback ? fOutput : fPartial, fRate, fChannels);
    if (fWav) {
        if (!toCallback) {
            OpenFile();
        }
        // 48000 stereo frames give 192000 bytes at 16 bits and 384000 as floats.
        const std::uint64_t expected = iExpectedFrames * fChannels * (fFloatInput ? 4u : 2u);
        // In a file this header holds the place until Finish writes the real sizes. The callback
        // cannot go back, so there an expected count of 0 is declared as unknown.
        WriteBytes(WavHeader(expected, toCallback ? iExpectedFrames > 0 : true));
        return;
    }
    const bool toOutput = toCallback && fCallback;
    // Standard output is piped only if a callback takes it, as a pipe nobody reads would fill up
    // and stall the program. Error output is always piped, for the failure message.
    if (fProcess.Start(fCommand,
            toOutput ? TChildProcess::TStream::Pipe : TChildProcess::TStream::Discard,
            TChildProcess::TStream::Pipe)
        != 0) {
        const QString command = CommandText(fCommand);
        // Needed here because no destructor runs for an object whose constructor raises.
        Abort();
        throw Exception(_("Error starting encoder process %1: %2")
                            .arg(command, _("%1 missing?").arg(fCommand.first())));
    }
}

TFileEncoderStream::~TFileEncoderStream()
{
    if (!fDone)
        Abort();
}

// The rate of the samples going in, not of the encoded result: 48000 Hz stereo at 16 bits gives
// 192000.
std::int32_t TFileEncoderStream::GetBytesPerSecond() const
{
    return static_cast<std::int32_t>(fRate * fChannels * (fFloatInput ? 4u : 2u));
}

void TFileEncoderStream::OpenFile()
{
    // Unbuffered: a write that does not reach the file (a full disk) fails at once.
    auto file = std::make_unique<QFile>(fPartial);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw Exception(_("Error starting encoder for %1: %2").arg(fOutput, file->errorString()));
    // The adapter owns the file; this plain pointer only serves errorString and is cleared
    // together with fFileStream.
    fFile = file.get();
    fFileStream = Ref<IWritableStream>(new TQuorvaneStreamAdapter(file.release(), true));
}

// Overwrites the header in place. Its length depends only on the format (44 bytes, or 80 for
// RF64), so no samples are touched. The position ends up behind the header, so no samples may be
// written afterwards.
bool TFileEncoderStream::WriteHeader()
{
    const QByteArray header = WavHeader(fDataBytes, true);
    return fFileStream->Seek(0, TSeekOrigin::soBeginning) == 0
        && fFileStream->Write(header.constData(), static_cast<std::int32_t>(header.size()))
        == header.size();
}

// The program is stopped and the file closed before the partial file is removed.
void TFileEncoderStream::Abort()
{
    fDone = true;
    fProcess.Kill();
    // An in-place file is kept, so its header is set to the samples written so far. The result is
    // ignored, as the stream is being given up already.
    if (fInPlace && fWav && fFileStream)
        WriteHeader();
    fFileStream = {};
    fFile = nullptr;
    if (!fPartial.isEmpty() && !fInPlace)
        QFile::remove(fPartial);
}

// Does not return. The reason is worked out by the caller before Abort runs, while the file and
// the program's state can still be asked.
void TFileEncoderStream::Fail(const QString& iReason)
{
    Abort();
    throw Exception(_("Error encoding %1: %2").arg(fOutput, iReason));
}

// Must be called before Abort kills the program: one that is still running here is one that let
// the time limit pass.
QString TFileEncoderStream::ProgramFailure()
{
    fStandardError += fProcess.ReadError();
    const QString tail = QString::fromLocal8Bit(fStandardError).trimmed().right(500);
    QString reason;
    if (fProcess.IsRunning())
        reason = _("the encoder program %1 does not take its input").arg(fCommand.first());
    else if (fProcess.Crashed())
        reason = _("the encoder program %1 crashed").arg(fCommand.first());
    else
        reason = _("the encoder program %1 ended with exit code %2")
                     .arg(fCommand.first())
                     .arg(fProcess.ExitCode());
    return tail.isEmpty() ? reason : reason + QStringLiteral(" (") + tail + u')';
}

// Called while waiting for the program to take input or to end. Without it a full output pipe
// would block the program, which would then stop reading its input, and both sides would wait for
// each other.
void TFileEncoderStream::DrainOutput()
{
    fStandardError += fProcess.ReadError();
    if (fStandardError.size() > kStandardErrorTail)
        fStandardError = fStandardError.right(kStandardErrorTail);
    if (fCallback && fPartial.isEmpty()) {
        const QByteArray out = fProcess.ReadOutput();
        if (!out.isEmpty())
            fCallback(out.constData(), out.size());
    }
}

// The one way out for data: WAV goes straight to the callback or the file, everything else to the
// program's input. A short write ends the stream.
void TFileEncoderStream::WriteBytes(const QByteArray& iBytes)
{
    if (fWav) {
        if (fPartial.isEmpty()) {
            if (fCallback)
                fCallback(iBytes.constData(), iBytes.size());
        } else if (fFileStream->Write(iBytes.constData(), static_cast<std::int32_t>(iBytes.size()))
            != iBytes.size()) {
            Fail(fFile->errorString());
        }
        return;
    }
    if (!fProcess.Write(iBytes.constData(), static_cast<std::size_t>(iBytes.size()),
            kProgramTimeoutMs, [this] { DrainOutput(); }))
        Fail(ProgramFailure());
}

void TFileEncoderStream::Write(const float* iSamples, std::size_t iFrames)
{
    if (fDone)
        throw Exception(_("Error encoding %1: %2").arg(fOutput, _("the encoder has stopped")));
    // Samples are interleaved, so one frame holds fChannels values.
    const std::size_t count = iFrames * fChannels;
    if (fFloatInput) {
        fBytes.resize(static_cast<qsizetype>(count * 4));
        auto* out = reinterpret_cast<uchar*>(fBytes.data());
        for (std::size_t i = 0; i < count; ++i)
            qToLittleEndian(iSamples[i], out + i * 4);
    } else {
        fBytes.resize(static_cast<qsizetype>(count * 2));
        FloatsToPCM16(iSamples, reinterpret_cast<std::int16_t*>(fBytes.data()), count);
    }
    WriteBytes(fBytes);
    // Counted only after the write succeeded, so a header written by Abort does not claim a block
    // that failed.
    fDataBytes += static_cast<std::uint64_t>(fBytes.size());
}

void TFileEncoderStream::Finish()
{
    if (fDone)
        throw Exception(_("Error encoding %1: %2").arg(fOutput, _("the encoder has stopped")));
    if (fWav) {
        // WAV sent to the callback keeps the header it started with.
        if (!fPartial.isEmpty() && !WriteHeader())
            Fail(fFile->errorString());
        // Closes the file before it is renamed below.
        fFileStream = {};
        fFile = nullptr;
    } else {
        // A program that is gone before its input ended did not take all of it.
        if (!fProcess.CloseInput(kProgramTimeoutMs, [this] { DrainOutput(); }))
            Fail(ProgramFailure());
        if (!fProcess.WaitForExit(kProgramTimeoutMs, [this] { DrainOutput(); }))
            Fail(ProgramFailure());
        // Exit code 0 is not enough: the program must also have made the file it was told to
        // write.
        if (fProcess.Crashed() || fProcess.ExitCode() != 0
            || (!fPartial.isEmpty() && !QFileInfo::exists(fPartial)))
            Fail(ProgramFailure());
    }
    if (!fPartial.isEmpty() && !fInPlace) {
        std::error_code error;
        // Replaces an existing output file. If it fails, Fail removes the partial file and the old
        // output remains.
        std::filesystem::rename(QFile::encodeName(fPartial).toStdString(),
            QFile::encodeName(fOutput).toStdString(), error);
        if (error)
            Fail(QString::fromStdString(error.message()));
    }
    fDone = true;
}

// Builds the complete header up to the first sample; WriteHeader relies on its length being the
// same for every data size.
QByteArray TFileEncoderStream::WavHeader(std::uint64_t iDataBytes, bool iKnown) const
{
    const std::uint16_t bits = fFloatInput ? 32 : 16;
    const auto blockAlign = static_cast<std::uint16_t>(fChannels * bits / 8);
    QByteArray h;
    auto put = [&h](auto iValue) {
        uchar b[sizeof(iValue)];
        qToLittleEndian(iValue, b);
        h.append(reinterpret_cast<const char*>(b), sizeof(iValue));
    };
    // A stream of unknown length says so: the largest sizes, which readers take as "up to
    // the end of the data".
    std::uint64_t dataBytes = iDataBytes;
    // For RF64 the huge size is rounded down to whole frames; plain RIFF uses the largest 32-bit
    // value.
    if (!iKnown)
        dataBytes = fRF64 ? (std::uint64_t(1) << 62) / blockAlign * blockAlign : 0xFFFFFFFFu;
    // Counts everything after the first 8 bytes: "WAVE" 4, "fmt " 24 and the "data" head 8, plus
    // 36 for "ds64". With 192000 data bytes a RIFF file gets 192036.
    const std::uint64_t riffSize = (fRF64 ? 4 + 36 + 24 + 8 : 4 + 24 + 8) + dataBytes;
    auto size32 = [](std::uint64_t iSize) {
        // A size beyond 32 bits stays at the maximum instead of wrapping round to a small number.
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(iSize, 0xFFFFFFFFu));
    };
    h.append(fRF64 ? "RF64" : "RIFF");
    // In RF64 this value refers readers to the 64-bit sizes in "ds64".
    put(fRF64 ? 0xFFFFFFFFu : size32(riffSize));
    h.append("WAVE");
    if (fRF64) {
        h.append("ds64");
        // Three 64-bit values and one 32-bit value follow: 3 * 8 + 4 = 28.
        put(std::uint32_t(28));
        put(riffSize);
        put(dataBytes);
        // The number of frames, with 0 where the length is not known.
        put(std::uint64_t(iKnown && blockAlign ? dataBytes / blockAlign : 0));
        put(std::uint32_t(0));
    }
    h.append("fmt ");
    put(std::uint32_t(16));
    // Format code 3 is IEEE float, 1 is integer PCM.
    put(std::uint16_t(fFloatInput ? 3 : 1));
    put(static_cast<std::uint16_t>(fChannels));
    put(fRate);
    put(fRate * blockAlign);
    put(blockAlign);
    put(bits);
    h.append("data");
    put(fRF64 ? 0xFFFFFFFFu : size32(dataBytes));
    return h;
}
