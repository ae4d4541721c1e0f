#pragma once

// TItemRow: how a playlist item is kept in one row of the items table, in both
// directions. Writing binds the row's columns as named parameters (":title" to
// ":level_loudness") from the item; reading sets the item from the columns of a row as
// the item dictionary selects them (see ReadColumns).
//
// Where a file lies: a file item names a file of a storage by "/storages/<n>/files/<path>"
// (stored as storage n and the path) or a network address (no storage); a stream item
// keeps its address in filename; other items have neither.

#include "db/SQLScripts.h"
#include "platform/sql/SQLIntf.h"

#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IPlaylistItem;

class TItemRow {
public:
    // The fields of an item that its row's xmldata carries: every field whose filter bits
    // meet this mask is left out (the columns and dependent rows hold those).
    static constexpr std::uint32_t kXMLFilter = 0x03A7FFBF;
    // The fields a customised copy of a database item keeps in its container row.
    static constexpr std::uint32_t kCustomizedFilter = 128;

    // The column list of the row, as written: "title, duration, ..., level_loudness".
    static const QStringList& Columns();

    // The item's XML under kXMLFilter; a null text when its element has no child then.
    static QString StoredXML(const Ref<IPlaylistItem>& iItem);

    // Binds every column of Columns() from the item; iXML is its StoredXML. Raises
    // EInvalidRequest "Invalid filename: %s" for a local file outside the storages and
    // "Invalid location type" for a file name of another kind.
    static void Bind(
        ISQLPreparedStatement& ioStatement, const Ref<IPlaylistItem>& iItem, const QString& iXML);

    // The columns of a row as the dictionary selects them, counted from 1.
    enum TReadColumn {
        rcIdx = 1,
        rcRequested,
        rcXMLType,
        rcXMLData,
        rcStorage,
        rcFilename,
        rcTitle,
        rcArtist,
        rcTotalDuration,
        rcComment,
        rcType,
        rcFadeDuration,
        rcEndType,
        rcColor,
        rcExternalID,
        rcOptions,
        rcAmplification,
        rcPitch,
        rcTempo,
        rcLevelPeak,
        rcLevelTruePeak,
        rcLevelLoudness,
        rcCreated,
        rcUpdated
    };
    // "storage, filename, ..., updated": the columns rcStorage to rcUpdated in order. Where
    // the server's driver would turn the date-times into Qt's date-times (slow, a time zone
    // lookup each), they come as the bound text form and are read as date-times; PostgreSQL's
    // rows are read without the driver, which takes its date-times' own text as it comes
    // (formatting them on the server costs it more than sending them).
    static QString ReadColumns(const QString& iAlias, TDBSQLServerType iServerType);

    // The file name of a file item's row: "/storages/<n>/files/<path>" or the address.
    static QString FileName(ISQLResultSet& iRow);
    // Sets the item from the current row's columns rcStorage to rcLevelLoudness.
    static void Read(ISQLResultSet& iRow, const Ref<IPlaylistItem>& iItem);
};
