/*
 * Places a lock in the same heap block as an object, so that the block is freed only when both are
 * done with it. PrepareRoom must run first and counts the object's part; MakeIn adds the lock's
 * part. ReleaseObjectPart and the lock's last _Release each give one back, in either order, and
 * the later one frees the block.
 */
#include "core/BlockLock.h"

#include <atomic>
#include <new>

// The room after the object: the count of the block's parts that still live (the object,
// and the lock once made), the block's start, and the lock.
struct TBlockLock::TRoom {
    std::atomic<int> Parts;
    void* Block;
    alignas(TBlockLock) unsigned char Lock[sizeof(TBlockLock)];
};

namespace {

constexpr std::size_t kRoomAlignment = alignof(std::max_align_t) > alignof(TBlockLock)
    ? alignof(std::max_align_t)
    : alignof(TBlockLock);

} // namespace

std::uint32_t TBlockLock::RoomOffset(std::size_t iObjectSize)
{
    // Rounds up to the alignment: with 16, a size of 40 gives 48.
    return static_cast<std::uint32_t>(
        (iObjectSize + kRoomAlignment - 1) / kRoomAlignment * kRoomAlignment);
}

std::size_t TBlockLock::BlockSize(std::size_t iObjectSize)
{
    return RoomOffset(iObjectSize) + sizeof(TRoom);
}

TBlockLock::TRoom& TBlockLock::RoomOf(void* iBlock, std::uint32_t iRoomOffset)
{
    return *std::launder(reinterpret_cast<TRoom*>(static_cast<char*>(iBlock) + iRoomOffset));
}

void TBlockLock::PrepareRoom(void* iBlock, std::uint32_t iRoomOffset)
{
    TRoom* room = ::new (static_cast<char*>(iBlock) + iRoomOffset) TRoom;
    room->Parts.store(1, std::memory_order_relaxed);
    room->Block = iBlock;
}

TBlockLock* TBlockLock::MakeIn(void* iBlock, std::uint32_t iRoomOffset)
{
    TRoom& room = RoomOf(iBlock, iRoomOffset);
    room.Parts.fetch_add(1, std::memory_order_relaxed);
    return ::new (room.Lock) TBlockLock(room);
}

void TBlockLock::ReleaseObjectPart(void* iBlock, std::uint32_t iRoomOffset)
{
    ReleasePart(RoomOf(iBlock, iRoomOffset));
}

void TBlockLock::ReleasePart(TRoom& ioRoom)
{
    if (ioRoom.Parts.fetch_sub(1, std::memory_order_acq_rel) == 1)
        ::operator delete(ioRoom.Block);
}

std::int32_t TBlockLock::_Release()
{
    const std::int32_t n = DropReference();
    if (n == 0) {
        // The room is fetched before the destructor ends the life of fRoom. The lock is destroyed
        // in place, not deleted, because its storage belongs to the block.
        TRoom& room = fRoom;
        this->~TBlockLock();
        ReleasePart(room);
    }
    return n;
}
