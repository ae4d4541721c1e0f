#pragma once

// The system log's event-log output ("EventLog"): each entry that passes its categories
// goes to the system journal through the syslog socket, as error for lcError, warning for
// lcWarning and information for every other category. The text is the entry's compact
// JSON object, the same line as in the daily file. "SocketPath" names the socket
// ("/dev/log" by default). A report that fails is lost; the output goes on.
//
// Threads: the connection is made at activation, before the worker starts, and closed at
// deactivation, after the worker has ended; in between only the worker uses it.

#include "app/BaseSystemLogInterface.h"

#include <QString>

#include <memory>

class TSyslogSender;

class TEventLogSystemLogInterface : public TBaseSystemLogInterface,
                                    public virtual IEventLogSystemLogInterface {
public:
    static const TClassInfo& ClassInfo();

    explicit TEventLogSystemLogInterface(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The tag the reports carry.
    static inline const QString kSyslogTag = QStringLiteral("quorvane");

protected:
    ~TEventLogSystemLogInterface() override;

    void DoLog(const TSystemLogEntry& iEntry) override;
    void DoActivate() override;
    void DoDeactivate() override;

private:
    QString fSocketPath;
    std::unique_ptr<TSyslogSender> fEventLogger;
};
