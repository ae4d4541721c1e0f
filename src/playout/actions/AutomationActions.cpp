/*
 * Runs the automation commands as actions: the base class finds the playback control for the
 * default playlist it is given and hands it to Apply, and each derived action overrides Apply with
 * a single call on that control. The class infos of the derived actions come from one helper
 * template, which sets their ID, shared category and description.
 */
#include "playout/actions/AutomationActions.h"

#include "playout/PlayoutIntf.h"
#include "playout/actions/PlaylistTargetRoutines.h"

#include "core/ClassAttributes.h"

const TClassInfo& TBaseAutomationAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseAutomationAction, TBaseAction>("TBaseAutomationAction", Attributes());
    return sInfo;
}

// The time offset stays unnamed, as these actions take effect without regard to it.
void TBaseAutomationAction::DoExecute(std::int32_t iDefaultPlaylist, std::int32_t)
{
    Apply(*GetActionPlaybackControl(*this, iDefaultPlaylist));
}

namespace {

// The static belongs to the instantiation, so each caller must pass its own class as T: with a
// shared T the second caller would get the first one's info, because the arguments count only on
// the first call.
template <class T>
const TClassInfo& AutomationClassInfo(const char* iName, const char* iID, const char* iDescription)
{
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseAutomationAction>(iName,
        Attributes(ClassIDAttribute(iID), ClassCategoryAttribute("Automation"),
            ClassDescriptionAttribute(iDescription)));
    return sInfo;
}

} // namespace

const TClassInfo& TAutomationOnAction::ClassInfo()
{
    return AutomationClassInfo<TAutomationOnAction>(
        "TAutomationOnAction", "AutomationOn", "Enable automation");
}

void TAutomationOnAction::Apply(IPlaybackControl& iControl)
{
    iControl.SetAutomation(true);
}

const TClassInfo& TAutomationOffAction::ClassInfo()
{
    return AutomationClassInfo<TAutomationOffAction>(
        "TAutomationOffAction", "AutomationOff", "Disable automation");
}

void TAutomationOffAction::Apply(IPlaybackControl& iControl)
{
    iControl.SetAutomation(false);
}

const TClassInfo& TAutomationPlayAction::ClassInfo()
{
    return AutomationClassInfo<TAutomationPlayAction>(
        "TAutomationPlayAction", "AutomationPlay", "Start automation playback");
}

void TAutomationPlayAction::Apply(IPlaybackControl& iControl)
{
    iControl.AutomationPlay();
}

const TClassInfo& TAutomationNextAction::ClassInfo()
{
    return AutomationClassInfo<TAutomationNextAction>(
        "TAutomationNextAction", "AutomationNext", "Fade to next item");
}

void TAutomationNextAction::Apply(IPlaybackControl& iControl)
{
    iControl.AutomationNext();
}

const TClassInfo& TAutomationStopAction::ClassInfo()
{
    return AutomationClassInfo<TAutomationStopAction>(
        "TAutomationStopAction", "AutomationStop", "Stop automation playback");
}

void TAutomationStopAction::Apply(IPlaybackControl& iControl)
{
    iControl.AutomationStop();
}
