/*
 * Passes audio messages to the instance's system log, dropping them without an instance or log,
 * and reads exception texts as UTF-8.
 */
#include "audio/AudioSystemLog.h"

#include "core/InstanceDataIntf.h"

void LogAudioMessage(IInstanceData* iInstance, TLogCategory iCategory, const QString& iMessage)
{
    if (!iInstance)
        return;
    if (Ref<ISystemLog> log = iInstance->GetSystemLog())
        log->Log(iCategory, iMessage, {}, false);
}

QString AudioExceptionText(const std::exception& iError)
{
    return QString::fromUtf8(iError.what());
}
