#pragma once

// TDummyProgressIndicator: a progress indicator whose operations do nothing; its phases
// and nested indicators are dummies too. EnsureProgressIndicator puts one where a caller
// gave none.

#include "core/ProgressIndicatorIntf.h"
#include "core/RefCountedImpl.h"

class TDummyProgressIndicator : public TRefCountedImpl<IProgressIndicator> {
public:
    static Ref<IProgressIndicator> Create();

    Ref<IProgressIndicatorAccess> StartProgressWithCount(
        std::int32_t iCount, TProgressRateMode iRateMode) override;
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t iMaximum, TProgressRateMode iRateMode) override;
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>& iItems) override;
};

// Replaces a null indicator by a new dummy one.
void EnsureProgressIndicator(Ref<IProgressIndicator>& ioIndicator);
