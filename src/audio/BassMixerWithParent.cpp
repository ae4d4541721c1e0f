/*
 * Passes a mixer's change between idle and active on to the mixer it plays into, as one report
 * under its own channel handle. What Activated adds, either Deactivated or the destructor removes.
 */
#include "audio/BassMixerWithParent.h"

const TClassInfo& TBassMixerWithParent::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassMixerWithParent, TBassMixer>("TBassMixerWithParent", Attributes());
    return sInfo;
}

TBassMixerWithParent::TBassMixerWithParent(const Ref<IInstanceData>& iInstance,
    const Ref<IBassMixer>& iParentMixer, std::uint32_t iChannel, std::int32_t iRegionCount)
    : TBassMixer(iInstance, iChannel, iRegionCount)
    , fParentMixer(iParentMixer)
{
}

TBassMixerWithParent::~TBassMixerWithParent()
{
    // Virtual calls made by the base destructor no longer reach this class, so an outstanding
    // report is withdrawn here.
    if (fParentMixer && HasActiveSources()) {
        try {
            fParentMixer->SourceRemoved(fChannel);
        } catch (...) {
            // A parent that fails to count down must not stop the teardown.
        }
    }
}

void TBassMixerWithParent::Activated()
{
    TBassMixer::Activated();
    if (fParentMixer)
        fParentMixer->SourceAdded(fChannel);
}

void TBassMixerWithParent::Deactivated()
{
    TBassMixer::Deactivated();
    if (fParentMixer)
        fParentMixer->SourceRemoved(fChannel);
}
