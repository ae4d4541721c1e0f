#include "app/HTTPFailureLog.h"

#include "core/InstanceDataIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"

namespace {

void Write(const Ref<IInstanceData>& iInstance, TLogCategory iCategory, const QString& iText)
{
    if (!iInstance)
        return;
    if (Ref<ISystemLog> log = iInstance->GetSystemLog())
        log->Log(iCategory, iText, {}, false);
}

} // namespace

void THTTPFailureLog::Failed(
    const Ref<IInstanceData>& iInstance, const QString& iURL, const QString& iError)
{
    {
        std::lock_guard guard(fLock);
        if (fFailures++ > 0)
            return;
    }
    Write(iInstance, lcError, _("HTTP call to %1 failed: %2").arg(iURL, iError));
}

void THTTPFailureLog::Succeeded(const Ref<IInstanceData>& iInstance, const QString& iURL)
{
    int failures = 0;
    {
        std::lock_guard guard(fLock);
        failures = fFailures;
        fFailures = 0;
    }
    if (failures > 0)
        Write(
            iInstance, lcInfo, _("HTTP calls to %1 work again; %2 failed").arg(iURL).arg(failures));
}

int THTTPFailureLog::FailureCount()
{
    std::lock_guard guard(fLock);
    return fFailures;
}
