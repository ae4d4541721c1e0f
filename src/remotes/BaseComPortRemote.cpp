#include "remotes/BaseComPortRemote.h"

#include "audio/intf/SerialPortIntf.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

const QString kData = QStringLiteral("COMPORT_DATA");
const QString kLost = QStringLiteral("COMPORT_LOST");
// A try to open a lost line again (value 0: the generation it belongs to).
const QString kRetry = QStringLiteral("COMPORTREMOTE_RETRY");

} // namespace

const TClassInfo& TBaseComPortRemote::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseComPortRemote, TBaseRemote>("TBaseComPortRemote",
            Attributes(MessageQueueTypeAttribute(mqtDefault),
                PersistentFields(Field(&TBaseComPortRemote::fPort,
                    PersistentStringAttribute("Port", QString(), 0, PORT_CHANGED)))));
    return sInfo;
}

TBaseComPortRemote::TBaseComPortRemote(const Ref<IInstanceData>& iInstance)
    : TBaseRemote(iInstance)
{
}

TBaseComPortRemote::~TBaseComPortRemote() = default;

HRESULT TBaseComPortRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseComPortRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

QString TBaseComPortRemote::GetPort()
{
    return ReadField(fPort);
}

void TBaseComPortRemote::SetPort(const QString& iValue)
{
    TUpdateScope update(this);
    UpdateField(fPort, iValue, PORT_CHANGED);
    update.End();
}

QString TBaseComPortRemote::GetDescription()
{
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fPort);
}

void TBaseComPortRemote::DoActivate()
{
    TBaseRemote::DoActivate();
    ++fGeneration;
    fLost = false;
    const Ref<ISerialPortManager> manager
        = fInstance ? fInstance->GetSerialPortManager() : Ref<ISerialPortManager>();
    if (!manager)
        throw Exception(_("No serial ports"));
    const Ref<IComPort> port = manager->GetPort(fPort);
    port->Open();
    port->AddObserver(GetMessageHandle());
    fComPort = port;
}

void TBaseComPortRemote::DoDeactivate()
{
    ++fGeneration;
    fLost = false;
    if (fComPort) {
        fComPort->RemoveObserver(GetMessageHandle());
        fComPort = nullptr;
    }
    TBaseRemote::DoDeactivate();
}

void TBaseComPortRemote::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseRemote::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    if (type == kData) {
        if (iMessage->GetDataCount() > 1)
            DoDataReceived(iMessage->GetData(1).toByteArray());
    } else if (type == kLost) {
        if (!fComPort || fLost)
            return;
        fLost = true;
        const QString reason
            = iMessage->GetDataCount() > 1 ? iMessage->GetData(1).toString() : QString();
        Log(lcError,
            QStringLiteral("the serial line went away (%1); trying again every %2 ms")
                .arg(reason)
                .arg(RetryInterval));
        ScheduleRetry();
    } else if (type == kRetry && iMessage->GetSender() == fObjectID) {
        Retry(iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toInt() : -1);
    }
}

void TBaseComPortRemote::ScheduleRetry()
{
    if (const Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance))
        dispatcher->PostMessageDelayed(
            GetMessageHandle(), RetryInterval, NewMessage(fObjectID, kRetry, { fGeneration }));
}

void TBaseComPortRemote::Retry(std::int32_t iGeneration)
{
    if (iGeneration != fGeneration || !fLost || !fComPort)
        return;
    try {
        fComPort->Open();
    } catch (const std::exception&) {
        ScheduleRetry(); // still gone: quietly again later
        return;
    }
    fLost = false;
    Log(lcInfo, QStringLiteral("the serial line is back"));
}

void TBaseComPortRemote::DoDataReceived(const QByteArray&) { }
