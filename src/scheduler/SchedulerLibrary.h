#pragma once

// TSchedulerLibrary: what one scheduling run knows of the library, read once and kept:
// the folder names, the separation settings, the artist groups, the last use of every
// artist and title key, the folders loaded so far with their items in least-recently-used
// order, one entry per library item however many folders hold it, and the templates.
// Every item placed in an hour is recorded as used at that hour, so later picks of the
// same run see it as just played: its artist and title keys get the slot, and the item
// moves to the end of every loaded folder that holds it.
//
// Threads: one at a time, the run's.

#include "db/intf/SchedulerSettings.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"
#include "core/TextRoutines.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class IDBAccess;
class IDBMusicTemplate;
class IDBTemplate;
class IDBTransitionTemplate;
class IInstanceData;
class IPersistentObject;
class IPlaylistItem;
class TArtistGroups;
class TDBItemCache;
class TSchedulerLog;
class TSchedulerRandom;

struct TFolderCacheEntry;

// One library item as the scheduler sees it.
struct TItemCacheEntry {
    // As the database delivered it; picks hand out copies. Made from Record when a pick
    // first looks at the entry (TSchedulerLibrary::Made): most entries of a large folder
    // are never looked at.
    Ref<IPlaylistItem> Item;
    // The library's record of the item until Item is made.
    Ref<IPersistentObject> Record;
    // The artist keys with their groups; made on first need.
    std::optional<QStringList> ArtistGroups;
    // 0: never.
    TDateTime LastUse = 0;
    TWeekdayHourFilter RestrictionHours {};
    TDateTime RestrictionNotBefore = 0;
    TDateTime RestrictionNotAfter = 0;
    std::vector<TFolderCacheEntry*> InFolders;
    QStringList AlternativeArtists;
    QStringList AlternativeTitles;

    void AddInFolder(TFolderCacheEntry* iFolder);
};

// One loaded folder.
struct TFolderCacheEntry {
    QString ID;
    // In pick order: least recently used first.
    std::vector<TItemCacheEntry*> Items;
    Ref<IPlaylistItem> Opener;
    Ref<IPlaylistItem> Closer;
    TDBSchedulerSettings SchedulerSettings;
};

class TSchedulerLibrary {
public:
    // Reads folder names, settings, artist groups and the artist and title last-use
    // tables for the reference slot; request errors raise.
    TSchedulerLibrary(Ref<IInstanceData> iInstance, Ref<IDBAccess> iDatabase, QString iStation,
        TDateTime iReferenceSlot, TSchedulerLog& ioLog, TSchedulerRandom& ioRandom);
    ~TSchedulerLibrary();
    TSchedulerLibrary(const TSchedulerLibrary&) = delete;
    TSchedulerLibrary& operator=(const TSchedulerLibrary&) = delete;

    QString FolderName(const QString& iFolder) const;
    // Loaded on first use; request errors raise and leave nothing cached.
    TFolderCacheEntry& LoadFolder(const QString& iFolder, bool iRecursive);
    // The entry with its item (and the item's alternative names) made; request errors
    // raise.
    TItemCacheEntry& Made(TItemCacheEntry& ioEntry);
    // The entry's artist keys with their groups.
    const QStringList& ArtistGroupsOf(TItemCacheEntry& ioEntry);
    // 0 when the key was never used.
    TDateTime ArtistLastUse(const QString& iKey) const;
    TDateTime TitleLastUse(const QString& iKey) const;
    // The use record of one placed item (not of its content: the caller walks that).
    void RecordUse(const Ref<IPlaylistItem>& iItem, TDateTime iSlot);

    // The hour template of that number, read for the database's default station once.
    Ref<IDBTemplate> HourTemplate(const QString& iID);
    // The music and transition templates of that number, read once a run.
    Ref<IDBMusicTemplate> MusicTemplate(const QString& iID);
    Ref<IDBTransitionTemplate> TransitionTemplate(const QString& iID);
    // A copy of the item of that ID; an error item (logged) when the database has none.
    Ref<IPlaylistItem> CreateItem(const QString& iID);

    const TDBSchedulerSettings& DefaultSettings() const { return fDefaultSettings; }

private:
    void LoadLastUse(const QString& iFlag, bool iArtists);
    void LogLastUse(const std::map<QString, TDateTime>& iTable);
    static void UpdateLastUse(
        std::map<QString, TDateTime>& ioTable, const QString& iKey, TDateTime iTime);

    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fDatabase;
    QString fStation;
    TDateTime fReferenceSlot;
    TSchedulerLog& fLog;
    TSchedulerRandom& fRandom;
    QString fDatabaseUniqueID;
    std::map<QString, QString> fFolderNames;
    TDBSchedulerSettings fDefaultSettings;
    std::unique_ptr<TArtistGroups> fArtistGroups;
    QString fAlternativeArtistAttribute;
    QString fAlternativeTitleAttribute;
    std::map<QString, TDateTime> fArtistCache;
    std::map<QString, TDateTime> fTitleCache;
    std::unordered_map<QString, std::unique_ptr<TItemCacheEntry>> fItemCache;
    // By the recursive flag, then folder ID.
    std::map<QString, std::unique_ptr<TFolderCacheEntry>> fFolderCache[2];
    std::map<QString, Ref<IDBTemplate>> fTemplateCache;
    std::map<QString, Ref<IDBMusicTemplate>> fMusicTemplateCache;
    std::map<QString, Ref<IDBTransitionTemplate>> fTransitionTemplateCache;
    std::unique_ptr<TDBItemCache> fPlaylistItemCache;
};
