/*
 * Runs a node on the console network and turns the console's writes into commands. Activation
 * loads the library, describes the node, opens a connection, makes a handler and starts the
 * interface, in that order. A write then arrives in SetActuatorData on a library thread, which
 * posts a message; HandleMessage receives it and posts the configured command. In the other
 * direction SetSensor passes a state straight to the library. fHandler links the two halves: it is
 * set only while a handler exists, and both SetSensor and DoDeactivate test it.
 */
#include "remotes/QuillbusRemote.h"

#include "remotes/QbxLibrary.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentAttributes.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <cstring>

namespace {

const QString kCommand = QStringLiteral("QUILLBUS_COMMAND");
// The product the node reports itself as.
const char kProduct[] = "K&V STROVEL";
constexpr std::uint16_t kManufacturerID = 8;
constexpr std::uint16_t kProductID = 1;
constexpr std::int8_t kObjectType = 3;

QString ActuatorKey(int iActuator, bool iOn)
{
    // The first arg fills %1 and the second %2, so actuator 3 switched on gives "ActuatorOn3".
    return QStringLiteral("Actuator%1%2").arg(iOn ? "On" : "Off").arg(iActuator);
}

// The text in the legacy code page, cut to fit a field of iSize bytes with its zero.
void CopyText(char* oField, std::size_t iSize, const QString& iText)
{
    const QByteArray bytes = StringToAnsi(iText);
    // A 32-byte field takes at most 31 bytes of text, the last one being kept for the zero. iSize
    // must be at least 1, or the subtraction wraps round.
    const std::size_t length = std::min(static_cast<std::size_t>(bytes.size()), iSize - 1);
    std::memcpy(oField, bytes.constData(), length);
    oField[length] = '\0';
}

// Called by the library on its thread. No exception leaves it.
int SetActuatorData(qbx_handler* iHandler, std::uint16_t iObject, std::int64_t iData) noexcept
{
    // Only actuator numbers pass: 1024 becomes index 0 and 1087 index 63, while 1088, the first
    // sensor, is refused.
    if (!iHandler || !iHandler->UserData || iObject < QuillbusFirstObject
        || iObject >= QuillbusFirstObject + QuillbusActuatorCount)
        return -1;
    const auto* info = static_cast<const TQuillbusRemote::TCallbackInfo*>(iHandler->UserData);
    try {
        // Returning 0 means that the message was posted, not that a command has run. Only the
        // fields of the callback record are read here, so this thread never waits for the remote's
        // lock.
        info->Dispatcher->PostMessage(info->MessageHandle,
            NewMessage(info->Sender, kCommand,
                { static_cast<int>(iObject) - QuillbusFirstObject,
                    static_cast<qlonglong>(iData) }));
    } catch (...) {
        return -1;
    }
    return 0;
}

std::uint16_t Checked16(std::int32_t iValue)
{
    // Without this test the cast would silently wrap: 70000 would become 4464, and the node would
    // appear under another number.
    if (iValue < 0 || iValue > 0xFFFF)
        throw Exception(QStringLiteral("Range check error"));
    return static_cast<std::uint16_t>(iValue);
}

} // namespace

template <> const TEnumTypeInfo& EnumTypeInfo<TCommunicationMode>()
{
    static const TEnumTypeInfo kInfo {
        "TCommunicationMode",
        "cm",
        { "cmTCP", "cmUDP", "cmEthernet" },
        {},
        {},
    };
    return kInfo;
}

const TClassInfo& TQuillbusRemote::ClassInfo()
{
    using T = TQuillbusRemote;
    // The commands are not among these fields; DoGetConfig and DoSetConfig handle them, because
    // each actuator has two keys of its own.
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseRemote>("TQuillbusRemote",
        Attributes(ClassIDAttribute("Quillbus"), ClassCategoryAttribute("K&V"),
            ClassDescriptionAttribute("K&V OVRIX/KAVO (Quillbus)"),
            PersistentFields(
                Field(&T::fCommunicationMode, PersistentEnumAttribute("CommunicationMode", "TCP")),
                Field(&T::fIP, PersistentStringAttribute("IP", QString())),
                Field(&T::fPort, PersistentIntegerAttribute("Port", 34848)),
                Field(&T::fEthernetDevice, PersistentStringAttribute("EthernetDevice", QString())),
                Field(&T::fAddress, PersistentIntegerAttribute("Address", 0x1234)),
                Field(&T::fUniqueID, PersistentIntegerAttribute("UniqueID", 1)))));
    return sInfo;
}

TQuillbusRemote::TQuillbusRemote(const Ref<IInstanceData>& iInstance)
    : TBaseRemote(iInstance)
{
    fDispatcher = InstanceMessageDispatcher(iInstance);
    // The position in the table fixes the network number, 1024 plus the index, so entry 64 is
    // "Sensor0" with number 1088. The Type left at zero marks what an object is not, and Minimum
    // stays zero from the initialisation of fObjects, which gives each object the range 0 to 1.
    for (int i = 0; i < QuillbusObjectCount; ++i) {
        qbx_object& object = fObjects[static_cast<std::size_t>(i)];
        if (i < QuillbusSensorOffset) {
            CopyText(object.Description, sizeof object.Description,
                QStringLiteral("Command%1").arg(i - QuillbusActuatorOffset));
            object.Actuator.Type = kObjectType;
            object.Actuator.Size = 1;
            object.Actuator.Maximum = 1;
        } else {
            CopyText(object.Description, sizeof object.Description,
                QStringLiteral("Sensor%1").arg(i - QuillbusSensorOffset));
            object.Sensor.Type = kObjectType;
            object.Sensor.Size = 1;
            object.Sensor.Maximum = 1;
            object.Sensor.UpdateFrequency = 1;
        }
    }
}

TQuillbusRemote::~TQuillbusRemote()
{
    // The handler goes while DoDeactivate still exists.
    SetActive(false);
}

HRESULT TQuillbusRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IQuillbusRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

TQuillbusRemoteConfigData TQuillbusRemote::GetConfigData()
{
    return ReadField(fConfigData);
}

void TQuillbusRemote::SetConfigData(const TQuillbusRemoteConfigData& iValue)
{
    TUpdateScope update(this);
    // No restart: each write reads the commands as they are then.
    UpdateField(fConfigData, iValue, 1u);
    update.End();
}

void TQuillbusRemote::SetSensor(std::int32_t iIndex, bool iState)
{
    if (iIndex < 0 || iIndex >= QuillbusSensorCount)
        throw Exception(QStringLiteral("Range check error"));
    // Held until the library call returns, so that the handler tested in the next line is still
    // the one used below.
    TReadScope read(this);
    if (!fHandler)
        throw Exception(_("The Quillbus remote \"%1\" is not connected").arg(GetCaption()));
    // Sensor 5 is object 1024 + 64 + 5 = 1093; the range check above keeps the sum at 1151 or
    // less, which fits 16 bits.
    const int object = QuillbusFirstObject + QuillbusSensorOffset + iIndex;
    if (fLibrary->UpdateSensorData(fHandler, static_cast<std::uint16_t>(object), iState ? 1 : 0)
        != 0)
        throw Exception(QStringLiteral("qbxUpdateSensorData: object %1").arg(object));
}

Ref<IConfigValues> TQuillbusRemote::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseRemote::DoGetConfig();
    for (int a = 0; a < QuillbusActuatorCount; ++a)
        for (const bool on : { true, false }) {
            const QString& command = fConfigData.ActuatorCommands[static_cast<std::size_t>(a)][on];
            // An empty command is left out, and reading gives an empty text for a missing key, so
            // the two methods agree.
            if (!command.isEmpty())
                config->WriteString(ActuatorKey(a, on), command);
        }
    return config;
}

void TQuillbusRemote::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseRemote::DoSetConfig(iConfig);
    // Every entry is assigned, even when its key is absent, so commands from an earlier
    // configuration do not survive a new one.
    for (int a = 0; a < QuillbusActuatorCount; ++a)
        for (const bool on : { true, false })
            fConfigData.ActuatorCommands[static_cast<std::size_t>(a)][on]
                = iConfig->ReadString(ActuatorKey(a, on), QString());
}

void TQuillbusRemote::FillNodeInfo()
{
    // Starts from zero at each activation, so nothing is left from the last one. It must not run
    // while a handler exists, since the library keeps using this record.
    fNodeInfo = qbx_node_info {};
    fNodeInfo.QuillbusAddr = Checked16(fAddress);
    CopyText(fNodeInfo.Description, sizeof fNodeInfo.Description, QString::fromLatin1(kProduct));
    CopyText(fNodeInfo.Name, sizeof fNodeInfo.Name, QString::fromLatin1(kProduct));
    fNodeInfo.ManufacturerID = kManufacturerID;
    fNodeInfo.ProductID = kProductID;
    fNodeInfo.UniqueIDPerProduct = Checked16(fUniqueID);
    fNodeInfo.NumberOfObjects = QuillbusObjectCount;
}

// oError must have room for QBX_ERROR_SIZE bytes. The converted texts last only as long as the
// call they are passed to. A mode outside the enum is treated as TCP.
qbx_interface* TQuillbusRemote::OpenInterface(char* oError)
{
    const QByteArray port = QByteArray::number(fPort);
    switch (fCommunicationMode) {
    case cmUDP:
        return fLibrary->UDPOpen(StringToAnsi(fIP).constData(), port.constData(), nullptr, oError);
    case cmEthernet:
        return fLibrary->EthernetOpen(StringToAnsi(fEthernetDevice).constData(), oError);
    case cmTCP:
    default:
        return fLibrary->TCPOpen(
            StringToAnsi(fIP).constData(), port.constData(), nullptr, nullptr, oError);
    }
}

void TQuillbusRemote::DoActivate()
{
    TBaseRemote::DoActivate();
    fLibrary = TQbxLibrary::Load(fInstance);
    if (!fLibrary)
        throw Exception(_("The Quillbus remote is not available: %1").arg(TQbxLibrary::Error()));
    if (!fDispatcher)
        throw Exception(QStringLiteral("No message dispatcher"));
    // Can raise for an address or unique ID outside 0 to 65535, so it comes before the connection
    // is opened and leaves nothing to release.
    FillNodeInfo();
    char error[QBX_ERROR_SIZE] = {};
    qbx_interface* connection = OpenInterface(error);
    if (!connection)
        throw Exception(
            QStringLiteral("%1: %2").arg(QStringLiteral("qbx*Open"), QbxErrorText(error)));
    // Cleared so that a failure of the next call cannot show text from the previous one.
    std::memset(error, 0, sizeof error);
    // The library frees the interface when it makes no handler.
    qbx_handler* handler = fLibrary->Init(&fNodeInfo, fObjects.data(), connection, error);
    if (!handler)
        throw Exception(
            QStringLiteral("%1: %2").arg(QStringLiteral("qbxInit"), QbxErrorText(error)));
    // The callback record and both handler fields must be complete before StartInterface, as
    // writes may then arrive on another thread. The dispatcher is a plain pointer here;
    // fDispatcher keeps the object alive.
    fCallback = TCallbackInfo { fDispatcher.get(), GetMessageHandle(), fObjectID };
    handler->UserData = &fCallback;
    handler->cb_SetActuatorData = &SetActuatorData;
    // Set only after the last step that raises, so a failed activation leaves it null and
    // DoDeactivate has nothing to free.
    fHandler = handler;
    std::memset(error, 0, sizeof error);
    // A start that fails shows in the console's view of the node; nothing to undo here.
    fLibrary->StartInterface(connection, error);
    Log(lcInfo, QStringLiteral("Quillbus connected"));
}

void TQuillbusRemote::DoDeactivate()
{
    if (fHandler) {
        qbx_handler* handler = fHandler;
        // Cleared before the free, so the field never names a handler that is already gone.
        fHandler = nullptr;
        fLibrary->Free(handler);
    }
    TBaseRemote::DoDeactivate();
}

void TQuillbusRemote::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseRemote::HandleMessage(iMessage);
    // A message still queued when the remote is switched off or disabled is dropped here. The
    // sender test keeps this remote to its own writes.
    if (IsDeleting() || !fEnabled || !fActive || iMessage->GetMessageType() != kCommand
        || iMessage->GetSender() != fObjectID || iMessage->GetDataCount() < 2)
        return;
    const int actuator = iMessage->GetData(0).toInt();
    if (actuator < 0 || actuator >= QuillbusActuatorCount)
        return;
    // The flag serves as the array index, false for 0 and true for 1, so data 5 selects the same
    // command as data 1.
    const bool on = iMessage->GetData(1).toLongLong() != 0;
    PostCommand(fConfigData.ActuatorCommands[static_cast<std::size_t>(actuator)][on]);
}
