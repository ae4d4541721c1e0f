#pragma once

// TBasePlaylistImporter: the base of every playlist importer. LoadPlaylist reads a whole
// file through the format's DoLoadPlaylist; LoadPlaylistHour and LoadPlaylistBlock give
// one hour or one block of it, asking the format itself (when its class carries the hour
// or block filter attribute) or cutting the whole file by a split mode and keeping the
// parts for the next request on the same file and hour. Formats that name items by ID
// resolve them with LookupItem, which never raises: an ID it cannot resolve becomes an
// error item, and the reason a warning; an unknown external ID, when the database keeps
// them (IUnknownIDLibrary), becomes an error item added to its library, without warning.
//
// Each load starts an import (BeginImport): the database for lookups and the context of
// error items are per import, while the warnings and the cached parts live as long as
// the object.
//
// Threads: one thread at a time per object; callers make their own objects.

#include "playlist/storage/BaseFileStorage.h"
#include "playlist/storage/SplitPlaylist.h"
#include "playlist/storage/UnknownIDLibraryIntf.h"

#include <optional>

class TBasePlaylistImporter : public TBaseFileStorage, public virtual IPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    explicit TBasePlaylistImporter(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IPlaylistImporter
    bool FilenameToSlot(const QString& iFilename, TPlaylistImportStyle iStyle, TDateTime& oSlot,
        std::int32_t& oBlock) override;
    Ref<IPlaylist> LoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    Ref<IPlaylist> LoadPlaylistHour(const QString& iFilename, std::int32_t iHour,
        TPlaylistSplitMode iHourSplitMode, const QString& iHourSplitParameter,
        const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    Ref<IPlaylist> LoadPlaylistBlock(const QString& iFilename, std::int32_t iHour,
        std::int32_t iBlock, TPlaylistSplitMode iHourSplitMode, const QString& iHourSplitParameter,
        TPlaylistSplitMode iBlockSplitMode, const QString& iBlockSplitParameter,
        const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    Ref<IPlaylistExporter> CreateExporter() override;

    // Whether the class or an ancestor carries the hour or block filter attribute.
    static bool SupportsHourFilter(const TClassInfo& iClass);
    static bool SupportsBlockFilter(const TClassInfo& iClass);

protected:
    ~TBasePlaylistImporter() override = default;

    // Starts an import: notes the file and the lookup, forgets the database and context
    // of the previous one. Formats that keep a parsed document call this first.
    virtual void BeginImport(const QString& iFilename, const Ref<IItemLookup>& iLookup);
    // One hour (iBlock -1) or one block of the file; only formats with a filter attribute
    // implement it.
    virtual Ref<IPlaylist> DoLoadPlaylistFiltered(const QString& iFilename, std::int32_t iHour,
        std::int32_t iBlock, const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator);
    // The whole file as a new playlist.
    virtual Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks, const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;

    // The item for an ID; null when the database has none for it. Never raises.
    void LookupItem(const QString& iID, TImportLookupKind iKind, Ref<IPlaylistItem>& oItem);
    // An error item titled with the message and commented with the current context.
    Ref<IPlaylistItem> CreateContextErrorItem(const QString& iMessage);
    Ref<IPlaylistItem> KeepUnknownExternalID(const QString& iID, const QString& iMessage);
    Ref<IPlaylist> NewPlaylist();

    QString fCurrentFilename;
    // What is being read (the line or record); the comment of error items.
    QString fCurrentContext;

private:
    // The lookup a load uses: the given one, else the first configured database.
    Ref<IItemLookup> LookupOrFirstDatabase(const Ref<IItemLookup>& iLookup);
    Ref<IItemLookup> FirstEnabledDatabase();

    // Every input the cached parts were made from: a load that differs in any of them reads
    // and splits again. (The lookup is compared by identity and not held.)
    struct TSplitKey {
        QString Filename;
        TPlaylistSplitMode HourMode = smNone;
        QString HourParameter;
        const IItemLookup* Lookup = nullptr;
        TFileImportTasks Tasks;
        std::int32_t Hour = -1; // blocks only
        TPlaylistSplitMode BlockMode = smNone;
        QString BlockParameter;
        bool operator==(const TSplitKey&) const = default;
    };

    QString fLastProcessedFilename;
    std::int32_t fLastProcessedHour = -1;
    std::optional<TSplitKey> fHourKey;
    std::optional<TSplitKey> fBlockKey;
    TPlaylistParts fLastHourParts;
    TPlaylistParts fLastBlockParts;
    Ref<IItemLookup> fPassedInLookup;
    bool fCurrentDatabaseTried = false;
    Ref<IItemLookup> fCurrentDatabase;
    // Set when the database keeps error items of unknown external IDs, in that folder.
    Ref<IUnknownIDLibrary> fUnknownIDLibrary;
    QString fUnknownIDFolder;
};
