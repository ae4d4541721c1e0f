#pragma once

// The metadata handler of the audio engine: opens one item's file data once, through the
// audio layer's decoder for the duration and the stream type and through the tag reader
// for every tag container that type can hold, and serves the readers of a chain from
// that one open (see audio/intf/MetadataHandlerIntf.h for the protocol of the wanted sets).
// It writes the program's own record into an MP3 file's ID3v2 tag, into a copy of the
// file renamed into place, and the QMD file, through a temporary file renamed into place.
//
// The side-car files are read by TSideCarReader and the native tags mapped by
// TNativeTagMapping; records from side-car files and from the file's own tag keep no
// actions (UntrustedActions.h), and each record that lost some is logged once.
//
// For an import that measures the levels too, the decoder is opened as the analysis reads
// it and the analysis runs on it (IAnalyzingMetadataHandler): one open of the file data.
//
// Any failure while opening only marks the handler hsError: every reader then supplies
// nothing. The writers never open the decoder; the side-car reader opens it only for a DBE
// line that has no length of its own, whose positions count from the decoded length.
//
// Threads: one thread at a time; readers run under the handler's update lock, writers
// under its read lock.

#include "audio/ID3v2Tag.h"
#include "audio/TagBlocks.h"
#include "audio/TagReader.h"

#include "audio/intf/FileDataIntf.h"
#include "core/InstanceTypes.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "core/UpdateObject.h"

#include "platform/audiolib/AudioLib.h"

#include <vector>

class IFactory;
class IFilePlaylistItem;
class IStrings;

enum TBassMetadataHandlerState { hsUninitialized, hsOK, hsError };

enum TTagDataType {
    tdtNone,
    tdtID3v1,
    tdtID3v2,
    tdtAPE,
    tdtDigas,
    tdtOgg,
    tdtMP4,
    tdtWMA,
    tdtRiffDisp,
    tdtRiffInfo,
    tdtBEXT,
    tdtRadiohost,
};
using TTagDataTypes = TSet<TTagDataType>;

class TBassMetadataHandler : public TUpdateObject,
                             public virtual IMetadataHandler,
                             public virtual IAnalyzingMetadataHandler {
public:
    static const TClassInfo& ClassInfo();

    // The user text description of the program's own record.
    static constexpr const char* kCustomTagDescription = "Quorvane";

    explicit TBassMetadataHandler(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IMetadataHandler
    void SetItem(const Ref<IPlaylistItem>& iItem) override;
    void ReadQMDEx(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions) override;
    void ReadDurationEx(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions) override;
    void ReadCustomTagEx(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions) override;
    void ReadNativeTagsEx(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions) override;
    bool ReadAlbumArt(QString& oMimeType, QByteArray& oData) override;
    void ReadQMD() override;
    void ReadDuration() override;
    void ReadCustomTag() override;
    void ReadNativeTags() override;
    QString GetTagData(const QString& iTagName) override;
    void WriteQMD() override;
    void WriteCustomTag() override;

    // IAnalyzingMetadataHandler
    void PrepareForAnalysis() override;
    bool AnalyzeLoudness(ILoudnessAnalyzer& iAnalyzer, TLoudnessInfo& oResult,
        const Ref<IProgressIndicator>& iProgress) override;

    // What the open found, for the native tag mapping and for diagnostics.
    TBassMetadataHandlerState GetState() const { return fState; }
    TTagDataTypes GetTagDataTypes() const { return fTagDataTypes; }
    double GetFileDuration() const { return fDuration; }
    const TAG_ID3& GetID3v1() const { return fTagDataID3v1; }
    const TID3v2Tag& GetID3v2() const { return fTagDataID3v2; }
    Ref<IStrings> GetTagDataList() const { return fTagData; }
    const QString& GetRiffDisp() const { return fTagDataRiffDISP; }
    const TAG_BEXT_Short& GetBext() const { return fTagDataBEXT; }
    const std::vector<TDigasLocInfo>& GetDigasLocations() const { return fTagDataDigas; }
    double GetDigasFrameLength() const { return fTagDataDigasFrameLength; }
    const TRadiohostHead& GetRadiohostHead() const { return fTagDataRadiohost; }
    double GetRadiohostIntro() const { return fTagDataRadiohostIntro; }

protected:
    ~TBassMetadataHandler() override;

private:
    using TReader = void (TBassMetadataHandler::*)(TMetadataParts&, TCuePositionTypes&);

    // The reader with every part and every cue position wanted.
    void ReadEverything(TReader iReader);
    // Opens the file data once: the decoder, the duration and the tag containers.
    void OpenFile();
    // The decoder and the duration only (an analysis on its own reads no tags).
    void OpenDecoder();
    void CollectTagData();
    void AppendTagList(const QStringList& iEntries);
    void Warn(const QString& iMessage);
    // One log entry for the actions and action markers a record read from iSource lost.
    void LogDroppedActions(const QString& iSource, std::int32_t iCount);
    Ref<IFactory> Factory() const;
    bool ReadMP4Cover(QString& oMimeType, QByteArray& oData);

    TBassMetadataHandlerState fState = hsUninitialized;
    // The decoder opened for an analysis on it, and whether it ran.
    bool fForAnalysis = false;
    bool fAnalyzed = false;
    bool fTagsCollected = false;
    Ref<IFilePlaylistItem> fItem;
    audiolib::THandle fChannel = 0;
    audiolib::TChannelInfo fChannelInfo;
    Ref<IFileData> fFileData;
    // The decoder's stream, and a second one over the same data for the tag readers,
    // whose seeks must not move the decoder's reads.
    Ref<IStream> fFileDataStream;
    Ref<IStream> fTagStream;
    TFileImportOptions fFileImportOptions;
    double fDuration = 0;
    TTagDataTypes fTagDataTypes;
    Ref<IStrings> fTagData;
    TAG_ID3 fTagDataID3v1 {};
    TID3v2Tag fTagDataID3v2;
    QString fTagDataRiffDISP;
    TAG_BEXT_Short fTagDataBEXT {};
    std::vector<TDigasLocInfo> fTagDataDigas;
    double fTagDataDigasFrameLength = 0;
    TRadiohostHead fTagDataRadiohost {};
    double fTagDataRadiohostIntro = 0;
    std::vector<TTagPicture> fPictures;
};
