#include "gui/toolwindows/ToolWindowClasses.h"

#include "gui/toolwindows/ALButtonToolWindowForm.h"
#include "gui/toolwindows/ButtonToolWindowForm.h"
#include "gui/toolwindows/CommentViewerToolWindowForm.h"
#include "gui/toolwindows/EventCountdownToolWindowForm.h"
#include "gui/toolwindows/FixedTimeCountdownToolWindowForm.h"
#include "gui/toolwindows/HourCountdownToolWindowForm.h"
#include "gui/toolwindows/ImageToolWindowForm.h"
#include "gui/toolwindows/LEDClockToolWindowForm.h"
#include "gui/toolwindows/NextEventToolWindowForm.h"
#include "gui/toolwindows/OnAirStatusToolWindowForm.h"
#include "gui/toolwindows/OnAirSwitchToolWindowForm.h"
#include "gui/toolwindows/PFLToolWindowForm.h"
#include "gui/toolwindows/PlayerCountdownToolWindowForm.h"
#include "gui/toolwindows/StaticTextToolWindowForm.h"
#include "gui/toolwindows/StatusDisplayToolWindowForm.h"
#include "gui/toolwindows/TalkTimerToolWindowForm.h"
#include "gui/toolwindows/TimeToolWindowForm.h"

#include "gui/framework/ToolWindowAdapter.h"

#include "core/FactoryIntf.h"

const std::vector<const TToolWindowFormClass*>& ToolWindowClasses()
{
    static const std::vector<const TToolWindowFormClass*> kClasses {
        &TTimeToolWindowForm::Class(),
        &TLEDClockToolWindowForm::Class(),
        &THourCountdownToolWindowForm::Class(),
        &TPlayerCountdownToolWindowForm::Class(),
        &TCommentViewerToolWindowForm::Class(),
        &TOnAirStatusToolWindowForm::Class(),
        &TOnAirSwitchToolWindowForm::Class(),
        &TButtonToolWindowForm::Class(),
        &TALButtonToolWindowForm::Class(),
        &TStaticTextToolWindowForm::Class(),
        &TStatusDisplayToolWindowForm::Class(),
        &TImageToolWindowForm::Class(),
        &TPFLToolWindowForm::Class(),
        &TTalkTimerToolWindowForm::Class(),
        &TNextEventToolWindowForm::Class(),
        &TEventCountdownToolWindowForm::Class(),
        &TFixedTimeCountdownToolWindowForm::Class(),
    };
    return kClasses;
}

void RegisterToolWindowClasses(IFactory& iFactory)
{
    for (const TToolWindowFormClass* c : ToolWindowClasses())
        iFactory.RegisterClass(
            IToolWindow::IID, Ref<IFactoryClass>(CreateToolWindowAdapter(*c).get()), 0);
}
