#pragma once

// TBaseComPortRemote: the base of the remotes that listen on one of the instance's shared
// serial ports (audio/intf/SerialPortIntf.h). Switched on, the remote takes the port named by
// "Port" from the serial-port manager, opens it and observes it; every burst the port
// receives reaches DoDataReceived on the remote's queue. Switched off, it stops observing
// and drops the port without closing it: other remotes, actions and scripts may share it.
//
// A port whose line goes away is reported once in the system log; the remote then tries to
// open it again every RetryInterval milliseconds (through the dispatcher's delay timer, so
// no thread waits or spins) and says so once when the line is back.
//
// Threads: as TBaseRemote; DoDataReceived runs on the remote's queue under its lock.

#include "remotes/BaseRemote.h"

#include <QByteArray>

class IComPort;

class TBaseComPortRemote : public TBaseRemote, public virtual IBaseComPortRemote {
public:
    static constexpr std::int32_t RetryInterval = 1000;
    static constexpr std::uint32_t PORT_CHANGED = 0x1004u;

    static const TClassInfo& ClassInfo();

    explicit TBaseComPortRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBaseComPortRemote
    QString GetPort() override;
    void SetPort(const QString& iValue) override;

protected:
    ~TBaseComPortRemote() override;

    QString GetDescription() override;
    void DoActivate() override;
    void DoDeactivate() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

    // A burst of received bytes; nothing here.
    virtual void DoDataReceived(const QByteArray& iData);

    QString fPort;

private:
    void ScheduleRetry();
    void Retry(std::int32_t iGeneration);

    Ref<IComPort> fComPort;
    // The line went away and is not back yet.
    bool fLost = false;
    // Retries of an older switch-on, or of a line already back, are stale.
    std::int32_t fGeneration = 0;
};
