#pragma once

// The tag containers of an audio file, read with TagLib over the file data: the ID3v2
// tag, the APE tag, Vorbis comments with their pictures, the MP4 and WMA metadata and
// the RIFF INFO list; and the writer of the program's own record into an MP3 file's
// ID3v2 tag. TagLib stays behind this header.
//
// Bad data never makes a reader read outside the stream: every read is clipped to the
// data that is there, and a container that does not parse is left out.
//
// Threads: the caller's; one stream per reader at a time.

#include "audio/ID3v2Tag.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class IStream;

// Which of TagLib's file kinds the decoder's stream type stands for.
enum TTagFileKind {
    tfkNone,
    tfkMPEG,
    tfkAIFF,
    tfkWAV,
    tfkOggVorbis,
    tfkOpus,
    tfkFLAC,
    tfkOggFLAC,
    tfkMP4,
    tfkASF,
};
// The kind for an audio-layer channel type (audiolib::ctype).
TTagFileKind TagFileKindOf(std::uint32_t iChannelType);

struct TTagPicture {
    std::int32_t Type = 0;
    QString MimeType;
    QByteArray Data;
};

struct TCollectedTags {
    bool HasID3v2 = false;
    TID3v2Tag ID3v2;
    // Lists of key=value lines; Has... tells that the container exists.
    bool HasAPE = false;
    QStringList APE;
    bool HasOgg = false;
    QStringList Ogg;
    bool HasMP4 = false;
    QStringList MP4;
    bool HasWMA = false;
    QStringList WMA;
    bool HasRiffInfo = false;
    QStringList RiffInfo;
    // FLAC pictures (of FLAC files and of Vorbis comments), in file order.
    std::vector<TTagPicture> Pictures;
    // What was skipped, for the log.
    QStringList Warnings;
};

// Pictures above this size are skipped with a warning.
inline constexpr std::int64_t kMaxPictureSize = 16 * 1024 * 1024;

// Reads the containers a file of the kind can hold. Raises nothing for bad data.
void CollectTags(IStream& iStream, TTagFileKind iKind, TCollectedTags& oTags);

// Into the MP3 file iPath's ID3v2 tag: removes every user text frame described exactly
// iDescription, sets the title (TIT2) and the lead artist (TPE1, none when empty), adds
// a user text frame iDescription = iValue and saves. The other tags stay. Raises on
// failure; the file may then be half written: callers write into a copy.
void WriteMP3CustomTag(const QString& iPath, const QString& iTitle, const QString& iArtist,
    const QString& iDescription, const QString& iValue);
// The value of the first user text frame described exactly iDescription in the MP3
// file's ID3v2 tag; false without one or when the file does not read.
bool ReadMP3UserText(const QString& iPath, const QString& iDescription, QString& oValue);

// A genre text as ID3v2 stores it, by the ID3v1 genre list: "17" and "(17)" give "Rock",
// "(17)Alt" the refinement "Alt", "(RX)" "Remix", "(CR)" "Cover"; other texts stay.
QString DecodeID3Genre(const QString& iText);
