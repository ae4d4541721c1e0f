#include "app/FactoryCreators.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/EventList.h"
#include "app/EventListItem.h"
#include "app/LoggingTicketList.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "app/Factory.h"
#include "app/IdHTTPEx.h"

#include "playlist/PlaylistCreators.h"

#include "core/InstanceDataIntf.h"
#include "core/UpdateScope.h"

#include <QUrl>

namespace {

// The first file item a database with reverse lookup knows for the file; a failing
// database counts as one that does not know it.
Ref<IFilePlaylistItem> ReverseLookupInDatabases(TFactory& iFactory, const QString& iFilename)
{
    Ref<IInstanceData> instance = iFactory.GetInstance();
    Ref<IDatabaseList> databases = instance ? instance->GetDatabases() : Ref<IDatabaseList>();
    if (!databases)
        return {};
    TReadScope read(databases.get());
    for (std::int32_t i = 0; i < databases->GetCount(); ++i) {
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
    const QString lower = iFilename.toLower();
    for (const TAutoBackupCacheConfig& rule : iFactory.GetAutoBackupCacheConfig()) {
        if (rule.OriginalPath.isEmpty() || !lower.startsWith(rule.OriginalPath))
            continue;
        const QString rest = iFilename.mid(rule.OriginalPath.size());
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
    struct THeadSeen { };
    THTTPResponseInfo info;
    bool seen = false;
    try {
        TIdHTTPEx http(iFactory.GetInstance(), true, TIdHTTPEx::DefaultReadTimeout);
        info = http.Get(iAddress, [&](const char*, std::int64_t, const THTTPResponseInfo& iInfo) {
            info = iInfo;
            seen = true;
            throw THeadSeen {};
        });
        seen = true;
    } catch (const THeadSeen&) {
    } catch (const std::exception&) {
        return false;
    }
    if (!seen || info.StatusCode < 200 || info.StatusCode > 299)
        return false;
    return info.StatusLine.startsWith("ICY") || (info.ContentLength < 0 && !info.Chunked);
}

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

QString FactoryObjectKindName(TFactoryObjectKind iKind)
{
    static const char* const kNames[FactoryObjectKindCount] = { "TPlaylist", "TTemporaryPlaylist",
        "TMultiPlaylist", "TActionList", "TEventList", "TLoggingTicketList", "TFilePlaylistItem",
        "TBreakPlaylistItem", "TCommandPlaylistItem", "TContainerPlaylistItem",
        "TRegionContainerPlaylistItem", "TAdContainerPlaylistItem",
        "TAdRegionContainerPlaylistItem", "TNewsContainerPlaylistItem", "TDummyPlaylistItem",
        "TSilencePlaylistItem", "TStreamPlaylistItem", "THookContainerPlaylistItem",
        "TEmbeddedPlaylistPlaylistItem", "TCartwallPagePlaylistItem", "TEventListItem" };
    return QString::fromLatin1(kNames[iKind]);
}

TFactoryCreators TFactoryCreators::Defaults()
{
    TFactoryCreators creators;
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
    creators.ImportFile = [](TFactory& iFactory, const QString& iFilename, TFileImportTasks iTasks,
                              const Ref<IItemLookup>& iLookup) {
        return ImportPlaylistItemFromFile(HostOf(iFactory), iFilename, iTasks, iLookup);
    };
    creators.ImportFileItem
        = [](TFactory& iFactory, const QString& iFilename, TFileImportTasks iTasks) {
              return ImportFilePlaylistItem(HostOf(iFactory), iFilename, iTasks);
          };
    creators[fokLoggingTicketList] = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(
            static_cast<ILoggingTicketList*>(NewObject<TLoggingTicketList>(iInstance)));
    };
    creators[fokActionList] = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(CreateTActionList(iInstance));
    };
    creators[fokEventList] = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(static_cast<IEventList*>(NewObject<TEventList>(iInstance)));
    };
    creators[fokEventListItem] = [](const Ref<IInstanceData>& iInstance) -> Ref<IInterface> {
        return Ref<IInterface>(static_cast<IEventListItem*>(NewObject<TEventListItem>(iInstance)));
    };
    return creators;
}
