/*
 * Supplies progress indicators that accept the usual calls and keep no state. Each start method
 * returns a new access object, and a nested indicator asked of one comes from
 * TDummyProgressIndicator::Create again, so nesting works to any depth without a null on the way.
 */
#include "core/DummyProgressIndicator.h"

namespace {

class TDummySimpleAccess : public TRefCountedImpl<ISimpleProgressIndicatorAccess> {
public:
    void SetPosition(std::int64_t) override { }
    void StepIt() override { }
};

class TDummyAccess : public TRefCountedImpl<IProgressIndicatorAccess> {
public:
    Ref<IProgressIndicator> CreateProgressIndicator(const QString&, bool, TAutoClose) override
    {
        return TDummyProgressIndicator::Create();
    }
};

} // namespace

Ref<IProgressIndicator> TDummyProgressIndicator::Create()
{
    return Ref<IProgressIndicator>(new TDummyProgressIndicator);
}

Ref<IProgressIndicatorAccess> TDummyProgressIndicator::StartProgressWithCount(
    std::int32_t, TProgressRateMode)
{
    return Ref<IProgressIndicatorAccess>(new TDummyAccess);
}

Ref<ISimpleProgressIndicatorAccess> TDummyProgressIndicator::StartSimpleProgress(
    std::int64_t, TProgressRateMode)
{
    return Ref<ISimpleProgressIndicatorAccess>(new TDummySimpleAccess);
}

// The list is not looked at, so a null one will do.
Ref<IProgressIndicatorAccess> TDummyProgressIndicator::StartProgressWithItems(const Ref<IStrings>&)
{
    return Ref<IProgressIndicatorAccess>(new TDummyAccess);
}

void EnsureProgressIndicator(Ref<IProgressIndicator>& ioIndicator)
{
    // An indicator already given is left alone, so repeated calls change nothing.
    if (!ioIndicator)
        ioIndicator = TDummyProgressIndicator::Create();
}
