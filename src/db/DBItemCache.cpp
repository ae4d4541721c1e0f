/*
 * Keeps items fetched from the database by ID and hands out clones, so a caller that changes its
 * item leaves the cached one untouched. When the database fails, an optional handler may supply a
 * substitute.
 */
#include "db/intf/DBItemCache.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <exception>

namespace {

Ref<IPlaylistItem> CopyOf(const Ref<IPlaylistItem>& iItem)
{
    return iItem ? Supports<IPlaylistItem>(iItem->Clone()) : Ref<IPlaylistItem>();
}

} // namespace

TDBItemCache::TDBItemCache(Ref<IInstanceData> iInstance, Ref<IDBAccess> iDatabase)
    : fInstance(std::move(iInstance))
    , fDatabase(std::move(iDatabase))
{
}

TDBItemCache::~TDBItemCache() = default;

Ref<IPlaylistItem> TDBItemCache::CreatePlaylistItem(const QString& iID)
{
    Ref<IPlaylistItem> item;
    CreatePlaylistItemEx(iID, item);
    return item;
}

// Returns true for a cached or freshly fetched item, and false when the handler was asked, in
// which case oItem may be null. The substitute is not cached, so the next call for that ID asks
// the database again. Without a handler the exception reaches the caller.
bool TDBItemCache::CreatePlaylistItemEx(const QString& iID, Ref<IPlaylistItem>& oItem)
{
    oItem = nullptr;
    auto found = fCache.find(iID);
    if (found != fCache.end()) {
        oItem = CopyOf(found->second);
        return true;
    }
    QString message;
    try {
        Ref<IPlaylistItem> item = fDatabase->CreatePlaylistItem(iID, false);
        fCache[iID] = item;
        oItem = CopyOf(item);
        return true;
    } catch (const Exception& e) {
        if (!fOnInvalidItem)
            throw;
        message = e.Message();
    } catch (const std::exception& e) {
        if (!fOnInvalidItem)
            throw;
        message = QString::fromLocal8Bit(e.what());
    }
    Ref<IPlaylistItem> substitute;
    fOnInvalidItem(*this, iID, message, substitute);
    oItem = CopyOf(substitute);
    return false;
}
