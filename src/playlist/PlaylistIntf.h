#pragma once

// The playlist and item model as the rest of the system uses it: the item and playlist
// interfaces, the marker and item-state types and the legacy class-name mapping.
//
// Items and playlists are program objects of the central instance (their constructors
// take the instance); they are read and changed under their own lock (BeginRead/EndRead,
// BeginUpdate/EndUpdate), and every getter below takes the read lock itself.

#include "playlist/AutoFillMethod.h"
#include "playlist/NewsContainerItemRole.h"

#include "audio/AudioSourceIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumSet.h"
#include "core/InstanceTypes.h"
#include "core/InstanceServicesIntf.h"
#include "core/Interface.h"
#include "core/QuorvaneTypes.h"
#include "core/ListIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/SerializableIntf.h"
#include "core/UpdateObjectIntf.h"

#include <QByteArray>
#include <QString>

#include <QVector>

#include <cstdint>
#include <functional>

class IActionList;
class IAudioSource;
class IFilePlaylistItem;
class IItemLookup;
class IPlaylistItem;
class IPersistentStorage;
class IProgressIndicator;
class ISXMLNode;
class IStrings;

using TPlaylistItemTypes = TSet<TPlaylistItemType>;

enum TTiming { timNormal, timHard, timSoft, timBacktimed, timFixed, timExcluded };
template <> const TEnumTypeInfo& EnumTypeInfo<TTiming>();

enum TPlaylistSplitMode {
    smAutomatic,
    smNone,
    smFixedTime,
    smDuration,
    smTitle,
    smExactTitle,
    smTitleRemove,
    smExactTitleRemove,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistSplitMode>();

enum TPlaylistItemState { pisNormal, pisPlayed, pisSkipped, pisPlaying };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemState>();
// Played or skipped: the part of a list that lies behind it.
inline bool IsHistoryState(TPlaylistItemState iState)
{
    return iState == pisPlayed || iState == pisSkipped;
}

enum TPlaylistItemStatusFlag {
    pisfInLinkChain,
    pisfLinkSlave,
    pisfLinkSlavePadded,
    pisfError,
    pisfPrebufferError,
    pisfFixedStart,
    pisfFixedStartWait,
    pisfOverflow,
    pisfWasStarted,
    pisfPrebuffering,
    pisfRealtime,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemStatusFlag>();
using TPlaylistItemStatusFlags = TSet<TPlaylistItemStatusFlag>;

enum TStartTimeType { sttStarted, sttCalculated, sttReal, sttSinceLastBreak, sttExpected };
template <> const TEnumTypeInfo& EnumTypeInfo<TStartTimeType>();
inline constexpr int kStartTimeTypeCount = 5;

enum TCalculatedDurationType { cdtTotal, cdtRemaining, cdtUnderrun, cdtOffset };
template <> const TEnumTypeInfo& EnumTypeInfo<TCalculatedDurationType>();
inline constexpr int kCalculatedDurationTypeCount = 4;

enum TPlaylistItemFlag { pifDummy };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemFlag>();
using TPlaylistItemFlags = TSet<TPlaylistItemFlag>;

enum TLevelType { ltPeak, ltTruePeak, ltLoudness };
template <> const TEnumTypeInfo& EnumTypeInfo<TLevelType>();
// A stored level of this value has not been measured.
inline constexpr double LevelNotMeasured = -1000.0;

// Which level a normalization brings to its target.
enum TNormalizationMethod { nmPeak, nmTruePeak, nmR128 };
template <> const TEnumTypeInfo& EnumTypeInfo<TNormalizationMethod>();

// What an item can do.
enum TPlaylistItemCapability { picPlayable, picCueable, picEditDuration, picAutoCue };
using TPlaylistItemCapabilities = TSet<TPlaylistItemCapability>;

// "MP3File", "MP2File", "OggFile", "WAVFile", "FLACFile" and "NetworkFile" (exact case)
// become "File"; any other name is returned unchanged.
QString TranslateLegacyItemClassName(const QString& iName);
// The class name of an item node: the node's name, or its "Class" attribute when the node
// is named "PlaylistItem".
QString GetItemClassNameFromXML(const Ref<ISXMLNode>& iNode);
// The playlist's translation of a stored class name: the legacy names mapped to current ones.
QString TranslateItemClassName(const QString& iClassName);

// Options of an item; the set is stored as one empty element per member.
enum TPlaylistItemOption {
    pioNoLogging,
    pioSkipInAutomation,
    pioFadeOutAll,
    pioNoFadeOut,
    pioNoFadeOutAfterStartNext,
    pioNoOverlap,
    pioAdjustTime,
    pioFadeOnStop,
    pioLinked,
    pioDontMoveToHistory,
    pioHourlyFixTime,
    pioNoPrebuffering,
    pioNoFileManager,
    pioVBR,
    pioExpandVariables,
    pioDontUpdateDuration,
    pioErrorCheckIgnore,
    pioErrorCheckError,
    pioFailsafeContainerPlayback,
    pioPreventFloat,
    pioAutoAutoCue,
    pioAutoNormalize,
    pioAutoReload,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemOption>();
using TPlaylistItemOptions = TSet<TPlaylistItemOption>;

// The change details of an item, ORed into the data of "PLAYLISTITEM_CHANGE".
inline constexpr std::uint32_t cdPIDuration = 0x1;
inline constexpr std::uint32_t cdPIPositionValue = 0x2;
inline constexpr std::uint32_t cdPIPositionAlternatives = 0x4;
inline constexpr std::uint32_t cdPIItemData = 0x8;
inline constexpr std::uint32_t cdPIStartTimes = 0x10;
inline constexpr std::uint32_t cdPIUnknown = 0x20;
inline constexpr std::uint32_t cdPIBacktimingStatus = 0x40;
inline constexpr std::uint32_t cdPITempo = 0x80;
inline constexpr std::uint32_t cdPIPitch = 0x100;
inline constexpr std::uint32_t cdPILinked = 0x200;
inline constexpr std::uint32_t cdPIComment = 0x400;
inline constexpr std::uint32_t cdPIHistoryFlag = 0x800;
inline constexpr std::uint32_t cdPIColor = 0x1000;
inline constexpr std::uint32_t cdPIContent = 0x2000;
inline constexpr std::uint32_t cdPICueData = 0x4000;
inline constexpr std::uint32_t cdPIMetadata = 0x8000;
inline constexpr std::uint32_t cdPIIcon = 0x10000;
inline constexpr std::uint32_t cdPIVolumeEnvelope = 0x20000;
inline constexpr std::uint32_t cdPIItemType = 0x40000;
inline constexpr std::uint32_t cdPIOther = 0x80000;
inline constexpr std::uint32_t AllPlaylistItemChangedDetails = 0xFFFFFFFFu;

// Save-filter categories: a save with filter F leaves out every field whose category
// shares a bit with F.
inline constexpr std::uint32_t pidArtist = 0x1;
inline constexpr std::uint32_t pidTitle = 0x2;
inline constexpr std::uint32_t pidDuration = 0x4;
inline constexpr std::uint32_t pidItemType = 0x8;
inline constexpr std::uint32_t pidFilename = 0x10;
inline constexpr std::uint32_t pidAttributes = 0x20;
inline constexpr std::uint32_t pidInlineData = 0x40;
inline constexpr std::uint32_t pidDatabaseLink = 0x80;
inline constexpr std::uint32_t pidComment = 0x100;
inline constexpr std::uint32_t pidCueData = 0x200;
inline constexpr std::uint32_t pidCueMarkers = 0x400;
inline constexpr std::uint32_t pidFadeDuration = 0x800;
inline constexpr std::uint32_t pidAmplification = 0x1000;
inline constexpr std::uint32_t pidEndType = 0x2000;
inline constexpr std::uint32_t pidColor = 0x4000;
inline constexpr std::uint32_t pidIcon = 0x8000;
inline constexpr std::uint32_t pidPitch = 0x10000;
inline constexpr std::uint32_t pidTempo = 0x20000;
inline constexpr std::uint32_t pidExternalID = 0x40000;
inline constexpr std::uint32_t pidTiming = 0x80000;
inline constexpr std::uint32_t pidCustomizationFlag = 0x100000;
inline constexpr std::uint32_t pidContainerContent = 0x200000;
inline constexpr std::uint32_t pidMetadata = 0x400000;
inline constexpr std::uint32_t pidLevels = 0x800000;
inline constexpr std::uint32_t pidURL = 0x1000000;
inline constexpr std::uint32_t pidOptions = 0x2000000;
inline constexpr std::uint32_t pidOther = 0x80000000u;
// The item XML that a file's side-car and tag carry, and the one the database stores.
inline constexpr std::uint32_t pidSideCarFilter = pidFilename | pidDatabaseLink;
inline constexpr std::uint32_t pidDatabaseFilter = pidDatabaseLink;

// A gain in dB; MIN_DB and below is silence.
using TEnvelopeValue = double;
inline constexpr TEnvelopeValue MIN_DB = -999.0;
using TTimeValueArray = QVector<double>;
using TEnvelopeValueArray = QVector<TEnvelopeValue>;

// One point of a volume envelope: a position in seconds and a gain, with the tag of the
// feature that added it.
class IEnvelopePoint : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C6F2D0B-8E57-4C61-9B0A-52D7E8A41F36}");

    // Fields by key stay reachable beside the point's own value.
    using ISerializable::GetValue;
    using ISerializable::SetValue;

    virtual double GetPosition() = 0;
    virtual void SetPosition(double iValue) = 0;
    virtual TEnvelopeValue GetValue() = 0;
    virtual void SetValue(TEnvelopeValue iValue) = 0;
    virtual QString GetTag() = 0;
    virtual void SetTag(const QString& iValue) = 0;
};

// The volume envelope of an item: points between a begin value (at 0) and an end value
// (at the item's end). GetPosition and GetValue index the points sorted by position;
// GetItem the list in insertion order.
class IEnvelope : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{960D4F46-55B1-49E2-82C3-C06C5712EF11}");

    using ISerializable::GetValue;

    virtual Ref<IEnvelopePoint> AddPoint(
        double iPosition, TEnvelopeValue iValue, const QString& iTag = QString())
        = 0;
    // An index outside the points raises ERangeError.
    virtual double GetPosition(std::int32_t iIndex) = 0;
    virtual TEnvelopeValue GetValue(std::int32_t iIndex) = 0;
    virtual void GetSortedPoints(TTimeValueArray& oPositions, TEnvelopeValueArray& oValues) = 0;
    // The gain at the position of an item of the given duration.
    virtual TEnvelopeValue GetValueAtPosition(double iPosition, double iDuration) = 0;
    virtual Ref<IEnvelopePoint> GetItem(std::int32_t iIndex) = 0;
    virtual TEnvelopeValue GetBegin() = 0;
    virtual TEnvelopeValue GetEnd() = 0;
    // Deletes the points whose tag equals iTag exactly.
    virtual void RemoveByTag(const QString& iTag) = 0;
    // A new envelope, the product of this one and iOther (in dB: the sum).
    virtual Ref<IEnvelope> Merge(const Ref<IEnvelope>& iOther, double iDuration) = 0;
};

// One entry of an item's marker list.
class ICueDataItem : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{7A1E0C52-3F4B-4D8E-A6C9-0B2D5E7F9134}");

    virtual QString GetDescription() = 0;
    virtual double GetPosition() = 0;
    virtual void SetPosition(double iValue) = 0;
    virtual QString GetParameters() = 0;
};

// A marker naming a track inside one long file.
class ITrackCueDataItem : public virtual ICueDataItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{B4D9E2A7-61C3-4F08-8E5B-2A7C0D93F6E1}");

    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    virtual QString GetDatabaseID() = 0;
    virtual void SetDatabaseID(const QString& iValue) = 0;
    // A copy of the marker's attribute lines; SetAttributes copies the given ones in.
    virtual Ref<IStrings> GetAttributes() = 0;
    virtual void SetAttributes(const Ref<IStrings>& iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
};

// A marker that runs actions when it is reached. Markers of this kind are never taken
// from a file's tags or side-car files (StripUntrustedActions).
class IActionsCueDataItem : public virtual ICueDataItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E8B5C3D-72A9-4B16-9F4E-C1D6A8E2B057}");

    // The marker's own list, not a copy.
    virtual Ref<IActionList> GetActions() = 0;
    // Playback reached the marker: runs a copy of its actions on a thread of their own,
    // with iPlaylist (the playback control that plays the item) as their default playlist.
    virtual void ExecuteActions(std::int32_t iPlaylist) = 0;
};

// The kind under which the factory lists the markers that users can add.
class IAddableCueDataItem : public virtual ICueDataItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{626E38FF-D9E9-4F0D-88C2-0506103DC3D8}");
};

// A marker that warns the players that the end of the item is near.
class IEOFWarningCueDataItem : public virtual ICueDataItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{026F2F4E-B6A9-4F6F-838D-D950DD3D3F64}");
};

class ICueDataEnumerator : public virtual IBaseListEnumerator {
public:
    static constexpr TGUID IID = TGUID::FromString("{5F2A7D91-C04E-4B38-A1D6-93E8B7C2F405}");

    virtual Ref<ICueDataItem> GetCurrentCueDataItem() = 0;
};

// The marker list of an item.
class ICueData : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{E650EFB1-2538-4505-A7F1-70DA820628F9}");

    virtual Ref<ICueDataItem> GetItem(std::int32_t iIndex) = 0;
    // Replaces the entries by the tracks of a CUE sheet; a file that cannot be read
    // raises and leaves the list as it was.
    virtual void LoadFromCueSheet(const QString& iFilename) = 0;
    // Replaces the entries by the markers of a tab-separated marker list.
    virtual void LoadFromAuditionCSV(const QString& iFilename) = 0;
    virtual Ref<ICueDataEnumerator> GetCueDataEnumerator() = 0;
};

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

// An item whose audio is made of other items, laid out on one timeline and played as one
// cueable item.
class IAggregatedPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{47BAEECD-22A6-4995-9435-B64BA8B3F995}");

    // A new layout of the content without the blacklisted items (iBlacklist may be null),
    // owned by the caller; oErrorCount: the content items that carry errors.
    virtual Ref<IMultiPlaylist> GetMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount)
        = 0;
    // The layout of the whole content as last computed; read-only for the caller.
    virtual Ref<IMultiPlaylist> GetCachedMultiPlaylist() = 0;
    virtual bool IsContentEmpty() = 0;
};

// An aggregated item whose content is one playlist.
class ISinglePlaylistAggregatedPlaylistItem : public virtual IAggregatedPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{0B7E4C2D-95A1-4F36-8D2E-7A3C6B1F5E94}");

    virtual Ref<IPlaylist> GetPlaylist() = 0;
};

// An item that holds one content list of items.
class IContainerLikePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{C03F1BDC-0EDB-4083-BA22-4885B6F08EA0}");

    virtual Ref<IPlaylist> GetPlaylist() = 0;
};

// The plain container: plays its content one item after the other.
class IContainerPlaylistItem : public virtual IContainerLikePlaylistItem,
                               public virtual ISinglePlaylistAggregatedPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{C66F1979-63A5-4F89-8A24-D113A700DAB8}");

    Ref<IPlaylist> GetPlaylist() override = 0;
    // Seconds; a stored value for editors and scripts that playback does not use.
    virtual TTimeValue GetInnerFadeDuration() = 0;
    virtual void SetInnerFadeDuration(TTimeValue iValue) = 0;
};

// An item with a content list per region (1 to 255) and a filler item; played, every
// output region gets the content of the region the instance's region mapping names, and
// shorter regions are filled up by the auto-fill method.
class IRegionContainerPlaylistItem : public virtual IAggregatedPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{E2742FB7-0560-4921-AC50-433CECD71650}");

    // Region 0 raises ERangeError.
    virtual bool HasContent(std::uint8_t iRegion) = 0;
    // Made on first use; region 0 raises ERangeError.
    virtual Ref<IPlaylist> GetContent(std::uint8_t iRegion) = 0;
    virtual TAutoFillMethod GetAutoFillMethod() = 0;
    virtual void SetAutoFillMethod(TAutoFillMethod iValue) = 0;
    // The item itself, not a copy; none when not set.
    virtual Ref<IPlaylistItem> GetFiller() = 0;
    virtual void SetFiller(const Ref<IPlaylistItem>& iValue) = 0;
};

// The advertising block a container was built from, so that the advertising scheduler
// can build it again after the bookings changed.
class IAdContainer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5E0B7A61-2C94-4D1F-B8A3-6F27C1D95E40}");

    // The unique ID of the database; empty: no binding.
    virtual QString GetAdDatabase() = 0;
    virtual void SetAdDatabase(const QString& iValue) = 0;
    // Empty: the database's default station.
    virtual QString GetAdStation() = 0;
    virtual void SetAdStation(const QString& iValue) = 0;
    // The start of the hour slot.
    virtual TDateTime GetAdSlot() = 0;
    virtual void SetAdSlot(TDateTime iValue) = 0;
    // The block within the hour, from 1.
    virtual std::int32_t GetAdBlock() = 0;
    virtual void SetAdBlock(std::int32_t iValue) = 0;
};

// An advertising container: its binding to the advertising block (IAdContainer) and the
// region mapping it was taken over with.
class IAdContainerPlaylistItem : public virtual IContainerPlaylistItem,
                                 public virtual IAdContainer {
public:
    static constexpr TGUID IID = TGUID::FromString("{C4F2BCA2-2218-462B-A030-A1A5DA25D1E6}");

    // The region mapping text applied when the block was taken over; empty: none.
    virtual QString GetRegionMapping() = 0;
    virtual void SetRegionMapping(const QString& iValue) = 0;
};

class IAdRegionContainerPlaylistItem : public virtual IRegionContainerPlaylistItem,
                                       public virtual IAdContainer {
public:
    static constexpr TGUID IID = TGUID::FromString("{C83CE79F-8DF4-4F04-BCF9-ED17C47DAE78}");

    virtual QString GetRegionMapping() = 0;
    virtual void SetRegionMapping(const QString& iValue) = 0;
};

// A news bulletin: its content list of news items and the imaging item of each role.
class INewsContainerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{D79C980B-F359-44FE-9780-CC4C6BE1D3A1}");

    virtual Ref<IPlaylist> GetContent() = 0;
    // None when the role has no item.
    virtual Ref<IPlaylistItem> GetItem(TNewsContainerItemRole iRole) = 0;
    virtual void SetItem(TNewsContainerItemRole iRole, const Ref<IPlaylistItem>& iItem) = 0;
};

class IBreakPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{A3971865-A1BC-4400-A314-DC425858C0AC}");
};

// Carries a command text for the automation.
class ICommandPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{C5C2923D-7408-4FE1-AAEC-94C8B9A804ED}");

    virtual QString GetCommand() = 0;
    virtual void SetCommand(const QString& iValue) = 0;
};

class IDummyPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{1F623909-5F63-4EE7-997F-5841172558DA}");
};

// The item kinds users may add to a playlist by hand; also the factory kind they are
// offered under.
class IAddablePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{D74131BA-3E15-4E0E-98DA-53792C55F130}");
};

class ISilencePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{6A9202FC-CB29-42B7-8DCE-CC1AF4872AE4}");
};

// A container that plays the hooks (short excerpts) of its content, after an opener,
// with a sweeper between two hooks and a closer at the end.
class IHookContainerPlaylistItem : public virtual IContainerPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{B841F8DB-F010-43FB-B597-0F739D36B768}");
};

// A hook container that the playback control fills with the next music items of its
// playlist.
class IAutoHookContainerPlaylistItem : public virtual IContainerPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{38AE6C17-4114-4727-BD56-0B0D13A60B1C}");

    // How many items the container hooks (3 unless set).
    virtual std::int32_t GetCount() = 0;
    virtual void SetCount(std::int32_t iValue) = 0;
    // The items the container is to hook now. A list that holds other item objects than
    // the last one (or another number of them) becomes the content as deep copies; the
    // same objects again change nothing.
    virtual void SetCurrentItems(const Ref<IPlaylist>& iItems) = 0;
};

// Marks the place of a playlist after which an automatic hook container above it looks for
// its items. It does not play.
class IAutoHookContainerMarkerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{80DD4B17-A821-48E7-AE58-7F18C6ECFFAC}");
};

// A whole playlist in one playlist place; it plays nothing itself.
class IEmbeddedPlaylistPlaylistItem : public virtual IContainerLikePlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{B0D635E0-E2F8-4145-8AE8-BE199200A822}");

    Ref<IPlaylist> GetPlaylist() override = 0;
};

// Names a cartwall page file; it plays nothing itself.
class ICartwallPagePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{5C564CC1-C3A9-4EF7-A65E-1E243A737F59}");

    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
};

// A container whose content is a timeline kept as edited: every item with its own offset,
// region and level.
class IMultiTrackContainerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{2516D10D-C5D6-46A5-8A32-10911C195045}");

    // The stored timeline itself (no lock taken).
    virtual Ref<IMultiPlaylist> GetPlaylist() = 0;
};

// How the automatic file container sorts the files of its folder.
enum TFileSortKey : std::uint8_t { skName, skDate };
template <> const TEnumTypeInfo& EnumTypeInfo<TFileSortKey>();
enum TFileSortOrder : std::uint8_t { soAscending, soDescending };
template <> const TEnumTypeInfo& EnumTypeInfo<TFileSortOrder>();

// A container that plays what a folder holds when it is built: the files that match a
// pattern, sorted, cut to a count, each imported as a file item.
class IAutoFileContainerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C4341E7-F51B-4C2A-AFC9-133A436B10D3}");

    virtual QString GetFolder() = 0;
    virtual void SetFolder(const QString& iValue) = 0;
    // A file mask ("*" and "?"); empty takes every audio file.
    virtual QString GetPattern() = 0;
    virtual void SetPattern(const QString& iValue) = 0;
    // The most files taken after sorting; 0 or less takes them all.
    virtual std::int32_t GetItemCount() = 0;
    virtual void SetItemCount(std::int32_t iValue) = 0;
    virtual TFileSortKey GetSortKey() = 0;
    virtual void SetSortKey(TFileSortKey iValue) = 0;
    virtual TFileSortOrder GetSortOrder() = 0;
    virtual void SetSortOrder(TFileSortOrder iValue) = 0;
    virtual TFileImportTasks GetImportTasks() = 0;
    virtual void SetImportTasks(TFileImportTasks iValue) = 0;
};

// The kind of ID an importer looks up in the database.
enum TImportLookupKind { lkInternalID, lkExternalID, lkID };

// How a scheduler delivers its playlists: one file per day, per hour or per block.
enum TPlaylistImportStyle { isDay, isHour, isBlock };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistImportStyle>();

// An importer or exporter of playlist files.
class IFileStorage : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{3E1B7C52-9A04-4D6F-8C21-5B0E9F7A6D13}");

    // A copy of the warnings that the imports of this object collected.
    virtual Ref<IStrings> GetWarnings() = 0;
};

// The common parent of importers and exporters.
class IPlaylistStorage : public virtual IFileStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{A76D2E90-41C8-4B3F-9E57-0D8C6B1F24A5}");
};

// Writes playlist files of one format; the factory kind of the playlist exporters. The
// exporter's class (IFileStorageClass) names the extensions it writes.
class IPlaylistExporter : public virtual IPlaylistStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{90601EFB-29E0-4368-B772-AEB7AC7FBE6E}");

    virtual void SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
        const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
};

// An exporter that only reads the playlist it is given, and only under the playlist's
// read lock: it may be handed the live playlist instead of a copy taken for the save.
class IReadingPlaylistExporter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6B0F3A2C-8D14-4E7B-A9C5-2E7D1F4B8A36}");
};

// Reads playlist files of one format; the factory kind of the playlist importers.
class IPlaylistImporter : public virtual IPlaylistStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{B02A8424-B63A-42D8-A846-3F3F01A5A9E1}");

    // The date (at 00:00) plus the hour, and the block, that the file's name stands for;
    // false, with the outputs untouched, when the name does not fit the style.
    virtual bool FilenameToSlot(const QString& iFilename, TPlaylistImportStyle iStyle,
        TDateTime& oSlot, std::int32_t& oBlock)
        = 0;
    // The whole file; a missing or unreadable file raises.
    virtual Ref<IPlaylist> LoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks, const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
    // Only the part of the file that belongs to hour iHour (0 to 23).
    virtual Ref<IPlaylist> LoadPlaylistHour(const QString& iFilename, std::int32_t iHour,
        TPlaylistSplitMode iHourSplitMode, const QString& iHourSplitParameter,
        const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
    // Only block iBlock (from 1) of hour iHour (-1: of the whole file).
    virtual Ref<IPlaylist> LoadPlaylistBlock(const QString& iFilename, std::int32_t iHour,
        std::int32_t iBlock, TPlaylistSplitMode iHourSplitMode, const QString& iHourSplitParameter,
        TPlaylistSplitMode iBlockSplitMode, const QString& iBlockSplitParameter,
        const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
    // The exporter that writes this format; null when there is none.
    virtual Ref<IPlaylistExporter> CreateExporter() = 0;
};

// A class of playlist files (the importers' and exporters' classes).
class IFileStorageClass : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{7338032C-6869-4EB3-8166-DA40432FE46D}");

    // iExtension without the dot; letter case does not count.
    virtual bool SupportsExtension(const QString& iExtension) = 0;
    // One "description (*.ext)=*.ext" line per extension.
    virtual Ref<IStrings> GetFileFilter() = 0;
    // The extensions, without dot, in the class's order; the first is the default.
    virtual Ref<IStrings> GetExtensions() = 0;
    virtual QString GetDefaultExtension() = 0;
};
