/*
 * Holds the encoder's format choice as persistent configuration and derives from it the file
 * extension, MIME type and summary text. ClassInfo ties each field to its key and default. An
 * extension or MIME type left empty falls back to the default of the chosen format, and the
 * getters that combine several fields read them under one read lock.
 */
#include "audio/BassFileEncoderSettings.h"

#include "core/ConfigIntf.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

// The two long lists run in parallel: the caption at a position belongs to the name at the same
// position, so an added format needs an entry in both, in the order of the enumeration.
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderFileFormat>()
{
    static const TEnumTypeInfo kInfo { "TEncoderFileFormat", "eff",
        { "effMP3", "effMP2", "effOgg", "effOpus", "effFLAC", "effWAV16", "effWAV16RF64",
            "effWAV32", "effWAV32RF64", "effCustom", "effCustom32" },
        { "MP3", "MP2 (requires twolame.exe)", "Ogg Vorbis", "Opus", "FLAC",
            "WAV (linear PCM, 16-bit)", "WAV (linear PCM, 16-bit, RF64)",
            "WAV (linear PCM, 32-bit)", "WAV (linear PCM, 32-bit, RF64)", "Custom",
            "Custom (32-bit)" },
        {} };
    return kInfo;
}

const TClassInfo& TBassFileEncoderSettings::ClassInfo()
{
    using T = TBassFileEncoderSettings;
    // The defaults here repeat the field initialisers in the class (effMP3, 128, esmStereo);
    // change both together.
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseConfigObject>("TBassFileEncoderSettings",
        Attributes(ClassIDAttribute("TBassFileEncoderSettings"),
            PersistentXMLNodeNameAttribute("EncoderSettings"),
            ClassDescriptionAttribute("File encoder settings"),
            PersistentFields(Field(&T::fAudioFormat, PersistentEnumAttribute("AudioFormat", "MP3")),
                Field(&T::fBitrate, PersistentIntegerAttribute("Bitrate", 128)),
                Field(&T::fMode, PersistentEnumAttribute("Mode", "Stereo")),
                Field(&T::fEncoderOptions, PersistentStringAttribute("EncoderOptions", "")),
                Field(&T::fFileExtension, PersistentStringAttribute("FileExtension", "")),
                Field(&T::fMimeType, PersistentStringAttribute("MimeType", "")))));
    return sInfo;
}

TBassFileEncoderSettings::TBassFileEncoderSettings(const Ref<IInstanceData>& iInstance)
    : TBaseConfigObject(iInstance)
{
}

HRESULT TBassFileEncoderSettings::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassFileEncoderSettings, IFileEncoderSettings>(this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TBaseConfigObject::QueryInterface(iIID, oObject);
}

// The custom formats have no extension of their own and give an empty string, on which the encoder
// leaves the file name as it is.
QString TBassFileEncoderSettings::DefaultExtension(TEncoderFileFormat iFormat)
{
    switch (iFormat) {
    case effMP3:
        return QStringLiteral("mp3");
    case effMP2:
        return QStringLiteral("mp2");
    case effOgg:
        return QStringLiteral("ogg");
    case effOpus:
        return QStringLiteral("opus");
    case effFLAC:
        return QStringLiteral("flac");
    case effWAV16:
    case effWAV16RF64:
    case effWAV32:
    case effWAV32RF64:
        return QStringLiteral("wav");
    case effCustom:
    case effCustom32:
        break;
    }
    return {};
}

QString TBassFileEncoderSettings::DefaultMimeType(TEncoderFileFormat iFormat)
{
    switch (iFormat) {
    case effMP3:
    case effMP2:
        return QStringLiteral("audio/mpeg");
    case effOgg:
    case effFLAC:
        return QStringLiteral("audio/ogg");
    case effOpus:
        return QStringLiteral("audio/opus");
    case effWAV16:
    case effWAV16RF64:
    case effWAV32:
    case effWAV32RF64:
        return QStringLiteral("audio/x-wav");
    case effCustom:
    case effCustom32:
        break;
    }
    // Custom formats get the generic binary type, so unlike the extension this result is not
    // empty.
    return QStringLiteral("application/octet-stream");
}

QString TBassFileEncoderSettings::GetEffectiveExtension()
{
    // One lock covers both fields, so the format used for the fallback belongs to the same state
    // as the extension.
    TReadScope read(this);
    // With effOgg and no extension set this gives "ogg"; a stored "oga" would win over it.
    return fFileExtension.isEmpty() ? DefaultExtension(fAudioFormat) : fFileExtension;
}

QString TBassFileEncoderSettings::GetEffectiveMimeType()
{
    TReadScope read(this);
    return fMimeType.isEmpty() ? DefaultMimeType(fAudioFormat) : fMimeType;
}

// Formats listed by name show bitrate and mode: at the default bitrate, MP3 begins "MP3, 128 kbps,
// " and ends with the mode's caption. MP2 is spelled out too, which keeps the program note in its
// caption out of the summary.
QString TBassFileEncoderSettings::GetSummary()
{
    TReadScope read(this);
    const TEnumTypeInfo& formats = EnumTypeInfo<TEncoderFileFormat>();
    const QString mode = _(EnumValueToCaption(&EnumTypeInfo<TEncoderStereoMode>(), fMode));
    switch (fAudioFormat) {
    case effMP3:
        return _("MP3, %1 kbps, %2").arg(fBitrate).arg(mode);
    case effMP2:
        return _("MP2, %1 kbps, %2").arg(fBitrate).arg(mode);
    case effOgg:
        return _("Ogg Vorbis, %1 kbps, %2").arg(fBitrate).arg(mode);
    case effOpus:
        return _("Opus, %1 kbps, %2").arg(fBitrate).arg(mode);
    default:
        // FLAC, WAV and the custom formats show their caption alone, without bitrate or mode.
        return _(EnumValueToCaption(&formats, fAudioFormat));
    }
}

// Returns the values from GetConfig without the "Enabled" key, which is not among the keys
// ClassInfo lists here.
Ref<IConfigValues> TBassFileEncoderSettings::GetEmbeddedConfig()
{
    Ref<IConfigValues> config = GetConfig();
    config->DeleteKey(QStringLiteral("Enabled"));
    return config;
}
