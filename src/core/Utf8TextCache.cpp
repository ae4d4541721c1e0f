#include "core/Utf8TextCache.h"

#include <cstdint>
#include <cstring>

namespace {

// The slot of a string: its size and its first and last eight bytes decide.
std::size_t Utf8CacheSlotOf(const char* iText, std::size_t iSize, std::size_t iSlots)
{
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (iSize >= 8) {
        std::memcpy(&head, iText, 8);
        std::memcpy(&tail, iText + iSize - 8, 8);
    } else {
        for (std::size_t i = 0; i < iSize; ++i)
            head = (head << 8) | static_cast<unsigned char>(iText[i]);
    }
    const std::uint64_t mixed
        = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ (iSize * 0x165667B1ull);
    return static_cast<std::size_t>(mixed >> 40) & (iSlots - 1);
}

} // namespace

QString TUtf8TextCache::Text(const char* iText, std::size_t iSize)
{
    if (iSize == 0 || iSize > kLongest)
        return QString::fromUtf8(iText, static_cast<qsizetype>(iSize));
    TSlot& slot = fSlots[Utf8CacheSlotOf(iText, iSize, kSlots)];
    if (slot.fSize != iSize || std::memcmp(slot.fBytes, iText, iSize) != 0) {
        slot.fText = QString::fromUtf8(iText, static_cast<qsizetype>(iSize));
        std::memcpy(slot.fBytes, iText, iSize);
        slot.fSize = iSize;
    }
    return slot.fText;
}

QString TUtf8TextCache::Text(const char* iText)
{
    return Text(iText, std::strlen(iText));
}
