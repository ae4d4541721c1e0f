#include "remotes/IOWarriorRemote.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/hid/HIDDevice.h"

namespace {

void CheckPin(std::int32_t iPort)
{
    if (iPort < 0 || iPort >= IOWarriorMaxPinCount)
        throw ERangeError();
}

qsizetype BytesFor(std::int32_t iPins)
{
    return (iPins + 7) / 8;
}

} // namespace

const TClassInfo& TIOWarriorRemote::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TIOWarriorRemote, TBaseHIDRemote>("TIOWarriorRemote",
            Attributes(ClassIDAttribute("IOWarrior"), ClassCategoryAttribute("USB"),
                ClassDescriptionAttribute("IO-Warrior")));
    return sInfo;
}

TIOWarriorRemote::TIOWarriorRemote(const Ref<IInstanceData>& iInstance)
    : TBaseHIDRemote(iInstance)
{
}

TIOWarriorRemote::~TIOWarriorRemote()
{
    SetActive(false); // the read thread ends while this class's handler still exists
}

HRESULT TIOWarriorRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IIOWarriorRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseHIDRemote::QueryInterface(iIID, oObject);
}

std::int32_t TIOWarriorRemote::PinCountOf(std::int32_t iProductID)
{
    switch (iProductID) {
    case 0x1500:
        return 32;
    case 0x1501:
        return 16;
    case 0x1503:
        return 50;
    case 0x1506:
        return 90;
    default:
        return 0;
    }
}

QString TIOWarriorRemote::GetDescription()
{
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fSerial);
}

TIOWarriorRemoteConfigData TIOWarriorRemote::GetConfigData()
{
    return ReadField(fConfigData);
}

void TIOWarriorRemote::SetConfigData(const TIOWarriorRemoteConfigData& iValue)
{
    TUpdateScope update(this);
    UpdateField(fConfigData, iValue, 1u);
    update.End();
}

Ref<IConfigValues> TIOWarriorRemote::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseHIDRemote::DoGetConfig();
    for (int p = 0; p < IOWarriorMaxPinCount; ++p) {
        const TIOWarriorPinCommands& commands = fConfigData.Commands[static_cast<std::size_t>(p)];
        if (!commands.On.isEmpty())
            config->WriteString(QStringLiteral("On%1").arg(p), commands.On);
        if (!commands.Off.isEmpty())
            config->WriteString(QStringLiteral("Off%1").arg(p), commands.Off);
    }
    return config;
}

void TIOWarriorRemote::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseHIDRemote::DoSetConfig(iConfig);
    for (int p = 0; p < IOWarriorMaxPinCount; ++p) {
        TIOWarriorPinCommands& commands = fConfigData.Commands[static_cast<std::size_t>(p)];
        commands.On = iConfig->ReadString(QStringLiteral("On%1").arg(p), QString());
        commands.Off = iConfig->ReadString(QStringLiteral("Off%1").arg(p), QString());
    }
}

bool TIOWarriorRemote::GetPort(std::int32_t iPort)
{
    CheckPin(iPort);
    TReadScope read(this);
    return fPinState[static_cast<std::size_t>(iPort)].State;
}

void TIOWarriorRemote::SetPort(std::int32_t iPort, bool iValue)
{
    CheckPin(iPort);
    TUpdateScope update(this);
    fPinState[static_cast<std::size_t>(iPort)].Output = iValue;
    WriteOutputs();
    update.End();
}

void TIOWarriorRemote::WriteOutputs()
{
    if (fEffectivePinCount <= 0 || !Device())
        return;
    QByteArray bytes(BytesFor(fEffectivePinCount), static_cast<char>(0xFF));
    for (int p = 0; p < fEffectivePinCount; ++p)
        if (fPinState[static_cast<std::size_t>(p)].Output)
            bytes[p / 8] = static_cast<char>(bytes[p / 8] & ~(1 << (p % 8)));
    Device()->WriteReport(0, bytes);
}

void TIOWarriorRemote::DoActivate()
{
    fEffectivePinCount = PinCountOf(fProductID);
    if (fEffectivePinCount == 0)
        Log(lcWarning,
            _("Unable to identify IOWarrior model %1/%2")
                .arg(fVendorID, 4, 16, QLatin1Char('0'))
                .arg(fProductID, 4, 16, QLatin1Char('0')));
    TBaseHIDRemote::DoActivate();
}

void TIOWarriorRemote::DoDeactivate()
{
    fEffectivePinCount = 0;
    TBaseHIDRemote::DoDeactivate();
}

void TIOWarriorRemote::DoReportReceived(const QByteArray& iData)
{
    if (iData.size() < BytesFor(fEffectivePinCount))
        return;
    for (int p = 0; p < fEffectivePinCount; ++p) {
        TPinState& pin = fPinState[static_cast<std::size_t>(p)];
        if (pin.Output)
            continue;
        const bool on = (static_cast<unsigned char>(iData[p / 8]) & (1u << (p % 8))) == 0;
        if (on == pin.State)
            continue;
        pin.State = on;
        const TIOWarriorPinCommands& commands = fConfigData.Commands[static_cast<std::size_t>(p)];
        PostCommand(on ? commands.On : commands.Off);
    }
}
