#pragma once

// TBassSlaveMixer: a second view of an existing mixer that counts its own sources and
// keeps a lock object alive for its lifetime. A logical device hands one to every source:
// the slave names the parent's stream and regions, reports its activity to the parent,
// and releases the lock object last, after the rest of its destruction.

#include "audio/BassMixerWithParent.h"

namespace bassmixer {
// Holds the lock object. As the first base it is destroyed after the mixer part.
struct TLockerHolder {
    Ref<IInterface> fLocker;
};
} // namespace bassmixer

class TBassSlaveMixer : private bassmixer::TLockerHolder, public TBassMixerWithParent {
public:
    static const TClassInfo& ClassInfo();

    TBassSlaveMixer(const Ref<IInstanceData>& iInstance, const Ref<IBassMixer>& iParentMixer,
        const Ref<IInterface>& iLocker);
};
