/*
 * Registers the template classes with the factory, so that objects can be made from an interface
 * ID. Each class's static information is turned into a factory adapter by AdapterOf, and the
 * adapter is registered under the interface it serves. The position kinds share one interface,
 * while each of the other classes has an interface to itself.
 */
#include "scheduler/model/TemplateItemClasses.h"

#include "scheduler/model/DBMusicBlockConfigItem.h"
#include "scheduler/model/DBMusicTemplate.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTransitionRule.h"
#include "scheduler/model/DBTransitionTemplate.h"
#include "scheduler/model/DummyDBTemplateItem.h"
#include "scheduler/model/ExternalDBTemplateItem.h"
#include "scheduler/model/MusicDBTemplateItem.h"
#include "scheduler/model/RandomDBTemplateItem.h"
#include "scheduler/model/RegionContainerDBTemplateItem.h"
#include "scheduler/model/SpecificDBTemplateItem.h"
#include "scheduler/model/SubPlaylistDBTemplateItem.h"

#include "core/FactoryIntf.h"

namespace {

// Needs no instance of T, just its static class information.
template <class T> Ref<IFactoryClass> AdapterOf()
{
    const TClassInfo& info = T::ClassInfo();
    // A class may bring its own way of making an adapter; when that entry is empty, the general
    // instance adapter below is used.
    if (auto create = info.Operations().CreateAdapter)
        return create(info);
    return TInstanceObject::CreateAdapter(info);
}

} // namespace

void RegisterTemplateItemClasses(const Ref<IFactory>& iFactory)
{
    // The order of this array is the order of registration, so moving an entry changes the order
    // in which the kinds are listed.
    const Ref<IFactoryClass> classes[] = { AdapterOf<TRandomDBTemplateItem>(),
        AdapterOf<TRandomFillDBTemplateItem>(), AdapterOf<TSpecificDBTemplateItem>(),
        AdapterOf<TExternalDBTemplateItem>(), AdapterOf<TMusicOneSongDBTemplateItem>(),
        AdapterOf<TMusicBlockDBTemplateItem>(), AdapterOf<TMusicFillDBTemplateItem>(),
        AdapterOf<TDummyDBTemplateItem>(), AdapterOf<TStartOfHourDBTemplateItem>(),
        AdapterOf<TEndOfHourDBTemplateItem>(), AdapterOf<TRegionContainerDBTemplateItem>(),
        AdapterOf<TSubPlaylistContainerDBTemplateItem>(),
        AdapterOf<TNextFromSubPlaylistDBTemplateItem>(),
        AdapterOf<TAllFromSubPlaylistDBTemplateItem>() };
    for (const Ref<IFactoryClass>& itemClass : classes)
        iFactory->RegisterClass(IDBTemplateItem::IID, itemClass, 0);
    iFactory->RegisterClass(IDBTemplate::IID, AdapterOf<TDBTemplate>(), 0);
}

void RegisterMusicTemplateClasses(const Ref<IFactory>& iFactory)
{
    iFactory->RegisterClass(IDBTransitionRule::IID, AdapterOf<TDBTransitionRule>(), 0);
    iFactory->RegisterClass(IDBMusicBlockConfigItem::IID, AdapterOf<TDBMusicBlockConfigItem>(), 0);
    iFactory->RegisterClass(IDBMusicTemplate::IID, AdapterOf<TDBMusicTemplate>(), 0);
    iFactory->RegisterClass(IDBTransitionTemplate::IID, AdapterOf<TDBTransitionTemplate>(), 0);
}
