#pragma once

// TAircheckEncoderConnection: records the connection's downmix of the encoder output (an
// "aircheck") into audio files while the encoder is connected, each named by a date-time
// template, a new file every SplitDuration minutes of audio when that is set, each with a
// cue sheet of the items heard in it when CueSheetEnabled is set.
//
// Files: the folder "Directory" (sub-folders of the template, written with either
// separator, are made as needed) and the expanded "FilenameFormat" plus the encoder's
// extension. A name that is taken (a template without seconds, a reconnect within the
// same second) gets " (1)", " (2)" ... before the extension, so nothing recorded is
// overwritten. The file is written under its final name from the start and keeps what was
// recorded when the encoder fails.
//
// Cue sheets: "<file>.cue" beside the file, UTF-8 with a byte-order mark (the legacy code
// page with "CueSheetLegacyCodePage"), made with the file and added to after every item
// of the types "CueSheetItemTypes", in the connection's regions; the index of an entry is
// where the item starts in the recorded audio. A sheet that cannot be written is logged
// and never stops the recording.
//
// Failures: a file that cannot be started (folder, settings, missing encoder program)
// leaves the connection in ecsError until it is activated again. An encoder that ends on
// its own within a second of its start is retried after 1 s, then 2, 4 ... up to 60 s, the
// connection in ecsError meanwhile; one that ends later starts the next file at once.
//
// Threads: connecting and disconnecting on the activating thread; splits, failures and
// item entries on the connection's queue (the shared worker thread), all inside the
// connection's update. The writer (encoder/AircheckFileWriter.h) runs on its own thread.

#include "encoder/BaseEncoderConnection.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <memory>

class IBassFileEncoderSettings;
class TAircheckFileWriter;

class IAircheckEncoderConnection : public virtual IEncoderConnection {
public:
    static constexpr TGUID IID = TGUID::FromString("{7C21E9B4-52D8-4F0A-B6E3-19A4D7C85F02}");

    virtual QString GetDirectory() = 0;
    virtual void SetDirectory(const QString& iValue) = 0;
    virtual QString GetFilenameFormat() = 0;
    virtual void SetFilenameFormat(const QString& iValue) = 0;
    // Minutes; 0: one file for the whole connection.
    virtual std::int32_t GetSplitDuration() = 0;
    virtual void SetSplitDuration(std::int32_t iValue) = 0;
    virtual Ref<IBassFileEncoderSettings> GetEncoderSettings() = 0;
    virtual bool GetCueSheetEnabled() = 0;
    virtual void SetCueSheetEnabled(bool iValue) = 0;
    virtual TPlaylistItemTypes GetCueSheetItemTypes() = 0;
    virtual void SetCueSheetItemTypes(TPlaylistItemTypes iValue) = 0;
    virtual bool GetCueSheetLegacyCodePage() = 0;
    virtual void SetCueSheetLegacyCodePage(bool iValue) = 0;
};

class TAircheckEncoderConnection : public TBaseEncoderConnection,
                                   public virtual IAircheckEncoderConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TAircheckEncoderConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetDirectory() override { return ReadField(fDirectory); }
    void SetDirectory(const QString& iValue) override;
    QString GetFilenameFormat() override { return ReadField(fFilenameFormat); }
    void SetFilenameFormat(const QString& iValue) override;
    std::int32_t GetSplitDuration() override { return ReadField(fSplitDuration); }
    void SetSplitDuration(std::int32_t iValue) override;
    Ref<IBassFileEncoderSettings> GetEncoderSettings() override;
    bool GetCueSheetEnabled() override { return ReadField(fCueSheetEnabled); }
    void SetCueSheetEnabled(bool iValue) override;
    TPlaylistItemTypes GetCueSheetItemTypes() override { return ReadField(fCueSheetItemTypes); }
    void SetCueSheetItemTypes(TPlaylistItemTypes iValue) override;
    bool GetCueSheetLegacyCodePage() override { return ReadField(fCueSheetLegacyCodePage); }
    void SetCueSheetLegacyCodePage(bool iValue) override;

    // The file being recorded and its cue sheet (empty when none). // any thread
    QString GetCurrentFilename();
    QString GetCueSheetFilename();
    // The delay before the next retry of a failed encoder, in ms. // any thread
    std::int32_t GetRetryDelay();
    // Samples waiting for the writer, and whether a file takes them now. // any thread
    std::size_t GetBacklog();
    bool IsRecording();

protected:
    ~TAircheckEncoderConnection() override;

    // The values of a new connection, after the persistent fields' defaults.
    void AfterConstruction() override;
    void DoConnect() override;
    void DoDisconnect() override;
    void DoItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion) override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    // Opens the next file with its cue sheet; false (state ecsError, reason logged) when
    // it cannot be started.
    bool StartNewFile();
    void StopWriter();
    void Log(std::uint8_t iLevel, const QString& iText);
    void WriteCueSheet(const QByteArray& iBytes, bool iCreate);
    QByteArray CueSheetBytes(const QStringList& iLines);
    static void DSPProc(audiolib::THandle iHandle, audiolib::THandle iChannel, float* ioSamples,
        std::uint32_t iSampleCount, void* iUser);

    QString fDirectory;
    QString fFilenameFormat;
    std::int32_t fSplitDuration = 0;
    bool fCueSheetEnabled = false;
    TPlaylistItemTypes fCueSheetItemTypes;
    bool fCueSheetLegacyCodePage = false;
    Ref<IBassFileEncoderSettings> fEncoderSettings;

    std::unique_ptr<TAircheckFileWriter> fWriter;
    audiolib::THandle fDSP = 0;
    audiolib::THandle fDSPChannel = 0;
    // Counts connections, so that the messages of an earlier one are ignored.
    std::uint64_t fGeneration = 0;
    std::uint64_t fFileNumber = 0;
    QString fCurrentFilename;
    std::int64_t fEncodeStartTime = 0;
    QString fCueSheetFilename;
    std::int32_t fCueSheetTrackCounter = 0;
    std::int32_t fRetryDelay = 0;
};
