/*
 * Sends each text to the installed hook or, without one, to the gettext catalogue, and counts
 * changes so that callers can drop kept translations. Hook and counter are atomics, so any thread
 * may translate during a switch.
 */
#include "platform/i18n/Translate.h"

#include "platform/i18n/Gettext.h"

#include <atomic>

namespace {

std::atomic<TTranslateHook> sHook { nullptr };
std::atomic<std::uint32_t> sGeneration { 0 };

} // namespace

void SetTranslateHook(TTranslateHook iHook)
{
    // Stored before the generation rises, so whoever sees the new number also finds the new hook.
    sHook.store(iHook, std::memory_order_release);
    NoteTranslationChange();
}

std::uint32_t TranslationGeneration()
{
    return sGeneration.load(std::memory_order_acquire);
}

void NoteTranslationChange()
{
    sGeneration.fetch_add(1, std::memory_order_acq_rel);
}

QString _(const char* iText)
{
    // Null and empty texts bypass the hook.
    if (const TTranslateHook hook = sHook.load(std::memory_order_acquire); hook && iText && *iText)
        return hook(QString::fromUtf8(iText));
    return i18n::TranslateText(iText);
}

QString _(const QString& iText)
{
    if (const TTranslateHook hook = sHook.load(std::memory_order_acquire); hook && !iText.isEmpty())
        return hook(iText);
    return i18n::TranslateText(iText.toUtf8().constData());
}
