/*
 * Keeps the plugins of a list lined up on one channel by recording changes first and acting on
 * them later. Attach and Detach only store fChannel and set bits in fChanged within an update
 * scope; IncUpdateState then reads these bits and hands channel and priority to the plugins.
 * Removal is the exception: BeforeRemove detaches the leaving plugin directly.
 */
#include "audio/BaseBassDSPPluginList.h"

#include "audio/BassLevelInfo.h"

#include "core/CoreErrors.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/ObservableList.h"
#include "core/PersistentAttributes.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateScope.h"

#include "platform/i18n/Translate.h"

#include <exception>

const TClassInfo& TBaseBassDSPPluginList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseBassDSPPluginList, TConfigObjectList>("TBaseBassDSPPluginList",
            Attributes(PersistentXMLNodeNameAttribute("DSPPlugins"),
                SectionPrefixAttribute("DSPPlugin"),
                SerializableListGUIDsAttribute(IBassDSPPluginList::IID, IBassDSPPlugin::IID)));
    return sInfo;
}

TBaseBassDSPPluginList::TBaseBassDSPPluginList(const Ref<IInstanceData>& iInstance)
    : TConfigObjectList(iInstance)
{
    fActive = true;
}

TBaseBassDSPPluginList::TBaseBassDSPPluginList(
    const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TConfigObjectList(iInstance, iOwnsObjects)
{
    fActive = true;
}

HRESULT TBaseBassDSPPluginList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassDSPPluginList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObjectList::QueryInterface(iIID, oObject);
}

void TBaseBassDSPPluginList::Attach(std::uint32_t iChannel)
{
    TUpdateScope update(this);
    if (iChannel != fChannel) {
        fChannel = iChannel;
        // Set only for a different channel, so attaching to the current one again causes no
        // reattachment by itself.
        fChanged |= CHANNEL_CHANGED;
    }
    update.End();
}

void TBaseBassDSPPluginList::Detach()
{
    TUpdateScope update(this);
    if (fChannel != 0) {
        fChannel = 0;
        fChanged |= LIST_CONTENT_CHANGED | TObservableList::ITEM_CHANGED | CHANNEL_CHANGED;
    }
    update.End();
}

Ref<ILevelInfo> TBaseBassDSPPluginList::LevelAt(std::int32_t iPriority)
{
    TReadScope read(this);
    // Without a channel there is nothing to measure, so callers of both level getters must expect
    // an empty reference.
    if (fChannel == 0)
        return {};
    return Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, fChannel, iPriority));
}

Ref<ILevelInfo> TBaseBassDSPPluginList::GetLevelBefore()
{
    return LevelAt(1);
}

Ref<ILevelInfo> TBaseBassDSPPluginList::GetLevelAfter()
{
    // Lies below the whole chain while the last index is at most 332, since -3 × 332 = -996.
    return LevelAt(-999);
}

Ref<IBassDSPPlugin> TBaseBassDSPPluginList::GetItem(std::int32_t iIndex)
{
    TReadScope read(this);
    CheckIndex(iIndex, DoGetCount());
    return Supports<IBassDSPPlugin>(DoGetListItem(iIndex));
}

void TBaseBassDSPPluginList::IncUpdateState()
{
    TConfigObjectList::IncUpdateState();
    constexpr std::uint32_t kReattach
        = LIST_CONTENT_CHANGED | TObservableList::ITEM_CHANGED | CHANNEL_CHANGED;
    if (fPassive || (fChanged & kReattach) == 0)
        return;
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        Ref<IBassDSPPlugin> plugin = Supports<IBassDSPPlugin>(DoGetListItem(i));
        // A skipped item still uses up its index: with plugins at 0 and 2 only, the priorities are
        // 0 and -6.
        if (!plugin)
            continue;
        try {
            plugin->Attach(fChannel, -3 * i);
        } catch (const std::exception& e) {
            // An Exception carries its own QString message; another standard exception gives bytes
            // that are read as UTF-8.
            const auto* own = dynamic_cast<const Exception*>(&e);
            const QString message = own ? own->Message() : QString::fromUtf8(e.what());
            if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
                log->Log(lcError,
                    _("Error initializing sound processing plugin %1: %2")
                        .arg(plugin->GetCaption(), message),
                    {}, false);
        }
    }
}

void TBaseBassDSPPluginList::BeforeRemove(const Ref<IInterface>& iItem,
    const Ref<IInterface>& iMetadata, std::int32_t iIndex, bool iClearing)
{
    TConfigObjectList::BeforeRemove(iItem, iMetadata, iIndex, iClearing);
    if (fPassive)
        return;
    // Once removed, the item is out of reach of the loop in IncUpdateState, so this is the list's
    // last chance to detach it.
    if (Ref<IBassDSPPlugin> plugin = Supports<IBassDSPPlugin>(iItem))
        plugin->Detach();
}
