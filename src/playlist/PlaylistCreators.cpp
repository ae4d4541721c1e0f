/*
 * Connects the playlist classes to the class factory and to the instance's service table. The
 * makers wrap a new object as an IInterface, and InstallPlaylistCreators enters them in a creators
 * table by kind, with two import entries that build a host of callbacks into the calling factory.
 * RegisterPlaylistItemClasses is a separate path that registers item classes through adapters, so
 * a class that needs both ways has to be entered in both places. PlaylistFactoryCreators and
 * PlaylistInstanceServices start from the defaults and install this unit's entries on top.
 */
#include "playlist/PlaylistCreators.h"

#include "playlist/AdContainerPlaylistItem.h"
#include "playlist/AdRegionContainerPlaylistItem.h"
#include "playlist/AutoFileContainerPlaylistItem.h"
#include "playlist/AutoHookContainerMarkerPlaylistItem.h"
#include "playlist/AutoHookContainerPlaylistItem.h"
#include "playlist/BreakPlaylistItem.h"
#include "playlist/CartwallPagePlaylistItem.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/EmbeddedPlaylistPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/HookContainerPlaylistItem.h"
#include "playlist/ErrorPlaylistItem.h"
#include "playlist/FiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteSilencePlaylistItem.h"
#include "playlist/InfiniteStreamPlaylistItem.h"
#include "playlist/MultiPlaylist.h"
#include "playlist/MultiTrackContainerPlaylistItem.h"
#include "playlist/NewsContainerPlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/RegionContainerPlaylistItem.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/TemporaryPlaylist.h"

#include "playlist/RecycleBinPlaylist.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/Factory.h"
#include "app/IdHTTPEx.h"
#include "app/InstanceService.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/UpdateScope.h"

#include <QUrl>

namespace {

template <class T, class I> Ref<IInterface> Make(const Ref<IInstanceData>& iInstance)
{
    return Ref<IInterface>(static_cast<I*>(NewObject<T>(iInstance)));
}

Ref<IFactoryClass> AdapterOf(const TClassInfo& iClass)
{
    // A class with an adapter maker of its own is wrapped by that one; the others fall back to the
    // general maker of TInstanceObject.
    if (auto create = iClass.Operations().CreateAdapter)
        return create(iClass);
    return TInstanceObject::CreateAdapter(iClass);
}

} // namespace

Ref<IInterface> NewPlaylist(const Ref<IInstanceData>& iInstance)
{
    return Make<TPlaylist, IPlaylist>(iInstance);
}

Ref<IInterface> NewTemporaryPlaylist(const Ref<IInstanceData>& iInstance)
{
    return Make<TTemporaryPlaylist, IPlaylist>(iInstance);
}

Ref<IInterface> NewMultiPlaylist(const Ref<IInstanceData>& iInstance)
{
    return Make<TMultiPlaylist, IMultiPlaylist>(iInstance);
}

Ref<IInterface> NewContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TContainerPlaylistItem, IContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewRegionContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TRegionContainerPlaylistItem, IRegionContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewAdContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TAdContainerPlaylistItem, IAdContainerPlaylistItem>(iInstance);
}

// Unlike the interface of NewAdContainerPlaylistItem, this one builds on
// IRegionContainerPlaylistItem and not on IContainerPlaylistItem; the two have IAdContainer and
// IAggregatedPlaylistItem in common.
Ref<IInterface> NewAdRegionContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TAdRegionContainerPlaylistItem, IAdRegionContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewNewsContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TNewsContainerPlaylistItem, INewsContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewFilePlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TFilePlaylistItem, IFilePlaylistItem>(iInstance);
}

Ref<IInterface> NewBreakPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TBreakPlaylistItem, IPlaylistItem>(iInstance);
}

Ref<IInterface> NewCommandPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TCommandPlaylistItem, IPlaylistItem>(iInstance);
}

Ref<IInterface> NewDummyPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TDummyPlaylistItem, IPlaylistItem>(iInstance);
}

Ref<IInterface> NewSilencePlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TSilencePlaylistItem, IPlaylistItem>(iInstance);
}

// IStreamPlaylistItem is the common base of the finite and infinite stream interfaces;
// TInfiniteStreamPlaylistItem has no maker here and is only registered below.
Ref<IInterface> NewStreamPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TStreamPlaylistItem, IStreamPlaylistItem>(iInstance);
}

Ref<IInterface> NewHookContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<THookContainerPlaylistItem, IHookContainerPlaylistItem>(iInstance);
}

Ref<IInterface> NewEmbeddedPlaylistPlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TEmbeddedPlaylistPlaylistItem, IEmbeddedPlaylistPlaylistItem>(iInstance);
}

Ref<IInterface> NewCartwallPagePlaylistItem(const Ref<IInstanceData>& iInstance)
{
    return Make<TCartwallPagePlaylistItem, ICartwallPagePlaylistItem>(iInstance);
}

void RegisterPlaylistItemClasses(const Ref<IFactory>& iFactory)
{
    // A class left out of this table is not registered here even if it has a maker above. Some,
    // such as the error, live feed and multi-track items, have no maker and stand only in this
    // table.
    const TClassInfo* const classes[] = { &TFilePlaylistItem::ClassInfo(),
        &TSilencePlaylistItem::ClassInfo(), &TBreakPlaylistItem::ClassInfo(),
        &TCommandPlaylistItem::ClassInfo(), &TDummyPlaylistItem::ClassInfo(),
        &TErrorPlaylistItem::ClassInfo(), &TFiniteLiveFeedPlaylistItem::ClassInfo(),
        &TInfiniteLiveFeedPlaylistItem::ClassInfo(), &TInfiniteSilencePlaylistItem::ClassInfo(),
        &TStreamPlaylistItem::ClassInfo(), &TInfiniteStreamPlaylistItem::ClassInfo(),
        &TContainerPlaylistItem::ClassInfo(), &TRegionContainerPlaylistItem::ClassInfo(),
        &TAdContainerPlaylistItem::ClassInfo(), &TAdRegionContainerPlaylistItem::ClassInfo(),
        &TNewsContainerPlaylistItem::ClassInfo(), &THookContainerPlaylistItem::ClassInfo(),
        &TAutoHookContainerPlaylistItem::ClassInfo(),
        &TAutoHookContainerMarkerPlaylistItem::ClassInfo(),
        &TEmbeddedPlaylistPlaylistItem::ClassInfo(), &TCartwallPagePlaylistItem::ClassInfo(),
        &TMultiTrackContainerPlaylistItem::ClassInfo(),
        &TAutoFileContainerPlaylistItem::ClassInfo() };
    for (const TClassInfo* itemClass : classes)
        iFactory->RegisterClass(IPlaylistItem::IID, AdapterOf(*itemClass), 0);
}

namespace {

// The first file item a database with reverse lookup knows for the file; a failing
// database counts as one that does not know it.
Ref<IFilePlaylistItem> ReverseLookupInDatabases(TFactory& iFactory, const QString& iFilename)
{
    Ref<IInstanceData> instance = iFactory.GetInstance();
    Ref<IDatabaseList> databases = instance ? instance->GetDatabases() : Ref<IDatabaseList>();
    if (!databases)
        return {};
    // Held over the whole loop, lookups included, so that the count and the indexes keep fitting
    // the list.
    TReadScope read(databases.get());
    for (std::int32_t i = 0; i < databases->GetCount(); ++i) {
        // The try stands inside the loop so that a failure costs one database only. Example: of
        // three databases the first lacks dcReverseLookup and is passed over, the second throws,
        // and the file item of the third is still returned.
        try {
            Ref<IDatabase> database = databases->GetItem(i);
            if (!database || !database->GetCapabilities().Contains(dcReverseLookup))
                continue;
            if (Ref<IFilePlaylistItem> item
                = Supports<IFilePlaylistItem>(database->ReverseLookup(iFilename)))
                return item;
        } catch (...) {
            // The next database is asked.
        }
    }
    return {};
}

// Each rule whose folder begins the lower-cased name gives the rest of the name behind
// its backup and cache folders; later rules overwrite earlier ones.
void BackupAndCacheNames(
    TFactory& iFactory, const QString& iFilename, QString& oBackup, QString& oCache)
{
    // Only the comparison uses the lower-cased name, so a rule's OriginalPath has to be in lower
    // case itself to match; the rest is cut from the name as given and keeps its letter case.
    const QString lower = iFilename.toLower();
    for (const TAutoBackupCacheConfig& rule : iFactory.GetAutoBackupCacheConfig()) {
        if (rule.OriginalPath.isEmpty() || !lower.startsWith(rule.OriginalPath))
            continue;
        // Example: with OriginalPath "d:\music\" (9 characters) the name "D:\Music\Pop\A.mp3"
        // leaves "Pop\A.mp3", and BackupPath "e:\bak\" makes it "e:\bak\Pop\A.mp3". No separator
        // is inserted, so the folders of a rule have to agree on whether they end in one.
        const QString rest = iFilename.mid(rule.OriginalPath.size());
        // An empty folder in a rule leaves its output as it was, so a backup name from an earlier
        // rule can stay beside a cache name from a later one.
        if (!rule.BackupPath.isEmpty())
            oBackup = rule.BackupPath + rest;
        if (!rule.CachePath.isEmpty())
            oCache = rule.CachePath + rest;
    }
}

// Whether the address answers with a body that only the end of the connection ends: no
// announced length and no chunks (or an ICY answer). Only the answer's head is waited
// for; an address that fails counts as none (the file item reports it when played).
bool IsEndlessAddress(TFactory& iFactory, const QString& iAddress)
{
    const QString scheme = QUrl(iAddress).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    // Thrown out of the data callback to leave Get at the first piece of the body; with an endless
    // stream Get would not return by itself.
    struct THeadSeen { };
    THTTPResponseInfo info;
    bool seen = false;
    try {
        TIdHTTPEx http(iFactory.GetInstance(), true, TIdHTTPEx::DefaultReadTimeout);
        info = http.Get(iAddress, [&](const char*, std::int64_t, const THTTPResponseInfo& iInfo) {
            // The answer is copied before the throw into variables declared outside the try,
            // because http is gone once the handler has run.
            info = iInfo;
            seen = true;
            throw THeadSeen {};
        });
        // Reached only when the callback was not called, as every call of it throws; the head then
        // comes from Get's return value.
        seen = true;
    } catch (const THeadSeen&) {
    } catch (const std::exception&) {
        return false;
    }
    // An error page may also come without a length, so only the codes 200 to 299 go on to the test
    // of the body.
    if (!seen || info.StatusCode < 200 || info.StatusCode > 299)
        return false;
    // A negative ContentLength stands for no announced length. Example: status 200 with length -1
    // and no chunks is endless; the same answer with length 4000000, or sent in chunks, is not. A
    // status line that begins with "ICY" counts whatever the length.
    return info.StatusLine.startsWith("ICY") || (info.ContentLength < 0 && !info.Chunked);
}

// The values are matched to TFileImportHost by position, so their order has to follow its members.
// The callbacks hold the factory by plain reference, so the host may not be used after the factory
// is gone.
TFileImportHost HostOf(TFactory& iFactory)
{
    return TFileImportHost { iFactory, iFactory.GetInstance(),
        [&iFactory] { return iFactory.CreateEmptyFilePlaylistItem(); },
        [&iFactory] { return iFactory.CreateEmbeddedPlaylistPlaylistItem(); },
        [&iFactory] { return iFactory.CreateCartwallPagePlaylistItem(); },
        [&iFactory](
            const QString& iFilename) { return ReverseLookupInDatabases(iFactory, iFilename); },
        [&iFactory](const QString& iFilename, QString& oBackup, QString& oCache) {
            BackupAndCacheNames(iFactory, iFilename, oBackup, oCache);
        },
        [&iFactory](const QString& iFilename) { return IsEndlessAddress(iFactory, iFilename); } };
}

} // namespace

void InstallPlaylistCreators(TFactoryCreators& ioCreators)
{
    TFactoryCreators& creators = ioCreators;
    creators[fokPlaylist] = NewPlaylist;
    creators[fokTemporaryPlaylist] = NewTemporaryPlaylist;
    creators[fokMultiPlaylist] = NewMultiPlaylist;
    creators[fokContainerPlaylistItem] = NewContainerPlaylistItem;
    creators[fokRegionContainerPlaylistItem] = NewRegionContainerPlaylistItem;
    creators[fokAdContainerPlaylistItem] = NewAdContainerPlaylistItem;
    creators[fokAdRegionContainerPlaylistItem] = NewAdRegionContainerPlaylistItem;
    creators[fokNewsContainerPlaylistItem] = NewNewsContainerPlaylistItem;
    creators[fokFilePlaylistItem] = NewFilePlaylistItem;
    creators[fokBreakPlaylistItem] = NewBreakPlaylistItem;
    creators[fokCommandPlaylistItem] = NewCommandPlaylistItem;
    creators[fokDummyPlaylistItem] = NewDummyPlaylistItem;
    creators[fokSilencePlaylistItem] = NewSilencePlaylistItem;
    creators[fokStreamPlaylistItem] = NewStreamPlaylistItem;
    creators[fokHookContainerPlaylistItem] = NewHookContainerPlaylistItem;
    creators[fokEmbeddedPlaylistPlaylistItem] = NewEmbeddedPlaylistPlaylistItem;
    creators[fokCartwallPagePlaylistItem] = NewCartwallPagePlaylistItem;
    // Both import entries capture nothing and take the factory as an argument, so the table can be
    // filled before a factory exists. The host is a temporary that lives until the import call
    // returns.
    creators.ImportFile = [](TFactory& iFactory, const QString& iFilename, TFileImportTasks iTasks,
                              const Ref<IItemLookup>& iLookup) {
        return ImportPlaylistItemFromFile(HostOf(iFactory), iFilename, iTasks, iLookup);
    };
    creators.ImportFileItem
        = [](TFactory& iFactory, const QString& iFilename, TFileImportTasks iTasks) {
              return ImportFilePlaylistItem(HostOf(iFactory), iFilename, iTasks);
          };
}

TFactoryCreators PlaylistFactoryCreators()
{
    // Defaults first: an entry installed afterwards replaces the default of its kind, while kinds
    // this unit does not set keep theirs.
    TFactoryCreators creators = TFactoryCreators::Defaults();
    InstallPlaylistCreators(creators);
    return creators;
}

void InstallPlaylistServices(TInstanceServices& ioServices)
{
    // The maker gets the instance as an argument, so the table can be filled without one.
    ioServices.Install(MakeInstanceService<IRecycleBinPlaylist>(
        "IRecycleBinPlaylist", [](const Ref<IInstanceData>& iInstance) {
            return Ref<IRecycleBinPlaylist>(NewObject<TRecycleBinPlaylist>(iInstance));
        }));
}

TInstanceServices PlaylistInstanceServices()
{
    TInstanceServices services = TInstanceServices::Defaults();
    InstallPlaylistServices(services);
    return services;
}
