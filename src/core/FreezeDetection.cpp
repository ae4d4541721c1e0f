#include "core/FreezeDetection.h"

#include <atomic>

namespace {

using THook = void (*)();

std::atomic<THook> gPause { nullptr };
std::atomic<THook> gResume { nullptr };
std::atomic<THook> gNotFrozen { nullptr };

void Call(const std::atomic<THook>& iHook)
{
    if (const THook hook = iHook.load(std::memory_order_acquire))
        hook();
}

} // namespace

void SetFreezeDetectionHooks(const TFreezeDetectionHooks& iHooks)
{
    gPause.store(iHooks.Pause, std::memory_order_release);
    gResume.store(iHooks.Resume, std::memory_order_release);
    gNotFrozen.store(iHooks.NotFrozen, std::memory_order_release);
}

void PauseFreezeDetection()
{
    Call(gPause);
}

void ResumeFreezeDetection()
{
    Call(gResume);
}

void ReportNotFrozen()
{
    Call(gNotFrozen);
}
