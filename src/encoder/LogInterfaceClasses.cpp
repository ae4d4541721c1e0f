/*
 * Hands the class descriptions of the item-log outputs to the factory in one loop, all under the
 * same interface ID and priority.
 */
#include "encoder/LogInterfaceClasses.h"

#include "encoder/DatabaseLogInterface.h"
#include "encoder/EmailLogInterface.h"
#include "encoder/FileLogInterface.h"
#include "encoder/HTTPGetLogInterface.h"
#include "encoder/HTTPPostLogInterface.h"
#include "encoder/HTTPPostMultipartLogInterface.h"
#include "encoder/Icecast2LogInterface.h"
#include "encoder/Radioplayer2LogInterface.h"
#include "encoder/RadioplayerLogInterface.h"
#include "encoder/ShoutcastLogInterface.h"
#include "encoder/TuneInLogInterface.h"
#include "encoder/XMLLogInterface.h"

#include "core/FactoryIntf.h"

// The list holds pointers to the descriptions the ClassInfo methods return by reference, so
// nothing is copied here. CreateAdapter wraps each one for the factory. A new output class needs
// its entry in this list, and its header above, to be registered with the others.
void RegisterLogInterfaceClasses(IFactory& iFactory)
{
    for (const TClassInfo* info : { &TFileLogInterface::ClassInfo(), &TXMLLogInterface::ClassInfo(),
             &TDatabaseLogInterface::ClassInfo(), &TEmailLogInterface::ClassInfo(),
             &THTTPGetLogInterface::ClassInfo(), &THTTPPostLogInterface::ClassInfo(),
             &THTTPPostMultipartLogInterface::ClassInfo(), &TShoutcastLogInterface::ClassInfo(),
             &TIcecast2LogInterface::ClassInfo(), &TTuneInLogInterface::ClassInfo(),
             &TRadioplayerLogInterface::ClassInfo(), &TRadioplayer2LogInterface::ClassInfo() })
        iFactory.RegisterClass(ILogInterface::IID, TInstanceObject::CreateAdapter(*info), 0);
}
