#pragma once

// TMidiCommandList: the commands of a MIDI remote ("MidiCommands"); every item is a
// TMidiCommand, whatever type a configuration names.
//
// Threads: as every configuration object list.

#include "remotes/MidiIntf.h"

#include "app/ConfigObjectList.h"

class TMidiCommandList : public TConfigObjectList, public virtual IMidiCommandList {
public:
    static const TClassInfo& ClassInfo();

    explicit TMidiCommandList(const Ref<IInstanceData>& iInstance);
    TMidiCommandList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IMidiCommand> GetItem(std::int32_t iIndex) override;

protected:
    ~TMidiCommandList() override = default;

    Ref<IConfigObject> CreateItemFromConfig(
        const QList<Ref<IFactoryClass>>& iClasses, const Ref<IConfigValues>& iConfig) override;
};
