#include "encoder/LogInterfaceClasses.h"

#include "encoder/DatabaseLogInterface.h"
#include "encoder/EmailLogInterface.h"
#include "encoder/FileLogInterface.h"
#include "encoder/Icecast2LogInterface.h"
#include "encoder/ShoutcastLogInterface.h"
#include "encoder/XMLLogInterface.h"

#include "core/FactoryIntf.h"

void RegisterLogInterfaceClasses(IFactory& iFactory)
{
    for (const TClassInfo* info : { &TFileLogInterface::ClassInfo(), &TXMLLogInterface::ClassInfo(),
             &TDatabaseLogInterface::ClassInfo(), &TEmailLogInterface::ClassInfo(),
             &TShoutcastLogInterface::ClassInfo(), &TIcecast2LogInterface::ClassInfo() })
        iFactory.RegisterClass(ILogInterface::IID, TInstanceObject::CreateAdapter(*info), 0);
}
