/*
 * Decodes file data to float samples and feeds them to an encoder stream that writes either a
 * named file or a callback. The public encode methods all end in Transcode, which opens a decoder,
 * gets an encoder from SetupEncoder, copies block by block and finishes the encoder. The file name
 * "-" selects callback output, and the two stream methods use it. MustTranscode opens the same
 * kind of decoder, but only to compare the source's type and channel count with the settings.
 */
#include "audio/BassFileEncoder.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassFileEncoderSettingsIntf.h"
#include "audio/FileDataStream.h"
#include "audio/FileEncoderStream.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "audio/intf/FileDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"

#include "platform/audiolib/AudioLib.h"

#include <QFileInfo>

#include <vector>

namespace {

// Bytes of decoded float samples pulled at a time.
constexpr std::uint32_t kBlockBytes = 131072;

// Owns a decoding channel together with the view it reads from. The destructor body frees the
// channel before the members are destroyed, so this object's reference to the view outlasts the
// channel. It also cleans up after an OpenDecoder that throws halfway.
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
    // The channel gets only a raw pointer to the view; the reference in View is what this code
    // relies on to keep it alive.
    oDecoder.Channel = audiolib::CreateUserFileStream(audiolib::TFileSystem::NoBuffer,
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, StreamFileProcs(),
        oDecoder.View.get());
    BassCheck(QStringLiteral("BASS_StreamCreateFileUser"), oDecoder.Channel != 0);
    BassCheck(QStringLiteral("BASS_ChannelGetInfo"),
        audiolib::GetChannelInfo(oDecoder.Channel, oDecoder.Info));
}

Ref<IBassFileEncoderSettings> BassSettings(const Ref<IFileEncoderSettings>& iSettings)
{
    // Settings that lack the interface end in an exception, so callers can use the result without
    // a null check.
    Ref<IBassFileEncoderSettings> settings = Supports<IBassFileEncoderSettings>(iSettings);
    if (!settings)
        throw Exception(QStringLiteral("Invalid encoder settings class"));
    return settings;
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
    if (QueryInterfaceOf<IBassFileEncoder, IFileEncoder>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// The settings are checked before the condition, so settings of the wrong class throw even for
// tcNever. The data are opened only when the condition and the format leave the answer open.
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
    // Every mode but mono wants exactly two channels, and mono wants exactly one. A mono MP3 with
    // MP3 settings in a stereo mode is therefore transcoded although its type matches.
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
        // FLAC is accepted both in its native container and inside Ogg.
        return type != audiolib::ctype::FLAC && type != audiolib::ctype::FLACOgg;
    case effWAV16:
    case effWAV16RF64:
        // The low part is the WAVE format tag: 1 is PCM, and 3 further down is IEEE float.
        return type != (audiolib::ctype::WavFlag | 1);
    case effWAV32:
    case effWAV32RF64:
        return type != (audiolib::ctype::WavFlag | 3);
    case effCustom:
        return true;
    case effCustom32:
        return false;
    }
    // Reached only for a value outside the enumerators handled above; it counts as needing a
    // transcode.
    return true;
}

TFileEncoderStream::TFormat TBassFileEncoder::FormatOf(const Ref<IFileEncoderSettings>& iSettings)
{
    Ref<IBassFileEncoderSettings> settings = BassSettings(iSettings);
    return { settings->GetAudioFormat(), settings->GetMode(), settings->GetBitrate(),
        settings->GetEncoderOptions() };
}

std::unique_ptr<TFileEncoderStream> TBassFileEncoder::SetupEncoder(
    const Ref<IFileEncoderSettings>& iSettings, std::uint32_t iRate, std::uint32_t iChannels,
    QString& ioFilename, TFileEncoderStream::TOutputCallback iCallback,
    std::uint64_t iExpectedFrames, bool iInPlace)
{
    const TFileEncoderStream::TFormat format = FormatOf(iSettings);
    const QString extension = iSettings->GetEffectiveExtension();
    // "song" with extension "mp3" becomes "song.mp3". Any existing suffix is kept, so "song.wav"
    // and also "my.song" stay unchanged, as does every name when the extension is empty.
    if (ioFilename != QLatin1String("-") && QFileInfo(ioFilename).suffix().isEmpty()
        && !extension.isEmpty())
        ioFilename += u'.' + extension;
    auto encoder = std::make_unique<TFileEncoderStream>(
        format, ioFilename, iRate, iChannels, std::move(iCallback), iExpectedFrames, iInPlace);
    // Set only once the encoder exists; if its construction throws, the rate of the previous one
    // remains.
    fBytesPerSecond = encoder->GetBytesPerSecond();
    return encoder;
}

void TBassFileEncoder::Transcode(const Ref<IFileEncoderSettings>& iSettings,
    const Ref<IFileData>& iData, QString& ioFilename, const Ref<IProgressIndicator>& iProgress,
    TFileEncoderStream::TOutputCallback iCallback)
{
    // Called only for its check, so wrong settings fail before any data are opened.
    BassSettings(iSettings);
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    TDecoder decoder;
    OpenDecoder(iData, decoder);
    const std::int64_t length = audiolib::GetLength(decoder.Channel);
    BassCheck(QStringLiteral("BASS_ChannelGetLength"), length >= 0);
    const std::uint32_t channels = decoder.Info.Channels;
    // The length is in bytes of decoded float samples. For stereo, 3528000 bytes / (2 * 4) give
    // 441000 frames, ten seconds at 44100 Hz.
    const std::uint64_t frames = static_cast<std::uint64_t>(length) / (channels * sizeof(float));
    std::unique_ptr<TFileEncoderStream> encoder = SetupEncoder(
        iSettings, decoder.Info.Rate, channels, ioFilename, std::move(iCallback), frames);
    std::vector<float> block(kBlockBytes / sizeof(float));
    {
        // Progress is counted in decoded bytes, the unit of length. The enclosing block drops this
        // reference before the encoder is finished.
        Ref<ISimpleProgressIndicatorAccess> access
            = progress->StartSimpleProgress(length, rmPercent);
        std::int64_t total = 0;
        for (;;) {
            const std::int32_t got = audiolib::ReadData(decoder.Channel, block.data(), kBlockBytes);
            if (got <= 0)
                break;
            // Write takes frames, not bytes: a full stereo block of 131072 bytes is 32768 floats,
            // or 16384 frames.
            encoder->Write(block.data(), static_cast<std::size_t>(got) / sizeof(float) / channels);
            total += got;
            if (access)
                access->SetPosition(total);
        }
    }
    // Skipped when anything above throws; the encoder is then destroyed unfinished.
    encoder->Finish();
}

void TBassFileEncoder::EncodeFileData(const Ref<IFileEncoderSettings>& iSettings,
    const Ref<IFileData>& iData, QString& ioFilename, const Ref<IProgressIndicator>& iProgress)
{
    // The name never stays "-" here: that is the callback's.
    if (ioFilename == QLatin1String("-"))
        ioFilename = QStringLiteral("./-");
    Transcode(iSettings, iData, ioFilename, iProgress, {});
}

void TBassFileEncoder::EncodeFileDataToStream(const Ref<IFileEncoderSettings>& iSettings,
    const Ref<IFileData>& iData, const Ref<IWritableStream>& iStream,
    const Ref<IProgressIndicator>& iProgress)
{
    EncodeFileDataToStreamWithCallback(iSettings, iData, iProgress, {}, iStream);
}

void TBassFileEncoder::EncodeFileDataToStreamWithCallback(
    const Ref<IFileEncoderSettings>& iSettings, const Ref<IFileData>& iData,
    const Ref<IProgressIndicator>& iProgress, const TFileEncoderCallback& iCallback,
    const Ref<IWritableStream>& iStream)
{
    QString name = QStringLiteral("-");
    // Capturing by reference works because Transcode owns the encoder and destroys it before
    // returning. Stream and callback are each optional; with both present, the stream gets the
    // bytes first.
    Transcode(iSettings, iData, name, iProgress, [&](const char* iBytes, qsizetype iLength) {
        if (iStream)
            iStream->Write(iBytes, static_cast<std::int32_t>(iLength));
        if (iCallback)
            iCallback(iBytes, static_cast<std::int32_t>(iLength));
    });
}
