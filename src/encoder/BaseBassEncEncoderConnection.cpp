/*
 * Turns the stored stream settings into the command for an external encoder and into the content
 * type of its output. CurrentParts reads the settings and the downmix's real sample rate,
 * EncoderCommandParts lays them out by format, and the result is either joined for display or
 * split into arguments. Both forms come from the same parts, so they cannot drift apart. A downmix
 * must exist before either is asked for.
 */
#include "encoder/BaseBassEncEncoderConnection.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"

#include <QProcess>

const TClassInfo& TBaseBassEncEncoderConnection::ClassInfo()
{
    using T = TBaseBassEncEncoderConnection;
    // The fields carry the same mark that Store uses in the header. Their defaults repeat the
    // initial values of the members, so a change to one needs the other.
    constexpr std::uint32_t kChange = cdECConnectionDetails;
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseEncoderConnection>(
        "TBaseBassEncEncoderConnection",
        Attributes(PersistentFields(
            Field(&T::fHostname, PersistentStringAttribute("Hostname", "", 0, kChange)),
            Field(&T::fPort, PersistentIntegerAttribute("Port", 8000, 0, kChange)),
            Field(&T::fAudioFormat, PersistentEnumAttribute("Format", "MP3", 0, kChange)),
            Field(&T::fBitrate, PersistentIntegerAttribute("Bitrate", 128, 0, kChange)),
            Field(&T::fMode, PersistentEnumAttribute("Mode", "JointStereo", 0, kChange)),
            Field(&T::fEncoderOptions, PersistentStringAttribute("EncoderOptions", "", 0, kChange)),
            Field(&T::fMimeType, PersistentStringAttribute("MIMEType", "", 0, kChange)),
            Field(&T::fTitle, PersistentStringAttribute("Title", "", 0, kChange)),
            Field(&T::fURL, PersistentStringAttribute("URL", "", 0, kChange)),
            Field(&T::fGenre, PersistentStringAttribute("Genre", "", 0, kChange)),
            Field(&T::fAIM, PersistentStringAttribute("AIM", "", 0, kChange)),
            Field(&T::fIRC, PersistentStringAttribute("IRC", "", 0, kChange)),
            Field(&T::fICQ, PersistentStringAttribute("ICQ", "", 0, kChange)),
            Field(&T::fDescription, PersistentStringAttribute("Description", "", 0, kChange)),
            Field(&T::fCountListeners,
                PersistentOnOffAttribute("CountListeners", true, 0, kChange)))));
    return sInfo;
}

TBaseBassEncEncoderConnection::TBaseBassEncEncoderConnection(const Ref<IInstanceData>& iInstance)
    : TBaseEncoderConnection(iInstance)
{
    // Keeps BuildDownmix from deriving the count from the stream: the encoder commands below state
    // or assume two input channels, mono mode included.
    fForcedChannelCount = 2;
}

HRESULT TBaseBassEncEncoderConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassEncEncoderConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseEncoderConnection::QueryInterface(iIID, oObject);
}

TBassStreamingFormats TBaseBassEncEncoderConnection::GetAllowedAudioFormats()
{
    return { sfMP3, sfOggVorbis, sfOpus, sfFLAC, sfCustom };
}

std::int32_t TBaseBassEncEncoderConnection::GetStreamSamplerate()
{
    TReadScope read(this);
    audiolib::TChannelInfo info;
    // The handle is tested first: without a downmix no library call is made, so LastError would be
    // stale and the handle error is reported instead.
    if (fDownmix == 0 || !audiolib::GetChannelInfo(fDownmix, info) || info.Rate == 0)
        throw Exception(_("Error determining stream samplerate for encoder %1: %2")
                            .arg(GetObjectClassDescription(),
                                audiolib::ErrorText(fDownmix == 0 ? audiolib::TErrorCode::Handle
                                                                  : audiolib::LastError())));
    return static_cast<std::int32_t>(info.Rate);
}

QStringList TBaseBassEncEncoderConnection::EncoderCommandParts(TBassStreamingFormat iFormat,
    TAudioMode iMode, std::int32_t iRate, std::int32_t iBitrate, const QString& iOptions)
{
    const QString rate = QString::number(iRate);
    const QString bitrate = QString::number(iBitrate);
    // The input stays stereo in mono mode, and the encoder is told to mix it down itself. The FLAC
    // command takes neither mode nor bitrate.
    const bool mono = iMode == amMono;
    switch (iFormat) {
    case sfMP3: {
        // The mono text holds two arguments in one part; PartsToArguments splits it into "m" and
        // "-a".
        const QString mode = mono ? QStringLiteral("m -a")
            : iMode == amStereo   ? QStringLiteral("s")
                                  : QStringLiteral("j");
        // Joint stereo at 44100 Hz and 128 kbit/s without options reads "lame -m j -r -s 44100 -b
        // 128  -", with two blanks where the empty options stand.
        return { QStringLiteral("lame"), QStringLiteral("-m"), mode, QStringLiteral("-r"),
            QStringLiteral("-s"), rate, QStringLiteral("-b"), bitrate, iOptions,
            QStringLiteral("-") };
    }
    case sfOggVorbis:
        return { QStringLiteral("oggenc"), QStringLiteral("-r"), QStringLiteral("-R"), rate,
            QStringLiteral("-m"), bitrate, QStringLiteral("-M"), bitrate,
            mono ? QStringLiteral("--downmix") : QString(), iOptions, QStringLiteral("-") };
    case sfOpus:
        return { QStringLiteral("opusenc"), QStringLiteral("--raw"), QStringLiteral("--raw-bits"),
            QStringLiteral("16"), QStringLiteral("--raw-rate"), rate, QStringLiteral("--raw-chan"),
            QStringLiteral("2"), QStringLiteral("--bitrate"), bitrate,
            mono ? QStringLiteral("--downmix-mono") : QString(), iOptions, QStringLiteral("-"),
            QStringLiteral("-") };
    case sfFLAC:
        return { QStringLiteral("flac"), QStringLiteral("--force-raw-format"),
            QStringLiteral("--endian=little"), QStringLiteral("--sign=signed"),
            QStringLiteral("--channels=2"), QStringLiteral("--bps=16"),
            QStringLiteral("--sample-rate=") + rate, iOptions, QStringLiteral("--ogg"),
            QStringLiteral("-"), QStringLiteral("-") };
    case sfCustom:
        break;
    }
    return { iOptions };
}

QStringList TBaseBassEncEncoderConnection::PartsToArguments(const QStringList& iParts)
{
    // An empty part splits into nothing and so vanishes, while --title "My Radio" in the options
    // becomes two arguments, the second with its blank kept.
    QStringList arguments;
    for (const QString& part : iParts)
        arguments << QProcess::splitCommand(part);
    return arguments;
}

QStringList TBaseBassEncEncoderConnection::CurrentParts()
{
    // Holds one read scope over all the settings; GetStreamSamplerate opens another inside it, so
    // read scopes must nest. The rate is fetched for custom streams too, which therefore also
    // raise without a downmix.
    TReadScope read(this);
    return EncoderCommandParts(
        fAudioFormat, fMode, GetStreamSamplerate(), fBitrate, fEncoderOptions);
}

QString TBaseBassEncEncoderConnection::GetEncoderCommandLine()
{
    return CurrentParts().join(u' ');
}

QStringList TBaseBassEncEncoderConnection::GetEncoderArguments()
{
    return PartsToArguments(CurrentParts());
}

QString TBaseBassEncEncoderConnection::GetContentType()
{
    TReadScope read(this);
    // Opus and FLAC share the Ogg type because their encoders write an Ogg container; FLAC does so
    // through its --ogg switch.
    switch (fAudioFormat) {
    case sfMP3:
        return QStringLiteral("audio/mpeg");
    case sfOggVorbis:
    case sfOpus:
    case sfFLAC:
        return QStringLiteral("audio/ogg");
    case sfCustom:
        break;
    }
    return fMimeType;
}
