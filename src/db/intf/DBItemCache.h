#pragma once

// TDBItemCache: turns item IDs of a music database into playlist items without asking
// the database twice for the same ID (for example while one playlist is loaded). The
// caller always receives a copy, never the kept item. An ID the database cannot give is
// not kept: without a handler its error goes to the caller; a handler may give a
// substitute (an error item), which is copied and not kept either.
//
// Threads: one thread at a time; the cache has no lock. Entries never expire.

#include "core/Interface.h"

#include <QString>

#include <functional>
#include <map>

class IDBAccess;
class IInstanceData;
class IPlaylistItem;

class TDBItemCache {
public:
    // The item ID, the error's message and the substitute to give (null: none).
    using TInvalidItemEvent = std::function<void(TDBItemCache& iSender, const QString& iID,
        const QString& iMessage, Ref<IPlaylistItem>& ioItem)>;

    TDBItemCache(Ref<IInstanceData> iInstance, Ref<IDBAccess> iDatabase);
    ~TDBItemCache();
    TDBItemCache(const TDBItemCache&) = delete;
    TDBItemCache& operator=(const TDBItemCache&) = delete;

    // A copy of the item; null when the handler gave no substitute.
    Ref<IPlaylistItem> CreatePlaylistItem(const QString& iID);
    // True when the item came from the database (or the cache), false for the handler's
    // substitute (oItem is then its copy or null).
    bool CreatePlaylistItemEx(const QString& iID, Ref<IPlaylistItem>& oItem);

    const TInvalidItemEvent& OnInvalidItem() const { return fOnInvalidItem; }
    void SetOnInvalidItem(TInvalidItemEvent iHandler) { fOnInvalidItem = std::move(iHandler); }

private:
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fDatabase;
    std::map<QString, Ref<IPlaylistItem>> fCache;
    TInvalidItemEvent fOnInvalidItem;
};
