#pragma once

// TBaseHIDRemote: the base of the remotes on a USB human-interface device. Switched on,
// it opens the device named by "Path", or else the first one with "VendorID" and
// "ProductID" (and "Serial" when set), and starts its read thread ("HID ReadThread "
// and the class description); switched off, it ends the thread and closes the device.
// A change of any of the four settings reopens the device of a running remote.
//
// The read thread reads one report at a time with a time-out of a second and hands each
// report to DoReportReceived under the remote's lock, so that the handlers and the
// interface methods, which take the same lock, see one state. It takes the lock with
// short tries and gives up the report once it is told to end: DoDeactivate holds the
// lock while it waits for the thread. A read error (the device went away) is logged as
// "HID Read error: ..." and read again a second later, until the remote is switched off.
//
// Threads: DoActivate and DoDeactivate on the caller's thread under the lock;
// DoReportReceived on the read thread under the lock.

#include "remotes/BaseRemote.h"
#include "remotes/CoreRemoteIntf.h"

#include <QByteArray>

#include <memory>

class THIDDevice;
class TSimpleThread;

class TBaseHIDRemote : public TBaseRemote, public virtual IHIDRemote {
public:
    static constexpr std::uint32_t DEVICE_CHANGED = 0x1004u;
    static constexpr std::int32_t ReadTimeoutMs = 1000;
    static constexpr std::uint32_t ErrorPauseMs = 1000;

    static const TClassInfo& ClassInfo();

    explicit TBaseHIDRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IHIDRemote
    std::int32_t GetVendorID() override;
    void SetVendorID(std::int32_t iValue) override;
    std::int32_t GetProductID() override;
    void SetProductID(std::int32_t iValue) override;
    QString GetSerial() override;
    void SetSerial(const QString& iValue) override;
    QString GetPath() override;
    void SetPath(const QString& iValue) override;

protected:
    ~TBaseHIDRemote() override;

    void DoActivate() override;
    void DoDeactivate() override;

    // One report; nothing here.
    virtual void DoReportReceived(const QByteArray& iData);

    // The open device while the remote is on, else null (under the lock).
    THIDDevice* Device() const { return fDevice.get(); }

    std::int32_t fVendorID = 0;
    std::int32_t fProductID = 0;
    QString fSerial;
    QString fPath;

private:
    void ReadLoop(const QString& iCaption);

    std::unique_ptr<THIDDevice> fDevice;
    std::unique_ptr<TSimpleThread> fReadThread;
};
