/*
 * Keeps the MIDI commands of a remote as a typed list over TConfigObjectList. The base stores the
 * items and handles their configuration; this class adds typed access through GetItem and decides
 * what is created for a stored entry.
 */
#include "remotes/MidiCommandList.h"

#include "remotes/MidiCommand.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SerializableList.h"
#include "core/UpdateScope.h"

const TClassInfo& TMidiCommandList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMidiCommandList, TConfigObjectList>("TMidiCommandList",
            Attributes(PersistentXMLNodeNameAttribute("MidiCommands"),
                SerializableListGUIDsAttribute(IMidiCommandList::IID, IMidiCommand::IID)));
    return sInfo;
}

TMidiCommandList::TMidiCommandList(const Ref<IInstanceData>& iInstance)
    : TConfigObjectList(iInstance)
{
}

TMidiCommandList::TMidiCommandList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TConfigObjectList(iInstance, iOwnsObjects)
{
}

HRESULT TMidiCommandList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMidiCommandList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObjectList::QueryInterface(iIID, oObject);
}

Ref<IMidiCommand> TMidiCommandList::GetItem(std::int32_t iIndex)
{
    TReadScope read(this);
    // The index is checked under the same read lock that covers the fetch, so the count cannot
    // change between the two.
    CheckIndex(iIndex, DoGetCount());
    return Supports<IMidiCommand>(DoGetListItem(iIndex));
}

Ref<IConfigObject> TMidiCommandList::CreateItemFromConfig(
    const QList<Ref<IFactoryClass>>&, const Ref<IConfigValues>& iConfig)
{
    // The list of factory classes is ignored, as the type is fixed. A Ref holds the new item
    // before SetConfig runs, so it has an owner if that throws.
    Ref<IConfigObject> item(static_cast<IMidiCommand*>(NewObject<TMidiCommand>(fInstance)));
    item->SetConfig(iConfig);
    return item;
}
