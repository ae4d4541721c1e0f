#pragma once

// Bug reports on request: a report of the process as it is now (the threads, the calling
// thread's stack, the report sections) appended to the crash reporter's report file.
//
// core knows nothing of the crash reporter. Start-up connects it with SetBugReportHook;
// until then (and in programs and tests that never connect one) every call here does
// nothing. Any thread.

#include "core/Interface.h"

#include <QString>

class IInstanceData;

// Writes a report with iReason as its cause; oFileName receives the report file, also
// when writing failed. True when the report was written.
using TBugReportHook = bool (*)(const QString& iReason, QString& oFileName);

void SetBugReportHook(TBugReportHook iHook);
bool HasBugReportHook();

// Writes a report through the hook. False (and an empty file name) without a hook.
bool WriteBugReport(const QString& iReason, QString& oFileName);

// The instance's bug report: nothing unless iForce is set or the instance's options hold
// goDebugMode, and nothing without a hook. Otherwise writes a report and logs "Bug report
// saved as %s" with the file name (category lcError) in the instance's system log; a
// report that could not be written logs "Bug report could not be saved as %s" instead.
// Answers the file of the written report, empty when none was written. Never raises: it
// runs on error paths.
QString SaveBugReport(
    const Ref<IInstanceData>& iInstance, bool iForce, const QString& iReason = QString());

// The text of the exception being handled (inside a catch block), for a report's reason.
QString CurrentExceptionText();
