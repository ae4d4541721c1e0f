#pragma once

// TPowergoldDBExporter ("Powergold", "Powergold Import File"): the music library as the scheduler's
// import file: comma text, one line per item: ID (the database ID zero-padded to 8 digits, or the
// external ID), title, artist, file name and the duration in milliseconds (empty for 0); a field
// with a blank, a control character, a comma or a double quote is quoted, inner quotes doubled.
//
// Threads: one export at a time per object.

#include "db/transfer/LineBasedDBLibraryExporter.h"

class TPowergoldDBExporter : public TLineBasedDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedDBLibraryExporter::TLineBasedDBLibraryExporter;

protected:
    ~TPowergoldDBExporter() override = default;

    QString DoGenerateLine(
        const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;
};
