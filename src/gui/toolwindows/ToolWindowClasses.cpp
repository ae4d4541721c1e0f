/*
 * Holds two tables, one of screen object classes and one of their dialogs, and wraps the entries
 * in adapters that are handed to the class factory. A new screen object needs an entry in the
 * first table, and one in the second only if no dialog of an ancestor class suits it.
 */
#include "gui/toolwindows/ToolWindowClasses.h"

#include "gui/toolwindows/ALButtonToolWindowConfigForm.h"
#include "gui/toolwindows/ALButtonToolWindowForm.h"
#include "gui/toolwindows/BaseStatusToolWindowConfigForm.h"
#include "gui/toolwindows/BaseTimeToolWindowConfigForm.h"
#include "gui/toolwindows/ButtonToolWindowConfigForm.h"
#include "gui/toolwindows/ButtonToolWindowForm.h"
#include "gui/toolwindows/CommentViewerToolWindowConfigForm.h"
#include "gui/toolwindows/CommentViewerToolWindowForm.h"
#include "gui/toolwindows/EventCountdownToolWindowForm.h"
#include "gui/toolwindows/FixedTimeCountdownToolWindowForm.h"
#include "gui/toolwindows/HourCountdownToolWindowForm.h"
#include "gui/toolwindows/ImageToolWindowConfigForm.h"
#include "gui/toolwindows/ImageToolWindowForm.h"
#include "gui/toolwindows/MixEditorToolWindowConfigForm.h"
#include "gui/toolwindows/MixEditorToolWindowForm.h"
#include "gui/toolwindows/LEDClockToolWindowConfigForm.h"
#include "gui/toolwindows/LEDClockToolWindowForm.h"
#include "gui/toolwindows/NextEventToolWindowForm.h"
#include "gui/toolwindows/OnAirStatusToolWindowForm.h"
#include "gui/toolwindows/OnAirSwitchToolWindowForm.h"
#include "gui/toolwindows/PFLToolWindowForm.h"
#include "gui/toolwindows/PlayerCountdownToolWindowConfigForm.h"
#include "gui/toolwindows/PlayerCountdownToolWindowForm.h"
#include "gui/toolwindows/StaticTextToolWindowConfigForm.h"
#include "gui/toolwindows/StaticTextToolWindowForm.h"
#include "gui/toolwindows/StatusDisplayToolWindowForm.h"
#include "gui/toolwindows/TalkTimerToolWindowForm.h"
#include "gui/toolwindows/TimeToolWindowForm.h"

#include "gui/framework/ToolWindowAdapter.h"
#include "gui/framework/ToolWindowConfigFormAdapter.h"

#include "core/FactoryIntf.h"

// The vector is built on the first call, which also builds each class record it names. The records
// are static objects inside their Class functions, so the stored pointers stay valid, and callers
// may keep the returned reference. The order here is the order of registration.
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
        &TMixEditorToolWindowForm::Class(),
    };
    return kClasses;
}

namespace {

// Pairs the two records a dialog needs: the form's own class and the one that ties it to screen
// object classes.
struct TDialogRegistration {
    // Both members are function pointers, not references to the records, so filling the table at
    // program start calls nothing. The records come into being only when RegisterToolWindowClasses
    // calls through the pointers, which keeps them independent of the order in which source files
    // are initialised.
    const TConfigFormClass& (*Class)();
    const TToolWindowConfigFormClass& (*ToolWindowClass)();
};

// The screen objects' dialogs; an object gets the one that names its class most closely.
const TDialogRegistration kDialogs[] = {
    { &TBaseToolWindowConfigForm::Class, &BaseToolWindowConfigFormClass },
    { &TBaseTextToolWindowConfigForm::Class, &TBaseTextToolWindowConfigForm::ToolWindowClass },
    { &TBaseTimeToolWindowConfigForm::Class, &TBaseTimeToolWindowConfigForm::ToolWindowClass },
    { &TPlayerCountdownToolWindowConfigForm::Class,
        &TPlayerCountdownToolWindowConfigForm::ToolWindowClass },
    { &TBaseStatusToolWindowConfigForm::Class, &TBaseStatusToolWindowConfigForm::ToolWindowClass },
    { &TLEDClockToolWindowConfigForm::Class, &TLEDClockToolWindowConfigForm::ToolWindowClass },
    { &TStaticTextToolWindowConfigForm::Class, &TStaticTextToolWindowConfigForm::ToolWindowClass },
    { &TCommentViewerToolWindowConfigForm::Class,
        &TCommentViewerToolWindowConfigForm::ToolWindowClass },
    { &TImageToolWindowConfigForm::Class, &TImageToolWindowConfigForm::ToolWindowClass },
    { &TButtonToolWindowConfigForm::Class, &TButtonToolWindowConfigForm::ToolWindowClass },
    { &TALButtonToolWindowConfigForm::Class, &TALButtonToolWindowConfigForm::ToolWindowClass },
    { &TMixEditorToolWindowConfigForm::Class, &TMixEditorToolWindowConfigForm::ToolWindowClass },
};

} // namespace

// Each call creates fresh adapters, so call it once per factory. Dialogs and screen objects go in
// under different interface IDs, which is how the factory tells the two kinds apart.
void RegisterToolWindowClasses(IFactory& iFactory)
{
    for (const TDialogRegistration& dialog : kDialogs)
        iFactory.RegisterClass(IConfigFormAdapter::IID,
            Ref<IFactoryClass>(
                new TToolWindowConfigFormAdapter(dialog.Class(), dialog.ToolWindowClass())),
            0);
    // The list is walked front to back, so moving an entry in ToolWindowClasses changes the
    // registration order.
    for (const TToolWindowFormClass* c : ToolWindowClasses())
        iFactory.RegisterClass(
            IToolWindow::IID, Ref<IFactoryClass>(CreateToolWindowAdapter(*c).get()), 0);
}
