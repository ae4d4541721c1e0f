/*
 * Gives a playlist's player its identity, its routing nodes and its settings. The playback control
 * index and the player index together yield the configuration section, the node IDs and the
 * command prefix. The constructor initializes the base, adopts the owner's lock and then reads the
 * configuration inside one update scope. Without a configuration, built-in values for warning,
 * caption and colour are used.
 */
#include "playout/OrdinaryPlayerControl.h"

#include "playout/PlayoutTypes.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

// Red, sky blue, yellow, lime (BGR), by player index.
constexpr std::uint32_t kColors[] = { 0x0000FF, 0xF0CAA6, 0x00FFFF, 0x00FF00 };

// Index 0 gives "A" and 25 gives "Z"; from 26 on, and for negative indexes, the number itself is
// the caption.
QString DefaultCaption(std::int32_t iIndex)
{
    return iIndex >= 0 && iIndex < 26 ? QString(QChar(u'A' + iIndex)) : QString::number(iIndex);
}

} // namespace

const TClassInfo& TOrdinaryPlayerControl::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TOrdinaryPlayerControl, TPlayerControl>(
        "TOrdinaryPlayerControl", Attributes());
    return sInfo;
}

TOrdinaryPlayerControl::TOrdinaryPlayerControl(const Ref<IInstanceData>& iInstance,
    std::int32_t iPlaybackControlIndex, std::int32_t iIndex, const Ref<IMutex>& iMutex)
    : TPlayerControl(iInstance, iIndex)
    , fAutoLoadItemTypes(TEnumSet<TPlaylistItemType>::AllValues())
    , fPlaybackControlIndex(iPlaybackControlIndex)
{
    fPlayerType = ptOrdinaryPlayer;
    fParentIndex = iPlaybackControlIndex;
    Initialize();
    // The owner's lock is installed before the update scope opens and the settings are written. A
    // null mutex leaves the player with the lock it already has.
    if (iMutex)
        SetSharedLock(iMutex);
    // Groups the many setter calls of ReadConfiguration into one update that closes with End.
    TUpdateScope update(this);
    fRuntimeOptions = TEnumSet<TPlayerControlOption>::AllValues();
    // Commands count from 1, while configuration sections and node IDs count from 0: the second
    // player of the first playback control answers to "PLAYER 1-2" but reads section "Player0_1".
    fCommandID = QStringLiteral("PLAYER %1-%2").arg(iPlaybackControlIndex + 1).arg(iIndex + 1);
    ReadConfiguration();
    update.End();
}

HRESULT TOrdinaryPlayerControl::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistPlayerControl>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlayerControl::QueryInterface(iIID, oObject);
}

std::int32_t TOrdinaryPlayerControl::GetPlaybackControlIndex()
{
    return fPlaybackControlIndex;
}

TPlaylistItemTypes TOrdinaryPlayerControl::GetAutoLoadItemTypes()
{
    return ReadField(fAutoLoadItemTypes);
}

void TOrdinaryPlayerControl::SetAutoLoadItemTypes(TPlaylistItemTypes iValue)
{
    UpdateField(fAutoLoadItemTypes, iValue, PC_SETTINGS);
}

QString TOrdinaryPlayerControl::DeviceConfigID(
    std::int32_t iPlaybackControlIndex, std::int32_t iIndex)
{
    // This text is both a stored section name and a routing node ID, so changing its form would
    // cut existing settings and routings off from their player.
    return QStringLiteral("Player%1_%2").arg(iPlaybackControlIndex).arg(iIndex);
}

QString TOrdinaryPlayerControl::DoGetDeviceConfigID()
{
    return DeviceConfigID(fPlaybackControlIndex, fIndex);
}

void TOrdinaryPlayerControl::RegisterRoutingNodes()
{
    // An instance without playback routing is allowed; the player then simply has no nodes.
    Ref<IPlaybackAudioRouting> routing = fInstance ? fInstance->GetPlaybackRouting() : nullptr;
    if (!routing)
        return;
    AddRoutingNodes(*routing, fPlaybackControlIndex, fIndex);
}

// Static and free of player state, so nodes can be added for a player that does not exist as an
// object. IDs use the indexes as they are, the translated display path adds 1.
void TOrdinaryPlayerControl::AddRoutingNodes(
    IPlaybackAudioRouting& iRouting, std::int32_t iPlaybackControlIndex, std::int32_t iIndex)
{
    const QString id = DeviceConfigID(iPlaybackControlIndex, iIndex);
    const QString path = _("Playlist %1").arg(iPlaybackControlIndex + 1) + QLatin1Char('\\')
        + _("Player %1").arg(iIndex + 1);
    iRouting.AddNode(id, QStringLiteral("Default"), QString(),
        path + QLatin1Char('\\') + _("Playback"), 1, ncPlayback, {});
    // Naming the playback node as default makes PFL follow the player's own output until it is
    // routed elsewhere, so that node is added first.
    iRouting.AddNode(id + QStringLiteral("_PFL"), id, QString(),
        path + QLatin1Char('\\') + _("PFL"), 1, ncPFL, {});
}

void TOrdinaryPlayerControl::ReadConfiguration()
{
    Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    const QString section = DoGetDeviceConfigID();
    // The remainder keeps the sign of the index in C++, hence the added 4: index 5 gives entry 1,
    // and index -1 gives -1, then 3, a valid entry.
    const std::uint32_t color = kColors[((fIndex % 4) + 4) % 4];
    // Options and fade duration are not touched on this path, and the auto-load types keep the
    // full set given by the constructor.
    if (!config) {
        SetEOFWarning(0);
        SetCaption(DefaultCaption(fIndex));
        SetColor(color);
        return;
    }
    SetEOFWarning(config->ReadInteger(kQuorvaneCategory, section, QStringLiteral("EOFWarning"), 0));
    SetCaption(config->ReadString(
        kQuorvaneCategory, section, QStringLiteral("Name"), DefaultCaption(fIndex)));
    SetColor(static_cast<std::uint32_t>(config->ReadInteger(
        kQuorvaneCategory, section, QStringLiteral("Color"), static_cast<std::int32_t>(color))));
    SetOptions(TEnumSet<TPlayerControlOption>::FromConfig(
        config, kQuorvaneCategory, section, DefaultPlayerControlOptions));
    // Stored in whole milliseconds, used in seconds. The divisor is a floating-point number so
    // that 1500 becomes 1.5 and not 1.
    SetFadeDuration(
        config->ReadInteger(kQuorvaneCategory, section, QStringLiteral("FadeDuration"), 0)
        / 1000.0);
    const QString types = config
                              ->ReadString(kQuorvaneCategory, section,
                                  QStringLiteral("AutoLoadItemTypes"), QString())
                              .trimmed();
    // An absent or blank entry means every item type, not none, so a player without this setting
    // accepts whatever auto-load offers.
    SetAutoLoadItemTypes(types.isEmpty() ? TEnumSet<TPlaylistItemType>::AllValues()
                                         : TPlaylistItemTypes::FromBits(EnumSetFromString(
                                             &EnumTypeInfo<TPlaylistItemType>(), types)));
}
