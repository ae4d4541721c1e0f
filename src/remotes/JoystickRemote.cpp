#include "remotes/JoystickRemote.h"

#include "remotes/Joystick.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QScopeGuard>

#include <algorithm>
#include <mutex>

namespace {

// A poll of the device (value 0: the switch-on it belongs to).
const QString kTick = QStringLiteral("JOYSTICKREMOTE_TICK");

std::mutex sBackendLock;
std::shared_ptr<TJoystickBackend> sBackend;

QString ButtonKey(const char* iKind, int iButton)
{
    return QStringLiteral("%1%2").arg(QLatin1String(iKind)).arg(iButton + 1);
}

} // namespace

const TClassInfo& TJoystickRemote::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TJoystickRemote, TBaseRemote>("TJoystickRemote",
        Attributes(ClassIDAttribute("Joystick"), ClassCategoryAttribute("USB"),
            ClassDescriptionAttribute("Joystick/Gamepad"),
            PersistentFields(
                Field(&TJoystickRemote::fGUID,
                    PersistentStringAttribute("JoystickID", QString(), 0, DEVICE_CHANGED)),
                Field(&TJoystickRemote::fPollInterval,
                    PersistentIntegerAttribute("PollInterval", 10, 0, 1u)))));
    return sInfo;
}

TJoystickRemote::TJoystickRemote(const Ref<IInstanceData>& iInstance)
    : TBaseRemote(iInstance)
{
}

TJoystickRemote::~TJoystickRemote() = default;

HRESULT TJoystickRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IJoystickRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

std::shared_ptr<TJoystickBackend> TJoystickRemote::Backend()
{
    std::lock_guard guard(sBackendLock);
    if (!sBackend)
        sBackend = CreateEvdevJoystickBackend();
    return sBackend;
}

void TJoystickRemote::SetBackend(std::shared_ptr<TJoystickBackend> iBackend)
{
    std::lock_guard guard(sBackendLock);
    sBackend = std::move(iBackend);
}

QString TJoystickRemote::GetGUID()
{
    return ReadField(fGUID);
}

void TJoystickRemote::SetGUID(const QString& iValue)
{
    TUpdateScope update(this);
    UpdateField(fGUID, iValue, DEVICE_CHANGED);
    update.End();
}

TJoystickRemoteConfigData TJoystickRemote::GetConfigData()
{
    return ReadField(fConfigData);
}

void TJoystickRemote::SetConfigData(const TJoystickRemoteConfigData& iValue)
{
    TUpdateScope update(this);
    // No restart: each button change reads the commands as they are then.
    UpdateField(fConfigData, iValue, 1u);
    update.End();
}

std::int32_t TJoystickRemote::GetPollInterval()
{
    return ReadField(fPollInterval);
}

void TJoystickRemote::SetPollInterval(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fPollInterval, iValue, 1u);
    update.End();
}

QString TJoystickRemote::GetDescription()
{
    return fGUID.isEmpty() ? GetObjectClassDescription()
                           : QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fGUID);
}

Ref<IConfigValues> TJoystickRemote::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseRemote::DoGetConfig();
    for (int b = 0; b < MaxJoystickButton; ++b) {
        const TJoystickCommand& command = fConfigData.Commands[static_cast<std::size_t>(b)];
        if (!command.Down.isEmpty())
            config->WriteString(ButtonKey("Down", b), command.Down);
        if (!command.Up.isEmpty())
            config->WriteString(ButtonKey("Up", b), command.Up);
    }
    return config;
}

void TJoystickRemote::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseRemote::DoSetConfig(iConfig);
    for (int b = 0; b < MaxJoystickButton; ++b) {
        TJoystickCommand& command = fConfigData.Commands[static_cast<std::size_t>(b)];
        command.Down = iConfig->ReadString(ButtonKey("Down", b), QString());
        command.Up = iConfig->ReadString(ButtonKey("Up", b), QString());
    }
}

void TJoystickRemote::DoActivate()
{
    TBaseRemote::DoActivate();
    ++fGeneration;
    fFailing = false;
    const std::shared_ptr<TJoystickBackend> backend = Backend();
    QString id = fGUID;
    if (id.isEmpty()) {
        const std::vector<TJoystickInfo> devices = backend->Devices();
        if (devices.empty())
            throw Exception(_("No joystick found"));
        id = devices.front().ID;
    }
    std::unique_ptr<TJoystickDevice> device;
    try {
        device = backend->Open(id);
    } catch (const std::exception& e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
    fDevice = std::make_unique<TJoystick>(
        std::move(device), [this](int iButton, bool iPressed) { ButtonState(iButton, iPressed); });
    ScheduleTick();
}

void TJoystickRemote::DoDeactivate()
{
    ++fGeneration;
    fDevice.reset();
    TBaseRemote::DoDeactivate();
}

void TJoystickRemote::ScheduleTick()
{
    if (const Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance))
        dispatcher->PostMessageDelayed(GetMessageHandle(), std::max(fPollInterval, 1),
            NewMessage(fObjectID, kTick, { fGeneration }));
}

void TJoystickRemote::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseRemote::HandleMessage(iMessage);
    if (IsDeleting() || iMessage->GetMessageType() != kTick || iMessage->GetSender() != fObjectID
        || iMessage->GetDataCount() < 1 || iMessage->GetData(0).toInt() != fGeneration || !fDevice)
        return;
    // The next poll comes whatever this one does.
    const auto next = qScopeGuard([this] { ScheduleTick(); });
    Tick();
}

void TJoystickRemote::Tick()
{
    try {
        if (!fDevice->Tick())
            return; // not answering (unplugged): not a failure
        if (fFailing)
            Log(lcInfo, QStringLiteral("the joystick answers again"));
        fFailing = false;
    } catch (const std::exception& e) {
        if (!fFailing)
            Log(lcError, QStringLiteral("reading the joystick failed: %1").arg(e.what()));
        fFailing = true;
    }
}

void TJoystickRemote::ButtonState(int iButton, bool iPressed)
{
    if (iButton < 0 || iButton >= MaxJoystickButton)
        return;
    const TJoystickCommand& command = fConfigData.Commands[static_cast<std::size_t>(iButton)];
    PostCommand(iPressed ? command.Down : command.Up);
}
