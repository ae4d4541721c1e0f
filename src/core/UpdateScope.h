#pragma once

// Brackets a block in an object's update or read lock, so that every way out of the block
// ends it. End() ends the update where the block wants the end-of-update step (and its
// exceptions) to be seen; leaving the scope by an exception ends it quietly, so that the
// first exception is the one that goes on.

#include "core/UpdateObjectIntf.h"

class TUpdateScope {
public:
    explicit TUpdateScope(IUpdateObject* iObject)
        : fObject(iObject)
    {
        fObject->BeginUpdate();
    }
    ~TUpdateScope()
    {
        if (!fObject)
            return;
        try {
            fObject->EndUpdate();
        } catch (...) {
        }
    }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

    void End()
    {
        IUpdateObject* object = fObject;
        fObject = nullptr;
        object->EndUpdate();
    }

private:
    IUpdateObject* fObject;
};

class TReadScope {
public:
    explicit TReadScope(IUpdateObject* iObject)
        : fObject(iObject)
    {
        if (fObject)
            fObject->BeginRead();
    }
    ~TReadScope()
    {
        if (fObject)
            fObject->EndRead();
    }
    TReadScope(const TReadScope&) = delete;
    TReadScope& operator=(const TReadScope&) = delete;

private:
    IUpdateObject* fObject;
};
