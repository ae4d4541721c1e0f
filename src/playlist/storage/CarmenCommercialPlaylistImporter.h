#pragma once

// TCarmenCommercialPlaylistImporter ("CarmenCommercial", .rec): a traffic system's
// commercial log, one line per advertising slot: the slot's name, "=", and the database
// IDs of its spots separated by ";" (empty fields and "0" skipped). The spots are looked
// up in the database, so the filter needs one. One hour or block is the lines whose slot
// the setting of that name (section "CarmenCommercialImport") maps to "<hour>-<block>";
// a slot without such a setting belongs to no hour.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

class TCarmenCommercialPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

    // The spots of a slot's ID list, in order.
    void LoadSlotItems(const QString& iIDs, Ref<IPlaylist>& oPlaylist);

protected:
    ~TCarmenCommercialPlaylistImporter() override = default;

    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    Ref<IPlaylist> DoLoadPlaylistFiltered(const QString& iFilename, std::int32_t iHour,
        std::int32_t iBlock, const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
