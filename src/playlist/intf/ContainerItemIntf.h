#pragma once

// The items that hold other items: aggregated items, containers and region containers,
// advertising, news, hook and file containers, embedded playlists, multi-track
// containers, and the plain kinds beside them (break, command, dummy, silence, cartwall
// page).
//
// Part of the item interfaces (playlist/intf/PlaylistIntf.h includes them all).

#include "playlist/intf/AutoFillMethod.h"
#include "playlist/intf/NewsContainerItemRole.h"
#include "playlist/intf/PlaylistListIntf.h"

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

// The kind under which the factory offers the classes a library takes as new items.
class IDBAddablePlaylistItem : public virtual IPlaylistItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{4FAC831D-72F9-490A-9E6E-EF66CF734198}");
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
