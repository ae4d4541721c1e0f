#include "core/BugReport.h"

#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"
#include "core/InstanceTypes.h"

#include <atomic>
#include <exception>

namespace {

std::atomic<TBugReportHook> gHook { nullptr };

} // namespace

void SetBugReportHook(TBugReportHook iHook)
{
    gHook.store(iHook, std::memory_order_release);
}

bool HasBugReportHook()
{
    return gHook.load(std::memory_order_acquire) != nullptr;
}

bool WriteBugReport(const QString& iReason, QString& oFileName)
{
    oFileName.clear();
    const TBugReportHook hook = gHook.load(std::memory_order_acquire);
    return hook && hook(iReason, oFileName);
}

QString SaveBugReport(const Ref<IInstanceData>& iInstance, bool iForce, const QString& iReason)
{
    try {
        if (!HasBugReportHook())
            return {};
        if (!iForce && !(iInstance && InstanceOptions(iInstance).Contains(goDebugMode)))
            return {};
        QString file;
        const bool written = WriteBugReport(
            iReason.isEmpty() ? QStringLiteral("bug report requested") : iReason, file);
        Ref<ISystemLog> log = InstanceSystemLog(iInstance);
        if (log)
            log->Log(lcError,
                (written ? QStringLiteral("Bug report saved as %1")
                         : QStringLiteral("Bug report could not be saved as %1"))
                    .arg(file),
                {}, false);
        return written ? file : QString();
    } catch (...) {
        // a failing report must not add a second failure to the first
    }
    return {};
}

QString CurrentExceptionText()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return QString();
    try {
        std::rethrow_exception(current);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}
