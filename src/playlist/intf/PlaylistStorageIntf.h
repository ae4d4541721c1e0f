#pragma once

// The importers and exporters of playlist files and their classes.
//
// Part of the item interfaces (playlist/intf/PlaylistIntf.h includes them all).

#include "playlist/intf/PlaylistListIntf.h"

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
