#pragma once

// The playlist and item model as the rest of the system uses it: the item and playlist
// interfaces, the marker and item-state types and the legacy class-name mapping.
//
// Items and playlists are program objects of the central instance (their constructors
// take the instance); they are read and changed under their own lock (BeginRead/EndRead,
// BeginUpdate/EndUpdate), and every getter below takes the read lock itself.

#include "core/EnumSet.h"
#include "core/InstanceTypes.h"
#include "core/InstanceServicesIntf.h"
#include "core/Interface.h"
#include "core/QuorvaneTypes.h"
#include "core/UserDataStringList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class IItemLookup;
class IPersistentStorage;
class IProgressIndicator;
class ISXMLNode;
class IStrings;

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

enum TLevelType { ltPeak, ltTruePeak, ltLoudness };
template <> const TEnumTypeInfo& EnumTypeInfo<TLevelType>();
// A stored level of this value has not been measured.
inline constexpr double LevelNotMeasured = -1000.0;

// What an item can do.
enum TPlaylistItemCapability { picPlayable, picCueable, picAutoCue, picEditDuration };
using TPlaylistItemCapabilities = TSet<TPlaylistItemCapability>;

// "MP3File", "MP2File", "OggFile", "WAVFile", "FLACFile" and "NetworkFile" (exact case)
// become "File"; any other name is returned unchanged.
QString TranslateLegacyItemClassName(const QString& iName);
// The class name of an item node: the node's name, or its "Class" attribute when the node
// is named "PlaylistItem".
QString GetItemClassNameFromXML(const Ref<ISXMLNode>& iNode);
// The playlist's translation of a stored class name: the legacy names mapped to current ones.
QString TranslateItemClassName(const QString& iClassName);

// The cue markers of an item (a serializable list once the model is built).
class ICueData : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{E650EFB1-2538-4505-A7F1-70DA820628F9}");

    virtual void Clear() = 0;
    // Fill the list; unreadable files raise.
    virtual void LoadFromCueSheet(const QString& iFilename) = 0;
    virtual void LoadFromAuditionCSV(const QString& iFilename) = 0;
};

// The volume envelope of an item (a serializable list once the model is built).
class IEnvelope : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{960D4F46-55B1-49E2-82C3-C06C5712EF11}");

    virtual void Clear() = 0;
};

class IPlaylistItem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{2D03A6C8-2148-43BA-AB2E-05F686AFD283}");

    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    virtual QString GetComment() = 0;
    virtual void SetComment(const QString& iValue) = 0;
    // Seconds.
    virtual double GetDuration() = 0;
    virtual void SetDuration(double iValue) = 0;
    virtual double GetEffectivePlaybackDuration() = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    virtual QString GetDatabaseID() = 0;
    virtual void SetDatabaseID(const QString& iValue) = 0;
    virtual void SetDatabase(const QString& iValue) = 0;
    virtual QString GetExternalID() = 0;
    virtual void SetExternalID(const QString& iValue) = 0;
    virtual QString GetIconFilename() = 0;
    virtual void SetIconFilename(const QString& iValue) = 0;
    virtual QByteArray GetIconData() = 0;
    virtual void SetIconData(const QByteArray& iValue) = 0;
    virtual TPlaylistItemCapabilities GetCapabilities() = 0;
    virtual void SetTiming(TTiming iValue) = 0;
    // Time of day as a date-time fraction.
    virtual void SetFixTime(double iValue) = 0;
    // Seconds.
    virtual void SetPadding(double iValue) = 0;
    // The item's name=value attribute list, owned by the item.
    virtual TUserDataStringList* GetAttributes() = 0;
    virtual bool IsCueable() = 0;
    virtual bool IsPlayable() = 0;
    // Whether the item supports IFilePlaylistItem.
    virtual bool IsFile() = 0;
    // One line that names the item; never fails.
    virtual QString GetSummary() = 0;
    // Seconds from the start of the file; 0 when not set.
    virtual double GetCuePosition(TCuePositionType iType) = 0;
    virtual void SetCuePosition(TCuePositionType iType, double iValue) = 0;
    virtual double GetEffectiveDisplayEnd() = 0;
    // A new item of the same class with every persistent field copied.
    virtual Ref<IPlaylistItem> Clone() = 0;
    virtual Ref<ICueData> GetCueData() = 0;
    virtual Ref<IEnvelope> GetVolumeEnvelope() = 0;
    // Reading the stored forms.
    virtual void LoadFromXML(const Ref<ISXMLNode>& iNode) = 0;
    virtual void Load(const Ref<IPersistentStorage>& iValue) = 0;
    // The class name the item was stored under, when it differed from its own.
    virtual void HandleTranslatedClassName(const QString& iStoredClassName) = 0;
};

class IFilePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{ACB1D883-4800-4649-9D9A-05E89C9E7D1C}");

    virtual QString GetFilename() = 0;
    // Reads nothing from the file.
    virtual void SetFilename(const QString& iValue) = 0;
    virtual void SetBackupFilename(const QString& iValue) = 0;
    virtual void SetCacheFilename(const QString& iValue) = 0;
    // The file's tag values by tag name.
    virtual Ref<IStrings> GetFileTagData() = 0;
    virtual double GetLevel(TLevelType iType) = 0;
    virtual void SetLevel(TLevelType iType, double iValue) = 0;
    virtual Ref<IFileData> CreateFileData(std::int32_t iPurpose) = 0;
    // Writes the side-car QMD file; raises on failure.
    virtual void SaveQMD() = 0;
};

class IStreamPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{676E2947-5FD9-4529-A5A6-E244AB6B1EB5}");

    virtual void SetURL(const QString& iValue) = 0;
};

class IPlaylistItemMetadata : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5C64EA89-B419-4395-A71B-E8E5F40312DE}");

    virtual TPlaylistItemState GetState() = 0;
    virtual void SetState(TPlaylistItemState iValue) = 0;
    virtual TPlaylistItemStatusFlags GetStatusFlags() = 0;
    virtual double GetStartTime(TStartTimeType iType) = 0;
};

class IPlaylist : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{4D423D9E-AFB6-4680-B55D-3AA5C491076B}");

    virtual std::int32_t GetCount() = 0;
    // An index outside the list raises.
    virtual Ref<IPlaylistItem> GetItem(std::int32_t iIndex) = 0;
    virtual void Add(const Ref<IPlaylistItem>& iItem) = 0;
    virtual void Clear() = 0;
    // Replaces the content by the file's items; errors are raised to the caller.
    virtual void LoadFromFile(const QString& iFilename) = 0;
    virtual void LoadFromFileEx(
        const QString& iFilename, const Ref<IItemLookup>& iLookup, std::int32_t iFlags)
        = 0;
    virtual std::int32_t GetErrorCount() = 0;
    virtual std::int32_t GetUnderrunCount() = 0;
    virtual void SetBaseTime(double iValue) = 0;
    virtual Ref<IPlaylistItemMetadata> GetMetadata(std::int32_t iIndex) = 0;
};

// Regions of items that a container plays.
class IMultiPlaylist : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{402BE35C-B359-4C6A-BF3A-D2E414509634}");
};

// Removed playlist items, at most "Options"/"RecycleBinSize" of them.
class IRecycleBinPlaylist : public virtual IPlaylist {
public:
    static constexpr TGUID IID = TGUID::FromString("{9999DFF4-9ACC-47B1-99F4-87AE590014FF}");
};

class IAggregatedPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{47BAEECD-22A6-4995-9435-B64BA8B3F995}");

    virtual Ref<IMultiPlaylist> GetMultiPlaylist(
        const Ref<IInterface>& iBlacklist, std::int32_t& oErrorCount)
        = 0;
};

class IContainerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{C66F1979-63A5-4F89-8A24-D113A700DAB8}");

    virtual Ref<IPlaylist> GetPlaylist() = 0;
};

class IRegionContainerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{E2742FB7-0560-4921-AC50-433CECD71650}");
};

class IAdContainerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{C4F2BCA2-2218-462B-A030-A1A5DA25D1E6}");

    virtual bool IsContentEmpty() = 0;
};

class IAdRegionContainerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{C83CE79F-8DF4-4F04-BCF9-ED17C47DAE78}");

    virtual bool IsContentEmpty() = 0;
};

class INewsContainerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{D79C980B-F359-44FE-9780-CC4C6BE1D3A1}");
};

class IBreakPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{A3971865-A1BC-4400-A314-DC425858C0AC}");
};

class ICommandPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{C5C2923D-7408-4FE1-AAEC-94C8B9A804ED}");
};

class IDummyPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{1F623909-5F63-4EE7-997F-5841172558DA}");
};

class ISilencePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{6A9202FC-CB29-42B7-8DCE-CC1AF4872AE4}");
};

// A hook container owns an item list that can be assigned another playlist's items.
class IHookContainerPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{B841F8DB-F010-43FB-B597-0F739D36B768}");

    virtual Ref<IPlaylist> GetItems() = 0;
};

class IEmbeddedPlaylistPlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{B0D635E0-E2F8-4145-8AE8-BE199200A822}");

    virtual Ref<IPlaylist> GetPlaylist() = 0;
};

class ICartwallPagePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{5C564CC1-C3A9-4EF7-A65E-1E243A737F59}");

    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
};

// Reads playlist files of one format; the factory kind of the playlist importers.
class IPlaylistImporter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{B02A8424-B63A-42D8-A846-3F3F01A5A9E1}");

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
};

// A class of files (the importers' classes): the extensions, without dot, it reads.
class IFileStorageClass : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{7338032C-6869-4EB3-8166-DA40432FE46D}");

    virtual Ref<IStrings> GetExtensions() = 0;
};
