/*
 * Recognises tag and metadata blocks of several audio formats by their markers and copies them
 * into plain structures. The block readers address the stream by absolute offset through ReadAt,
 * which refuses ranges outside it, so a stream too short for a block reads as "not found".
 * FindMP4Atom differs: it walks on from the stream's current position and throws on impossible
 * sizes.
 */
#include "audio/TagBlocks.h"

#include "audio/intf/FileDataIntf.h"
#include "core/Exception.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint16_t LE16(const unsigned char* iBytes)
{
    return static_cast<std::uint16_t>(iBytes[0] | iBytes[1] << 8);
}

std::uint32_t LE32(const unsigned char* iBytes)
{
    return static_cast<std::uint32_t>(iBytes[0]) | static_cast<std::uint32_t>(iBytes[1]) << 8
        | static_cast<std::uint32_t>(iBytes[2]) << 16 | static_cast<std::uint32_t>(iBytes[3]) << 24;
}

std::uint32_t BE32(const unsigned char* iBytes)
{
    return static_cast<std::uint32_t>(iBytes[0]) << 24 | static_cast<std::uint32_t>(iBytes[1]) << 16
        | static_cast<std::uint32_t>(iBytes[2]) << 8 | static_cast<std::uint32_t>(iBytes[3]);
}

// With its terminating zero the text takes exactly 16 bytes, and the comparison includes that
// zero.
constexpr char kDigasVersion[] = "Digas Ver  1.00";

} // namespace

QString FieldText(const char* iField, std::size_t iSize)
{
    // A field filled to its last byte has no zero and is taken at full length.
    const char* end = static_cast<const char*>(std::memchr(iField, 0, iSize));
    return QString::fromLatin1(iField, end ? end - iField : static_cast<qsizetype>(iSize));
}

bool ReadAt(IStream& iStream, std::int64_t iOffset, void* oBuffer, std::int32_t iCount)
{
    // Written as a subtraction so that a huge offset cannot overflow: in a stream of 100 bytes, a
    // count of 8 allows offsets up to 92. Callers that count back from the end rely on negative
    // offsets being refused.
    if (iOffset < 0 || iCount < 0 || iOffset > iStream.GetSize() - iCount)
        return false;
    if (iStream.Seek(iOffset, TSeekOrigin::soBeginning) != iOffset)
        return false;
    return iStream.Read(oBuffer, iCount) == iCount;
}

bool ReadID3v1Block(IStream& iStream, TAG_ID3& oTag)
{
    TAG_ID3 tag;
    if (!ReadAt(iStream, iStream.GetSize() - 128, &tag, sizeof(tag))
        || std::memcmp(tag.Tag, "TAG", 3) != 0)
        return false;
    // The caller's tag is written only once the marker has matched.
    oTag = tag;
    return true;
}

bool ReadDigasData(IStream& iStream, TDigasData& oData)
{
    unsigned char head[84];
    if (!ReadAt(iStream, 0, head, sizeof(head)) || std::memcmp(head, "MusiFile", 8) != 0)
        return false;
    // The version text is zero-terminated within its 16 bytes.
    if (std::memcmp(head + 36, kDigasVersion, sizeof(kDigasVersion)) != 0)
        return false;
    if (!(LE16(head + 52) & 1))
        return false;
    unsigned char location[66];
    // The position of this block comes from the header, and its first 16-bit value must be zero.
    if (!ReadAt(iStream, LE32(head + 54), location, sizeof(location)) || LE16(location) != 0)
        return false;
    std::int64_t pos = LE32(location + 58);
    unsigned char word[2];
    if (!ReadAt(iStream, pos, word, 2))
        return false;
    // n 16-bit values, two texts of 260 bytes, a 16-bit, a 32-bit and a 16-bit value.
    pos += 2 + 2 * static_cast<std::int64_t>(LE16(word)) + 260 + 260 + 8;
    // For n = 3 the position has moved by 2 + 6 + 260 + 260 + 8 = 536 bytes and now stands on the
    // number of locations.
    if (!ReadAt(iStream, pos, word, 2))
        return false;
    const std::int32_t count = LE16(word);
    pos += 2;
    // The room left in the stream is checked before the vector is made, so a damaged count cannot
    // demand memory for records that are not there.
    const std::int64_t bytes = static_cast<std::int64_t>(count) * sizeof(TDigasLocInfo);
    if (bytes > iStream.GetSize() - pos)
        return false;
    std::vector<TDigasLocInfo> locations(static_cast<std::size_t>(count));
    if (count > 0 && !ReadAt(iStream, pos, locations.data(), static_cast<std::int32_t>(bytes)))
        return false;
    // The output is filled only after all checks have passed.
    oData.FrameCount = LE32(head + 24);
    oData.Locations = std::move(locations);
    return true;
}

double RadiohostTime(std::uint32_t iValue)
{
    // Steps of 0.05 seconds counted from 1: 1 gives 0.0 and 21 gives 1.0. The conversion to double
    // comes before the subtraction, so 0 becomes -0.05 and is raised to 0 instead of wrapping
    // around.
    return std::max(0.0, (static_cast<double>(iValue) - 1) * 0.05);
}

bool ReadRadiohostData(IStream& iStream, TRadiohostHead& oHead, double& oIntro)
{
    const std::int64_t size = iStream.GetSize();
    char marker[8];
    if (!ReadAt(iStream, size - 8, marker, sizeof(marker))
        || std::memcmp(marker + 1, "TCH", 3) != 0)
        return false;
    // Both block forms end right before the 8 marker bytes: 75 + 8 = 83 and 118 + 8 = 126 bytes
    // from the end. The short form is tried first and has no intro.
    char shortBlock[75];
    if (ReadAt(iStream, size - 83, shortBlock, sizeof(shortBlock))
        && std::memcmp(shortBlock, "HEAD", 4) == 0) {
        std::memcpy(&oHead, shortBlock, sizeof(oHead));
        oIntro = 0;
        return true;
    }
    char longBlock[118];
    if (!ReadAt(iStream, size - 126, longBlock, sizeof(longBlock))
        || std::memcmp(longBlock, "HEAD", 4) != 0)
        return false;
    std::memcpy(&oHead, longBlock, sizeof(oHead));
    bool ok = false;
    // Text that is not a number counts as 0 and so gives an intro of 0; "00000041" gives 2.0
    // seconds.
    const std::uint32_t digits = QByteArray(longBlock + 107, 8).toUInt(&ok);
    oIntro = RadiohostTime(ok ? digits : 0);
    return true;
}

bool ReadRiffChunks(IStream& iStream, TRiffChunks& oChunks)
{
    unsigned char head[12];
    if (!ReadAt(iStream, 0, head, sizeof(head)) || std::memcmp(head, "RIFF", 4) != 0
        || std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size leaves out the first 8 bytes, so a size of 1000 ends at 1008. The real stream
    // size wins when it is smaller.
    const std::int64_t end
        = std::min<std::int64_t>(iStream.GetSize(), 8 + std::int64_t(LE32(head + 4)));
    std::int64_t pos = 12;
    unsigned char chunk[8];
    while (pos + 8 <= end && ReadAt(iStream, pos, chunk, sizeof(chunk))) {
        const std::int64_t size = LE32(chunk + 4);
        const std::int64_t data = pos + 8;
        // A chunk that claims more than is left is cut at the end.
        const std::int64_t available = std::min(size, end - data);
        // The text follows a 32-bit type, which must be 1, and is read up to 65536 bytes. An empty
        // text does not replace one found earlier.
        if (std::memcmp(chunk, "DISP", 4) == 0 && available > 4) {
            unsigned char type[4];
            const std::int32_t count
                = static_cast<std::int32_t>(std::min<std::int64_t>(available - 4, 65536));
            QByteArray text(count, '\0');
            if (ReadAt(iStream, data, type, 4) && LE32(type) == 1
                && ReadAt(iStream, data + 4, text.data(), count)) {
                const QString value = FieldText(text.constData(), static_cast<std::size_t>(count));
                if (!value.isEmpty()) {
                    oChunks.HasDisp = true;
                    oChunks.Disp = value;
                }
            }
        } else if (std::memcmp(chunk, "bext", 4) == 0 && available > 0) {
            TAG_BEXT_Short bext {};
            // A chunk shorter than the structure leaves the remaining fields zero.
            const auto count
                = static_cast<std::int32_t>(std::min<std::int64_t>(available, sizeof(bext)));
            if (ReadAt(iStream, data, &bext, count)) {
                oChunks.HasBext = true;
                oChunks.Bext = bext;
            }
        }
        // Chunks start at even distances: one at 12 with size 5 has its data at 20 and its
        // successor at 26.
        pos = data + size + (size & 1);
    }
    // True says that the header matched, even if neither chunk was found.
    return true;
}

// The path names four-character types joined by dots. Atoms on one level are skipped until the
// first part of the path matches; the search then continues inside that atom with the rest of the
// path. On success the stream stands at the content of the found atom, behind the version and
// flags if it is a "meta" atom.
bool FindMP4Atom(
    IStream& iStream, const QByteArray& iPath, std::int64_t iLimit, std::uint32_t& oSize)
{
    std::int64_t consumed = 0;
    do {
        const std::int64_t start = iStream.Seek(0, TSeekOrigin::soCurrent);
        unsigned char header[8];
        if (iStream.Read(header, 8) != 8)
            return false;
        const std::uint32_t shortSize = BE32(header);
        std::int64_t size = shortSize;
        std::int64_t headerSize = 8;
        if (shortSize == 1) {
            // The 64-bit size follows the type (large "mdat" atoms before "moov").
            unsigned char large[8];
            if (iStream.Read(large, 8) != 8)
                return false;
            const std::uint64_t largeSize
                = static_cast<std::uint64_t>(BE32(large)) << 32 | BE32(large + 4);
            // A size below 16 would not even cover the long header, and one above INT64_MAX does
            // not fit the signed arithmetic below.
            if (largeSize < 16 || largeSize > static_cast<std::uint64_t>(INT64_MAX))
                throw Exception(
                    QStringLiteral("Integer overflow: MP4 atom size %1").arg(largeSize));
            size = static_cast<std::int64_t>(largeSize);
            headerSize = 16;
        } else if (shortSize == 0) {
            // The last atom: it reaches to the end of its parent.
            size = iLimit - consumed;
            if (size < 8)
                return false;
        } else if (shortSize < 8) {
            throw Exception(QStringLiteral("Integer overflow: MP4 atom size %1").arg(shortSize));
        }
        const QByteArray type(reinterpret_cast<const char*>(header + 4), 4);
        std::int64_t content = size - headerSize;
        if (type == "meta") {
            unsigned char versionAndFlags[4];
            if (iStream.Read(versionAndFlags, 4) != 4)
                return false;
            // These 4 bytes are already read, so they no longer count as content.
            content -= 4;
        }
        if (type == iPath) {
            // As the size of the atom with the short header, so callers skip 8 bytes.
            if (content + 8 > static_cast<std::int64_t>(UINT32_MAX))
                return false;
            // A "meta" atom of 100 bytes with a short header has 100 - 8 - 4 = 88 bytes of content
            // and reports 96.
            oSize = static_cast<std::uint32_t>(content + 8);
            return true;
        }
        // Dropping 5 characters removes the type and its dot: "moov.udta" goes on as "udta". The
        // result is final, so later atoms of the same type are not searched.
        if (iPath.startsWith(type + '.'))
            return FindMP4Atom(iStream, iPath.mid(5), std::max<std::int64_t>(content, 0), oSize);
        // Counted from the atom's start, so it does not matter how much of the header was read.
        if (iStream.Seek(start + size, TSeekOrigin::soBeginning) != start + size)
            return false;
        consumed += size;
    } while (consumed < iLimit);
    return false;
}
