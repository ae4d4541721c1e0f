/*
 * Wraps the update checker in two callbacks for the windows, turning its result into their own
 * answer type.
 */
#include "runmodes/ProgramUpdates.h"

#include "gui/framework/ProgramUpdateCheck.h"

#include "platform/update/UpdateChecker.h"

TProgramUpdateCheck ProgramUpdateCheckOf(TUpdateChecker* iChecker)
{
    TProgramUpdateCheck check;
    if (!iChecker)
        return check;
    check.Check = [iChecker] {
        const TUpdateCheckResult result = iChecker->CheckForUpdates();
        TProgramUpdateAnswer answer;
        // Any other status leaves both flags false, and the message alone tells the outcome.
        answer.Failed = result.Status == TUpdateCheckStatus::Error;
        answer.UpdateAvailable = result.Status == TUpdateCheckStatus::UpdateAvailable;
        answer.Message = result.Message;
        return answer;
    };
    check.Automatic = [iChecker] { return iChecker->AutomaticCheckForUpdates(); };
    return check;
}
