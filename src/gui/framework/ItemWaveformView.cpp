/*
 * Keeps one factory for the whole process in a function-local static and calls it for each
 * requested view; an empty factory yields null.
 */
#include "gui/framework/ItemWaveformView.h"

namespace {

TItemWaveformViewFactory& Factory()
{
    static TItemWaveformViewFactory sFactory;
    return sFactory;
}

} // namespace

void SetItemWaveformViewFactory(TItemWaveformViewFactory iFactory)
{
    Factory() = std::move(iFactory);
}

std::unique_ptr<IItemWaveformView> CreateItemWaveformView(
    QWidget* iParent, const Ref<IInstanceData>& iInstance)
{
    return Factory() ? Factory()(iParent, iInstance) : nullptr;
}
