/*
 * Finds the playout engine through the module list and builds the list of upcoming items from the
 * first playback control. GetUpcomingItems creates the list, puts the given item in front and lets
 * AddNextItems append what follows it. A missing engine, control or item just shortens the result.
 */
#include "playout/PlayoutRoutines.h"

#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playout/PlayoutIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/UpdateObjectIntf.h"

#include <QVariant>

QVariant ItemVariant(const Ref<IPlaylistItem>& iItem)
{
    // The variant holds a Ref<IInterface>, so a reader has to take out that type and then query it
    // for IPlaylistItem.
    return QVariant::fromValue(Ref<IInterface>(iItem));
}

Ref<IPlayoutEngine> TryGetPlayoutEngine(const Ref<IInstanceData>& iInstance)
{
    const Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : Ref<IModuleList>();
    if (!modules)
        return {};
    const Ref<IPlayoutModule> module
        = Supports<IPlayoutModule>(modules->Find(IPlayoutModule::IID, false));
    // The module can be present while playout is not running; its GetEngine then gives none.
    return module ? module->GetEngine() : Ref<IPlayoutEngine>();
}

Ref<IPlayoutEngine> GetPlayoutEngine(const Ref<IInstanceData>& iInstance)
{
    Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(iInstance);
    if (!engine)
        throw Exception(QStringLiteral("Engine not found"));
    return engine;
}

namespace {

Ref<IPlaylist> NewUpcomingList(const Ref<IInstanceData>& iInstance)
{
    if (const Ref<IFactory> factory = iInstance ? iInstance->GetFactory() : Ref<IFactory>())
        if (Ref<IPlaylist> list = factory->CreatePlaylist())
            return list;
    return Supports<IPlaylist>(NewPlaylist(iInstance));
}

void AddNextItems(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& ioList,
    const Ref<IPlaylistItem>& iItem, TPlaylistItemTypes iTypes)
{
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(iInstance);
    // An engine may have no playback controls, and GetPlaybackControl(0) would then raise
    // ERangeError.
    if (!engine || engine->GetPlaybackControlCount() < 1)
        return;
    const Ref<IPlaybackControl> control = engine->GetPlaybackControl(0);
    const Ref<IPlaylist> next = control ? control->GetNextItems() : Ref<IPlaylist>();
    if (!next)
        return;
    const std::int32_t count = next->GetCount();
    std::int32_t index = next->IndexOf(iItem);
    // Without this return, the increment below would turn -1 into 0 and append the whole list for
    // an unrelated item.
    if (index < 0)
        return;
    // The item itself is skipped because the caller has already added it: for B in [A, B, C] only
    // C is appended.
    for (++index; index < count; ++index) {
        const Ref<IPlaylistItem> item = next->GetItem(index);
        if (!item || !iTypes.Contains(item->GetItemType()))
            continue;
        const std::int32_t added = ioList->Add(item);
        // The start time belongs to the place in a list, not to the item, so adding the item does
        // not carry it over. Without metadata on either side the item stays, but gets no time from
        // here.
        const Ref<IPlaylistItemMetadata> from = next->GetMetadata(index);
        const Ref<IPlaylistItemMetadata> to = ioList->GetMetadata(added);
        if (from && to)
            to->SetStartTime(sttExpected, from->GetStartTime(sttExpected));
    }
}

} // namespace

Ref<IPlaylist> GetUpcomingItems(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem, TPlaylistItemTypes iTypes)
{
    const Ref<IPlaylist> list = NewUpcomingList(iInstance);
    const Ref<IUpdateObject> update = Supports<IUpdateObject>(list);
    if (update)
        update->BeginUpdate();
    try {
        // The given item goes in whatever its type; iTypes filters only the items after it.
        list->Add(iItem);
        AddNextItems(iInstance, list, iItem, iTypes);
    } catch (...) {
        // The update must be closed on this path too, or the list would be left with an open
        // BeginUpdate.
        if (update)
            update->EndUpdate();
        throw;
    }
    if (update)
        update->EndUpdate();
    return list;
}
