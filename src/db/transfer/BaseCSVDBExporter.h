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
// The record of a plain file item (of the class "File", with nothing but the members of
// its title, artist, comment, end type, IDs, file name, duration, amplification, cue markers,
// levels and attributes that count here, and those that do not) is written straight from
// the record: what its item would answer, a member it leaves out holding what a record of
// none gives. Any other record is made into its item first.
//
// Threads: one export at a time per object.

#include "db/transfer/CSVDBFormat.h"
#include "db/transfer/LineBasedDBLibraryExporter.h"

#include "core/QuorvaneTypes.h"

#include <QHash>

#include <array>
#include <vector>

class TBaseCSVDBExporter : public TLineBasedDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedDBLibraryExporter::TLineBasedDBLibraryExporter;

    // The fixed columns, in order.
    static const QStringList& FixedColumns();

protected:
    ~TBaseCSVDBExporter() override = default;

    void BeginExport(const Ref<IDBAccess>& iDatabase) override;
    void DoGenerateEntriesHeader(const Ref<IDBAccess>& iDatabase,
        const std::vector<TExportEntry>& iEntries, QStringList& ioLines) override;
    QString DoGenerateLine(
        const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;
    void AppendLine(
        QString& ioText, const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;
    bool WritesRecord(
        const Ref<IDBAccess>& iDatabase, const Ref<IPersistentObject>& iRecord) override;
    void AppendRecordLine(QString& ioText, const Ref<IDBAccess>& iDatabase,
        const Ref<IPersistentObject>& iRecord) override;
    TLibraryFileEncoding GetEncoding() override { return TLibraryFileEncoding::Utf8WithBOM; }

    // The "ID" column of an item of the database ID (ioScratch: room for a text of its own).
    virtual QStringView FormatID(QStringView iDatabaseID, QString& ioScratch) = 0;

private:
    // What a line shows of an item: its texts are views of texts that outlive the line (the
    // item's, kept aside, or the record's).
    struct TLineValues {
        QStringView DatabaseID;
        QStringView ExternalID;
        QStringView Title;
        QStringView Artist;
        QStringView Comment;
        QStringView EndType;
        bool File = false;
        QStringView Filename;
        double Duration = 0;
        double EffectiveDuration = 0;
        bool Cueable = false;
        std::array<double, kCuePositionTypeCount> CuePositions {};
        bool Playable = false;
        double Amplification = 0;
        std::array<double, 3> Levels {};
        // The attributes' names and values, in their order.
        std::vector<std::pair<QString, QStringView>> Attributes;
    };
    // The values of the item, its texts kept in ioTexts.
    static void ValuesOf(
        const Ref<IPlaylistItem>& iItem, TLineValues& oValues, std::vector<QString>& ioTexts);
    // The values of a record WritesRecord takes, over those of a record of none, into
    // fLine (the texts that are none of the record's own kept in fLineTexts).
    void RecordValues(const Ref<IDBAccess>& iDatabase, const Ref<IPersistentObject>& iRecord);
    void AppendValues(QString& ioText, const TLineValues& iValues);
    void AddField(const QString& iName);

    // A file item of a record of nothing but its class: what the record of a file item that
    // leaves a member out holds there, and whose file name is translated as an item's is.
    Ref<IPlaylistItem> fFileItem;
    TLineValues fFileDefaults;
    std::vector<QString> fFileDefaultTexts;
    // The line at hand and the texts it shows that are kept here, kept from line to line.
    TLineValues fLine;
    std::vector<QString> fLineTexts;
    QString fIDText;
    QString fFiltered;
    TCSVDBFormat fFormat;
    TDelimitedTextWriter fWriter;
    QStringList fFields;
    QHash<QString, qsizetype> fFieldIndex;
    // The attribute values of the line at hand by column (null: none), kept from line to
    // line.
    std::vector<const QStringView*> fAttributeValues;
};
