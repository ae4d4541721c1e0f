/*
 * Connects a TSerialLine to the message system: settings and handlers are put on the line in the
 * constructor, while the device itself is opened later by Open or by the first send. Outgoing
 * bytes are queued by SendStr and written in HandleMessage on the port's own thread. Incoming
 * bytes take the other way, from the line's reader through DataAvailable to the observers. A lost
 * line is also turned into a message, so that the close happens on the port's thread and not
 * inside the reader. Since the handlers call back into the object, the line has to be closed
 * before destruction goes on.
 */
#include "audio/ComPortAdapter.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/CoreErrors.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "platform/serial/SerialLine.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("serial");
const QString kSendData = QStringLiteral("COMPORT_SENDDATA");
// The reader found the line gone (value 0: the reason); handled on the port's thread.
const QString kLineLost = QStringLiteral("COMPORT_LINELOST");

// Only the capital letters E, M, O and S choose a parity; every other character, small letters
// included, means none.
TSerialLine::TParity ParityOf(QChar iLetter)
{
    switch (iLetter.unicode()) {
    case 'E':
        return TSerialLine::TParity::Even;
    case 'M':
        return TSerialLine::TParity::Mark;
    case 'O':
        return TSerialLine::TParity::Odd;
    case 'S':
        return TSerialLine::TParity::Space;
    default:
        return TSerialLine::TParity::None;
    }
}

// Gives 0 for a name that does not start with COM and digits, and also for a number too large for
// toInt, so callers need to test only for a value above 0.
std::int32_t PortNumber(const QString& iPort)
{
    static const QRegularExpression kName(QStringLiteral("^COM(\\d+)"));
    QRegularExpressionMatch m = kName.match(iPort);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

const TClassInfo& TComPortAdapter::ClassInfo()
{
    // SendStr and the lost-line handler rely on mqtThread: their messages are handled on the
    // queue's own thread, so a slow write does not hold up the caller.
    static const TClassInfo sInfo = TClassInfo::Of<TComPortAdapter, TUpdateObject>(
        "TComPortAdapter", Attributes(MessageQueueTypeAttribute(mqtThread)));
    return sInfo;
}

QString TComPortAdapter::DevicePath(const Ref<IInstanceData>& iInstance, const QString& iPort)
{
    std::int32_t number = PortNumber(iPort);
    if (number <= 0)
        return {};
    // COM numbers start at 1 and ttyS numbers at 0, so COM1 falls back to /dev/ttyS0 and COM3 to
    // /dev/ttyS2.
    QString fallback = QStringLiteral("/dev/ttyS%1").arg(number - 1);
    Ref<IConfiguration> config = InstanceConfig(iInstance);
    if (!config)
        return fallback;
    QString path = config->ReadString(kCategory, iPort, QStringLiteral("Device"), fallback);
    // A "Device" key that is present but empty counts as missing.
    return path.isEmpty() ? fallback : path;
}

TSerialLine::TSettings TComPortAdapter::ReadSettings(
    const Ref<IInstanceData>& iInstance, const QString& iPort)
{
    TSerialLine::TSettings settings;
    Ref<IConfiguration> config = InstanceConfig(iInstance);
    // Without a configuration the line's own defaults apply, not the ones named below.
    if (!config)
        return settings;
    settings.BaudRate = config->ReadInteger(kCategory, iPort, QStringLiteral("BaudRate"), 9600);
    // Sizes outside 7 and 8 are pulled to the nearer one: 5 becomes 7, 9 becomes 8.
    settings.DataBits = std::clamp<std::int32_t>(
        config->ReadInteger(kCategory, iPort, QStringLiteral("ByteSize"), 8), 7, 8);
    QString parity = config->ReadString(kCategory, iPort, QStringLiteral("Parity"), "N");
    // Only the first letter counts, so "E" and "Even" mean the same; the empty test keeps at(0)
    // within the text.
    settings.Parity = ParityOf(parity.isEmpty() ? QChar('N') : parity.at(0));
    QString stop = config->ReadString(kCategory, iPort, QStringLiteral("StopBits"), "1");
    // The settings hold a whole number of stop bits, so 1.5 is rounded up to 2; any text other
    // than "2" and "1.5" gives 1.
    settings.StopBits = (stop == QStringLiteral("2") || stop == QStringLiteral("1.5")) ? 2 : 1;
    settings.UseDTR = config->ReadOnOff(kCategory, iPort, QStringLiteral("UseDTR"), false);
    settings.UseRTS = config->ReadOnOff(kCategory, iPort, QStringLiteral("UseRTS"), false);
    settings.RequireDSR = config->ReadOnOff(kCategory, iPort, QStringLiteral("RequireDSR"), false);
    settings.RequireCTS = config->ReadOnOff(kCategory, iPort, QStringLiteral("RequireCTS"), false);
    return settings;
}

TComPortAdapter::TComPortAdapter(const Ref<IInstanceData>& iInstance, const QString& iPort)
    : TUpdateObject(iInstance)
    , fPort(iPort)
    , fLine(std::make_unique<TSerialLine>())
{
    fNumber = PortNumber(iPort);
    if (fNumber <= 0)
        throw Exception(_("Invalid port: %1").arg(iPort));
    fDevice = DevicePath(iInstance, iPort);

    if (Ref<IConfiguration> config = InstanceConfig(iInstance)) {
        fRxBuffer = config->ReadInteger(kCategory, iPort, QStringLiteral("RxBuffer"), 4096);
        fTxBuffer = config->ReadInteger(kCategory, iPort, QStringLiteral("TxBuffer"), 4096);
    }
    TSerialLine::TSettings settings = ReadSettings(iInstance, iPort);
    fLine->SetSettings(settings);
    fLine->SetDataHandler([this](const QByteArray& iData) { DataAvailable(iData); });
    // Runs when the line is found gone. It only posts a message, because the close has to wait for
    // the reader and so cannot be done from within it.
    fLine->SetHangUpHandler([this](const QString& iReason) {
        // A port that is being freed closes its line anyway.
        if (IsDeleting())
            return;
        try {
            if (Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance))
                dispatcher->PostMessage(
                    GetMessageHandle(), NewMessage(fObjectID, kLineLost, { iReason }));
        } catch (const std::exception&) {
            // its queue went with the start of its destruction
        }
    });
}

TComPortAdapter::~TComPortAdapter()
{
    // Comes before the members are destroyed, as the line's handlers hold a plain pointer to this
    // object.
    fLine->Close();
}

void TComPortAdapter::BeforeDestruction()
{
    // The reader thread calls into the object: it ends before anything is taken apart.
    fLine->Close();
    TUpdateObject::BeforeDestruction();
}

HRESULT TComPortAdapter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IComPort>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// Starts from the line's present settings, so the DTR, RTS, DSR and CTS choices made from the
// configuration survive.
void TComPortAdapter::SetParameters(
    std::int32_t iBaudRate, std::uint8_t iByteSize, QChar iParity, float iStopBits)
{
    TUpdateScope update(this);
    TSerialLine::TSettings settings = fLine->GetSettings();
    settings.BaudRate = iBaudRate;
    settings.DataBits = iByteSize;
    settings.Parity = ParityOf(iParity);
    // The exact comparisons work because 1, 1.5 and 2 have exact float values; any other value
    // leaves the stop bits as they were.
    if (iStopBits == 1.0F)
        settings.StopBits = 1;
    else if (iStopBits == 1.5F || iStopBits == 2.0F)
        settings.StopBits = 2;
    fLine->SetSettings(settings);
}

void TComPortAdapter::SetRxBuffer(std::int32_t iSize)
{
    TUpdateScope update(this);
    fRxBuffer = iSize;
}

void TComPortAdapter::SetTxBuffer(std::int32_t iSize)
{
    TUpdateScope update(this);
    fTxBuffer = iSize;
}

void TComPortAdapter::Open()
{
    TUpdateScope update(this);
    // The queue the reader reports a lost line to is made here, on the caller's thread: a
    // reader that made it itself could do so while the port is being freed.
    GetMessageHandle();
    try {
        fLine->Open(fDevice);
    } catch (const std::runtime_error& e) {
        // The line reports failures as std::runtime_error; callers get an Exception that names the
        // port as they know it, not the device path.
        throw Exception(_("Error opening %1: %2").arg(fPort, QString::fromUtf8(e.what())));
    }
}

void TComPortAdapter::Close()
{
    TUpdateScope update(this);
    fLine->Close();
}

// Returns before anything is written, so a failed write cannot be reported to this caller. Without
// a dispatcher the bytes are dropped.
void TComPortAdapter::SendStr(const QByteArray& iData)
{
    if (Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance))
        dispatcher->PostMessage(GetMessageHandle(), NewMessage(fObjectID, kSendData, { iData }));
}

void TComPortAdapter::SetDTR(bool iValue)
{
    TUpdateScope update(this);
    fLine->SetDTR(iValue);
}

// Handles the two message types this class posts to itself; others go no further than the
// inherited handling.
void TComPortAdapter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    if (iMessage->GetMessageType() == kLineLost) {
        // The reader waits for the close; a later Open starts over on the device.
        fLine->Close();
        // Sent after the close, so an observer that reacts with Open finds the line already
        // closed.
        NotifyObserversWithData(QStringLiteral("COMPORT_LOST"), { fPort, iMessage->GetData(0) });
        return;
    }
    if (iMessage->GetMessageType() != kSendData)
        return;
    QByteArray data = iMessage->GetData(0).toByteArray();
    // Leaves before the open below, so an empty send does not open the port.
    if (data.isEmpty())
        return;
    // A failed write raises here, on the port's own thread, where the message queue
    // reports it. A port nobody opened opens on its first send.
    try {
        if (!fLine->IsOpen())
            fLine->Open(fDevice);
        fLine->Write(data);
    } catch (const std::runtime_error& e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// Called by the line's data handler for each block received, outside the port's message thread.
void TComPortAdapter::DataAvailable(const QByteArray& iData)
{
    TUpdateScope update(this);
    NotifyObserversWithData(QStringLiteral("COMPORT_DATA"), { fPort, iData });
}
