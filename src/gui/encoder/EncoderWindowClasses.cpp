#include "gui/encoder/EncoderWindowClasses.h"

#include "gui/encoder/AircheckRecorderToolWindowForm.h"
#include "gui/encoder/EncoderStatusToolWindowForm.h"

#include "gui/framework/ToolWindowAdapter.h"
#include "gui/framework/ToolWindowIntf.h"

#include "core/FactoryIntf.h"

void RegisterEncoderWindowClasses(IFactory& iFactory)
{
    for (const TToolWindowFormClass* c :
        { &TEncoderStatusToolWindowForm::Class(), &TAircheckRecorderToolWindowForm::Class() })
        iFactory.RegisterClass(
            IToolWindow::IID, Ref<IFactoryClass>(CreateToolWindowAdapter(*c).get()), 0);
}
