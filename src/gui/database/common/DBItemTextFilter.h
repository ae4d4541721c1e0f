#pragma once

// TDBItemTextFilter: which rows of the item list a search text keeps, on the cells as the
// list shows them (TDBItemColumns), without a new request. The text is trimmed and taken
// in lower case; with dbsfAdvanced each word of it (split at blanks) must match, else the
// whole text is one word. A word matches a row when one of the chosen cells, lower-cased,
// begins with it (contains it, with dbsfFullText): Artist, Title, Duration, ID, Ext. ID,
// and the attribute columns for dbsfStandardAttributes or dbsfAllAttributes. The comment
// takes no part. An empty text keeps every row. Main thread only.

#include "app/DatabaseSearchField.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <vector>

class IPersistentObject;
class TDBItemColumns;

class TDBItemTextFilter {
public:
    TDBItemTextFilter(
        const TDBItemColumns& iColumns, const QString& iText, TDatabaseSearchFields iFields);

    // Keeps every row.
    bool IsEmpty() const { return fWords.isEmpty(); }
    bool Keeps(const Ref<IPersistentObject>& iRow) const;

private:
    const TDBItemColumns& fColumns;
    QStringList fWords;
    std::vector<int> fSearched;
    bool fAnywhere = false;
};
