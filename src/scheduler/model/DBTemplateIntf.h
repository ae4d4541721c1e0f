/*
 * Declares the contract between a template, its positions and their calculated timing. IDBTemplate
 * hands out a position and its metadata under the same index: the position carries what was
 * planned, the metadata what the calculation made of it. The kinds form a tree below
 * IDBTemplateItem, with shared operations in intermediate interfaces, so a caller asks for the
 * most specific interface to learn the kind and for an intermediate one to treat related kinds
 * alike.
 */
#pragma once

// The hour template and its positions, as the music scheduler, the database side and the
// template editors exchange them. A position is a template item of one kind; the
// scheduler tells the kinds apart by the interface each implements (the marker
// interfaces without operations of their own only name the kind).

#include "playlist/intf/AutoFillMethod.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/EnumSet.h"
#include "core/ListIntf.h"
#include "core/SerializableIntf.h"
#include "core/TextRoutines.h"

#include <QString>

#include <cstdint>

class IStrings;

enum TDBTemplateItemOption {
    tioContainerIfMany,
    tioContainerAlways,
    tioPreventFloat,
    tioResetTiming
};
// The specialization has to be declared before its first use; otherwise the compiler would
// instantiate the general template for this type.
template <> const TEnumTypeInfo& EnumTypeInfo<TDBTemplateItemOption>();
using TDBTemplateItemOptions = TSet<TDBTemplateItemOption>;

// A position reports these through GetCapabilities, which has no setter, so callers can read them
// but not change them here.
enum TDBTemplateItemCapability { ticTiming, ticOpenerCloser };
using TDBTemplateItemCapabilities = TSet<TDBTemplateItemCapability>;

// The names for this enum are listed in DBTemplate.cpp, and the set is stored in the template's
// "Options" attribute. A new value needs its entry there too.
enum TDBTemplateOption { toAutoFloat };
template <> const TEnumTypeInfo& EnumTypeInfo<TDBTemplateOption>();
using TDBTemplateOptions = TSet<TDBTemplateOption>;

// The calculated timing of a position: its start from the top of the hour (-1: not known,
// behind an infinite position), its length, and the gap left open just before it.
enum TDBTemplateItemDurationType { tidtOffset, tidtDuration, tidtUnderrun };
// The enumerators above run from 0 to 2; the count has to grow with them.
inline constexpr int kTemplateItemDurationTypeCount = 3;

// TDBTemplate sets tisfFixedStart on hard and soft positions and on the backtimed ones placed
// directly before them. It sets tisfOverflow on a position that finds no time before a fixed one,
// or whose start is unknown behind an infinite one.
enum TDBTemplateItemStatusFlag { tisfFixedStart, tisfInfinite, tisfOverflow };
using TDBTemplateItemStatusFlags = TSet<TDBTemplateItemStatusFlag>;

// Holds the inputs of the timing calculation: timing, duration, infinite flag, fix time and frame.
// Kinds derive from it virtually, so an object reached through several interfaces has a single
// IDBTemplateItem part.
class IDBTemplateItem : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{2B5A493D-54D3-4D13-A8DB-E6734665DC85}");

    // Decides which other values count. timHard and timSoft use the fix time; timBacktimed ends
    // where the next position starts if it belongs to an unbroken run leading up to a fixed one;
    // otherwise a position follows its predecessor.
    virtual TTiming GetTiming() = 0;
    virtual void SetTiming(TTiming iValue) = 0;
    // The planned length in seconds.
    virtual TTimeValue GetDuration() = 0;
    virtual void SetDuration(TTimeValue iValue) = 0;
    // An infinite position takes the time up to the next fixed block, whatever its planned
    // duration. Without a later fixed position, those behind it get the offset -1.
    virtual bool GetInfinite() = 0;
    virtual void SetInfinite(bool iValue) = 0;
    // Not part of the template's timing calculation, which works with GetDuration.
    virtual TTimeValue GetExtraDuration() = 0;
    virtual void SetExtraDuration(TTimeValue iValue) = 0;
    virtual QString GetOpener() = 0;
    virtual void SetOpener(const QString& iValue) = 0;
    virtual QString GetCloser() = 0;
    virtual void SetCloser(const QString& iValue) = 0;
    virtual TDBTemplateItemOptions GetOptions() = 0;
    virtual void SetOptions(TDBTemplateItemOptions iValue) = 0;
    // An offset from the top of the hour, in days; negative before it.
    virtual TDateTime GetFixTime() = 0;
    // One minute before the hour is -60 / 86400, about -0.00069. The calculation reads it for hard
    // and soft timing and ignores it otherwise.
    virtual void SetFixTime(TDateTime iValue) = 0;
    // Whole seconds by which a soft position may start late when an earlier one runs over; 0 or
    // less sets no limit. A hard position ignores it and the earlier one is cut.
    virtual std::int32_t GetFixTimeFrame() = 0;
    virtual void SetFixTimeFrame(std::int32_t iValue) = 0;
    // 24 cells a weekday, Monday first; "1" allows the hour, empty allows every hour.
    virtual QString GetHourRestrictions() = 0;
    // A full week is 7 * 24 = 168 characters. Counted from 0, the cell for Tuesday 06:00 is 24 + 6
    // = 30.
    virtual void SetHourRestrictions(const QString& iValue) = 0;
    virtual TDBTemplateItemCapabilities GetCapabilities() = 0;
    virtual QString GetSummary() = 0;
};

// Shared by the random and the random fill kind, so finding this interface does not tell which of
// the two a position is.
class IBaseRandomDBTemplateItem : public virtual IDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{187C21EF-0364-4DBC-BED7-12AB6F52940E}");

    virtual QString GetFolder() = 0;
    virtual void SetFolder(const QString& iValue) = 0;
    virtual bool GetRecursive() = 0;
    virtual void SetRecursive(bool iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    // The live list of attribute conditions (name=value).
    virtual Ref<IStrings> GetAttributes() = 0;
};

class IRandomDBTemplateItem : public virtual IBaseRandomDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{D62C99A5-C504-4F49-A4D9-8286CCDDBF5F}");
};

class IRandomFillDBTemplateItem : public virtual IBaseRandomDBTemplateItem {
public:
    // The distinct IID is what separates this kind from IRandomDBTemplateItem, since both offer
    // the same operations.
    static constexpr TGUID IID = TGUID::FromString("{4E9C2D5A-8985-4D43-A8FF-5E2E158A3F66}");
};

// Names its one item directly, where the random kinds describe a folder and conditions to choose
// by.
class ISpecificDBTemplateItem : public virtual IDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{687210A9-C4EF-4289-AD4C-C34ACF9124A2}");

    virtual QString GetItem() = 0;
    virtual void SetItem(const QString& iValue) = 0;
};

class IExternalDBTemplateItem : public virtual IDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{8D33C087-9AE7-4752-9FDB-360C656AAA22}");

    // The live playlist, sharing the item's lock.
    virtual Ref<IPlaylist> GetItems() = 0;
};

// Common to the three music kinds below, which differ by interface and not by operations.
class IMusicDBTemplateItem : public virtual IDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{5DAB8D86-672A-48FE-A53E-03AF62531A49}");

    // Music blocks count from 1: IDBMusicTemplate::GetBlockConfig accepts 1 to 16 and raises
    // ERangeError for other numbers.
    virtual std::int32_t GetBlock() = 0;
    virtual void SetBlock(std::int32_t iValue) = 0;
};

class IMusicOneSongDBTemplateItem : public virtual IMusicDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{18B3AD16-EE2C-47D5-A280-A0D193D8564B}");
};

class IMusicBlockDBTemplateItem : public virtual IMusicDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{3A1CB561-6F02-4E37-AE18-23E042EA3857}");
};

class IMusicFillDBTemplateItem : public virtual IMusicDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{4C07A023-A537-485F-AD95-C16D0E65BC5E}");
};

// Carries title, artist, type and colour itself instead of referring to a stored item. The start
// and end of the hour share this base, so code meant for plain dummies has to ask for
// IDummyDBTemplateItem.
class IBaseDummyDBTemplateItem : public virtual IDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{DCF4C919-E78F-4ECC-8AFE-CFDE33B3F259}");

    virtual QString GetItemTitle() = 0;
    virtual void SetItemTitle(const QString& iValue) = 0;
    virtual QString GetItemArtist() = 0;
    virtual void SetItemArtist(const QString& iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    virtual TColor GetItemColor() = 0;
    virtual void SetItemColor(TColor iValue) = 0;
};

class IDummyDBTemplateItem : public virtual IBaseDummyDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{2FE35BF3-3CFD-42CD-A990-C656D8189F90}");
};

class IStartOfHourDBTemplateItem : public virtual IBaseDummyDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{A254A81E-A2CC-4021-B94C-913014843C2E}");
};

class IEndOfHourDBTemplateItem : public virtual IBaseDummyDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{8E50AF66-2AEE-466B-A3D9-4227538FEB49}");
};

// The container, next and all kinds derive from this one and answer to it as well. Code that
// branches by kind has to test for them first.
class ISubPlaylistDBTemplateItem : public virtual IDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{489FD56C-491B-4296-A73B-8A143D9A8814}");

    virtual std::int32_t GetSubPlaylist() = 0;
    virtual void SetSubPlaylist(std::int32_t iValue) = 0;
    virtual QString GetStation() = 0;
    virtual void SetStation(const QString& iValue) = 0;
    virtual std::int32_t GetHourOffset() = 0;
    virtual void SetHourOffset(std::int32_t iValue) = 0;
    virtual QString GetRegionMapping() = 0;
    virtual void SetRegionMapping(const QString& iValue) = 0;
    virtual bool GetReset() = 0;
    virtual void SetReset(bool iValue) = 0;
};

// Adds to the inherited sub-playlist settings the title, artist and type of the container itself.
class ISubPlaylistContainerDBTemplateItem : public virtual ISubPlaylistDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{440AEC9E-D5F3-4A12-BD83-ECE89318A497}");

    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
};

class INextFromSubPlaylistDBTemplateItem : public virtual ISubPlaylistDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{A3348881-A712-4AD2-954A-1673CD6D6125}");
};

class IAllFromSubPlaylistDBTemplateItem : public virtual ISubPlaylistDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{D7344281-EBA5-4A4D-B2B9-5CFB1DE05BAA}");
};

// Stands beside the sub-playlist kinds, not below them: it keeps one sub-playlist number per
// region, and a search for ISubPlaylistDBTemplateItem does not cover this interface.
class IRegionContainerDBTemplateItem : public virtual IDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{A53CD70A-5381-45AB-96FF-F9BEA074E328}");

    // Regions 1 to 255; 0 raises a range error.
    virtual std::int32_t GetSubPlaylist(std::uint8_t iRegion) = 0;
    // The region is an eight-bit value, so a larger number is cut down before the call: 256
    // arrives as 0 and 257 as region 1. Callers with wider integers have to check the range
    // themselves.
    virtual void SetSubPlaylist(std::uint8_t iRegion, std::int32_t iValue) = 0;
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    virtual TAutoFillMethod GetAutoFillMethod() = 0;
    virtual void SetAutoFillMethod(TAutoFillMethod iValue) = 0;
    virtual QString GetFiller() = 0;
    virtual void SetFiller(const QString& iValue) = 0;
};

// "Advertising": one ad block of the station's advertising configuration (1 to 128).
class IAdvertisingDBTemplateItem : public virtual IDBTemplateItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{1B54AE51-66DF-4D74-9A5D-A1474350FE57}");

    // Not interchangeable with the block of a music position, which has its own numbering and a
    // smaller range.
    virtual std::int32_t GetBlock() = 0;
    virtual void SetBlock(std::int32_t iValue) = 0;
};

// Holds results, not settings. TDBTemplate creates one object per position and rewrites its
// offset, length and gap at each recalculation, so values set from outside last until then.
class IDBTemplateItemMetadata : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{FAB6C1DA-4244-4921-817A-B13F772DE9E8}");

    // In seconds, unlike the fix time in days. Test an offset for -1 before adding to it. The
    // length can be shorter than the planned duration, down to 0 for a position that found no
    // room.
    virtual double GetCalculatedDuration(TDBTemplateItemDurationType iType) = 0;
    virtual void SetCalculatedDuration(TDBTemplateItemDurationType iType, double iValue) = 0;
    virtual TDBTemplateItemStatusFlags GetStatusFlags() = 0;
    virtual void SetStatusFlags(TDBTemplateItemStatusFlags iValue) = 0;
};

// Counting, adding and removing positions come from the list interface; this one adds the
// template's own fields and typed access.
class IDBTemplate : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{B97B4DA1-FC7E-4408-B02E-88FACDBC4B23}");

    // TDBTemplate does not list the ID among its persistent fields, unlike the name, description,
    // script and options.
    virtual QString GetID() = 0;
    virtual void SetID(const QString& iValue) = 0;
    virtual QString GetName() = 0;
    virtual void SetName(const QString& iValue) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    virtual QString GetPostprocessingScript() = 0;
    virtual void SetPostprocessingScript(const QString& iValue) = 0;
    virtual TDBTemplateOptions GetOptions() = 0;
    virtual void SetOptions(TDBTemplateOptions iValue) = 0;
    virtual Ref<IDBTemplateItem> GetItem(std::int32_t iIndex) = 0;
    // Uses the same index as GetItem. Inserting or removing a position shifts the indexes behind
    // it, so fetch both again after a change.
    virtual Ref<IDBTemplateItemMetadata> GetMetadata(std::int32_t iIndex) = 0;
};
