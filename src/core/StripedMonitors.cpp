#include "core/StripedMonitors.h"

#include <cstddef>
#include <cstdint>

namespace {

// Each lock on a cache line of its own, so that threads on different ones do not contend
// for the line.
struct alignas(64) TStripe {
    std::recursive_mutex Lock;
};

constexpr std::size_t kStripes = 64;

} // namespace

std::recursive_mutex& TStripedMonitors::For(const void* iObject)
{
    // Never freed: objects may end during the process's own end, after the statics.
    static TStripe* const sStripes = new TStripe[kStripes];
    // Objects are at least 16 bytes apart and mostly far more; the bits above the
    // alignment, folded with the higher ones, spread neighbours over all the stripes.
    const auto address = reinterpret_cast<std::uintptr_t>(iObject);
    const std::uintptr_t mixed = (address >> 4) ^ (address >> 10) ^ (address >> 16);
    return sStripes[mixed % kStripes].Lock;
}
