#pragma once

// TDBPlaylistGenerator: the music scheduler. It turns an hour template into the playlist
// of one hour of one station, filling each position from the library of the database,
// which it reaches only through the database's requests. One generator serves one run:
// one station, one reference slot and at most one log file; it generates any number of
// hours, in ascending order, one call each, and every item it places counts as used at
// its hour for the separation rules of the later picks of the run.
//
// A position that fails becomes one error item at its place and the rest of the hour is
// still built; failures before the positions (the hour template cannot be read) and after
// them (the post-processing script) raise to the caller.
//
// The post-processing script that an hour template names is a shared database record:
// it runs only when it lies inside the script folder the caller configured, and the
// resolved path is logged.
//
// Threads: the caller's, one at a time.

#include "scheduler/SoftAttributeFilter.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class IDBAccess;
class IDBMusicTemplate;
class IDBTemplateItem;
class IDBTransitionRuleList;
class ISubPlaylistDBTemplateItem;
class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class IProgressIndicator;
class IProgressIndicatorAccess;
class IStrings;
class TDBAdvertisingScheduler;
class TPatternMatcher;
class TPlaylistImportManager;
class TSchedulerLibrary;
class TSchedulerLog;
class TSchedulerRandom;
struct TDBSchedulerSettings;
struct TItemCacheEntry;
struct TMusicTemplateBlockInfo;

class TDBPlaylistGenerator {
public:
    // An empty log file name means no log. A seed makes the run repeatable (the same seed,
    // library and templates give the same playlists); without one the source is seeded
    // from the clock at every hour. Request errors raise.
    TDBPlaylistGenerator(Ref<IInstanceData> iInstance, Ref<IDBAccess> iDatabase,
        const QString& iStation, TDateTime iReferenceSlot, const QString& iLogFileName,
        std::optional<std::uint64_t> iSeed = std::nullopt);
    ~TDBPlaylistGenerator();
    TDBPlaylistGenerator(const TDBPlaylistGenerator&) = delete;
    TDBPlaylistGenerator& operator=(const TDBPlaylistGenerator&) = delete;

    // The folder the post-processing scripts must lie in; without one none runs.
    void SetScriptFolder(const QString& iFolder) { fScriptFolder = iFolder; }

    // The hour iSlot from the hour template iTemplateID. iTargetDuration is not used: the
    // hour's length follows from the template. iProgress may be null.
    Ref<IPlaylist> GenerateSinglePlaylist(const QString& iTemplateID,
        const QString& iMusicTemplateID, const QString& iTransitionTemplateID, TDateTime iSlot,
        TTimeValue iTargetDuration, IProgressIndicator* iProgress);

    // One item of the folder: the least recently used of those with the lowest penalty,
    // going a random way down that list. False with oItem an error item when nothing can
    // be picked; the opener and closer are the folder's (copies; null when it has none).
    // iItemType pitUnknown: any type; iAttributes name=value conditions (may be null);
    // iForceArtist: only items of exactly iArtist; iSlot 0: no hour restrictions.
    bool PickFromFolder(const QString& iFolder, bool iRecursive, TPlaylistItemType iItemType,
        const Ref<IStrings>& iAttributes, const TSoftAttributeFilterArray& iSoftAttributes,
        const QString& iArtist, bool iForceArtist, TDateTime iSlot, Ref<IPlaylistItem>& oItem,
        Ref<IPlaylistItem>& oOpener, Ref<IPlaylistItem>& oCloser, IProgressIndicator* iParentPI);

private:
    struct THardCondition;
    struct TSeparation {
        int Track = 0;
        int Total = 0;
    };

    void AddToSelection(const Ref<IPlaylist>& iSelection, const Ref<IPlaylistItem>& iItem);
    void InsertIntoSelection(
        const Ref<IPlaylist>& iPlaylist, std::int32_t iIndex, const Ref<IPlaylistItem>& iItem);
    // Makes one position's items through iProduce (a failure becomes an error item),
    // applies the position's settings and inserts them into iResult at iIndex.
    void PlacePosition(const Ref<IDBTemplateItem>& iItem, TDateTime iSlot,
        const Ref<IPlaylist>& iResult, std::int32_t iIndex,
        const std::function<void(const Ref<IPlaylist>&)>& iProduce);
    void ProducePosition(const Ref<IDBTemplateItem>& iItem, const Ref<IPlaylist>& iSelection,
        TDateTime iSlot, IProgressIndicator* iProgress);
    void ApplyTemplateItemSettings(
        const Ref<IDBTemplateItem>& iItem, Ref<IPlaylist>& ioSelection, TDateTime iSlot);
    void RunPostprocessingScript(const QString& iScript, const Ref<IPlaylist>& iResult);
    // The penalty of the closest of the keys (artists or titles) by their last use.
    int KeySeparationPenalty(const QString& iWhat, const QStringList& iKeys, int iSeparation,
        int iPenalty, TDateTime iSlot, const std::function<TDateTime(const QString&)>& iLastUse);
    TSeparation CalculateSeparationPenalty(
        TItemCacheEntry& ioEntry, const TDBSchedulerSettings& iSettings, TDateTime iSlot);
    std::vector<THardCondition> PrepareConditions(
        const Ref<IStrings>& iAttributes, TDateTime iSlot);
    bool ConditionsHold(
        const std::vector<THardCondition>& iConditions, const TItemCacheEntry& iEntry);
    void Log(const QString& iText);
    // The run's advertising scheduler, made at the first advertising position; its log
    // lines go into the run's log.
    TDBAdvertisingScheduler& AdScheduler();

    // The hour's music template with fresh block states; nothing when one is selected.
    void SelectMusicTemplate(const QString& iID);
    // The import manager of the music template with the number iID, made at its first use
    // and kept for the run.
    TPlaylistImportManager& GetImportManager(
        const QString& iID, const Ref<IDBMusicTemplate>& iTemplate);
    // One song of block iBlock (1 to 16); an external or hybrid block takes the songs of its
    // imported playlist of the hour first. False when the block yields no more; a failed
    // pick of a chosen entry is true with an error item. oIndex is the entry used,
    // oReset tells that the block started again, oRandom that the entry was chosen at
    // random in the random mode.
    bool PickFromMusicBlock(int iBlock, bool iAllowRepeat, bool iRaiseIfEmpty, bool iRandomOrder,
        Ref<IPlaylistItem>& oItem, Ref<IPlaylistItem>& oOpener, Ref<IPlaylistItem>& oCloser,
        int& oIndex, bool& oReset, bool& oRandom, IProgressIndicator* iParentPI);
    // Puts the transitions the rules ask for between the songs of iPlaylist.
    void AddTransitions(const Ref<IPlaylist>& iPlaylist, const Ref<IDBTransitionRuleList>& iRules,
        IProgressIndicator* iProgress);
    // Makes the deferred fill positions of the result, from the top down.
    void MakeFills(const Ref<IPlaylist>& iResult, TDateTime iSlot,
        const Ref<IProgressIndicatorAccess>& iProgress);
    void MakeFill(const Ref<IDBTemplateItem>& iItem, double iLength,
        const Ref<IPlaylist>& iSelection, TDateTime iSlot, IProgressIndicator* iProgress);
    // The hour's working copy of the sub-playlist the position names.
    Ref<IPlaylist> LoadSubPlaylist(const Ref<ISubPlaylistDBTemplateItem>& iItem);

    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fDatabase;
    QString fStation;
    QString fScriptFolder;
    std::unique_ptr<TSchedulerLog> fLog;
    std::unique_ptr<TSchedulerRandom> fRandom;
    std::unique_ptr<TPatternMatcher> fPatterns;
    std::unique_ptr<TSchedulerLibrary> fLibrary;
    std::unique_ptr<TDBAdvertisingScheduler> fAdScheduler;
    std::map<QString, TSoftAttributeFilterHistoryInfo> fSoftAttributeFilterHistory;
    TDateTime fCurrentSlot = 0;
    QString fMusicTemplateID;
    Ref<IDBMusicTemplate> fCurrentMusicTemplate;
    std::vector<TMusicTemplateBlockInfo> fCurrentMusicTemplateBlocks;
    // By music template number, for the run.
    std::map<QString, std::unique_ptr<TPlaylistImportManager>> fImportManagerCache;
    // The rest of the imported playlist of the hour, by block.
    std::map<int, Ref<IPlaylist>> fImportedPlaylists;
    // Place holders of the fill positions and their template items.
    std::vector<std::pair<Ref<IPlaylistItem>, Ref<IDBTemplateItem>>> fDeferred;
    std::map<QString, Ref<IPlaylist>> fSubPlaylistCache;
    // Items whose timing goes back to normal when the hour is finished.
    std::vector<Ref<IPlaylistItem>> fResetTiming;
};
