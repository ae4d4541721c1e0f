#include "app/EventLogSystemLogInterface.h"

#include "app/SyslogSender.h"
#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"

const TClassInfo& TEventLogSystemLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEventLogSystemLogInterface, TBaseSystemLogInterface>(
            "TEventLogSystemLogInterface",
            Attributes(ClassIDAttribute("EventLog"), ClassDescriptionAttribute("Event Log"),
                PersistentFields(Field(&TEventLogSystemLogInterface::fSocketPath,
                    PersistentStringAttribute("SocketPath", TSyslogSender::kDefaultSocketPath)))));
    return sInfo;
}

TEventLogSystemLogInterface::TEventLogSystemLogInterface(const Ref<IInstanceData>& iInstance)
    : TBaseSystemLogInterface(iInstance)
    , fSocketPath(TSyslogSender::kDefaultSocketPath)
{
}

TEventLogSystemLogInterface::~TEventLogSystemLogInterface()
{
    StopWorker();
}

HRESULT TEventLogSystemLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEventLogSystemLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseSystemLogInterface::QueryInterface(iIID, oObject);
}

void TEventLogSystemLogInterface::DoActivate()
{
    // The connection exists before the worker that uses it; it opens at the first report.
    fEventLogger = std::make_unique<TSyslogSender>(fSocketPath, kSyslogTag);
    TBaseSystemLogInterface::DoActivate();
}

void TEventLogSystemLogInterface::DoDeactivate()
{
    TBaseSystemLogInterface::DoDeactivate();
    fEventLogger.reset();
}

void TEventLogSystemLogInterface::DoLog(const TSystemLogEntry& iEntry)
{
    if (!fEventLogger)
        return;
    try {
        const TSyslogSender::TSeverity severity = iEntry.LogLevel == lcError
            ? TSyslogSender::sevError
            : iEntry.LogLevel == lcWarning ? TSyslogSender::sevWarning
                                           : TSyslogSender::sevInformation;
        const QString text = QString::fromUtf8(
            PersistentStorageToJSONUtf8(SystemLogEntryToPersistent(iEntry), false));
        fEventLogger->Report(severity, text, iEntry.Timestamp);
    } catch (...) {
        // A failed report is lost.
    }
}
