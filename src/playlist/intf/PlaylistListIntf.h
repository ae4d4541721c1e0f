#pragma once

// The playlists: the playlist interface, the multi-playlist of a timeline and the recycle
// bin.
//
// Part of the item interfaces (playlist/intf/PlaylistIntf.h includes them all).

#include "playlist/intf/PlaylistItemIntf.h"

class IPlaylistEnumerator : public virtual IBaseListEnumerator {
public:
    static constexpr TGUID IID = TGUID::FromString("{81FCBC3A-65C3-4E2C-9C49-794884EA62FA}");

    virtual Ref<IPlaylistItem> GetCurrentPlaylistItem() = 0;
};

// The list that everything plays, edits, loads and saves: items with the metadata of their
// places, a title, a base time and the data the time calculation computes after every
// change. Change details of its own: 1 the content, 8 the calculated data.
class IPlaylist : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{4D423D9E-AFB6-4680-B55D-3AA5C491076B}");

    // An index outside the list raises.
    virtual Ref<IPlaylistItem> GetItem(std::int32_t iIndex) = 0;
    virtual Ref<IPlaylistItemMetadata> GetMetadata(std::int32_t iIndex) = 0;
    // By identity; none when the item is not in the list.
    virtual Ref<IPlaylistItemMetadata> GetMetadataOfItem(const Ref<IPlaylistItem>& iItem) = 0;
    virtual TItemPlaybackInfo GetItemPlaybackInfo(std::int32_t iIndex) = 0;
    // The leading places that were played or skipped.
    virtual std::int32_t GetHistoryCount() = 0;
    virtual double GetDuration() = 0;
    virtual double GetEffectiveDuration() = 0;
    virtual double GetActiveDuration() = 0;
    // The number of places inserted (the entries of an unpacked playlist file, else 1).
    virtual std::int32_t InsertFile(
        std::int32_t iIndex, const QString& iFilename, TFileImportTasks iTasks)
        = 0;
    // The folder's entries (not its subfolders' content), sorted by name without case.
    virtual std::int32_t InsertDirectory(
        std::int32_t iIndex, const QString& iDirectory, TFileImportTasks iTasks)
        = 0;
    // Folders in the list give their audio files, subfolders included; the result is the
    // number of files offered.
    virtual std::int32_t InsertFiles(
        std::int32_t iIndex, const Ref<IStrings>& iFiles, TFileImportTasks iTasks)
        = 0;
    virtual std::int32_t InsertFilesEx(std::int32_t iIndex, const Ref<IStrings>& iFiles,
        TFileImportTasks iTasks, const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
    // The item's error text; marks or unmarks its place with pisfError.
    virtual QString ErrorCheckItem(std::int32_t iIndex) = 0;
    // Every place; iMessages (optional) gets "summary: error" lines. The number of errors.
    virtual std::int32_t ErrorCheck(
        const Ref<IStrings>& iMessages, const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
    // None when the item is not in the list or is the last.
    virtual Ref<IPlaylistItem> GetNext(const Ref<IPlaylistItem>& iItem) = 0;
    virtual TDateTime GetStartTime(std::int32_t iIndex, TStartTimeType iType) = 0;
    // 0: no clock anchor. A new value recalculates.
    virtual TDateTime GetBaseTime() = 0;
    virtual void SetBaseTime(TDateTime iValue) = 0;
    virtual TDateTime GetBacktimingBaseTime() = 0;
    // -1 when unknown.
    virtual TDateTime GetEndTime() = 0;
    virtual std::int32_t GetErrorCount() = 0;
    virtual std::int32_t GetUnderrunCount() = 0;
    // Case-sensitive; -1 when no place has the ID.
    virtual std::int32_t IndexOfUniqueID(const QString& iID) = 0;
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual std::int32_t GetRemainingCount() = 0;
    // -1 when unknown.
    virtual double GetRemainingDuration() = 0;
    virtual TSetOfByte GetRegions(std::uint8_t iDefault) = 0;
    // Through the first importer that reads the extension; "Unknown file extension: %s"
    // when none does. The playlist stays as it was when the load fails.
    virtual void LoadFromFileEx(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
    // Through the exporter of class ID iFilter, or with an empty filter the first that
    // writes the extension; failures raise "Error saving playlist: %s".
    virtual void SaveToFileWithFilter(const QString& iFilename, const QString& iFilter) = 0;
    // Runs the time calculation now.
    virtual void UpdateBacktiming() = 0;
    // Moves normal places into gaps before fixed times and out of overflow, round by
    // round, until a round moves nothing; a place with pioPreventFloat stops a search.
    virtual void BalanceFixTimes() = 0;
    // Deletes the places before the one playing at iTime and advances its cue-in to it.
    virtual void SkipToTime(TDateTime iTime) = 0;
    // -1 and none when no place has a fixed start.
    virtual TDateTime GetNextFixedTime() = 0;
    virtual Ref<IPlaylistItem> GetNextFixedTimeItem() = 0;
    // Every item and, walked into, the content of containers.
    virtual void Traverse(const TItemCallback& iCallback) = 0;
    virtual void TraverseEx(
        const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions)
        = 0;
    virtual Ref<IPlaylistEnumerator> GetPlaylistEnumerator() = 0;
};

// The lowest and highest region of a regional output; region 0 is the content that is
// not regional.
inline constexpr int MIN_REGION = 1;

// The place of an entry on the shared timeline of a multi-playlist: its offset (seconds
// from the start of the timeline to the item's audio position 0), its region and its
// nesting level. Expanded serves the user interface only.
class IMultiPlaylistItemMetadata : public virtual IPlaylistItemMetadata {
public:
    static constexpr TGUID IID = TGUID::FromString("{6F0C2B9E-3D41-4A7B-9E58-1C7D4F2A9B63}");

    virtual std::int32_t GetLevel() = 0;
    virtual void SetLevel(std::int32_t iValue) = 0;
    virtual std::int32_t GetRegion() = 0;
    virtual void SetRegion(std::int32_t iValue) = 0;
    virtual bool GetExpanded() = 0;
    virtual void SetExpanded(bool iValue) = 0;
    virtual TTimeValue GetOffset() = 0;
    virtual void SetOffset(TTimeValue iValue) = 0;
};

// Items laid out on one shared timeline instead of one after the other: every entry has
// its own offset, region and level, and entries may overlap.
class IMultiPlaylist : public virtual IPlaylist {
public:
    static constexpr TGUID IID = TGUID::FromString("{402BE35C-B359-4C6A-BF3A-D2E414509634}");

    // GetMetadata of the entry as its multi-playlist metadata.
    virtual Ref<IMultiPlaylistItemMetadata> GetMultiMetadata(std::int32_t iIndex) = 0;
    // The regions of all entries; empty for an empty list.
    using IPlaylist::GetRegions;
    virtual TSetOfByte GetRegions() = 0;
    // Adds the item at the offset (its audio position 0), unless the blacklist (may be
    // null) holds it. With iExpand an aggregated item is replaced by its content.
    virtual void AddItem(const Ref<IPlaylistItem>& iItem, TTimeValue iOffset, bool iExpand,
        std::uint8_t iRegion, std::int32_t iLevel, const Ref<IPlaylist>& iBlacklist)
        = 0;
    // Lays a sequential playlist out from iOffset on, each item's cue-in sounding where
    // its predecessor's playback ends; "Item '%s' is not cueable." for a non-cueable item.
    virtual void AddPlaylist(const Ref<IPlaylist>& iList, TTimeValue iOffset, bool iExpand,
        std::uint8_t iRegion, std::int32_t iLevel, TTimeValue iExtraOffset,
        const Ref<IPlaylist>& iBlacklist)
        = 0;
    // Copies the entries of another multi-playlist, shifted by iOffset, into iRegion and
    // at iLevel; the blacklist is not consulted for copied entries.
    virtual void AddMultiPlaylist(const Ref<IMultiPlaylist>& iList, TTimeValue iOffset,
        bool iExpand, std::uint8_t iRegion, std::int32_t iLevel, const Ref<IPlaylist>& iBlacklist)
        = 0;
    // The CUE sheet of the timeline rendered into iFilename: the tracks of the entries of
    // the regions and item types given, and their track markers.
    virtual Ref<IStrings> CreateCueSheet(const QString& iFilename, TTimeValue iMinCueIn,
        const TSetOfByte& iRegions, const TPlaylistItemTypes& iItemTypes)
        = 0;
};

// Removed playlist items, at most "Options"/"RecycleBinSize" of them; the newest stand
// first, so the oldest drop out at the bottom.
class IRecycleBinPlaylist : public virtual IPlaylist {
public:
    static constexpr TGUID IID = TGUID::FromString("{9999DFF4-9ACC-47B1-99F4-87AE590014FF}");

    // The largest number of entries kept; 0 or less keeps every entry.
    virtual std::int32_t GetMaxSize() = 0;
    // Applied at the end of the update that sets it.
    virtual void SetMaxSize(std::int32_t iValue) = 0;
};
