#pragma once

// TMusicGenDBExporter ("MusicGen", "MusicGen Import File"): the music library as the scheduler's
// import file: a header line of the 15 column names filled up with "_", then one line of fixed-
// width columns per item (each followed by a blank): ID, title, artist, ramp 1 in whole seconds
// times 1000, playback duration, file name, duration, playback duration in milliseconds; values are
// cut to their column. Tabs and line breaks inside a value become blanks, so that every line keeps
// its columns.
//
// Threads: one export at a time per object.

#include "db/transfer/LineBasedDBLibraryExporter.h"

class TMusicGenDBExporter : public TLineBasedDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedDBLibraryExporter::TLineBasedDBLibraryExporter;

protected:
    ~TMusicGenDBExporter() override = default;

    void DoGenerateHeader(const Ref<IDBAccess>& iDatabase, const QList<Ref<IPlaylistItem>>& iItems,
        QStringList& ioLines) override;
    QString DoGenerateLine(
        const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;
};
