#include "playlist/storage/ImportErrorItem.h"

#include "playlist/StandInErrorPlaylistItem.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceObjectIntf.h"

Ref<IPlaylistItem> CreateErrorPlaylistItem(
    const Ref<IInstanceData>& iInstance, const QString& iMessage)
{
    Ref<IPlaylistItem> item;
    if (Ref<IFactory> factory = InstanceFactory(iInstance))
        for (const Ref<IFactoryClass>& factoryClass : factory->GetClasses(IPlaylistItem::IID))
            if (factoryClass->GetClassID() == QLatin1String("Error")) {
                item = Supports<IPlaylistItem>(factoryClass->CreateInstance(iInstance));
                break;
            }
    if (!item)
        item = Ref<IPlaylistItem>(
            static_cast<IErrorPlaylistItem*>(NewObject<TStandInErrorPlaylistItem>(iInstance)));
    if (!iMessage.isEmpty())
        item->SetTitle(iMessage);
    return item;
}
