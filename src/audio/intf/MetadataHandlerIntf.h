#pragma once

// The metadata handler: fills one file item from what its audio file and the file's
// neighbourhood tell (side-car files, the program's own record in the file's tag, the
// decoded duration, the native tags, the album art) and writes the side-car file and the
// program's own record back.
//
// Readers share one request: the wanted parts and cue positions are passed by
// reference down a chain of readers; each supplies only what is still wanted and removes
// what it supplied, so that a later reader never overwrites an earlier, more
// authoritative source. A reader does nothing when both sets are empty.
//
// Threads: one handler serves one item and is used from one thread at a time.

#include "core/EnumSet.h"
#include "core/QuorvaneTypes.h"
#include "core/UpdateObjectIntf.h"

#include <QByteArray>
#include <QString>

class ILoudnessAnalyzer;
class IPlaylistItem;
class IProgressIndicator;
struct TLoudnessInfo;

// The parts of an item a reader can supply.
enum TMetadataPart {
    mpGeneral, // title, artist, external identifier
    mpComment,
    mpAttributes,
    mpDuration,
    mpCueData,
    mpLoudness,
    mpNormalization, // amplification
    mpArtwork,
};
using TMetadataParts = TSet<TMetadataPart>;
inline constexpr TMetadataParts kAllMetadataParts = TMetadataParts::FromBits((1u << 8) - 1);
inline constexpr TCuePositionTypes kAllCuePositionTypes
    = TCuePositionTypes::FromBits((1u << kCuePositionTypeCount) - 1);

class IMetadataHandler : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{BB1821AA-FE74-4248-81D5-5D91EA60D95E}");

    // Once, before any read; the item must be a file item.
    virtual void SetItem(const Ref<IPlaylistItem>& iItem) = 0;
    virtual void ReadQMDEx(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions) = 0;
    virtual void ReadDurationEx(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions) = 0;
    virtual void ReadCustomTagEx(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions) = 0;
    virtual void ReadNativeTagsEx(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions) = 0;
    // The first picture of the file; false (both outputs empty) when it has none.
    virtual bool ReadAlbumArt(QString& oMimeType, QByteArray& oData) = 0;
    // The Ex forms with everything wanted.
    virtual void ReadQMD() = 0;
    virtual void ReadDuration() = 0;
    virtual void ReadCustomTag() = 0;
    virtual void ReadNativeTags() = 0;
    // One raw tag value by name; empty when the file has none.
    virtual QString GetTagData(const QString& iTagName) = 0;
    virtual void WriteQMD() = 0;
    // Writes the program's own record into the file's tag; raises on failure, leaving
    // the file as it was.
    virtual void WriteCustomTag() = 0;
};

// A handler whose one decoding of the file serves a loudness analysis as well, so that
// the file is opened once for its tags, its duration and its levels.
class IAnalyzingMetadataHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6D0C2B7E-3F4A-4E58-9B1D-8A7C5E2F1D43}");

    // Before any read: the decoding is opened as the analysis reads it (float samples, the
    // whole file scanned for its exact length).
    virtual void PrepareForAnalysis() = 0;
    // Measures the levels on that decoding from its start, once; false (nothing measured)
    // when the file did not open as audio or was measured already. A read error raises.
    virtual bool AnalyzeLoudness(ILoudnessAnalyzer& iAnalyzer, TLoudnessInfo& oResult,
        const Ref<IProgressIndicator>& iProgress)
        = 0;
};
