#pragma once

// The items: the item interface with its file, stream, live feed and silence kinds, the
// run-time metadata of an item in a playlist, the error item.
//
// Part of the item interfaces (playlist/intf/PlaylistIntf.h includes them all).

#include "playlist/intf/CueDataIntf.h"

#include "audio/intf/AudioPurpose.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceServicesIntf.h"
#include "core/InstanceTypes.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/UpdateObjectIntf.h"

#include <QByteArray>

#include <functional>

class IAudioSource;
struct TPlaybackDeviceSet;
class IFilePlaylistItem;
class IItemLookup;
class IPersistentStorage;
class IPlaylist;
class IProgressIndicator;
class IStrings;

// Called for each item of a walk.
using TItemCallback = std::function<void(const Ref<IPlaylistItem>& iItem)>;

class IPlaylistItem : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{2D03A6C8-2148-43BA-AB2E-05F686AFD283}");

    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    virtual QString GetComment() = 0;
    virtual void SetComment(const QString& iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    // Seconds; stored rounded to 0.001, changes of 0.001 or less are ignored.
    virtual double GetDuration() = 0;
    virtual void SetDuration(double iValue) = 0;
    virtual double GetEffectivePlaybackDuration() = 0;
    virtual double GetEffectivePlaybackEnd() = 0;
    virtual double GetEffectiveDisplayDuration() = 0;
    virtual double GetEffectiveDisplayEnd() = 0;
    virtual double GetEffectivePreroll() = 0;
    virtual double GetAudibleDuration() = 0;
    virtual QString GetEndType() = 0;
    virtual void SetEndType(const QString& iValue) = 0;
    virtual TColor GetColor() = 0;
    virtual void SetColor(TColor iValue) = 0;
    virtual QString GetDatabase() = 0;
    virtual void SetDatabase(const QString& iValue) = 0;
    virtual QString GetDatabaseID() = 0;
    virtual void SetDatabaseID(const QString& iValue) = 0;
    virtual QString GetExternalID() = 0;
    virtual void SetExternalID(const QString& iValue) = 0;
    // A new adapter over the item's live name=value lines; changes through it change the
    // item.
    virtual Ref<IStrings> GetAttributes() = 0;
    virtual TPlaylistItemCapabilities GetCapabilities() = 0;
    virtual TPlaylistItemOptions GetOptions() = 0;
    virtual void SetOptions(TPlaylistItemOptions iValue) = 0;
    virtual bool GetCustomized() = 0;
    virtual void SetCustomized(bool iValue) = 0;
    virtual TTiming GetTiming() = 0;
    virtual void SetTiming(TTiming iValue) = 0;
    // Time of day as a date-time fraction.
    virtual TDateTime GetFixTime() = 0;
    virtual void SetFixTime(TDateTime iValue) = 0;
    // Whole seconds.
    virtual std::int32_t GetFixTimeFrame() = 0;
    virtual void SetFixTimeFrame(std::int32_t iValue) = 0;
    // The item's element saved with the filter, without indentation.
    virtual QString GetFilteredXML(std::uint32_t iFilter) = 0;
    // The reason the item cannot play, or an empty text.
    virtual QString ErrorCheck() = 0;
    virtual Ref<IStrings> ConsistencyCheck() = 0;
    // The item's own envelope, changed in place.
    virtual Ref<IEnvelope> GetVolumeEnvelope() = 0;
    virtual QString GetIconFilename() = 0;
    virtual void SetIconFilename(const QString& iValue) = 0;
    virtual QByteArray GetIconData() = 0;
    virtual void SetIconData(const QByteArray& iValue) = 0;
    // One line that names the item; never fails.
    virtual QString GetSummary() = 0;
    virtual void CheckMaxAge() = 0;
    // Walks the item (when iIncludeCurrent) and what it contains.
    virtual void Traverse(const TItemCallback& iCallback, bool iIncludeCurrent) = 0;
    virtual void TraverseEx(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions, bool iIncludeCurrent)
        = 0;
    virtual bool IsPlayable() = 0;
    virtual bool IsCueable() = 0;
    // Whether the item supports IFilePlaylistItem.
    virtual bool IsFile() = 0;
    virtual Ref<IFilePlaylistItem> AsFile() = 0;
    virtual TSetOfByte GetRegions(std::uint8_t iDefaultRegion) = 0;
    // The action lists; null while no action list class is known to the factory.
    virtual Ref<IActionList> GetStartActions() = 0;
    virtual Ref<IActionList> GetStopActions() = 0;
    // Drops the start and stop actions and the action markers (for items read from
    // sources that may not run actions on air).
    virtual void StripUntrustedActions() = 0;
    // Playable items only ("Item is not playable" otherwise).
    virtual double GetFadeDuration() = 0;
    virtual void SetFadeDuration(double iValue) = 0;
    virtual double GetAmplification() = 0;
    virtual void SetAmplification(double iValue) = 0;
    virtual double GetPadding() = 0;
    virtual void SetPadding(double iValue) = 0;
    // A new source that plays the item on the main device of the set (the region devices
    // serve the items that play in several regions); the item keeps no reference to it.
    virtual Ref<IAudioSource> BuildSource(
        const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose)
        = 0;
    // Cueable items only ("Item is not cueable" otherwise). Seconds; 0 when not set.
    virtual double GetCuePosition(TCuePositionType iType) = 0;
    virtual void SetCuePosition(TCuePositionType iType, double iValue) = 0;
    virtual double GetEffectiveCuePosition(TCuePositionType iType) = 0;
    virtual TCuePositions GetEffectiveCuePositions() = 0;
    virtual Ref<ICueData> GetCueData() = 0;
    virtual double GetPitch() = 0;
    virtual void SetPitch(double iValue) = 0;
    virtual double GetTempo() = 0;
    virtual void SetTempo(double iValue) = 0;
    virtual void SetVolumeEnvelope(const Ref<IEnvelope>& iValue) = 0;
    virtual double GetFadeEnd() = 0;
    // "Item does not support auto cue" unless the item can search its positions.
    virtual void AutoSearchPosition(TCuePositionType iType) = 0;
    virtual void AutoSearchPositions(TCuePositionTypes iTypes) = 0;
};

class IFilePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{ACB1D883-4800-4649-9D9A-05E89C9E7D1C}");

    // A local path, an HTTP, HTTPS or FTP address, a "dbserver:" address or "ram:" for the
    // item's RAM file data.
    virtual QString GetFilename() = 0;
    // Reads nothing from the file.
    virtual void SetFilename(const QString& iValue) = 0;
    // Played when the file cannot be opened.
    virtual QString GetBackupFilename() = 0;
    virtual void SetBackupFilename(const QString& iValue) = 0;
    // A local copy, played instead of the file while it matches it.
    virtual QString GetCacheFilename() = 0;
    virtual void SetCacheFilename(const QString& iValue) = 0;
    // Minutes; 0: no limit (see CheckMaxAge).
    virtual std::int32_t GetMaxAge() = 0;
    virtual void SetMaxAge(std::int32_t iValue) = 0;
    // The file whose age counts; empty: the file name.
    virtual QString GetMaxAgeFilename() = 0;
    virtual void SetMaxAgeFilename(const QString& iValue) = 0;
    // The data a file name of "ram:" plays; not stored.
    virtual Ref<IFileData> GetRAMFileData() = 0;
    virtual void SetRAMFileData(const Ref<IFileData>& iValue) = 0;
    // LevelNotMeasured when the level was not measured.
    virtual double GetLevel(TLevelType iType) = 0;
    virtual void SetLevel(TLevelType iType, double iValue) = 0;
    // The value of the file's tag iTag, read by the factory's metadata handler.
    virtual QString GetFileTagData(const QString& iTag) = 0;
    // Reads the side-car data into the item; true when it supplied anything.
    virtual bool LoadQMD() = 0;
    // Writes the side-car QMD file; raises on failure.
    virtual void SaveQMD() = 0;
    // The file's data for iPurpose (a TAudioPurpose), falling back to the backup file once;
    // silence of the item's duration in simulation mode.
    virtual Ref<IFileData> CreateFileData(std::int32_t iPurpose) = 0;
    // The modification time of the file played (or of the backup file); false when none
    // can be had.
    virtual bool GetFileDate(TDateTime& oDate) = 0;
    // Measures the levels when one is not measured, then sets the amplification so that
    // the method's level meets its target.
    virtual void Normalize(
        TNormalizationMethod iMethod, const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
};

// The class of file items, as the factory offers it: whether the class plays files of an
// extension (without the dot).
class IFilePlaylistItemClass : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{2B8E4F61-7A3C-4D95-8E12-6C9F0A5B3D47}");

    virtual bool SupportsExtension(const QString& iExtension) = 0;
};

// An internet stream played through the stream source of the audio engine.
class IStreamPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{676E2947-5FD9-4529-A5A6-E244AB6B1EB5}");

    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    // Seconds after which a lost connection gives up.
    virtual std::int32_t GetTimeout() = 0;
    virtual void SetTimeout(std::int32_t iValue) = 0;
    // Seconds.
    virtual std::int32_t GetFadeIn() = 0;
    virtual void SetFadeIn(std::int32_t iValue) = 0;
};

// Plays its stream for its duration, cued like a file of that length.
class IFiniteStreamPlaylistItem : public virtual IStreamPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{88CE16E0-608D-4F5B-9098-F43F0FBD56AE}");
};

// Plays its stream until it is stopped.
class IInfiniteStreamPlaylistItem : public virtual IStreamPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{CFF1B68D-9349-4DA5-AE89-898E789455FE}");
};

// Puts a record input on air; the input is the routing node "LiveFeed_Input<index>".
class ILiveFeedPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{8F9557D4-BA49-4B7F-94A3-9B21456927EA}");

    // 1 to 16.
    virtual std::int32_t GetRecordDeviceIndex() = 0;
    virtual void SetRecordDeviceIndex(std::int32_t iValue) = 0;
    // Seconds.
    virtual double GetDelay() = 0;
    virtual void SetDelay(double iValue) = 0;
    // Seconds.
    virtual std::int32_t GetFadeIn() = 0;
    virtual void SetFadeIn(std::int32_t iValue) = 0;
};

class IFiniteLiveFeedPlaylistItem : public virtual ILiveFeedPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{D968A6D4-0783-483C-84B6-5AD26D1D2297}");
};

class IInfiniteLiveFeedPlaylistItem : public virtual ILiveFeedPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{5CFC27F7-4E7B-43BF-855B-966E4CA32B91}");
};

// Holds a player in silence until it is stopped.
class IInfiniteSilencePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{6A50A592-4811-42C4-B611-DA0D60679CF3}");
};

// The stored data of a playlist place: its unique ID, its state and its flags.
class IPersistentPlaylistItemMetadata : public virtual ISerializableListMetadata {
public:
    static constexpr TGUID IID = TGUID::FromString("{8E41C0D7-2B5A-4F93-A6E8-1D7C3B9F0A52}");

    // Change details: 1 the ID, 4 the state, 0x10 the flags.
    virtual QString GetUniqueID() = 0;
    virtual void SetUniqueID(const QString& iValue) = 0;
    virtual TPlaylistItemState GetState() = 0;
    virtual void SetState(TPlaylistItemState iValue) = 0;
    virtual TPlaylistItemFlags GetFlags() = 0;
    virtual void SetFlags(TPlaylistItemFlags iValue) = 0;
};

// A playlist place with its run-time data, which the time calculation rewrites on every
// pass. Its setters raise no detail of their own; an outermost update that ends with
// other values than it began with raises 0x40.
class IPlaylistItemMetadata : public virtual IPersistentPlaylistItemMetadata {
public:
    static constexpr TGUID IID = TGUID::FromString("{5C64EA89-B419-4395-A71B-E8E5F40312DE}");

    virtual TPlaylistItemStatusFlags GetStatusFlags() = 0;
    virtual void SetStatusFlags(TPlaylistItemStatusFlags iValue) = 0;
    // -1: unknown.
    virtual TDateTime GetStartTime(TStartTimeType iType) = 0;
    virtual void SetStartTime(TStartTimeType iType, TDateTime iValue) = 0;
    // Seconds.
    virtual double GetCalculatedDuration(TCalculatedDurationType iType) = 0;
    virtual void SetCalculatedDuration(TCalculatedDurationType iType, double iValue) = 0;
};

// The progress display of a long operation. Its operations come with the display; until
// then callers pass none and the playlist reports nothing.
// How the time calculation treats fixed times: whether a block waits for its hard or soft
// fixed time when the places before it end early, and whether a playing place's remaining
// duration counts from its start position.
enum TBacktimingOption { btoWaitHard, btoWaitSoft, btoLiveRemaining };
using TBacktimingOptions = TSet<TBacktimingOption>;

// Whether a place is playing in a player right now, at which position, from which
// position it was started and when.
struct TItemPlaybackInfo {
    bool IsPlaying = false;
    double Position = 0;
    double StartPosition = 0;
    TDateTime StartTime = 0;
};

// An item that stands for an entry that could not be read or found.
class IErrorPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{8D68CF0B-F1A2-46F4-8834-39619B4EA4BE}");
};
