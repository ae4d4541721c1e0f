/*
 * Runs the default load or save of each playback control through one loop. The two public
 * functions supply only the log text and the call to make; ForEachControl catches the Exception or
 * std::exception that a step raises and logs it, so the caller gets no result that tells of a
 * failure.
 */
#include "playout/PlaylistContentDefaults.h"

#include "playout/PlayoutIntf.h"

#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"

#include <functional>

namespace {

void ForEachControl(const Ref<IInstanceData>& iInstance,
    const std::vector<Ref<IPlaybackControl>>& iControls, const QString& iErrorText,
    const std::function<void(IPlaybackControl&)>& iStep)
{
    for (const Ref<IPlaybackControl>& control : iControls) {
        if (!control)
            continue;
        QString error;
        try {
            iStep(*control);
            // Success ends this round here, so the logging below runs only after a caught
            // exception.
            continue;
        } catch (const Exception& e) {
            error = e.Message();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        // One arg call fills both places in a single pass, so a "%1" inside the error text stays
        // as it is. Index 0 is logged as playlist 1.
        if (const Ref<ISystemLog> log = InstanceSystemLog(iInstance))
            log->Log(lcError, iErrorText.arg(QString::number(control->GetIndex() + 1), error), {},
                false);
    }
}

} // namespace

void LoadDefaultPlaylistContents(
    const Ref<IInstanceData>& iInstance, const std::vector<Ref<IPlaybackControl>>& iControls)
{
    ForEachControl(iInstance, iControls, _("Error loading default playlist %1: %2"),
        [](IPlaybackControl& iControl) { iControl.ContentLoadDefault(); });
}

void SaveDefaultPlaylistContents(
    const Ref<IInstanceData>& iInstance, const std::vector<Ref<IPlaybackControl>>& iControls)
{
    ForEachControl(iInstance, iControls, _("Error saving default playlist %1: %2"),
        [](IPlaybackControl& iControl) { iControl.ContentSaveDefault(); });
}
