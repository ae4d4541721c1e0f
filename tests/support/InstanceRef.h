#pragma once

// TInstanceRef: a counted reference to an instance for the tests that keep one (a fixture's
// member, a local) without including the instance's interface, which copying or releasing
// a Ref<IInstanceData> needs. It passes for a `const Ref<IInstanceData>&` wherever the
// objects under test take the instance; a test that calls the instance includes
// core/InstanceDataIntf.h and uses Get().

#include "core/Interface.h"

class IInstanceData;

class TInstanceRef {
public:
    TInstanceRef();
    explicit TInstanceRef(const Ref<IInstanceData>& iInstance);
    TInstanceRef(const TInstanceRef& iOther);
    TInstanceRef& operator=(const TInstanceRef& iOther);
    ~TInstanceRef();

    const Ref<IInstanceData>& Get() const { return fInstance; }
    operator const Ref<IInstanceData>&() const { return fInstance; }

private:
    Ref<IInstanceData> fInstance;
};
