#pragma once

// TDBItemTextFilter: which rows of the item list a search text keeps, on the cells as the
// list shows them (TDBItemColumns), without a new request. The text is trimmed and taken
// in lower case; with dbsfAdvanced each word of it (split at blanks) must match, else the
// whole text is one word. A word matches a row when one of the chosen cells, lower-cased,
// begins with it (contains it, with dbsfFullText): Artist, Title, Duration, ID, Ext. ID,
// and the attribute columns for dbsfStandardAttributes or dbsfAllAttributes. The comment
// takes no part. An empty text keeps every row. A cache kept by the list holds each row's
// searched cells in lower case from one key to the next. A text that extends the one
// before keeps no row that one did not (Narrows). Main thread only.

#include "app/DatabaseSearchField.h"

#include "core/Interface.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class IPersistentObject;
class TDBItemColumns;

class TDBItemTextFilter {
public:
    // The searched cells of rows in lower case, for one set of fields: each cell after its
    // length (two code units, the high half first), one text a row. The holder takes a
    // row out when the row object goes.
    struct TCache {
        TDatabaseSearchFields Fields;
        QHash<const IPersistentObject*, QString> Texts;
    };

    // iCache may be null; one of other fields is emptied first.
    TDBItemTextFilter(const TDBItemColumns& iColumns, const QString& iText,
        TDatabaseSearchFields iFields, TCache* iCache = nullptr);

    // Keeps every row.
    bool IsEmpty() const { return fWords.isEmpty(); }
    bool Keeps(const Ref<IPersistentObject>& iRow) const;
    // Whether every row this filter keeps is one iBefore keeps too: the same fields, and
    // this text (trimmed, in lower case) begins with that one.
    bool Narrows(const TDBItemTextFilter& iBefore) const;

private:
    // The row's searched cells in lower case (see TCache).
    const QString& TextOf(const Ref<IPersistentObject>& iRow) const;

    const TDBItemColumns& fColumns;
    TCache* fCache = nullptr;
    // The cells of the row at hand, without a cache.
    mutable QString fText;
    TDatabaseSearchFields fFields;
    QString fLowered;
    QStringList fWords;
    std::vector<int> fSearched;
    bool fAnywhere = false;
    // Whether ASCII text takes the plain ASCII lower case (every locale but those with
    // their own rules for I).
    bool fAsciiLower = false;
};
