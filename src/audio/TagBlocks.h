#pragma once

// The fixed-layout tag blocks the metadata handler reads itself, straight from the file
// data: the ID3v1 block, the broadcast-wave description, the DigAS header with its cue
// list, the Radiohost trailer, the RIFF chunks that carry them, and the search for an
// MP4 atom. Every reader checks each length against the data before it reads: bad or
// truncated data gives false (or an exception where noted), never a read outside it.
//
// Threads: the caller's; the stream is used by one reader at a time.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class IStream;

// Little-endian records as the files store them.
#pragma pack(push, 1)
// The ID3v1 block: 128 bytes, single-byte text.
struct TAG_ID3 {
    char Tag[3];
    char Title[30];
    char Artist[30];
    char Album[30];
    char Year[4];
    char Comment[30];
    std::uint8_t Genre;
};
// The first 412 bytes of a broadcast-wave "bext" chunk; texts end at the first zero.
struct TAG_BEXT_Short {
    char Description[256];
    char Originator[32];
    char OriginatorReference[32];
    char OriginationDate[10];
    char OriginationTime[8];
    std::uint64_t TimeReference;
    std::uint16_t Version;
    std::uint8_t UMID[64];
};
struct TDigasPlayunit {
    std::uint32_t frame; // 0x80000000: an empty entry
    std::uint16_t offset;
};
struct TDigasLocInfo {
    TDigasPlayunit pos;
    std::uint16_t _type;
    std::uint32_t colour;
    char name[32];
};
// Times count in twentieths of a second from 1.
struct TRadiohostHead {
    char MagicHEAD[4];
    std::uint32_t CutStart;
    std::uint32_t CutEnd;
    std::uint32_t FadeIn;
    std::uint32_t FadeOut;
    std::uint32_t Overlap;
    std::uint32_t Unknown1;
    std::uint32_t Unknown2;
    std::uint32_t Unknown3;
    std::uint32_t Unknown4;
    std::uint32_t Unknown5;
};
#pragma pack(pop)
static_assert(sizeof(TAG_ID3) == 128);
static_assert(sizeof(TAG_BEXT_Short) == 412);
static_assert(sizeof(TDigasLocInfo) == 44);
static_assert(sizeof(TRadiohostHead) == 44);

// A single-byte text field up to its first zero byte (Latin-1, the code page such files
// are written in here).
QString FieldText(const char* iField, std::size_t iSize);

// Reads exactly iCount bytes at iOffset; false when the data has fewer there.
bool ReadAt(IStream& iStream, std::int64_t iOffset, void* oBuffer, std::int32_t iCount);

// The 128-byte block at the end when it starts "TAG".
bool ReadID3v1Block(IStream& iStream, TAG_ID3& oTag);

// A DigAS header with location data and its cue list: the frame count and the records.
struct TDigasData {
    std::uint32_t FrameCount = 0;
    std::vector<TDigasLocInfo> Locations;
};
bool ReadDigasData(IStream& iStream, TDigasData& oData);

// The Radiohost trailer: its head and, for the long block, the intro in seconds (0 for
// the short one).
bool ReadRadiohostData(IStream& iStream, TRadiohostHead& oHead, double& oIntro);
// A Radiohost time in seconds: (v - 1) × 0.05, at least 0.
double RadiohostTime(std::uint32_t iValue);

// The "DISP" text and the "bext" block of a RIFF WAVE file, each when present.
struct TRiffChunks {
    bool HasDisp = false;
    QString Disp;
    bool HasBext = false;
    TAG_BEXT_Short Bext {};
};
bool ReadRiffChunks(IStream& iStream, TRiffChunks& oChunks);

// Searches the dotted path of four-character atom types (e.g. "moov.udta.meta") from the
// stream's position within iLimit bytes; leaves the stream after the found atom's header
// (and a "meta" atom's version and flags) with its size, header included, in oSize (an
// atom with the 64-bit size counts as if its header were the short one of 8 bytes). Sizes
// 1 (a 64-bit size follows the type) and 0 (to the end of the parent) are read; another
// size below 8 raises an integer-overflow Exception.
bool FindMP4Atom(
    IStream& iStream, const QByteArray& iPath, std::int64_t iLimit, std::uint32_t& oSize);
