#pragma once

// TBaseBassDSPPluginList: a chain of sound-processing plugins on one channel. Plugin i
// (from 0) is attached at priority -3 × i, so its own meters at ±1 fit between its
// neighbours; the chain's entry meter sits at 1 and its exit meter at -999.
//
// Whenever the content, a plugin or the channel changed, the end of the outermost update
// attaches every plugin again in list order: a running plugin on the same channel only
// moves to its new priority, one on another channel moves there, and with no channel
// every plugin removes its processing. A plugin that fails to install is logged and the
// others go on. A passive list (copies for editing) never attaches or detaches.
//
// Threads: as every list; an owner of a live chain lets it share its lock.

#include "audio/BassDSPPluginIntf.h"

#include "app/ConfigObjectList.h"

class ILevelInfo;

class TBaseBassDSPPluginList : public TConfigObjectList, public virtual IBassDSPPluginList {
public:
    static constexpr std::uint32_t CHANNEL_CHANGED = 0x1000;

    static const TClassInfo& ClassInfo();

    // Without iOwnsObjects (the factory's and CreateEmpty's way): a list that does not
    // own its plugins. A new list is active.
    explicit TBaseBassDSPPluginList(const Ref<IInstanceData>& iInstance);
    TBaseBassDSPPluginList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassDSPPluginList
    void Attach(std::uint32_t iChannel) override;
    void Detach() override;
    Ref<ILevelInfo> GetLevelBefore() override;
    Ref<ILevelInfo> GetLevelAfter() override;
    Ref<IBassDSPPlugin> GetItem(std::int32_t iIndex) override;

protected:
    ~TBaseBassDSPPluginList() override = default;

    void IncUpdateState() override;
    void BeforeRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;

    std::uint32_t fChannel = 0;

private:
    Ref<ILevelInfo> LevelAt(std::int32_t iPriority);
};
