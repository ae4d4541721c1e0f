#pragma once

// TDBItemColumns: the columns of the library's item list and what a row of "GET /items"
// shows and sorts by in each, without the widget. The fixed columns (ID, Ext. ID, Title,
// Artist, Type, Duration, Filename, Folders, the five dates, Comment, Ending), then a
// hidden column per cue marker, one per standard attribute, and a hidden column per
// loudness level. An absent field shows an empty cell. The item list's own caches live
// in the row objects: "CacheFilename" (the file name shown), "Cache" + a date field (the
// date as a number, 0 when it does not read) and "EffectiveDuration" (CompleteRow).
//
// IDs, types, durations, dates, markers and levels sort by value; the other columns by
// their texts in the natural order. Main thread only.

#include "gui/database/common/DBQueryRows.h"

#include "core/Interface.h"

#include <QString>

#include <functional>
#include <vector>

class IFactory;
class IPersistentObject;
class IPlaylistItem;
class IStandardAttributeList;

class TDBItemColumns {
public:
    enum TKind {
        ckID,
        ckExternalID,
        ckTitle,
        ckArtist,
        ckType,
        ckDuration,
        ckFilename,
        ckFolders,
        ckCreated,
        ckUpdated,
        ckLastUse,
        ckNextUse,
        ckLastPlayed,
        ckComment,
        ckEnding,
        ckMarker,
        ckAttribute,
        ckLevel,
    };
    struct TColumn {
        TKind Kind = ckID;
        QString Caption;
        int Width = 0;
        bool RightAligned = false;
        bool Hidden = false;
        // The marker's TCuePositionType, the level's TLevelType, the attribute's kind.
        int Sub = 0;
        // The row field of the fixed columns, the attribute's name of an attribute column.
        QString Field;
    };
    // Translates a file name as the database stores it into the form this computer
    // reaches it by.
    using TAdjustFilename = std::function<QString(const QString& iFilename)>;

    // The attribute columns follow iAttributes (null: none); iDatabaseID shortens the
    // names of files the database server holds.
    TDBItemColumns(const Ref<IStandardAttributeList>& iAttributes, TAdjustFilename iAdjust,
        const QString& iDatabaseID);

    static constexpr int kTitleColumn = 2;
    const std::vector<TColumn>& Columns() const { return fColumns; }
    int Count() const { return int(fColumns.size()); }
    int FirstMarkerColumn() const { return fFirstMarker; }
    int FirstAttributeColumn() const { return fFirstAttribute; }
    int FirstLevelColumn() const { return fFirstLevel; }
    // The column of an attribute; -1 for none.
    int AttributeColumn(const QString& iName) const;

    QString CellText(const Ref<IPersistentObject>& iRow, int iColumn) const;
    TDBQueryRows::TSortKey SortKey(const Ref<IPersistentObject>& iRow, int iColumn) const;

    // A row without "EffectiveDuration" gets the one of the item it describes (0 when no
    // item class reads it).
    static void CompleteRow(const Ref<IPersistentObject>& iRow, IFactory& iFactory);
    // The row of an item not yet listed: its fields as the list reads them, its effective
    // duration as "EffectiveDuration" and its plain duration as "Duration".
    static Ref<IPersistentObject> RowOfItem(const Ref<IPlaylistItem>& iItem);

    // The seconds or the date as the cells show them; empty for 0.
    static QString DurationText(double iSeconds);
    static QString DateText(double iDate);

private:
    QString FilenameText(const Ref<IPersistentObject>& iRow) const;
    static double DateValue(const Ref<IPersistentObject>& iRow, const QString& iField);

    std::vector<TColumn> fColumns;
    int fFirstMarker = 0;
    int fFirstAttribute = 0;
    int fFirstLevel = 0;
    TAdjustFilename fAdjust;
    QString fDatabaseID;
};
