#pragma once

// Holds an IMutex (the re-entrant lock of program objects) for the lifetime of a block.

#include "core/UpdateObjectIntf.h"

class TMutexLock {
public:
    explicit TMutexLock(IMutex* iMutex)
        : fMutex(iMutex)
    {
        fMutex->Lock();
    }
    explicit TMutexLock(const Ref<IMutex>& iMutex)
        : TMutexLock(iMutex.get())
    {
    }
    ~TMutexLock() { fMutex->Unlock(); }
    TMutexLock(const TMutexLock&) = delete;
    TMutexLock& operator=(const TMutexLock&) = delete;

private:
    IMutex* fMutex;
};
