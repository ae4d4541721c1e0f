#pragma once

// TDBItemTextFilter: which rows of the item list a search text keeps, on the cells as the
// list shows them (TDBItemColumns), without a new request. The text is trimmed and taken
// in lower case; with dbsfAdvanced each word of it (split at blanks) must match, else the
// whole text is one word. A word matches a row when one of the chosen cells, lower-cased,
// begins with it (contains it, with dbsfFullText): Artist, Title, Duration, ID, Ext. ID,
// and the attribute columns for dbsfStandardAttributes or dbsfAllAttributes. The comment
// takes no part. An empty text keeps every row. A cache kept by the list holds each row's
// searched cells in lower case from one key to the next. Main thread only.

#include "app/DatabaseSearchField.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <unordered_map>
#include <vector>

class IPersistentObject;
class TDBItemColumns;

class TDBItemTextFilter {
public:
    // The searched cells of rows in lower case, for one set of fields. The holder takes a
    // row out when the row object goes.
    struct TCache {
        TDatabaseSearchFields Fields;
        std::unordered_map<const IPersistentObject*, std::vector<QString>> Cells;
    };

    // iCache may be null; one of other fields is emptied first.
    TDBItemTextFilter(const TDBItemColumns& iColumns, const QString& iText,
        TDatabaseSearchFields iFields, TCache* iCache = nullptr);

    // Keeps every row.
    bool IsEmpty() const { return fWords.isEmpty(); }
    bool Keeps(const Ref<IPersistentObject>& iRow) const;

private:
    // The row's searched cells in lower case.
    const std::vector<QString>& CellsOf(const Ref<IPersistentObject>& iRow) const;

    const TDBItemColumns& fColumns;
    TCache* fCache = nullptr;
    // The cells of the row at hand, without a cache.
    mutable std::vector<QString> fCells;
    QStringList fWords;
    std::vector<int> fSearched;
    bool fAnywhere = false;
};
