#pragma once

// Progress of long jobs (renderings, imports, analyses): an indicator starts phases, a
// counted one (steps) or a simple one (a position towards a maximum); a counted phase
// hands out nested indicators, one per step. The display behind them is the GUI's; jobs
// without one use TDummyProgressIndicator (core/DummyProgressIndicator.h).

#include "core/Interface.h"

#include <QString>

#include <cstdint>

enum TProgressRateMode { rmNone, rmNormal, rmPercent, rmNumber, rmBytes };
enum TAutoClose { acAlways, acNoErrors, acNever };

enum TAbortRetryIgnore { ariAbort, ariRetry, ariIgnore };

class IProgressIndicator;
class IStrings;

// What a running phase reports beside its position. The access objects of a display that
// shows such texts offer it; jobs ask for it (Supports) and go without where it is missing.
class IBaseProgressIndicatorAccess : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{C2A4E817-5F3B-4D90-8B61-0E7D9A3F24C6}");

    virtual TAbortRetryIgnore QueryAbortRetryIgnore(const QString& iMessage) = 0;
    // The outcome of the phase, shown when it ends.
    virtual void SetResult(const QString& iText) = 0;
    virtual void SetError(const QString& iText) = 0;
    // The thing being worked on.
    virtual void SetCurrentItem(const QString& iText) = 0;
};

// A running simple phase; it ends when the last reference goes.
class ISimpleProgressIndicatorAccess : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{51CD7534-BDE9-4394-9005-2DAF35CE0318}");

    virtual void SetPosition(std::int64_t iValue) = 0;
    // One further: the position plus one, never past the maximum.
    virtual void StepIt() = 0;
};

// A running counted phase; it ends when the last reference goes.
class IProgressIndicatorAccess : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{65809E41-18BF-4E06-8022-5200C3D72A43}");

    // The indicator of the next step.
    virtual Ref<IProgressIndicator> CreateProgressIndicator(
        const QString& iTitle, bool iAllowSubIndicators, TAutoClose iAutoClose)
        = 0;
};

class IProgressIndicator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{07C5A02B-CDAF-400E-A1A1-054B4BB7A9C3}");

    virtual Ref<IProgressIndicatorAccess> StartProgressWithCount(
        std::int32_t iCount, TProgressRateMode iRateMode)
        = 0;
    virtual Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t iMaximum, TProgressRateMode iRateMode)
        = 0;
    // A counted phase over the listed items, one step each.
    virtual Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>& iItems) = 0;
};

// What makes indicators for work it runs (a progress display).
class IProgressIndicatorProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{4247E6FF-DF6A-B4D5-A1C3-65D74F54D8E8}");

    virtual Ref<IProgressIndicator> CreateProgressIndicator(
        const QString& iTitle, bool iAllowSubIndicators, TAutoClose iAutoClose)
        = 0;
};
