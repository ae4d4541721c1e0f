#pragma once

// Locks that many small objects share, picked by the object's address: for objects of
// which thousands live at once (a long playlist's items and places) that each need a lock
// only for a few steps now and then (their observer list), where a lock of every object's
// own would cost it 40 bytes. Two objects may get the same lock: a holder takes no other
// of these locks, nor anything that may wait for one, so sharing one only makes an object
// wait now and then for another's few steps. The locks are re-entrant: a thread that holds
// one for an object may take it again, for the same object or another.
//
// Threads: any thread; the locks live as long as the process.

#include <mutex>

class TStripedMonitors {
public:
    // The lock of the object at iObject.
    static std::recursive_mutex& For(const void* iObject);
};
