#include "audio/BassFileEncoder.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassFileEncoderSettingsIntf.h"
#include "audio/FileDataStream.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FileDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"

#include "platform/audiolib/AudioLib.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// Bytes of decoded float samples pulled at a time.
constexpr std::uint32_t kBlockBytes = 131072;
// How long an encoder program may take to finish after its input ended.
constexpr int kFinishTimeoutMs = 600000;

struct TDecoder {
    Ref<IStream> View;
    audiolib::THandle Channel = 0;
    audiolib::TChannelInfo Info;
    ~TDecoder()
    {
        if (Channel != 0)
            audiolib::FreeChannel(Channel);
    }
};

// A decoding float stream over the file data.
void OpenDecoder(const Ref<IFileData>& iData, TDecoder& oDecoder)
{
    oDecoder.View = Ref<IStream>(new TFileDataStream(iData));
    oDecoder.Channel = audiolib::CreateUserFileStream(audiolib::TFileSystem::NoBuffer,
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, StreamFileProcs(),
        oDecoder.View.get());
    BassCheck(QStringLiteral("BASS_StreamCreateFileUser"), oDecoder.Channel != 0);
    BassCheck(QStringLiteral("BASS_ChannelGetInfo"),
        audiolib::GetChannelInfo(oDecoder.Channel, oDecoder.Info));
}

Ref<IBassFileEncoderSettings> BassSettings(const Ref<IFileEncoderSettings>& iSettings)
{
    Ref<IBassFileEncoderSettings> settings = Supports<IBassFileEncoderSettings>(iSettings);
    if (!settings)
        throw Exception(QStringLiteral("Invalid encoder settings class"));
    return settings;
}

QString LameMode(TEncoderStereoMode iMode)
{
    switch (iMode) {
    case esmMono:
        return QStringLiteral("s");
    case esmStereo:
        return QStringLiteral("j");
    case esmLRStereo:
        return QStringLiteral("s");
    case esmMSStereo:
        return QStringLiteral("f");
    case esmDualMono:
        return QStringLiteral("d");
    }
    return QStringLiteral("j");
}

QString TwoLameMode(TEncoderStereoMode iMode)
{
    return iMode == esmMSStereo ? QStringLiteral("s") : LameMode(iMode);
}

// 44100 gives "44.1", 48000 "48".
QString KiloHertz(std::uint32_t iRate)
{
    return QString::number(iRate / 1000.0, 'g', 10);
}

// The samples as the encoders read them: 16-bit little-endian, clipped.
void ToInt16(const float* iSamples, std::size_t iCount, QByteArray& oBytes)
{
    oBytes.resize(static_cast<qsizetype>(iCount * 2));
    auto* out = reinterpret_cast<uchar*>(oBytes.data());
    for (std::size_t i = 0; i < iCount; ++i) {
        const float v = std::clamp(iSamples[i], -1.0f, 1.0f);
        const auto s = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
        qToLittleEndian(s, out + i * 2);
    }
}

void ToFloat32(const float* iSamples, std::size_t iCount, QByteArray& oBytes)
{
    oBytes.resize(static_cast<qsizetype>(iCount * 4));
    auto* out = reinterpret_cast<uchar*>(oBytes.data());
    for (std::size_t i = 0; i < iCount; ++i)
        qToLittleEndian(iSamples[i], out + i * 4);
}

// The WAV header (or RF64 header) for iDataBytes of samples.
QByteArray WavHeader(
    bool iFloat, bool iRF64, std::uint32_t iRate, std::uint32_t iChannels, std::uint64_t iDataBytes)
{
    const std::uint16_t bits = iFloat ? 32 : 16;
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(iChannels * bits / 8);
    QByteArray h;
    auto u16 = [&](std::uint16_t v) {
        uchar b[2];
        qToLittleEndian(v, b);
        h.append(reinterpret_cast<const char*>(b), 2);
    };
    auto u32 = [&](std::uint32_t v) {
        uchar b[4];
        qToLittleEndian(v, b);
        h.append(reinterpret_cast<const char*>(b), 4);
    };
    auto u64 = [&](std::uint64_t v) {
        uchar b[8];
        qToLittleEndian(v, b);
        h.append(reinterpret_cast<const char*>(b), 8);
    };
    const std::uint64_t riffSize = (iRF64 ? 4 + 36 + 24 + 8 : 4 + 24 + 8) + iDataBytes;
    h.append(iRF64 ? "RF64" : "RIFF");
    u32(iRF64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(riffSize));
    h.append("WAVE");
    if (iRF64) {
        h.append("ds64");
        u32(28);
        u64(riffSize);
        u64(iDataBytes);
        u64(blockAlign ? iDataBytes / blockAlign : 0);
        u32(0);
    }
    h.append("fmt ");
    u32(16);
    u16(iFloat ? 3 : 1);
    u16(static_cast<std::uint16_t>(iChannels));
    u32(iRate);
    u32(iRate * blockAlign);
    u16(blockAlign);
    u16(bits);
    h.append("data");
    u32(iRF64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(iDataBytes));
    return h;
}

bool IsWav(TEncoderFileFormat iFormat)
{
    return iFormat == effWAV16 || iFormat == effWAV16RF64 || iFormat == effWAV32
        || iFormat == effWAV32RF64;
}

} // namespace

const TClassInfo& TBassFileEncoder::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassFileEncoder, TUpdateObject>(
        "TBassFileEncoder", Attributes(ClassIDAttribute("TBassFileEncoder")));
    return sInfo;
}

TBassFileEncoder::TBassFileEncoder(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
}

HRESULT TBassFileEncoder::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileEncoder>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

bool TBassFileEncoder::MustTranscode(const Ref<IFileEncoderSettings>& iSettings,
    const Ref<IFileData>& iData, TTranscodeCondition iCondition)
{
    Ref<IBassFileEncoderSettings> settings = BassSettings(iSettings);
    if (iCondition == tcNever)
        return false;
    if (iCondition == tcAlways)
        return true;
    const TEncoderFileFormat format = settings->GetAudioFormat();
    const TEncoderStereoMode mode = settings->GetMode();
    if (format == effCustom)
        return true;
    TDecoder decoder;
    OpenDecoder(iData, decoder);
    const std::uint32_t channels = decoder.Info.Channels;
    const std::uint32_t type = decoder.Info.Type;
    if (mode != esmMono && channels != 2)
        return true;
    if (mode == esmMono && channels != 1)
        return true;
    switch (format) {
    case effMP3:
        return type != audiolib::ctype::MP3;
    case effMP2:
        return type != audiolib::ctype::MP2;
    case effOgg:
        return type != audiolib::ctype::Ogg;
    case effOpus:
        return type != audiolib::ctype::Opus;
    case effFLAC:
        return type != audiolib::ctype::FLAC && type != audiolib::ctype::FLACOgg;
    case effWAV16:
    case effWAV16RF64:
        return type != (audiolib::ctype::WavFlag | 1);
    case effWAV32:
    case effWAV32RF64:
        return type != (audiolib::ctype::WavFlag | 3);
    case effCustom:
        return true;
    case effCustom32:
        return false;
    }
    return true;
}

QStringList TBassFileEncoder::EncoderCommand(TEncoderFileFormat iFormat, TEncoderStereoMode iMode,
    std::int32_t iBitrate, const QString& iOptions, const QString& iOutput, std::uint32_t iRate,
    std::uint32_t iChannels)
{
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
    QStringList c;
    switch (iFormat) {
    case effMP3: {
        checkChannels("LAME");
        c << QStringLiteral("lame") << QStringLiteral("-m");
        if (iChannels == 1)
            c << QStringLiteral("m");
        else if (iMode == esmMono)
            c << QStringLiteral("s") << QStringLiteral("-a");
        else
            c << LameMode(iMode);
        c << QStringLiteral("-r") << QStringLiteral("--bitwidth") << QStringLiteral("16")
          << QStringLiteral("-s") << KiloHertz(iRate) << QStringLiteral("-b") << bitrate << options
          << QStringLiteral("-") << iOutput;
        break;
    }
    case effMP2:
        checkChannels("TwoLAME");
        c << QStringLiteral("twolame") << QStringLiteral("-r") << QStringLiteral("--samplesize")
          << QStringLiteral("16") << QStringLiteral("-s") << rate << QStringLiteral("-N")
          << channels << QStringLiteral("-m");
        if (iChannels == 1)
            c << QStringLiteral("m");
        else if (iMode == esmMono)
            c << QStringLiteral("s") << QStringLiteral("-a");
        else
            c << TwoLameMode(iMode);
        c << QStringLiteral("-b") << bitrate << options << QStringLiteral("-") << iOutput;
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
        c << QStringLiteral("flac") << QStringLiteral("--force-raw-format")
          << QStringLiteral("--endian=little") << QStringLiteral("--sign=signed")
          << QStringLiteral("--channels=") + channels << QStringLiteral("--bps=16")
          << QStringLiteral("--sample-rate=") + rate << options << QStringLiteral("--ogg")
          << QStringLiteral("-o") << iOutput << QStringLiteral("-");
        break;
    case effCustom:
    case effCustom32:
        // Each argument of the command gets its placeholders filled on its own: a file
        // name with blanks stays one argument.
        for (QString argument : options) {
            argument.replace(QStringLiteral("$FILENAME"), iOutput);
            argument.replace(QStringLiteral("$SAMPLERATE"), rate);
            argument.replace(QStringLiteral("$CHANNELS"), channels);
            c << argument;
        }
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

void TBassFileEncoder::EncodeFileData(const Ref<IFileEncoderSettings>& iSettings,
    const Ref<IFileData>& iData, QString& ioFilename, const Ref<IProgressIndicator>& iProgress)
{
    Ref<IBassFileEncoderSettings> settings = BassSettings(iSettings);
    const TEncoderFileFormat format = settings->GetAudioFormat();
    const TEncoderStereoMode mode = settings->GetMode();
    const std::int32_t bitrate = settings->GetBitrate();
    const QString options = settings->GetEncoderOptions();
    const QString extension = settings->GetEffectiveExtension();
    if (QFileInfo(ioFilename).suffix().isEmpty() && !extension.isEmpty())
        ioFilename += u'.' + extension;
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);

    TDecoder decoder;
    OpenDecoder(iData, decoder);
    const std::int64_t length = audiolib::GetLength(decoder.Channel);
    BassCheck(QStringLiteral("BASS_ChannelGetLength"), length >= 0);
    const std::uint32_t rate = decoder.Info.Rate;
    const std::uint32_t channels = decoder.Info.Channels;

    // Written beside the final name, renamed into place at the end.
    const QString partial = ioFilename + QStringLiteral(".part");
    QFile::remove(partial);
    const QStringList command
        = EncoderCommand(format, mode, bitrate, options, partial, rate, channels);
    const bool floatInput = format == effCustom32 || format == effWAV32 || format == effWAV32RF64;
    QProcess encoder;
    QFile wav(partial);
    std::uint64_t dataBytes = 0;
    if (IsWav(format)) {
        if (!wav.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(
                _("Error starting encoder for %1: %2").arg(ioFilename, wav.errorString()));
        wav.write(WavHeader(
            floatInput, format == effWAV16RF64 || format == effWAV32RF64, rate, channels, 0));
    } else {
        encoder.setProcessChannelMode(QProcess::SeparateChannels);
        encoder.setStandardOutputFile(QProcess::nullDevice());
        encoder.start(command.first(), command.mid(1));
        if (!encoder.waitForStarted()) {
            throw Exception(_("Error starting encoder process %1: %2")
                                .arg(command.join(u' '), _("%1 missing?").arg(command.first())));
        }
    }
    // Until the file is in place, any way out stops the encoder and removes its output.
    struct TCleanup {
        QProcess& Encoder;
        QFile& Output;
        QString Partial;
        bool Done = false;
        ~TCleanup()
        {
            if (Done)
                return;
            if (Encoder.state() != QProcess::NotRunning) {
                Encoder.kill();
                Encoder.waitForFinished();
            }
            Output.close();
            QFile::remove(Partial);
        }
    } cleanup { encoder, wav, partial };
    auto fail = [&](const QString& iReason) {
        throw Exception(_("Error starting encoder for %1: %2").arg(ioFilename, iReason));
    };

    std::vector<float> block(kBlockBytes / sizeof(float));
    QByteArray bytes;
    {
        Ref<ISimpleProgressIndicatorAccess> access
            = progress->StartSimpleProgress(length, rmPercent);
        std::int64_t total = 0;
        for (;;) {
            const std::int32_t got = audiolib::ReadData(decoder.Channel, block.data(), kBlockBytes);
            if (got <= 0)
                break;
            const std::size_t samples = static_cast<std::size_t>(got) / sizeof(float);
            if (floatInput)
                ToFloat32(block.data(), samples, bytes);
            else
                ToInt16(block.data(), samples, bytes);
            if (IsWav(format)) {
                if (wav.write(bytes) != bytes.size())
                    fail(wav.errorString());
            } else {
                encoder.write(bytes);
                while (encoder.bytesToWrite() > 0)
                    if (!encoder.waitForBytesWritten(kFinishTimeoutMs))
                        fail(QString::fromLocal8Bit(encoder.readAllStandardError()).trimmed());
            }
            dataBytes += static_cast<std::uint64_t>(bytes.size());
            total += got;
            if (access)
                access->SetPosition(total);
        }
    }
    if (IsWav(format)) {
        if (!wav.seek(0)
            || !wav.write(WavHeader(floatInput, format == effWAV16RF64 || format == effWAV32RF64,
                rate, channels, dataBytes))
            || !wav.flush())
            fail(wav.errorString());
        wav.close();
    } else {
        encoder.closeWriteChannel();
        if (!encoder.waitForFinished(kFinishTimeoutMs)
            || encoder.exitStatus() != QProcess::NormalExit || encoder.exitCode() != 0
            || !QFileInfo::exists(partial))
            fail(QString::fromLocal8Bit(encoder.readAllStandardError()).trimmed().right(500));
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(),
        QFile::encodeName(ioFilename).toStdString(), error);
    if (error)
        fail(QString::fromStdString(error.message()));
    cleanup.Done = true;
}
