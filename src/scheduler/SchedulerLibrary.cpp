/*
 * Loads and caches what a scheduling run needs from the database: folders with their items,
 * templates, and the last use of artists, titles and items. The constructor reads the settings and
 * last-use tables; folders, templates and full playlist items follow on first demand. Items are
 * shared between folders through a single cache, and folder lists start in order of last use,
 * longest ago first. RecordUse feeds each scheduled item back into the tables and lists, so later
 * choices in the same run see it.
 */
#include "scheduler/SchedulerLibrary.h"

#include "scheduler/ArtistKeys.h"
#include "scheduler/SchedulerLog.h"
#include "scheduler/SchedulerRandom.h"
#include "scheduler/model/DBMusicTemplate.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTransitionTemplate.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBItemCache.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <algorithm>

namespace {

// A time of 0 stands for no known use and is shown as \"never\".
QString FormatSlot(TDateTime iTime)
{
    return iTime > 0 ? FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), iTime)
                     : QStringLiteral("never");
}

// Cuts a time down to the start of its hour, so 14:37 becomes 14:00. Zero and negative values pass
// through undecoded.
TDateTime FullHour(TDateTime iTime)
{
    if (iTime <= 0)
        return iTime;
    const TDateTimeParts p = DecodeDateTime(iTime);
    return EncodeDateTime(p.Year, p.Month, p.Day, p.Hour);
}

// Stands in for a missing end date, so that an item without one has an ordinary upper bound.
const TDateTime kLargestDateTime = EncodeDateTime(9999, 12, 31, 23, 59, 59, 999);
// The hours of an item without restrictions.
const TWeekdayHourFilter& UnrestrictedHours()
{
    // Parsed once, on first use, then copied into each entry without restrictions.
    static const TWeekdayHourFilter sHours = StrToWeekdayHourFilter(QString(), true);
    return sHours;
}

} // namespace

// A folder is entered once even if the item is added again, so that RecordUse handles each folder
// list a single time per use.
void TItemCacheEntry::AddInFolder(TFolderCacheEntry* iFolder)
{
    if (std::find(InFolders.begin(), InFolders.end(), iFolder) == InFolders.end())
        InFolders.push_back(iFolder);
}

// The order of the steps matters: the reference slot and the artist groups must be ready before
// LoadLastUse, which sends the one and expands names through the other. The item cache comes last
// and must exist before CreateItem or LoadFolder is called.
TSchedulerLibrary::TSchedulerLibrary(Ref<IInstanceData> iInstance, Ref<IDBAccess> iDatabase,
    QString iStation, TDateTime iReferenceSlot, TSchedulerLog& ioLog, TSchedulerRandom& ioRandom)
    : fInstance(std::move(iInstance))
    , fDatabase(std::move(iDatabase))
    , fStation(std::move(iStation))
    , fReferenceSlot(FullHour(iReferenceSlot))
    , fLog(ioLog)
    , fRandom(ioRandom)
    , fArtistGroups(std::make_unique<TArtistGroups>())
{
    fLog.Log(QStringLiteral("Mini Scheduler initializing"));
    fLog.Log(QStringLiteral("Date/time: ")
        + FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), Now()));
    fLog.Log(QStringLiteral("Reference slot: ")
        + FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), fReferenceSlot));
    fLog.Log(QString());
    fDatabaseUniqueID = fDatabase->GetDatabaseUniqueID();

    const Ref<IPersistentArray> folders = fDatabase->GetFolders(QString());
    // Without a folder list the names stay empty, and FolderName answers with an empty string.
    for (int i = 0; folders && i < folders->GetCount(); ++i) {
        const Ref<IPersistentObject> folder = folders->GetItem(i)->AsObject();
        fFolderNames[folder->FindString(QStringLiteral("ID"), QString())]
            = folder->FindString(QStringLiteral("Name"), QString());
    }

    const Ref<IConfigValues> config = fDatabase->GetAllConfigValues();
    fDefaultSettings.Load(config);
    fAlternativeArtistAttribute = config->GetValue(QStringLiteral("AlternativeArtistsAttribute"));
    fAlternativeTitleAttribute = config->GetValue(QStringLiteral("AlternativeTitlesAttribute"));

    fLog.Log(QStringLiteral("Calculating artist groups"));
    fArtistGroups->Load(config->GetValue(QStringLiteral("ArtistGroups")),
        [this](const QString& iText) { fLog.Log(iText); });

    fLog.Log(QStringLiteral("Fetching artists"));
    LoadLastUse(QStringLiteral("artists"), true);
    fLog.Log(QStringLiteral("Fetching titles"));
    LoadLastUse(QStringLiteral("titles"), false);

    fPlaylistItemCache = std::make_unique<TDBItemCache>(fInstance, fDatabase);
    // An item the cache reports as invalid is replaced by an error item carrying the message, so
    // callers of CreateItem receive that in its place.
    fPlaylistItemCache->SetOnInvalidItem(
        [this](TDBItemCache&, const QString&, const QString& iMessage, Ref<IPlaylistItem>& ioItem) {
            ioItem = fLog.CreateErrorItem(iMessage);
        });
}

TSchedulerLibrary::~TSchedulerLibrary() = default;

// Keeps the latest time per key. Several names can lead to one key: if they were used at 08:00 and
// 11:00, the key ends up with 11:00 whatever the order of arrival.
void TSchedulerLibrary::UpdateLastUse(
    std::map<QString, TDateTime>& ioTable, const QString& iKey, TDateTime iTime)
{
    auto [it, inserted] = ioTable.emplace(iKey, iTime);
    if (!inserted)
        it->second = std::max(it->second, iTime);
}

// Fills the artist or the title table with last uses, asked for relative to the reference slot.
// The flag selects the list in the request, and iArtists must agree with it because it selects the
// table and the way keys are made.
void TSchedulerLibrary::LoadLastUse(const QString& iFlag, bool iArtists)
{
    Ref<IStrings> parameters = CreateStrings();
    parameters->Add(iFlag);
    parameters->AddValue(QStringLiteral("time"), DateTimeToISO8601(fReferenceSlot, false));
    const Ref<IPersistentStorage> answer = fDatabase->ProcessRequestForStation(
        QStringLiteral("GET"), QStringLiteral("/items"), fStation, parameters, {}, nullptr);
    const Ref<IPersistentArray> names = answer->AsArray();
    std::map<QString, TDateTime>& table = iArtists ? fArtistCache : fTitleCache;
    for (int i = 0; i < names->GetCount(); ++i) {
        const Ref<IPersistentObject> entry = names->GetItem(i)->AsObject();
        // A missing time becomes 0, which the rest of the class reads as never used.
        const TDateTime time
            = ISO8601ToDateTime(entry->FindString(QStringLiteral("LastUse"), QString()), 0);
        const QString name = entry->FindString(QStringLiteral("Name"), QString());
        if (iArtists) {
            // One name can hold several artists, and each may bring further group keys; all of
            // them get the time of this entry.
            for (const QString& key : fArtistGroups->Expand(SplitArtists(name)))
                UpdateLastUse(table, key, time);
        } else {
            UpdateLastUse(table, NormalizeTitle(name), time);
        }
    }
    if (!fLog.Active())
        return;
    LogLastUse(table);
}

void TSchedulerLibrary::LogLastUse(const std::map<QString, TDateTime>& iTable)
{
    fLog.Log(QString());
    fLog.Log(QStringLiteral("Last use:"));
    fLog.Log(QString());
    for (const auto& [key, time] : iTable)
        fLog.Log(QStringLiteral("%1  %2").arg(key.left(40), -40).arg(FormatSlot(time)));
    fLog.Log(QString());
}

QString TSchedulerLibrary::FolderName(const QString& iFolder) const
{
    const auto it = fFolderNames.find(iFolder);
    return it != fFolderNames.end() ? it->second : QString();
}

// Returns the folder from the cache or builds it. The plain and the recursive view of a folder are
// separate entries with their own lists, though they share the item entries. The reference stays
// valid as long as the cache entry, because the map holds the folder by pointer and does not move
// it.
TFolderCacheEntry& TSchedulerLibrary::LoadFolder(const QString& iFolder, bool iRecursive)
{
    auto& cache = fFolderCache[iRecursive ? 1 : 0];
    if (const auto it = cache.find(iFolder); it != cache.end())
        return *it->second;
    fLog.Log(QStringLiteral("Loading folder \"%1\" (%2), recursive=%3")
                 .arg(FolderName(iFolder), iFolder,
                     iRecursive ? QStringLiteral("True") : QStringLiteral("False")));
    fLog.Log(QString());

    // Both requests first, so that a failure leaves the item entries as they were.
    Ref<IStrings> parameters = CreateStrings();
    parameters->AddValue(QStringLiteral("folder"), iFolder);
    parameters->AddValue(QStringLiteral("time"), DateTimeToISO8601(fReferenceSlot, false));
    if (iRecursive)
        parameters->AddValue(QStringLiteral("recursive"), QStringLiteral("true"));
    const Ref<IPersistentArray> items
        = fDatabase
              ->ProcessRequestForStation(QStringLiteral("GET"), QStringLiteral("/items"), fStation,
                  parameters, {}, nullptr)
              ->AsArray();
    const Ref<IConfigValues> config
        = ConfigValuesOfAnswer(fDatabase->ProcessRequestForStation(QStringLiteral("GET"),
            QStringLiteral("/folders/%1/config").arg(iFolder), fStation, {}, {}, nullptr));

    auto folder = std::make_unique<TFolderCacheEntry>();
    folder->ID = iFolder;
    // The folder's own settings count only when the override is exactly \"on\"; otherwise the
    // database defaults apply as a whole.
    if (config->GetValue(QStringLiteral("SchedulerSettingsOverride")) == QLatin1String("on"))
        folder->SchedulerSettings.Load(config);
    else
        folder->SchedulerSettings = fDefaultSettings;
    if (const QString opener = config->GetValue(QStringLiteral("Opener")); !opener.isEmpty())
        folder->Opener = CreateItem(opener);
    if (const QString closer = config->GetValue(QStringLiteral("Closer")); !closer.isEmpty())
        folder->Closer = CreateItem(closer);

    folder->Items.reserve(static_cast<std::size_t>(items->GetCount()));
    for (int i = 0; i < items->GetCount(); ++i) {
        const Ref<IPersistentObject> object = items->GetItem(i)->AsObject();
        const QString id = object->FindString(QStringLiteral("DatabaseID"), QString());
        // One entry per database ID serves all folders, so a changed LastUse shows in each of
        // them. An item already known from another folder keeps its entry, and the record just
        // received is not used.
        std::unique_ptr<TItemCacheEntry>& entry = fItemCache[id];
        if (!entry) {
            auto made = std::make_unique<TItemCacheEntry>();
            made->Record = object;
            made->LastUse
                = ISO8601ToDateTime(object->FindString(QStringLiteral("LastUse"), QString()), 0);
            Ref<IPersistentObject> restrictions;
            if (object->FindObject(QStringLiteral("Restrictions"), restrictions)) {
                made->RestrictionHours = StrToWeekdayHourFilter(
                    restrictions->FindString(QStringLiteral("Hours"), QString()), true);
                // Missing bounds become 0 and the largest date, which leaves that end of the range
                // open.
                made->RestrictionNotBefore = ISO8601ToDateTime(
                    restrictions->FindString(QStringLiteral("NotBefore"), QString()), 0);
                made->RestrictionNotAfter = ISO8601ToDateTime(
                    restrictions->FindString(QStringLiteral("NotAfter"), QString()),
                    kLargestDateTime);
            } else {
                made->RestrictionHours = UnrestrictedHours();
                made->RestrictionNotAfter = kLargestDateTime;
            }
            entry = std::move(made);
        }
        entry->AddInFolder(folder.get());
        folder->Items.push_back(entry.get());
    }

    std::vector<TItemCacheEntry*>& list = folder->Items;
    const int count = static_cast<int>(list.size());
    // Shuffles the list in place: position i is swapped with a random one from i to the end. With
    // count 5 and i = 1, Next(4) must answer 0 to 3, which gives positions 1 to 4.
    for (int i = 0; i < count; ++i)
        std::swap(list[static_cast<std::size_t>(i)],
            list[static_cast<std::size_t>(i + fRandom.Next(count - i))]);
    // Longest unused first. The stable sort keeps the shuffled order among equal times, so items
    // never used, all at 0, lead the list in random order.
    std::stable_sort(list.begin(), list.end(),
        [](const TItemCacheEntry* a, const TItemCacheEntry* b) { return a->LastUse < b->LastUse; });

    if (fLog.Active()) {
        fLog.Log(QStringLiteral("Items in this folder:"));
        fLog.Log(QString());
        // Logging needs titles, so an active log turns every record of the folder into a playlist
        // item here instead of on demand. Made has to run before entry->Item is read; the chained
        // calls guarantee that order since C++17.
        for (TItemCacheEntry* entry : list)
            fLog.Log(QStringLiteral("%1  %2  Last use: %3")
                         .arg(Made(*entry).Item->GetDatabaseID().left(10), -10)
                         .arg(entry->Item->GetTitle().left(40), -40)
                         .arg(FormatSlot(entry->LastUse)));
        fLog.Log(QString());
    }
    return *cache.emplace(iFolder, std::move(folder)).first->second;
}

// Turns the stored record into a playlist item on first need, so that large folders do not pay for
// items nobody looks at. A set Item marks the work as done. It is assigned only after the
// attributes are read, so an exception before that leaves the record in place for another try.
TItemCacheEntry& TSchedulerLibrary::Made(TItemCacheEntry& ioEntry)
{
    if (ioEntry.Item)
        return ioEntry;
    Ref<IPlaylistItem> item = fDatabase->DeserializePlaylistItem(ioEntry.Record);
    const Ref<IStrings> attributes = item->GetAttributes();
    if (!fAlternativeArtistAttribute.isEmpty())
        ioEntry.AlternativeArtists
            = SplitAlternativeValues(attributes->GetValue(fAlternativeArtistAttribute));
    if (!fAlternativeTitleAttribute.isEmpty())
        ioEntry.AlternativeTitles
            = SplitAlternativeValues(attributes->GetValue(fAlternativeTitleAttribute));
    ioEntry.Item = std::move(item);
    // The record has served its purpose and is released.
    ioEntry.Record = nullptr;
    return ioEntry;
}

// The entry must have gone through Made first, since Item and the alternative artists are read
// here. The keys are computed once and kept; a key reached through two names can appear twice in
// the list.
const QStringList& TSchedulerLibrary::ArtistGroupsOf(TItemCacheEntry& ioEntry)
{
    if (!ioEntry.ArtistGroups) {
        QStringList groups;
        const QString artist = ioEntry.Item->GetArtist();
        if (!artist.isEmpty())
            groups << fArtistGroups->KeysOf(artist);
        for (const QString& alternative : ioEntry.AlternativeArtists)
            groups << fArtistGroups->KeysOf(alternative);
        ioEntry.ArtistGroups = std::move(groups);
    }
    return *ioEntry.ArtistGroups;
}

// Expects a key as the artist groups produce it, not a raw artist name; 0 means no known use.
TDateTime TSchedulerLibrary::ArtistLastUse(const QString& iKey) const
{
    const auto it = fArtistCache.find(iKey);
    return it != fArtistCache.end() ? it->second : 0;
}

// Expects a title that has been through NormalizeTitle, as the table is filled with such keys.
TDateTime TSchedulerLibrary::TitleLastUse(const QString& iKey) const
{
    const auto it = fTitleCache.find(iKey);
    return it != fTitleCache.end() ? it->second : 0;
}

// Marks an item as used at a slot: its artists and titles first, whatever database it comes from,
// then its cache entry and folder positions if it belongs to this database. The slot replaces the
// stored times without a comparison, unlike in UpdateLastUse. A null item changes nothing.
void TSchedulerLibrary::RecordUse(const Ref<IPlaylistItem>& iItem, TDateTime iSlot)
{
    if (!iItem)
        return;
    if (const QString artist = iItem->GetArtist(); !artist.isEmpty())
        for (const QString& key : fArtistGroups->KeysOf(artist))
            fArtistCache[key] = iSlot;
    const Ref<IStrings> attributes = iItem->GetAttributes();
    // Alternative artists are recorded even when the item has no main artist, while alternative
    // titles below count only beside a main title.
    if (!fAlternativeArtistAttribute.isEmpty())
        for (const QString& value :
            SplitAlternativeValues(attributes->GetValue(fAlternativeArtistAttribute)))
            for (const QString& key : fArtistGroups->KeysOf(value))
                fArtistCache[key] = iSlot;
    if (const QString title = iItem->GetTitle(); !title.isEmpty()) {
        fTitleCache[NormalizeTitle(title)] = iSlot;
        if (!fAlternativeTitleAttribute.isEmpty())
            for (const QString& value :
                SplitAlternativeValues(attributes->GetValue(fAlternativeTitleAttribute)))
                fTitleCache[NormalizeTitle(value)] = iSlot;
    }
    // The item cache is keyed by ID alone, so an item from another database must not be looked up
    // in it: the same ID could belong to a different item.
    if (iItem->GetDatabase() != fDatabaseUniqueID)
        return;
    const auto it = fItemCache.find(iItem->GetDatabaseID());
    // The item is in no folder loaded so far, so there is no list to reorder.
    if (it == fItemCache.end())
        return;
    TItemCacheEntry* entry = it->second.get();
    entry->LastUse = iSlot;
    // Moves the entry to the end of each list that holds it and keeps the others in order: A, B,
    // C, D becomes A, C, D, B when B is used. This keeps the longest unused in front without
    // sorting again, provided slots are recorded in ascending order. Code that walks Items must
    // expect positions to shift after this call.
    for (TFolderCacheEntry* folder : entry->InFolders) {
        auto place = std::find(folder->Items.begin(), folder->Items.end(), entry);
        if (place != folder->Items.end())
            std::rotate(place, place + 1, folder->Items.end());
    }
}

namespace {

// A template of that kind and number from the cache, read on first use.
template <class TIntf, class TClass>
Ref<TIntf> CachedTemplate(std::map<QString, Ref<TIntf>>& ioCache,
    const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iDatabase, const char* iKind,
    const QString& iID)
{
    if (const auto it = ioCache.find(iID); it != ioCache.end())
        return it->second;
    Ref<TIntf> loaded(static_cast<TIntf*>(NewObject<TClass>(iInstance)));
    // Loaded before it enters the cache, so a request or load that throws leaves nothing behind
    // and the next call tries again.
    loaded->Load(iDatabase->ProcessRequest(QStringLiteral("GET"),
        QStringLiteral("/templates/%1/items/%2").arg(QLatin1String(iKind), iID), {}, {}, nullptr));
    ioCache.emplace(iID, loaded);
    return loaded;
}

} // namespace

// Callers share the one cached template, so a change made through the returned reference is seen
// by all later users of that ID.
Ref<IDBTemplate> TSchedulerLibrary::HourTemplate(const QString& iID)
{
    return CachedTemplate<IDBTemplate, TDBTemplate>(
        fTemplateCache, fInstance, fDatabase, "hour", iID);
}

Ref<IDBMusicTemplate> TSchedulerLibrary::MusicTemplate(const QString& iID)
{
    return CachedTemplate<IDBMusicTemplate, TDBMusicTemplate>(
        fMusicTemplateCache, fInstance, fDatabase, "music", iID);
}

Ref<IDBTransitionTemplate> TSchedulerLibrary::TransitionTemplate(const QString& iID)
{
    // The path segment for this kind is the plural \"transitions\", unlike \"hour\" and \"music\".
    return CachedTemplate<IDBTransitionTemplate, TDBTransitionTemplate>(
        fTransitionTemplateCache, fInstance, fDatabase, "transitions", iID);
}

// Goes through the playlist item cache, not the folder entries, so the item need not belong to a
// loaded folder.
Ref<IPlaylistItem> TSchedulerLibrary::CreateItem(const QString& iID)
{
    return fPlaylistItemCache->CreatePlaylistItem(iID);
}
