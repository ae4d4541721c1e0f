#include "gui/encoder/EncoderWindowClasses.h"

#include "gui/encoder/AircheckRecorderToolWindowForm.h"

#include "gui/framework/ToolWindowAdapter.h"
#include "gui/framework/ToolWindowIntf.h"

#include "core/FactoryIntf.h"

void RegisterEncoderWindowClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(IToolWindow::IID,
        Ref<IFactoryClass>(CreateToolWindowAdapter(TAircheckRecorderToolWindowForm::Class()).get()),
        0);
}
