#pragma once

// The own lock of a program object, made in the object's own block instead of a block of
// its own: NewObject gives the room to the classes that ask for it (kLockInBlock), of which
// many objects are made that each have a lock of their own (a long playlist's items). One
// block is then made and freed for such an object where the object and its lock took one
// each. The lock lives on while anything holds it, as any lock does: the block goes back to
// the heap when both the object and the lock are gone.
//
// Threads: the object's part and the lock's part of a block may end on different threads;
// the last of the two frees it.

#include "core/Mutex.h"

#include <cstddef>
#include <cstdint>

class TBlockLock final : public TMutex {
public:
    // The size of a block for an object of iObjectSize bytes with the room after it, and
    // where the room starts in it.
    static std::size_t BlockSize(std::size_t iObjectSize);
    static std::uint32_t RoomOffset(std::size_t iObjectSize);
    // Readies the room of a new block (from the global new) for the object's part alone.
    static void PrepareRoom(void* iBlock, std::uint32_t iRoomOffset);
    // Makes the lock in the block's room; at most once per block.
    static TBlockLock* MakeIn(void* iBlock, std::uint32_t iRoomOffset);
    // Ends the object's part of the block (its destructor ran, or its constructor failed):
    // frees the block unless the lock still lives.
    static void ReleaseObjectPart(void* iBlock, std::uint32_t iRoomOffset);

    std::int32_t _Release() override;

private:
    struct TRoom;
    explicit TBlockLock(TRoom& iRoom)
        : fRoom(iRoom)
    {
    }
    static TRoom& RoomOf(void* iBlock, std::uint32_t iRoomOffset);
    static void ReleasePart(TRoom& ioRoom);

    TRoom& fRoom;
};
