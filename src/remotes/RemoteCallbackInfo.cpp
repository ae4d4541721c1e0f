/*
 * Hands a message to the dispatcher of Instance under MessageHandle, building it first when given
 * a type and values.
 */
#include "remotes/RemoteCallbackInfo.h"

#include "core/BaseMessage.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"

void TRemoteCallbackInfo::Post(const Ref<IBaseMessage>& iMessage) const
{
    // Without a dispatcher the message is dropped.
    if (const Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(Instance))
        dispatcher->PostMessage(MessageHandle, iMessage);
}

void TRemoteCallbackInfo::Post(const QString& iType, const QVariantList& iValues) const
{
    Post(NewMessage(Sender, iType, iValues));
}
