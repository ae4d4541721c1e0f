/*
 * Runs the installed check on a pool thread and shows its answer back on the context object's
 * thread. The installed functions sit in one static object behind a lock, and readers work on a
 * copy, so replacing the check does not disturb one under way.
 */
#include "gui/framework/ProgramUpdateCheck.h"

#include "gui/framework/MessageDialogs.h"

#include <QPointer>
#include <QThreadPool>
#include <QWidget>

#include <memory>
#include <mutex>

namespace {

std::mutex gProgramUpdateLock;

TProgramUpdateCheck& InstalledUpdateCheck()
{
    static TProgramUpdateCheck sCheck;
    return sCheck;
}

TProgramUpdateCheck CurrentUpdateCheck()
{
    std::lock_guard guard(gProgramUpdateLock);
    return InstalledUpdateCheck();
}

} // namespace

void SetProgramUpdateCheck(TProgramUpdateCheck iCheck)
{
    std::lock_guard guard(gProgramUpdateLock);
    InstalledUpdateCheck() = std::move(iCheck);
}

bool HasProgramUpdateCheck()
{
    return bool(CurrentUpdateCheck().Check);
}

bool RunProgramUpdateCheck(QObject* iContext, QWidget* iOwner, bool iInteractive)
{
    const TProgramUpdateCheck check = CurrentUpdateCheck();
    if (!check.Check)
        return false;
    // Automatic is asked here, on the caller's thread; Check alone goes to the pool. A background
    // run without an Automatic function counts as unwanted.
    if (!iInteractive && !(check.Automatic && check.Automatic()))
        return false;
    QPointer<QObject> context(iContext);
    QPointer<QWidget> owner(iOwner);
    QThreadPool::globalInstance()->start([check, context, owner, iInteractive] {
        const TProgramUpdateAnswer answer = check.Check();
        if (!context)
            return;
        QMetaObject::invokeMethod(
            context,
            [context, owner, answer, iInteractive] {
                if (!context)
                    return;
                if (answer.Failed) {
                    // A background failure stays silent, as does a background answer without an
                    // update.
                    if (iInteractive)
                        ShowErrorBox(owner, answer.Message);
                } else if (iInteractive || answer.UpdateAvailable) {
                    ShowInformation(answer.Message);
                }
            },
            Qt::QueuedConnection);
    });
    return true;
}
