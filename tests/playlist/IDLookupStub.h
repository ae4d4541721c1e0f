#pragma once

// An item lookup for import tests: every ID is found, as a file item titled with the kind
// of lookup and the ID ("id:7", "internal:7", "external:7"); the ID "unknown" raises.

#include "playlist/FilePlaylistItem.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/InterfacedObject.h"

class TIDLookup : public TInterfacedObject, public IItemLookup {
public:
    explicit TIDLookup(const Ref<IInstanceData>& iInstance)
        : fInstance(iInstance)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IItemLookup>(this, iIID, oObject);
    }
    Ref<IPlaylistItem> LookupByID(const QString& iID) override { return Answer("id", iID); }
    Ref<IPlaylistItem> LookupByInternalID(const QString& iID) override
    {
        return Answer("internal", iID);
    }
    Ref<IPlaylistItem> LookupByExternalID(const QString& iID) override
    {
        return Answer("external", iID);
    }

private:
    Ref<IPlaylistItem> Answer(const char* iKind, const QString& iID)
    {
        if (iID == QLatin1String("unknown"))
            throw Exception(QStringLiteral("No item %1").arg(iID));
        Ref<IPlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(fInstance)));
        item->SetTitle(QLatin1String(iKind) + QLatin1Char(':') + iID);
        return item;
    }
    Ref<IInstanceData> fInstance;
};
