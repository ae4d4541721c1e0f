#pragma once

// TBassFileEncoderSettings: the format the file encoder writes: MP3, MP2, Ogg Vorbis,
// Opus and FLAC through their encoder programs, 16- or 32-bit WAV (optionally RF64)
// written by the engine itself, or a custom encoder program. A configuration object
// (XML element "EncoderSettings") with the keys AudioFormat, Bitrate, Mode,
// EncoderOptions, FileExtension and MimeType.
//
// Threads: any; getters under the read lock, setters inside an update.

#include "audio/BassFileEncoderSettingsIntf.h"

#include "core/BaseConfigObject.h"

class TBassFileEncoderSettings : public TBaseConfigObject, public virtual IBassFileEncoderSettings {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassFileEncoderSettings(const Ref<IInstanceData>& iInstance);
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The default extension and MIME type of each format.
    static QString DefaultExtension(TEncoderFileFormat iFormat);
    static QString DefaultMimeType(TEncoderFileFormat iFormat);

    TEncoderFileFormat GetAudioFormat() override { return ReadField(fAudioFormat); }
    void SetAudioFormat(TEncoderFileFormat iValue) override
    {
        UpdateFieldDefault(fAudioFormat, iValue);
    }
    std::int32_t GetBitrate() override { return ReadField(fBitrate); }
    void SetBitrate(std::int32_t iValue) override { UpdateFieldDefault(fBitrate, iValue); }
    TEncoderStereoMode GetMode() override { return ReadField(fMode); }
    void SetMode(TEncoderStereoMode iValue) override { UpdateFieldDefault(fMode, iValue); }
    QString GetEncoderOptions() override { return ReadField(fEncoderOptions); }
    void SetEncoderOptions(const QString& iValue) override
    {
        UpdateFieldDefault(fEncoderOptions, iValue);
    }
    QString GetFileExtension() override { return ReadField(fFileExtension); }
    void SetFileExtension(const QString& iValue) override
    {
        UpdateFieldDefault(fFileExtension, iValue);
    }
    QString GetMimeType() override { return ReadField(fMimeType); }
    void SetMimeType(const QString& iValue) override { UpdateFieldDefault(fMimeType, iValue); }
    QString GetEffectiveExtension() override;
    QString GetEffectiveMimeType() override;
    QString GetSummary() override;
    void PreferLinear() override { SetAudioFormat(effWAV16); }
    Ref<IConfigValues> GetEmbeddedConfig() override;

protected:
    ~TBassFileEncoderSettings() override = default;

private:
    TEncoderFileFormat fAudioFormat = effMP3;
    std::int32_t fBitrate = 128;
    TEncoderStereoMode fMode = esmStereo;
    QString fEncoderOptions;
    QString fFileExtension;
    QString fMimeType;
};
