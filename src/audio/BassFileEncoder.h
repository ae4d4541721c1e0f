#pragma once

// TBassFileEncoder: decodes file data and encodes it into a file of the settings'
// format. MP3, MP2, Ogg Vorbis, Opus, FLAC and the custom formats go through their
// encoder programs (lame, twolame, oggenc, opusenc, flac, or the custom command), which
// read raw little-endian samples on their standard input: 16-bit, or 32-bit float for
// the 32-bit custom format. The programs are started from an argument vector, never
// through a shell, so no text of the settings or of a file name is read as a command.
// WAV (16-bit PCM or 32-bit float, optionally RF64) is written by the encoder itself.
// The encoded file is written beside its final name and renamed into place when the
// encoder succeeded; a failure leaves no file behind (TFileEncoderStream).
//
// Threads: a run is synchronous on the calling thread (an import worker).

#include "audio/BassFileEncoderIntf.h"
#include "audio/FileEncoderStream.h"

#include "core/UpdateObject.h"

#include <memory>

class TBassFileEncoder : public TUpdateObject, public virtual IBassFileEncoder {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassFileEncoder(const Ref<IInstanceData>& iInstance);
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool MustTranscode(const Ref<IFileEncoderSettings>& iSettings, const Ref<IFileData>& iData,
        TTranscodeCondition iCondition) override;
    void EncodeFileData(const Ref<IFileEncoderSettings>& iSettings, const Ref<IFileData>& iData,
        QString& ioFilename, const Ref<IProgressIndicator>& iProgress) override;

    void EncodeFileDataToStream(const Ref<IFileEncoderSettings>& iSettings,
        const Ref<IFileData>& iData, const Ref<IWritableStream>& iStream,
        const Ref<IProgressIndicator>& iProgress) override;
    void EncodeFileDataToStreamWithCallback(const Ref<IFileEncoderSettings>& iSettings,
        const Ref<IFileData>& iData, const Ref<IProgressIndicator>& iProgress,
        const TFileEncoderCallback& iCallback, const Ref<IWritableStream>& iStream) override;

    // Starts an encoder of the settings' format for samples of iRate and iChannels,
    // writing ioFilename, to which "." and the settings' extension are added when it has
    // none (the caller gets the name back); "-" hands the encoded bytes to iCallback.
    // The caller writes the samples and finishes the run (TFileEncoderStream); iInPlace
    // writes a recording under its final name from the start.
    std::unique_ptr<TFileEncoderStream> SetupEncoder(const Ref<IFileEncoderSettings>& iSettings,
        std::uint32_t iRate, std::uint32_t iChannels, QString& ioFilename,
        TFileEncoderStream::TOutputCallback iCallback = {}, std::uint64_t iExpectedFrames = 0,
        bool iInPlace = false);
    std::int32_t GetBytesPerSecond() override { return fBytesPerSecond; }

    // The settings' format; "Invalid encoder settings class" for settings of another kind.
    static TFileEncoderStream::TFormat FormatOf(const Ref<IFileEncoderSettings>& iSettings);

protected:
    ~TBassFileEncoder() override = default;

private:
    void Transcode(const Ref<IFileEncoderSettings>& iSettings, const Ref<IFileData>& iData,
        QString& ioFilename, const Ref<IProgressIndicator>& iProgress,
        TFileEncoderStream::TOutputCallback iCallback);

    std::int32_t fBytesPerSecond = 0;
};
