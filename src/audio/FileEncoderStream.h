#pragma once

// TFileEncoderStream: one run of the file encoder. It takes interleaved float samples of
// one rate and channel count and turns them into the settings' format: MP3, MP2, Ogg
// Vorbis, Opus, FLAC and the custom formats through their encoder programs (started from
// an argument vector, never through a shell; fed raw little-endian samples on their
// standard input, 16-bit or, for the 32-bit custom format, float), WAV (16-bit PCM or
// 32-bit float, optionally RF64) by the writer here.
//
// The output is a file, or "-": then the encoded bytes (the program's standard output, or
// the WAV data) go to the callback. A file is written beside its final name (name +
// ".part") and renamed into place by Finish: a WAV file through a stream adapter over it
// (audio/QuorvaneStreamAdapter.h), the other formats by their programs, which seek in
// the files they write (FLAC's stream information, an MP3's VBR header); a run that ends any other
// way (an encoder that fails or dies, an exception of the caller, destruction without Finish) stops
// the program and removes the partial file, so no half-written file is left behind. A recording
// (iInPlace) is written under its final name from the start and keeps what was written however the
// run ends: a recording cut short is still worth having.
//
// Threads: one thread runs the whole run (the transcoding worker, the mixdown); the
// callback is called on that thread, from Write and Finish.

#include "audio/intf/FileDataIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "platform/process/ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QFile;

class TFileEncoderStream {
public:
    using TOutputCallback = std::function<void(const char* iData, qsizetype iLength)>;

    struct TFormat {
        TEncoderFileFormat AudioFormat = effMP3;
        TEncoderStereoMode Mode = esmStereo;
        std::int32_t Bitrate = 128;
        QString EncoderOptions;
    };

    // Starts the encoder writing iOutput ("-" for the callback). iExpectedFrames, when
    // known, goes into the header of a WAV written to "-" (a file's header is written
    // anew at the end). Raises "Error starting encoder process %s: %s" with "%s missing?"
    // when the program cannot be started, "Error starting encoder for %s: %s" when the
    // file cannot be created, and the texts of EncoderCommand.
    TFileEncoderStream(const TFormat& iFormat, const QString& iOutput, std::uint32_t iRate,
        std::uint32_t iChannels, TOutputCallback iCallback = {}, std::uint64_t iExpectedFrames = 0,
        bool iInPlace = false);
    // Without Finish: stops the program and removes the partial file (a recording keeps
    // it, a WAV with the length of what it holds).
    ~TFileEncoderStream();
    TFileEncoderStream(const TFileEncoderStream&) = delete;
    TFileEncoderStream& operator=(const TFileEncoderStream&) = delete;

    // Encodes iFrames frames. Raises "Error encoding %s: %s" when the encoder program
    // fails or ends before its input does, or the file cannot be written; the partial
    // file is then removed.
    void Write(const float* iSamples, std::size_t iFrames);
    // Ends the input, waits for the program and puts the file in place. Raises as Write.
    void Finish();

    // Bytes per second of the samples the encoder receives (16-bit or float).
    std::int32_t GetBytesPerSecond() const;
    bool IsFloatInput() const { return fFloatInput; }

    // The encoder program and its arguments for the format, writing iOutput from raw
    // samples of iRate and iChannels on standard input; empty for the formats written
    // here (WAV). The encoder options are split into arguments by one rule (QProcess's):
    // blanks separate arguments, double quotes group blanks into one, and three double
    // quotes in a row stand for one literal quote. In the custom formats the placeholders
    // $FILENAME, $SAMPLERATE and $CHANNELS are filled inside each argument in one pass,
    // so a file name stays one argument, whatever it contains. Raises "Invalid channel
    // count %d for LAME" (and TwoLAME) for more than two channels, "No command given for
    // the custom encoder" for an empty custom command, "Unhandled format" for a format
    // beyond the custom ones.
    static QStringList EncoderCommand(TEncoderFileFormat iFormat, TEncoderStereoMode iMode,
        std::int32_t iBitrate, const QString& iOptions, const QString& iOutput, std::uint32_t iRate,
        std::uint32_t iChannels);
    // A command for messages: the arguments joined by blanks, those with blanks or quotes
    // in double quotes.
    static QString CommandText(const QStringList& iCommand);

private:
    [[noreturn]] void Fail(const QString& iReason);
    void WriteBytes(const QByteArray& iBytes);
    void DrainOutput();
    void Abort();
    QString ProgramFailure();
    QByteArray WavHeader(std::uint64_t iDataBytes, bool iKnown) const;
    // Creates the partial file and its stream. Raises "Error starting encoder for %s: %s".
    void OpenFile();
    // The header of what was written, at the start of the file; false when that fails.
    bool WriteHeader();

    TFormat fFormat;
    QString fOutput; // the final name, or "-"
    QString fPartial; // the name written to; empty for "-"
    std::uint32_t fRate;
    std::uint32_t fChannels;
    TOutputCallback fCallback;
    bool fWav;
    bool fRF64;
    bool fFloatInput;
    QStringList fCommand;
    TChildProcess fProcess;
    // The file a WAV is written to, and the stream that owns it; null before and after.
    QFile* fFile = nullptr;
    Ref<IWritableStream> fFileStream;
    QByteArray fBytes;
    QByteArray fStandardError; // the last few KiB the program wrote there
    std::uint64_t fDataBytes = 0;
    bool fInPlace = false;
    bool fDone = false;
};
