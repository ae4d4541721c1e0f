/*
 * Polls a local file through delayed messages the object posts to itself. The constructor posts
 * the first one; on each arrival HandleMessage runs Check and posts the next only when Check
 * returned false, so a report ends the chain. Check measures the file against the base's original
 * size and date, and against what the check before stored in fLastSize and fLastDate.
 */
#include "audio/MonitoredFileManagerFileData.h"

#include "audio/FileManager.h"

#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"

namespace {

const QString kMonitor = QStringLiteral("MONITOR");

} // namespace

const TClassInfo& TMonitoredFileManagerFileData::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMonitoredFileManagerFileData, TFileManagerFileData>(
            "TMonitoredFileManagerFileData", Attributes(MessageQueueTypeAttribute(mqtThread)));
    return sInfo;
}

TMonitoredFileManagerFileData::TMonitoredFileManagerFileData(const Ref<IInstanceData>& iInstance,
    TFileManager* iFileManager, const QString& iCacheID, const QString& iFilename,
    std::int64_t iOriginalSize, TDateTime iOriginalDate, const Ref<IFileData>& iChildFileData,
    std::int32_t iIntervalMs)
    : TFileManagerFileData(
        iInstance, iFileManager, iCacheID, iFilename, iOriginalSize, iOriginalDate, iChildFileData)
    , fIntervalMs(iIntervalMs)
{
    PostCheck();
}

void TMonitoredFileManagerFileData::PostCheck()
{
    if (Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance))
        dispatcher->PostMessageDelayed(
            GetMessageHandle(), fIntervalMs, NewMessage(fObjectID, kMonitor, {}));
}

void TMonitoredFileManagerFileData::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TFileManagerFileData::HandleMessage(iMessage);
    if (iMessage->GetMessageType() != kMonitor)
        return;
    if (!Check())
        PostCheck();
}

bool TMonitoredFileManagerFileData::Check()
{
    std::int64_t size = 0;
    TDateTime date = 0;
    const bool ok = TFileManager::ReadFileState(fFilename, size, date);
    if (!ok) {
        size = 0;
        date = 0;
    }
    const bool changed = (ok && size != fOriginalSize) || date != fOriginalDate;
    if (!changed)
        return false;
    // For an original size of 1000, checks that see 1500, 1800 and 1800 return false, false and
    // true: the third matches what the second stored. Without the two stored values a copy in
    // progress would be reported half written.
    if (size == fLastSize && date == fLastDate) {
        NotifyObserversWithData(QStringLiteral("FILEDATA_FILECHANGE"),
            { fFilename, QVariant::fromValue<qint64>(size), date });
        return true;
    }
    fLastSize = size;
    fLastDate = date;
    return false;
}
