/*
 * Keeps the translation hook in one atomic pointer, so it can be switched while other threads
 * translate.
 */
#include "core/Translate.h"

#include <atomic>

namespace {

std::atomic<TTranslateHook> sHook { nullptr };

} // namespace

void SetTranslateHook(TTranslateHook iHook)
{
    sHook.store(iHook, std::memory_order_release);
}

QString _(const char* iText)
{
    return _(QString::fromUtf8(iText));
}

QString _(const QString& iText)
{
    // Read once: a switch to null between the test and the call has no effect on this call.
    const TTranslateHook hook = sHook.load(std::memory_order_acquire);
    return hook && !iText.isEmpty() ? hook(iText) : iText;
}
