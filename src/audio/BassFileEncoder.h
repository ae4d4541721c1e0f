#pragma once

// TBassFileEncoder: decodes file data and encodes it into a file of the settings'
// format. MP3, MP2, Ogg Vorbis, Opus, FLAC and the custom formats go through their
// encoder programs (lame, twolame, oggenc, opusenc, flac, or the custom command), which
// read raw little-endian samples on their standard input: 16-bit, or 32-bit float for
// the 32-bit custom format. The programs are started from an argument vector, never
// through a shell, so no text of the settings or of a file name is read as a command.
// WAV (16-bit PCM or 32-bit float, optionally RF64) is written by the encoder itself.
// The encoded file is written beside its final name and renamed into place when the
// encoder succeeded; a failure leaves no file behind.
//
// Threads: a run is synchronous on the calling thread (an import worker).

#include "audio/FileEncoderIntf.h"

#include "core/UpdateObject.h"

#include <QStringList>

class TBassFileEncoder : public TUpdateObject, public virtual IFileEncoder {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassFileEncoder(const Ref<IInstanceData>& iInstance);
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool MustTranscode(const Ref<IFileEncoderSettings>& iSettings, const Ref<IFileData>& iData,
        TTranscodeCondition iCondition) override;
    void EncodeFileData(const Ref<IFileEncoderSettings>& iSettings, const Ref<IFileData>& iData,
        QString& ioFilename, const Ref<IProgressIndicator>& iProgress) override;

    // The encoder program and its arguments for the format, writing iOutput from raw
    // samples of iRate and iChannels on standard input; empty for the formats written
    // here (WAV). Raises "Invalid channel count %d for LAME" (and TwoLAME) for more than
    // two channels, "No command given for the custom encoder" for an empty custom command.
    static QStringList EncoderCommand(TEncoderFileFormat iFormat, TEncoderStereoMode iMode,
        std::int32_t iBitrate, const QString& iOptions, const QString& iOutput, std::uint32_t iRate,
        std::uint32_t iChannels);

protected:
    ~TBassFileEncoder() override = default;
};
