/*
 * Registers the encoder's two screen objects and their settings dialogs with the factory it is
 * given. Windows go in under the tool window interface, dialogs under the config form interface,
 * each wrapped in an adapter.
 */
#include "gui/encoder/EncoderWindowClasses.h"

#include "gui/encoder/AircheckRecorderToolWindowConfigForm.h"
#include "gui/encoder/AircheckRecorderToolWindowForm.h"
#include "gui/encoder/EncoderStatusToolWindowConfigForm.h"
#include "gui/encoder/EncoderStatusToolWindowForm.h"

#include "gui/framework/ToolWindowAdapter.h"
#include "gui/framework/ToolWindowConfigFormAdapter.h"
#include "gui/framework/ToolWindowIntf.h"

#include "core/FactoryIntf.h"

void RegisterEncoderWindowClasses(IFactory& iFactory)
{
    // Another screen object of this kind is added to this list.
    for (const TToolWindowFormClass* c :
        { &TEncoderStatusToolWindowForm::Class(), &TAircheckRecorderToolWindowForm::Class() })
        iFactory.RegisterClass(
            IToolWindow::IID, Ref<IFactoryClass>(CreateToolWindowAdapter(*c).get()), 0);
    // The adapter takes both descriptors: how to create the dialog and which windows it serves.
    iFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(
            new TToolWindowConfigFormAdapter(TEncoderStatusToolWindowConfigForm::Class(),
                TEncoderStatusToolWindowConfigForm::ToolWindowClass())),
        0);
    iFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(
            new TToolWindowConfigFormAdapter(TAircheckRecorderToolWindowConfigForm::Class(),
                TAircheckRecorderToolWindowConfigForm::ToolWindowClass())),
        0);
}
