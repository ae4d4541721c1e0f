#pragma once

// TDBQueryRows: the rows of a query view without the widget: one row object (the JSON
// object of one element of the reply's array) per row, in the view's order; the natural
// sort by a column's texts (digit runs by value, letters without case: "x9" before "x10");
// and what a reload restores (the selected rows, the focused and the top row) found again
// by their IDs, compared exactly. Main thread.

#include "core/Interface.h"

#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class IPersistentObject;
class IPersistentStorage;
class IProgressIndicator;

class TDBQueryRows {
public:
    using TText = std::function<QString(const Ref<IPersistentObject>& iRow)>;

    TDBQueryRows();
    ~TDBQueryRows();

    void Clear();
    // The elements of iReply, which must be a JSON array of objects (else it raises, with
    // the rows read so far kept); iLoaded sees each before it is kept; iProgress (may be
    // null) steps once a row.
    void Load(const Ref<IPersistentStorage>& iReply,
        const std::function<void(const Ref<IPersistentObject>&)>& iLoaded,
        IProgressIndicator* iProgress);

    int Count() const { return int(fRows.size()); }
    const Ref<IPersistentObject>& Row(int iIndex) const { return fRows[std::size_t(iIndex)]; }
    // The row's field iIDField as text (a number without a fraction); empty without one.
    static QString ID(const Ref<IPersistentObject>& iRow, const QString& iIDField);
    // A value as a cell shows it: a string as it is, a whole number without a fraction,
    // true/false, a list or record as JSON; empty for null or nothing.
    static QString ValueText(const Ref<IPersistentStorage>& iValue);

    // Stable: rows of equal texts keep their order.
    void Sort(const TText& iText, bool iAscending);

    // What a reload finds again.
    struct TMarks {
        QSet<QString> Selected;
        bool HasTop = false;
        QString Top;
        bool HasFocused = false;
        QString Focused;
    };
    struct TFound {
        std::vector<int> Selected;
        int Top = -1;
        int Focused = -1;
    };
    // Rows of the marks' IDs: every row of a selected ID, the first row of the top and of
    // the focused ID; a mark of an empty ID restores no top or focus.
    TFound Find(const TMarks& iMarks, const QString& iIDField) const;

private:
    std::vector<Ref<IPersistentObject>> fRows;
};
