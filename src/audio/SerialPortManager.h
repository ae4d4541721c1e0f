#pragma once

// TSerialPortManager: the serial ports of the computer, offered as COM1 to COM50. A name is
// offered when its line exists (a character device: "Device" of the port's section in the
// configuration category "serial", default /dev/ttyS<n-1>), or every name with "ShowAllPorts"
// (section "Options") on. The list is made once. Each name gets one shared port (made on
// first use), which lives as long as the manager.
//
// Threads: any; GetPort under the manager's update lock, GetPortList under its read lock.

#include "audio/intf/SerialPortIntf.h"
#include "core/UpdateObject.h"

#include <QStringList>

#include <map>

class TComPortAdapter;
class TInstanceServices;

class TSerialPortManager : public TUpdateObject, public virtual ISerialPortManager {
public:
    static const TClassInfo& ClassInfo();

    explicit TSerialPortManager(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IStrings> GetPortList() override;
    Ref<IComPort> GetPort(const QString& iName) override;

protected:
    ~TSerialPortManager() override;

    void BeforeDestruction() override;

private:
    QStringList fPortList;
    std::map<QString, Ref<TComPortAdapter>> fPorts;
};

// Installs the serial-port manager as the instance's ISerialPortManager.
void InstallSerialPortService(TInstanceServices& ioServices);
