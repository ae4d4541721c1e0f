/*
 * Runs a configured command text for each switch change that arrives on the serial port.
 * DoDataReceived feeds the bytes to fDecoder and uses each event's number and state to pick a text
 * from fConfigData, which SetConfigData and DoSetConfig fill. Number 1 is index 0 there, and in
 * each pair index 0 is off and 1 is on.
 */
#include "remotes/TandriRemote.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/UpdateScope.h"

namespace {

// Gives the configuration key for a 1-based channel, such as "Channel5Off" for 5 and false. Saving
// and loading both use it, so with a changed format stored commands are no longer found.
QString ChannelKey(int iChannel, bool iOn)
{
    return QStringLiteral("Channel%1%2").arg(iChannel).arg(iOn ? "On" : "Off");
}

QString OnAirKey(int iSignal, bool iOn)
{
    return QStringLiteral("OnAir%1%2").arg(iSignal).arg(iOn ? "On" : "Off");
}

} // namespace

const TClassInfo& TTandriRemote::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TTandriRemote, TBaseComPortRemote>("TTandriRemote",
            Attributes(ClassIDAttribute("Tandri"), ClassCategoryAttribute("K&V"),
                ClassDescriptionAttribute("K&V TANDRI")));
    return sInfo;
}

TTandriRemote::TTandriRemote(const Ref<IInstanceData>& iInstance)
    : TBaseComPortRemote(iInstance)
{
    fPort = QStringLiteral("COM1");
}

TTandriRemote::~TTandriRemote() = default;

HRESULT TTandriRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ITandriRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseComPortRemote::QueryInterface(iIID, oObject);
}

TTandriRemoteConfigData TTandriRemote::GetConfigData()
{
    return ReadField(fConfigData);
}

void TTandriRemote::SetConfigData(const TTandriRemoteConfigData& iValue)
{
    TUpdateScope update(this);
    // No restart: each message reads the commands as they are then.
    UpdateField(fConfigData, iValue, 1u);
    update.End();
}

Ref<IConfigValues> TTandriRemote::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseComPortRemote::DoGetConfig();
    // Leaving out empty commands loses nothing, as DoSetConfig reads a missing key as empty.
    const auto write = [&](const QString& iKey, const QString& iValue) {
        if (!iValue.isEmpty())
            config->WriteString(iKey, iValue);
    };
    for (int c = 0; c < TandriChannelCount; ++c) {
        write(ChannelKey(c + 1, true), fConfigData.ChannelCommands[c][1]);
        write(ChannelKey(c + 1, false), fConfigData.ChannelCommands[c][0]);
    }
    for (int s = 0; s < TandriOnAirSignalCount; ++s) {
        write(OnAirKey(s + 1, true), fConfigData.OnAirCommands[s][1]);
        write(OnAirKey(s + 1, false), fConfigData.OnAirCommands[s][0]);
    }
    return config;
}

void TTandriRemote::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseComPortRemote::DoSetConfig(iConfig);
    // Every slot is assigned, so no command of an earlier configuration survives.
    for (int c = 0; c < TandriChannelCount; ++c)
        for (int on = 0; on < 2; ++on)
            fConfigData.ChannelCommands[c][on]
                = iConfig->ReadString(ChannelKey(c + 1, on == 1), QString());
    for (int s = 0; s < TandriOnAirSignalCount; ++s)
        for (int on = 0; on < 2; ++on)
            fConfigData.OnAirCommands[s][on]
                = iConfig->ReadString(OnAirKey(s + 1, on == 1), QString());
}

void TTandriRemote::DoDeactivate()
{
    // A kept 82 02 would otherwise take the first byte received after the next start as its third.
    fDecoder.Clear();
    TBaseComPortRemote::DoDeactivate();
}

void TTandriRemote::DoDataReceived(const QByteArray& iData)
{
    for (const TTandriDecoder::TEvent& event : fDecoder.Feed(iData)) {
        // The decoder reports only channels 1 to 16 and signals 1 and 2, so the index needs no
        // check. Hex 83 04 00 gives number 5 and off, so ChannelCommands[4][0] is posted.
        const auto index = static_cast<std::size_t>(event.Number - 1);
        const std::size_t on = event.On ? 1 : 0;
        PostCommand(event.Switch == TTandriDecoder::TSwitch::Channel
                ? fConfigData.ChannelCommands[index][on]
                : fConfigData.OnAirCommands[index][on]);
    }
}
