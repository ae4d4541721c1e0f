/*
 * Offers the computer's serial ports by COM name and hands out one shared adapter per name. The
 * constructor settles which names are offered, GetPort makes adapters on demand and keeps them in
 * a map, and BeforeDestruction closes them. InstallSerialPortService registers the manager for an
 * instance.
 */
#include "audio/SerialPortManager.h"

#include "audio/ComPortAdapter.h"

#include "app/InstanceService.h"
#include "app/InstanceServices.h"
#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "platform/serial/SerialLine.h"

namespace {

constexpr int kMaxPort = 50;

} // namespace

const TClassInfo& TSerialPortManager::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSerialPortManager, TUpdateObject>("TSerialPortManager", Attributes());
    return sInfo;
}

TSerialPortManager::TSerialPortManager(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    Ref<IConfiguration> config = InstanceConfig(iInstance);
    // Without a configuration the option counts as off, and a name then needs an existing device.
    const bool showAll = config
        && config->ReadOnOff(QStringLiteral("serial"), QStringLiteral("Options"),
            QStringLiteral("ShowAllPorts"), false);
    for (int n = 1; n <= kMaxPort; ++n) {
        QString name = QStringLiteral("COM%1").arg(n);
        if (showAll || TSerialLine::DeviceExists(TComPortAdapter::DevicePath(iInstance, name)))
            fPortList.append(name);
    }
}

TSerialPortManager::~TSerialPortManager() = default;

void TSerialPortManager::BeforeDestruction()
{
    // Every port closes (its reader thread ends) before the ports go.
    for (auto& [name, port] : fPorts)
        port->Close();
    fPorts.clear();
    // The base class goes last, when the ports are already closed and released.
    TUpdateObject::BeforeDestruction();
}

HRESULT TSerialPortManager::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISerialPortManager>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

Ref<IStrings> TSerialPortManager::GetPortList()
{
    TReadScope read(this);
    // Each call fills a new list, so a caller that changes it does not touch fPortList.
    Ref<IStrings> result = CreateStrings();
    for (const QString& name : fPortList)
        result->Add(name);
    return result;
}

Ref<IComPort> TSerialPortManager::GetPort(const QString& iName)
{
    // Read outside the lock, which works because fPortList does not change after the constructor.
    // The comparison respects case, so "com1" is refused where "COM1" is offered.
    if (!fPortList.contains(iName))
        throw Exception(_("Invalid serial port: %1").arg(iName));
    // Lookup and insertion share one update scope, so two threads asking for the same new name get
    // the same adapter.
    TUpdateScope update(this);
    auto it = fPorts.find(iName);
    if (it == fPorts.end())
        it = fPorts
                 .emplace(iName, Ref<TComPortAdapter>(NewObject<TComPortAdapter>(fInstance, iName)))
                 .first;
    return Ref<IComPort>(it->second.get());
}

void InstallSerialPortService(TInstanceServices& ioServices)
{
    ioServices.Install(MakeInstanceService<ISerialPortManager>(
        "ISerialPortManager", [](const Ref<IInstanceData>& iInstance) {
            return Ref<ISerialPortManager>(NewObject<TSerialPortManager>(iInstance));
        }));
}
