#pragma once

// Holds an IMutex for the lifetime of a block.

#include "core/UpdateObjectIntf.h"

class TMutexLock {
public:
    explicit TMutexLock(IMutex* iMutex)
        : fMutex(iMutex)
    {
        fMutex->Lock();
    }
    ~TMutexLock() { fMutex->Unlock(); }
    TMutexLock(const TMutexLock&) = delete;
    TMutexLock& operator=(const TMutexLock&) = delete;

private:
    IMutex* fMutex;
};
