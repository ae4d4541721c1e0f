#include "app/AppActionClasses.h"

#include "app/ComPortAction.h"
#include "app/DownloadFileAction.h"
#include "app/ExecuteCommandAction.h"
#include "app/MixerAction.h"
#include "app/SendEmailAction.h"
#include "core/FactoryIntf.h"

void RegisterAppActionClasses(IFactory& iFactory)
{
    for (const TClassInfo* info :
        { &TExecuteCommandAction::ClassInfo(), &TComPortAction::ClassInfo(),
            &TSendEmailAction::ClassInfo(), &TMuteMixerAction::ClassInfo(),
            &TUnmuteMixerAction::ClassInfo(), &TDownloadFileAction::ClassInfo() })
        iFactory.RegisterClass(IAction::IID, TInstanceObject::CreateAdapter(*info), 0);
}
