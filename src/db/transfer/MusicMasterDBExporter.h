#pragma once

// TMusicMasterDBExporter ("MusicMaster", "MusicMaster Import File (deprecated)"): the music library
// as the scheduler's import file: nine tab-separated fields per item: ID, artist, title, duration
// and playback duration as "nn:ss", the three ramps of a cueable item (empty when 0 or not
// cueable), file name. Tabs and line breaks inside a value become blanks: the format has no
// quoting, and they would end the field or the line.
//
// Threads: one export at a time per object.

#include "db/transfer/LineBasedDBLibraryExporter.h"

class TMusicMasterDBExporter : public TLineBasedDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedDBLibraryExporter::TLineBasedDBLibraryExporter;

protected:
    ~TMusicMasterDBExporter() override = default;

    QString DoGenerateLine(
        const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;
};
