#pragma once

// The side-car files beside an audio file: the program's own QMD record (the item's XML,
// the audio file's full name with ".qmd" appended, beside the file or in the QMD folder)
// and, where there is none, the side-car files of other broadcast systems: a field line
// (.DBE), a title description (.XML), a cue file (".pfmd" appended) and the one-line texts
// (.TXT) of the Ukimedia and Zenon systems. The first of them that exists is read, and only
// that one; a file that cannot be read is skipped, and reading never raises for content.
//
// Records read here keep no actions and no action markers (see UntrustedActions.h).
//
// Threads: the metadata handler's, under its update lock; the item is the handler's.

#include "core/InstanceTypes.h"
#include "core/Interface.h"
#include "audio/intf/MetadataHandlerIntf.h"

#include <QString>

#include <cstdint>
#include <functional>

class IFilePlaylistItem;

class TSideCarReader {
public:
    struct TResult {
        QString Filename; // the side-car file read; empty: none
        std::int32_t DroppedActions = 0; // actions and action markers the record carried
    };
    // The decoded length of the audio file, asked for only when a DBE file needs it.
    using TReferenceDuration = std::function<double()>;

    TSideCarReader(const Ref<IFilePlaylistItem>& iItem, TFileImportOptions iOptions,
        const QString& iQMDFolder, TReferenceDuration iReferenceDuration);

    // Reads the first side-car file there is into the item, as the wanted sets allow.
    TResult Read(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions);

    // The QMD file of a local audio file: in iFolder when it is set, else beside the file.
    static QString QMDFilename(const QString& iAudioFilename, const QString& iFolder);
    // Whether a file name names a local file (no address, no memory data, not empty).
    static bool IsLocalFilename(const QString& iFilename);

private:
    void ReadQMD(const QString& iFilename, TMetadataParts& ioParts,
        TCuePositionTypes& ioCuePositions, TResult& oResult);
    void ReadDBE(
        const QString& iFilename, TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions);
    void ReadTitleXML(const QString& iFilename, TMetadataParts& ioParts);
    void ReadPfmd(const QString& iFilename, TCuePositionTypes& ioCuePositions);
    void ReadUkimedia(const QString& iFilename, TMetadataParts& ioParts);
    void ReadZenon(
        const QString& iFilename, TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions);
    double ReferenceDuration();

    Ref<IFilePlaylistItem> fItem;
    TFileImportOptions fOptions;
    QString fQMDFolder;
    TReferenceDuration fReferenceDuration;
};
