#pragma once

// One field read or written under a lock: the reader gets a copy taken while the lock is
// held, the writer stores while it is held.

#include <mutex>

template <class TMutex, class T> T LockedRead(TMutex& iMutex, const T& iField)
{
    std::lock_guard guard(iMutex);
    return iField;
}

template <class TMutex, class T> void LockedWrite(TMutex& iMutex, T& oField, const T& iValue)
{
    std::lock_guard guard(iMutex);
    oField = iValue;
}
