#pragma once

// TPlaylist: the list that everything plays, edits, loads and saves. Each place pairs an
// item with a TPlaylistItemMetadata of this list (metadata handed in is copied, never
// shared), and every place has an ID unique within the list: an empty or taken ID is
// replaced by a new braced upper-case GUID. The list stores its title and base time as
// the attributes "Title" and "BaseTime" of its element; the calculated data are not
// stored.
//
// Every outermost update that leaves change flags runs the time calculation before the
// change message goes out. Metadata changes of state and flags recalculate too; the
// recalculated data of a place (0x40) are forwarded but recalculate nothing.
//
// Loading and saving go through the playlist importers and exporters the factory knows,
// chosen by the file's extension (or, on saving, by the exporter's class ID).
//
// Threads: any thread, under the playlist's lock, which its metadata share (and, for an
// owning playlist, its items).

#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/UniqueIDSet.h"

#include "core/SerializableList.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class TPlaylistItemMetadata;

// The time calculation's running state as it enters or leaves a place.
// The running offset is not part of it: a place's step adds to it and reads nothing of it
// (a place's own offset is summed up when it is asked for).
struct TPlaylistPassState {
    TDateTime T = 0;
    TDateTime LastBreak = -1;
    bool Anchored = false;
    bool Valid = false;
};
// What the time calculation found on entering a place, wrote there and handed on, kept
// for a place whose step reads and writes nothing of other places.
struct TPlaylistPlaceMemo {
    bool Kept = false;
    std::int32_t ItemUpdateState = 0;
    TPlaylistPassState Entry;
    TPlaylistPassState Exit;
    double Duration = 0;
    // The step added Duration to the running offset (the place has no padding), and it set
    // the place's start to the clock handed to it and moved the clock on by Duration.
    bool AdvancesOffset = false;
    bool TakesClock = false;
    TPlaylistItemState State = pisNormal;
    TPlaylistItemStatusFlags StatusFlags;
    bool OffsetFromList = false;
    std::array<TDateTime, kStartTimeTypeCount> StartTimes {};
    std::array<double, kCalculatedDurationTypeCount> Durations {};
};

class TPlaylist : public TSerializableList, public virtual IPlaylist {
public:
    static constexpr std::uint32_t cdContent = 0x1;
    static constexpr std::uint32_t cdCalculated = 0x8;

    static const TClassInfo& ClassInfo();

    // The factory's path: the playlist does not own its items.
    explicit TPlaylist(const Ref<IInstanceData>& iInstance);
    TPlaylist(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IPlaylist
    Ref<IPlaylistItem> GetItem(std::int32_t iIndex) override;
    Ref<IPlaylistItemMetadata> GetMetadata(std::int32_t iIndex) override;
    Ref<IPlaylistItemMetadata> GetMetadataOfItem(const Ref<IPlaylistItem>& iItem) override;
    TItemPlaybackInfo GetItemPlaybackInfo(std::int32_t iIndex) override;
    std::int32_t GetHistoryCount() override;
    double GetDuration() override { return ReadField(fDuration); }
    double GetEffectiveDuration() override { return ReadField(fEffectiveDuration); }
    double GetActiveDuration() override { return ReadField(fActiveDuration); }
    std::int32_t InsertFile(
        std::int32_t iIndex, const QString& iFilename, TFileImportTasks iTasks) override;
    std::int32_t InsertDirectory(
        std::int32_t iIndex, const QString& iDirectory, TFileImportTasks iTasks) override;
    std::int32_t InsertFiles(
        std::int32_t iIndex, const Ref<IStrings>& iFiles, TFileImportTasks iTasks) override;
    std::int32_t InsertFilesEx(std::int32_t iIndex, const Ref<IStrings>& iFiles,
        TFileImportTasks iTasks, const Ref<IProgressIndicator>& iProgressIndicator) override;
    QString ErrorCheckItem(std::int32_t iIndex) override;
    std::int32_t ErrorCheck(
        const Ref<IStrings>& iMessages, const Ref<IProgressIndicator>& iProgressIndicator) override;
    Ref<IPlaylistItem> GetNext(const Ref<IPlaylistItem>& iItem) override;
    TDateTime GetStartTime(std::int32_t iIndex, TStartTimeType iType) override;
    TDateTime GetBaseTime() override { return ReadField(fBaseTime); }
    void SetBaseTime(TDateTime iValue) override { UpdateFieldDefault(fBaseTime, iValue); }
    TDateTime GetBacktimingBaseTime() override { return ReadField(fBacktimingBaseTime); }
    TDateTime GetEndTime() override { return ReadField(fEndTime); }
    std::int32_t GetErrorCount() override { return ReadField(fErrorCount); }
    std::int32_t GetUnderrunCount() override { return ReadField(fUnderrunCount); }
    std::int32_t IndexOfUniqueID(const QString& iID) override;
    QString GetTitle() override { return ReadField(fTitle); }
    void SetTitle(const QString& iValue) override { UpdateFieldDefault(fTitle, iValue); }
    std::int32_t GetRemainingCount() override { return ReadField(fRemainingCount); }
    double GetRemainingDuration() override { return ReadField(fRemainingDuration); }
    TSetOfByte GetRegions(std::uint8_t iDefault) override;
    void LoadFromFileEx(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    void SaveToFileWithFilter(const QString& iFilename, const QString& iFilter) override;
    void UpdateBacktiming() override;
    void BalanceFixTimes() override;
    void SkipToTime(TDateTime iTime) override;
    TDateTime GetNextFixedTime() override { return ReadField(fNextFixedTime); }
    Ref<IPlaylistItem> GetNextFixedTimeItem() override { return ReadField(fNextFixedTimeItem); }
    void Traverse(const TItemCallback& iCallback) override;
    void TraverseEx(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions) override;
    Ref<IPlaylistEnumerator> GetPlaylistEnumerator() override;

    // ISerializableList
    void LoadFromFile(const QString& iFilename) override;
    void SaveToFile(const QString& iFilename) override;
    QString GetClipboardFormatName() override;

    // IBaseList: an empty playlist of the same instance that does not own its items.
    Ref<IBaseList> CreateEmpty() override;

    // Places anywhere in the list that were played or skipped: kept as the places come, go
    // and change their state.
    std::int32_t GetTotalHistoryCount();
    // A place of this list that it counts went into its history (true) or out of it.
    void PlaceHistoryChanged(bool iNowHistory) { fHistoryCount += iNowHistory ? 1 : -1; }
    // A place of this list that it counts changed its link flags.
    void PlaceLinkFlagsWritten() { ++fPlaceCounts.LinkFlagWrites; }
    // What the list counts of its places as they come and go, for the steps that look for
    // rare kinds of places without reading every place: the places added and the link
    // flags written so far, and the places whose item is an auto hook container. Counts
    // holds where every place is of the list's own kind and every item counts its changes
    // (TPlaylistItem::ChangeCount).
    struct TPlaceCounts {
        std::uint64_t Added = 0;
        std::uint64_t LinkFlagWrites = 0;
        std::int32_t AutoHookContainers = 0;
        std::int32_t UncountedItems = 0;
        // Places whose item holds lists of its own (containers, embedded playlists, cartwall
        // pages), whose changes StoredVersion does not see.
        std::int32_t NestedContentItems = 0;
    };
    const TPlaceCounts& DoGetPlaceCounts() const { return fPlaceCounts; }
    bool DoCountsAllPlaces() const
    {
        return fUncountedPlaces == 0 && fPlaceCounts.UncountedItems == 0;
    }
    // Moves with every change of what the list saves but its items' data: a place added,
    // removed or moved, a place's stored data (ID, state, flags) and the list's own stored
    // fields. With TPlaylistItem::ChangeCount it tells that the saved form cannot have
    // changed, where the list counts all its places and none holds lists of its own.
    std::uint64_t DoGetStoredVersion() const { return fStoredVersion; }
    bool DoSeesAllStoredChanges() const
    {
        return DoCountsAllPlaces() && fPlaceCounts.NestedContentItems == 0;
    }
    // A place of this list that it counts changed its stored data.
    void PlaceStoredDataWritten() { ++fStoredVersion; }

    // Without the lock, for callers that hold it.
    Ref<IPlaylistItem> DoGetPlaylistItem(std::int32_t iIndex);
    Ref<IPlaylistItemMetadata> DoGetPlaylistItemMetadata(std::int32_t iIndex);
    // A place's item, state and status flags without the lock and without a reference
    // taken, for callers that hold the lock (the item lives as long as its place).
    IPlaylistItem& DoGetPlaceItem(std::int32_t iIndex);
    TPlaylistItemState DoGetPlaceState(std::int32_t iIndex);
    TPlaylistItemStatusFlags DoGetPlaceStatusFlags(std::int32_t iIndex);
    // How many time calculations have run, and the base time of the last; without the
    // lock, for callers that hold it.
    std::uint64_t DoGetCalculationCount() const { return fCalculationCount; }
    TDateTime DoGetLastCalculationBase() const { return fLastCalculationBase; }
    // A place of this list whose data its outermost update changed (under the list's
    // lock): the next time calculation works it out again. The pass's own writes count
    // for nothing.
    void PlaceWritten(const TPlaylistItemMetadata& iPlace);
    // The running offset of the time calculation where the place stands: the effective
    // durations of the places before it that have no padding, summed in order from the top
    // (false: the place is not in this list). Under the list's lock.
    bool DoGetOffsetBefore(const TPlaylistItemMetadata& iPlace, double& oOffset);
    // The read-locked form of DoGetPlaylistItemMetadata.
    Ref<IPlaylistItemMetadata> GetPlaylistItemMetadata(std::int32_t iIndex)
    {
        return GetMetadata(iIndex);
    }

protected:
    // The places that outlive the list count themselves in it no longer.
    ~TPlaylist() override;

    // What a player does with the place; a plain playlist plays nothing.
    virtual TItemPlaybackInfo DoGetItemPlaybackInfo(std::int32_t iIndex);
    // Rewrites the calculated data of the list and of every place from base time iBase
    // (only its time of day counts; 0: no clock anchor).
    virtual void CalculateTimes(TDateTime iBase);
    // While set, a pass leaves unwritten the places whose data only the clock handed to
    // them moves (their step reads and writes nothing of other places and they are found as
    // their last step left them), as long as no later step reads them: a start rewrites
    // every later place in each pass of the update turn otherwise. The owner sets it only
    // for a pass that another, without it, follows in the same update, before anything
    // but the update turn's own steps reads the places; that one writes them once.
    void SetDeferClockShifts(bool iValue) { fDeferClockShifts = iValue; }
    // Whether the last pass left such places unwritten.
    bool HasDeferredClockShifts() const { return fClockShiftsDeferred; }
    // The options of the time calculation, asked inside the update it runs in.
    virtual TBacktimingOptions CalculationBacktimingOptions() { return { btoWaitHard }; }
    virtual TDateTime GetCalculationBaseTime() { return fBaseTime; }
    // The calculation leaves out an item with any of these options as if excluded from
    // backtiming.
    virtual TPlaylistItemOptions GetSkippedItemOptions() { return {}; }
    // The items DoGetItemPlaybackInfo can report as playing, asked once a pass (false: it
    // does not know, and the pass asks at every place).
    virtual bool ListItemsInPlay(std::vector<const IPlaylistItem*>&) { return false; }

    // The list's own stored fields count in the stored version when they change.
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    // A list taken over whose calculation is current hands its calculated data over with
    // its places (a loaded list is calculated once, not again by the list taking it over).
    bool TakePlacesFrom(TBaseList& ioSource) override;
    Ref<IInterface> CreateMetadata(const Ref<IInterface>& iItem) override;
    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    // Drops the view of the place and what the time calculation keeps of it; an offset the
    // place left to the list is worked out and kept in the place.
    void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;
    // The views (and what the time calculation keeps of the places) follow the places.
    void AfterMove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iOldIndex, std::int32_t iNewIndex) override;
    void QueueMetadataChange(
        std::uint32_t iChanges, bool iBroadcast, TObjectID iMetadataID, bool iOfAPlace) override;
    // A place stored as playing loads as normal; then its ID is made unique.
    void AfterLoadItem(
        const Ref<ISerializable>& iItem, const Ref<ISerializableListMetadata>& iMetadata) override;
    // "PlaylistItem" elements name their class in "Class", others by their own name.
    QString GetClassNameFromXML(const Ref<ISXMLNode>& iNode) override;
    // Loads keep the IDs read so far in a set, so a long playlist loads in linear time.
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    // Copies (Assign, Clone) check the IDs of the places against a set as well.
    void AddAllFrom(const Ref<IBaseList>& iSource, bool iCopy) override;
    // A load makes room in its set of IDs for the places it announces.
    void Reserve(std::int32_t iCount) override;
    void TranslateClassName(QString& ioClassName) override;

    // The data the time calculation writes; the counts are rewritten after it.
    QString fTitle;
    TDateTime fBaseTime = 0;
    // The stored fields as the outermost update found them.
    QString fTitleBefore;
    TDateTime fBaseTimeBefore = 0;
    std::uint64_t fStoredVersion = 0;
    double fDuration = 0;
    double fActiveDuration = 0;
    double fEffectiveDuration = 0;
    TDateTime fBacktimingBaseTime = 0;
    TDateTime fEndTime = 0;
    std::int32_t fRemainingCount = 0;
    double fRemainingDuration = 0;
    TDateTime fNextFixedTime = 0;
    Ref<IPlaylistItem> fNextFixedTimeItem;
    std::int32_t fErrorCount = 0;
    std::int32_t fUnderrunCount = 0;
    // The places in the history among those the list counts, and the places of another kind
    // than its own, which it does not count (while there are any, it counts them all anew).
    std::int32_t fHistoryCount = 0;
    std::int32_t fUncountedPlaces = 0;
    TPlaceCounts fPlaceCounts;
    // The pass counted the errors and underruns of the places itself.
    bool fPlacesCounted = false;

    // What the time calculation asks of a place's objects and what cannot change while
    // they stay: their interfaces and whether the item is a break or an error item. Without
    // the lock, for callers that hold it; the pointers are the place's and live as long.
    struct TPlaceView {
        const IInterface* Item = nullptr;
        const IInterface* Metadata = nullptr;
        IPlaylistItem* PlaylistItem = nullptr;
        IPlaylistItemMetadata* Place = nullptr;
        // The place as the list's own kind of metadata, whose data the pass writes
        // directly inside the update it holds open; null for another kind.
        TPlaylistItemMetadata* OwnPlace = nullptr;
        bool IsBreak = false;
        bool IsError = false;
        // Whether the item's times depend on its own data alone (not on a list or files
        // inside it) and the place is the list's own kind: then the pass may take over
        // what it wrote at the place last time (Memo) when nothing it reads has changed.
        bool Memoizable = false;
        // Whether the item's changes are counted in TPlaylistItem::ChangeCount.
        bool CountsChanges = false;
        mutable TPlaylistPlaceMemo Memo;
    };
    const TPlaceView& DoGetPlaceView(std::int32_t iIndex);

private:
    void EnsureUniqueID(const Ref<IPlaylistItemMetadata>& iMetadata);
    // Starts and ends the count of a place among the history.
    void CountPlace(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata);
    void UncountPlace(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata);
    // The views asked so far, by place: each is checked against the objects at its place
    // when it is used. They follow the places as they are added, moved and removed (the
    // view of a place removed goes with it, so that no object freed meanwhile can stand
    // where a view of another was kept); where a view does not stand for the place that
    // moved or went, all go.
    std::vector<TPlaceView> fPlaceViews;
    template <class TLoadStep> void LoadWithIDSet(TLoadStep iLoad);

    // The IDs of the places read so far, while a load runs; null otherwise.
    std::unique_ptr<TUniqueIDSet> fLoadedIDs;
    // The IDs of the places, while AddAllFrom copies places in; null otherwise.
    std::unique_ptr<TUniqueIDSet> fCopiedIDs;
    // Recalculates and recounts, inside the update.
    void Recalculate();
    // Whether the calculated data match the places: the last update that changed anything
    // recalculated, and no change of an item waits. Set at the end of an update.
    bool fCalculationCurrent = false;
    // The calculated data came with the places of a list taken over in this update.
    bool fCalculationTaken = false;
    // The pass's settings when the places' memos were written: other settings drop them.
    std::uint64_t fMemoSettings = 0;
    // What a pass needs to take a place over from its memo without reading the place's
    // objects: the item changes counted when the last pass that ended began (none known:
    // the largest count), and the places written since it began, unless more were
    // written than kept here (or a pass did not end).
    static constexpr std::size_t kWrittenPlacesKept = 16;
    std::uint64_t fPassItemChanges = ~std::uint64_t { 0 };
    std::vector<const TPlaylistItemMetadata*> fWrittenPlaces;
    bool fWrittenPlacesLost = true;
    bool fInPass = false;
    bool fDeferClockShifts = false;
    bool fClockShiftsDeferred = false;
    // Counts the places' adds, removals and moves.
    std::uint64_t fContentVersion = 0;
    // What the last pass that ended knows of what the next would find: a pass whose every
    // place is memoizable and whose results do not depend on the clock (no fixed time placed
    // from it) gives the same again while its settings, base time, places and items stay as
    // they were and the same places play from the same positions; only the remaining
    // duration then moves with the clock.
    struct TLastPass {
        bool Repeatable = false;
        bool Valid = false;
        bool Anchored = false;
        TDateTime Base = 0;
        std::uint64_t ContentVersion = 0;
        std::vector<const IPlaylistItem*> InPlay;
        std::vector<std::pair<std::int32_t, TItemPlaybackInfo>> PlayInfos;
    };
    TLastPass fLastPass;
    // Whether the last pass's results stand for a pass now (see TLastPass).
    bool RepeatsLastPass(TDateTime iBase, TDateTime iNow, std::uint64_t iSettings,
        const std::vector<const IPlaylistItem*>& iInPlay);
    std::uint64_t fCalculationCount = 0;
    TDateTime fLastCalculationBase = 0;
    // One round of BalanceFixTimes after a pass; whether it moved a place.
    bool FloatOnePlace();
    // The exporter for the file: by class ID, or by extension with an empty filter.
    Ref<IPlaylistExporter> CreateExporter(const QString& iFilename, const QString& iFilter);
};
