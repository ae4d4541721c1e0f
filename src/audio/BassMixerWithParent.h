#pragma once

// TBassMixerWithParent: a mixer whose stream plays into another mixer. Its own activity
// is reported to the parent as one source (its channel), so the parent stays active while
// any source of this mixer plays. Destroyed while still active, it takes that report back.

#include "audio/BassMixer.h"

class TBassMixerWithParent : public TBassMixer {
public:
    static const TClassInfo& ClassInfo();

    TBassMixerWithParent(const Ref<IInstanceData>& iInstance, const Ref<IBassMixer>& iParentMixer,
        std::uint32_t iChannel, std::int32_t iRegionCount);

protected:
    ~TBassMixerWithParent() override;

    void Activated() override;
    void Deactivated() override;

    Ref<IBassMixer> fParentMixer;
};
