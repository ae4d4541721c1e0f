#pragma once

// The file encoder: turns decoded audio into a file of a chosen format, and decides
// whether a file must be transcoded before it is stored (database import, uploads). Its
// settings object holds the format; it is a configuration object of its own, nested in
// the configurations that use it.

#include "core/ConfigObjectIntf.h"
#include "core/EnumRoutines.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>
#include <functional>

class IFileData;
class IProgressIndicator;
class IWritableStream;

// Receives each block of encoded bytes of a transcoding run.
using TFileEncoderCallback = std::function<void(const char* iData, std::int32_t iLength)>;

enum TEncoderFileFormat {
    effMP3,
    effMP2,
    effOgg,
    effOpus,
    effFLAC,
    effWAV16,
    effWAV16RF64,
    effWAV32,
    effWAV32RF64,
    effCustom,
    effCustom32
};
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderFileFormat>();

enum TEncoderStereoMode { esmMono, esmStereo, esmLRStereo, esmMSStereo, esmDualMono };
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderStereoMode>();

enum TTranscodeCondition { tcNever, tcOtherFormat, tcAlways };
template <> const TEnumTypeInfo& EnumTypeInfo<TTranscodeCondition>();

// Getters read under the read lock; setters change a field inside an update, and only
// for a new value.
class IFileEncoderSettings : public virtual IBaseConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{4E7B1C92-8A35-4D6F-B0E2-93C5A7D1F846}");

    virtual TEncoderFileFormat GetAudioFormat() = 0;
    virtual void SetAudioFormat(TEncoderFileFormat iValue) = 0;
    // kbps.
    virtual std::int32_t GetBitrate() = 0;
    virtual void SetBitrate(std::int32_t iValue) = 0;
    virtual TEncoderStereoMode GetMode() = 0;
    virtual void SetMode(TEncoderStereoMode iValue) = 0;
    // Further arguments of the encoder program; for the custom formats its whole command
    // with the placeholders $FILENAME, $SAMPLERATE and $CHANNELS. Split into arguments at
    // blanks; double quotes keep blanks inside one argument, and three double quotes in a
    // row stand for one literal quote. Nothing goes through a shell.
    virtual QString GetEncoderOptions() = 0;
    virtual void SetEncoderOptions(const QString& iValue) = 0;
    // Without a dot; empty for the format's own.
    virtual QString GetFileExtension() = 0;
    virtual void SetFileExtension(const QString& iValue) = 0;
    // Empty for the format's own.
    virtual QString GetMimeType() = 0;
    virtual void SetMimeType(const QString& iValue) = 0;
    virtual QString GetEffectiveExtension() = 0;
    virtual QString GetEffectiveMimeType() = 0;
    // One line for users: "MP3, 128 kbps, joint stereo", or the format's caption.
    virtual QString GetSummary() = 0;
    // Chooses 16-bit WAV.
    virtual void PreferLinear() = 0;
};

class IFileEncoder : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{B3D96F05-1E2A-4C87-9A4B-6F0D8E2C57A1}");

    // tcNever: false; tcAlways: true; tcOtherFormat: true when the file's format, or its
    // channel layout, differs from what the settings produce.
    virtual bool MustTranscode(const Ref<IFileEncoderSettings>& iSettings,
        const Ref<IFileData>& iData, TTranscodeCondition iCondition)
        = 0;
    // Encodes the data into the file ioFilename, to which "." and the settings' extension
    // are added when it has none (the caller gets the name back). iProgress may be null.
    virtual void EncodeFileData(const Ref<IFileEncoderSettings>& iSettings,
        const Ref<IFileData>& iData, QString& ioFilename, const Ref<IProgressIndicator>& iProgress)
        = 0;
    // The encoded bytes written to iStream.
    virtual void EncodeFileDataToStream(const Ref<IFileEncoderSettings>& iSettings,
        const Ref<IFileData>& iData, const Ref<IWritableStream>& iStream,
        const Ref<IProgressIndicator>& iProgress)
        = 0;
    // The encoded bytes written to iStream when given, then handed to iCallback when given.
    virtual void EncodeFileDataToStreamWithCallback(const Ref<IFileEncoderSettings>& iSettings,
        const Ref<IFileData>& iData, const Ref<IProgressIndicator>& iProgress,
        const TFileEncoderCallback& iCallback, const Ref<IWritableStream>& iStream)
        = 0;
};
