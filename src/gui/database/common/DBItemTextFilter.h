#pragma once

// TDBItemTextFilter: which rows of the item list a search text keeps, on the cells as the
// list shows them (TDBItemColumns), without a new request. The text is trimmed and taken
// in lower case; with dbsfAdvanced each word of it (split at blanks) must match, else the
// whole text is one word. A word matches a row when one of the chosen cells, lower-cased,
// begins with it (contains it, with dbsfFullText): Artist, Title, Duration, ID, Ext. ID,
// and the attribute columns for dbsfStandardAttributes or dbsfAllAttributes. The comment
// takes no part. An empty text keeps every row. A row's searchable cells in lower case
// may be kept with the row (Keeps with a kept text): the kept text holds every cell any
// set of fields searches, so that it serves every filter over the same columns until the
// row changes. A text that extends the one before keeps no row that one did not
// (Narrows). Main thread only.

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
    // The same with the row's searchable cells kept in ioKept, made when it is null (by an
    // empty filter too, which keeps the row): each cell in lower case after its length,
    // two code units, the high half first, in the order of the columns.
    bool Keeps(const Ref<IPersistentObject>& iRow, QString& ioKept) const;
    TDatabaseSearchFields Fields() const { return fFields; }
    // Whether every row this filter keeps is one iBefore keeps too: the same fields, and
    // this text (trimmed, in lower case) begins with that one.
    bool Narrows(const TDBItemTextFilter& iBefore) const;

private:
    // The row's searchable cells in lower case (see Keeps) into ioText, of its own size.
    void MakeText(const Ref<IPersistentObject>& iRow, QString& ioText) const;
    bool Matches(const QString& iText) const;

    const TDBItemColumns& fColumns;
    TDatabaseSearchFields fFields;
    QString fLowered;
    QStringList fWords;
    // The columns whose cells a kept text holds, and of each whether this filter looks at
    // it.
    std::vector<int> fSearchable;
    std::vector<bool> fSearched;
    bool fAnywhere = false;
    // Whether ASCII text takes the plain ASCII lower case (every locale but those with
    // their own rules for I).
    bool fAsciiLower = false;
};
