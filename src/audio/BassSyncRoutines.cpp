/*
 * Turns a sync procedure's call into a message on the queue named by its callback record, going
 * through the instance's dispatcher.
 */
#include "audio/BassSyncRoutines.h"

#include "audio/BassAudioSourceIntf.h"

#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"

void PostCallbackMessage(
    TBassCallbackInfo* iInfo, const char* iType, bool iHasValue, std::int64_t iValue) noexcept
{
    // The function is noexcept, so an exception from building or posting the message that got past
    // this block would end the program.
    try {
        if (!iInfo || !iInfo->Instance || iInfo->MessageHandle == 0)
            return;
        Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(iInfo->Instance);
        if (!dispatcher)
            return;
        QVariantList data;
        if (iHasValue)
            data << QVariant::fromValue(static_cast<qint64>(iValue));
        dispatcher->PostMessage(
            iInfo->MessageHandle, NewMessage(0, QString::fromLatin1(iType), data));
    } catch (...) {
        // A message that cannot be posted is lost.
    }
}
