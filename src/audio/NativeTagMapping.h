#pragma once

// Maps the tag containers the metadata handler collected from an audio file onto its file
// item: title, artist, comment, end type, attributes, the cue positions other broadcast
// systems store, and the ReplayGain amplification. The families are applied in a fixed
// order (ID3v2, ID3v1, APE, Vorbis comments, DigAS, MP4, WMA, broadcast-wave description,
// RIFF INFO, RIFF DISP, Radiohost); a part or cue position is written only while it is
// still wanted, so the first family that supplies it wins.
//
// Threads: the metadata handler's, under its update lock; a mapping lives for one read.

#include "core/InstanceTypes.h"
#include "core/Interface.h"
#include "audio/intf/MetadataHandlerIntf.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class IFilePlaylistItem;
class TBassMetadataHandler;

class TNativeTagMapping {
public:
    // iHandlerOptions: the handler's copy of the file import options, taken when it was
    // created; iCurrentOptions: the factory's options now (the same unless they changed).
    TNativeTagMapping(const TBassMetadataHandler& iHandler, const Ref<IFilePlaylistItem>& iItem,
        TFileImportOptions iHandlerOptions, TFileImportOptions iCurrentOptions);

    void Apply(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions);

    // Sets the amplification from the ReplayGain values among the name=value lines; true
    // when a gain was applied.
    bool ApplyReplayGain(const QStringList& iLines);

private:
    void ApplyID3v2(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions);
    void ApplyID3v1(TMetadataParts& ioParts);
    void ApplyAPE(TCuePositionTypes& ioCuePositions);
    void ApplyVorbis(TMetadataParts& ioParts);
    void ApplyDigas(TCuePositionTypes& ioCuePositions);
    void ApplyMP4(TMetadataParts& ioParts);
    void ApplyWMA(TMetadataParts& ioParts);
    void ApplyBext(TMetadataParts& ioParts);
    void ApplyRiffInfo(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions);
    void ApplyRiffDisp(TMetadataParts& ioParts);
    void ApplyRadiohost(TCuePositionTypes& ioCuePositions);

    // The value of the first collected line whose key equals iKey, case ignored.
    QString TagValue(const QString& iKey) const;
    // A year, or a date with its year: "Year" for four digits; with a leading (iAnywhere:
    // any) four-digit group "Year" = that group and "Date" = the value; else "Date".
    void AddDate(const QString& iValue, bool iAnywhere);
    // ReplayGain over the collected lines when the normalization is wanted.
    void ApplyCollectedReplayGain(TMetadataParts& ioParts);
    // For a read that wants neither the general data nor the attributes: applies the
    // collected gain and answers true.
    bool AppliedGainOnly(TMetadataParts& ioParts);

    QString CleanTagText(const QString& iText) const;
    void AddAttribute(const QString& iName, const QString& iValue);
    void SetListAttribute(const QString& iName, const QStringList& iList);
    void AddIntegerAttribute(const QString& iName, std::int64_t iNumber);
    // Writes the position while it is wanted and then no longer wants it.
    void SetWantedPosition(
        TCuePositionType iType, double iSeconds, TCuePositionTypes& ioCuePositions);

    const TBassMetadataHandler& fHandler;
    Ref<IFilePlaylistItem> fItem;
    TFileImportOptions fHandlerOptions;
    TFileImportOptions fCurrentOptions;
    // The collected key=value lines (APE, Vorbis, MP4, WMA, RIFF INFO), in their order.
    QStringList fTagLines;
};
