#pragma once

// TBaseCSVDBExporter: the library as the system's own CSV file, UTF-8 with a byte-order
// mark: a header line of the column names, then one line per item: "ID" (as the variant
// writes it), "ExternalID", "Filename" (file items), "Title", "Artist", "Comment",
// "EndType", "Duration", "EffectiveDuration", the 17 cue positions (cueable items),
// "Amplification" (playable items), "LevelPeak", "LevelTruePeak", "LevelLoudness" (file
// items, unknown levels empty), then one column per attribute: the database's standard
// attributes first, then every other attribute name of the items in the order met. Numbers
// have 3 decimals and "." (durations and positions of 0 empty); an item's attribute takes
// the place of a fixed column of the same name. Fields are written as TCSVDBFormat says.
//
// Threads: one export at a time per object.

#include "db/transfer/CSVDBFormat.h"
#include "db/transfer/LineBasedDBLibraryExporter.h"

#include <QHash>

class TBaseCSVDBExporter : public TLineBasedDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedDBLibraryExporter::TLineBasedDBLibraryExporter;

    // The fixed columns, in order.
    static const QStringList& FixedColumns();

protected:
    ~TBaseCSVDBExporter() override = default;

    void BeginExport(const Ref<IDBAccess>& iDatabase) override;
    void DoGenerateHeader(const Ref<IDBAccess>& iDatabase, const QList<Ref<IPlaylistItem>>& iItems,
        QStringList& ioLines) override;
    QString DoGenerateLine(
        const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;
    void AppendLine(
        QString& ioText, const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;
    TLibraryFileEncoding GetEncoding() override { return TLibraryFileEncoding::Utf8WithBOM; }

    // The "ID" column of the item.
    virtual QString FormatID(const Ref<IPlaylistItem>& iItem) = 0;

private:
    TCSVDBFormat fFormat;
    TDelimitedTextWriter fWriter;
    QStringList fFields;
    QHash<QString, qsizetype> fFieldIndex;
    // The values of the line at hand, kept from line to line.
    QStringList fValues;
};
