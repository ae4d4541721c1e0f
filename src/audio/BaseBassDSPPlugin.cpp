/*
 * Ties a plugin's processing to two conditions, a channel and being turned on, which can come in
 * either order: Attach installs if the plugin is already on, DoActivate installs if a channel is
 * already there. Subclasses supply InstallDSP and RemoveDSP, which find their target in the
 * fAttached members.
 */
#include "audio/BaseBassDSPPlugin.h"

#include "audio/BassLevelInfo.h"

#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

const TClassInfo& TBaseBassDSPPlugin::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseBassDSPPlugin, TConfigObject>(
        "TBaseBassDSPPlugin", Attributes(PersistentXMLNodeNameAttribute("DSPPlugin")));
    return sInfo;
}

TBaseBassDSPPlugin::~TBaseBassDSPPlugin() = default;

void TBaseBassDSPPlugin::TurnOff()
{
    // Meant for destructors, where an escaping exception would end the program. Deactivating leads
    // through DoDeactivate to RemoveDSP.
    try {
        SetActive(false);
    } catch (...) {
    }
}

HRESULT TBaseBassDSPPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassDSPPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

TBassDSPPluginCapabilities TBaseBassDSPPlugin::GetCapabilities()
{
    return { pcHandleFile, pcHandleStream };
}

void TBaseBassDSPPlugin::Attach(std::uint32_t iChannel, std::int32_t iPriority)
{
    TUpdateScope update(this);
    if (fAttachedChannel != 0 && fIsTurnedOn) {
        if (iChannel == fAttachedChannel) {
            audiolib::SetFXPriority(InstalledHandle(), iPriority);
            fAttachedPriority = iPriority;
            update.End();
            return;
        }
        // Runs while fAttachedChannel still names the old channel, from which the processing must
        // be taken.
        RemoveDSP();
    }
    fAttachedChannel = iChannel;
    fAttachedPriority = iPriority;
    if (iChannel != 0 && fIsTurnedOn) {
        audiolib::GetChannelInfo(iChannel, fAttachedChannelInfo);
        InstallDSP();
    }
    update.End();
}

void TBaseBassDSPPlugin::Detach()
{
    TUpdateScope update(this);
    if (fAttachedChannel != 0) {
        // Also called when the plugin is off, so an override must cope with nothing being
        // installed.
        RemoveDSP();
        fAttachedChannel = 0;
    }
    update.End();
}

Ref<ILevelInfo> TBaseBassDSPPlugin::LevelAt(std::int32_t iOffset)
{
    TReadScope read(this);
    if (fAttachedChannel == 0)
        return {};
    // A higher priority runs earlier in the chain: for a plugin at 5, the meter before it sits at
    // 6 and the one after it at 4.
    return Ref<ILevelInfo>(
        NewObject<TBassLevelInfo>(fInstance, fAttachedChannel, fAttachedPriority + iOffset));
}

Ref<ILevelInfo> TBaseBassDSPPlugin::GetLevelBefore()
{
    return LevelAt(1);
}

Ref<ILevelInfo> TBaseBassDSPPlugin::GetLevelAfter()
{
    return LevelAt(-1);
}

void TBaseBassDSPPlugin::DoActivate()
{
    TConfigObject::DoActivate();
    fIsTurnedOn = true;
    if (fAttachedChannel != 0) {
        audiolib::GetChannelInfo(fAttachedChannel, fAttachedChannelInfo);
        try {
            InstallDSP();
        } catch (...) {
            // The activation is put back: the plugin is not on.
            fIsTurnedOn = false;
            throw;
        }
    }
}

void TBaseBassDSPPlugin::DoDeactivate()
{
    TConfigObject::DoDeactivate();
    fIsTurnedOn = false;
    if (fAttachedChannel != 0)
        RemoveDSP();
}
