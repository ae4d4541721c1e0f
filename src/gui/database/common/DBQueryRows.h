#pragma once

// TDBQueryRows: the rows of a query view without the widget: one row object (the JSON
// object of one element of the reply's array) per row, in the view's order; the sort by a
// column's keys (numbers by value, texts in the natural order: digit runs by value,
// letters without case, "x9" before "x10"); a filter that hides rows without taking them
// out (Count and Row are the rows shown, AllCount and AllRow every row); and what a
// reload restores (the selected rows, the focused and the top row) found again by their
// IDs, compared exactly. Main thread.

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
    // What a row sorts by in one column: a number, or else a text.
    struct TSortKey {
        bool IsNumber = false;
        double Number = 0;
        QString Text;
    };
    using TKey = std::function<TSortKey(const Ref<IPersistentObject>& iRow)>;
    // Whether a row shows; ioKept is a text the filter may keep with the row from one
    // call to the next (null until it does; null again when the row changes).
    using TKeep = std::function<bool(const Ref<IPersistentObject>& iRow, QString& ioKept)>;

    TDBQueryRows();
    ~TDBQueryRows();

    // Empties the rows; those of a long list are freed on the release thread
    // (core/BackgroundRelease.h), not here.
    void Clear();
    // The elements of iReply, which must be a JSON array of objects (else it raises, with
    // the rows read so far kept); iLoaded sees each before it is kept; iProgress (may be
    // null) steps once a row.
    void Load(const Ref<IPersistentStorage>& iReply,
        const std::function<void(const Ref<IPersistentObject>&)>& iLoaded,
        IProgressIndicator* iProgress);

    // The rows shown.
    int Count() const { return int(fShown.size()); }
    const Ref<IPersistentObject>& Row(int iIndex) const
    {
        return fRows[std::size_t(fShown[std::size_t(iIndex)])];
    }
    // Every row, hidden ones too, in the same order.
    int AllCount() const { return int(fRows.size()); }
    const Ref<IPersistentObject>& AllRow(int iIndex) const { return fRows[std::size_t(iIndex)]; }

    // Rows shown are those iKeep keeps (null: all); applied now and after every change.
    void SetFilter(TKeep iKeep);
    // The same, iKeep asked only about the rows shown now: for a filter that keeps no row
    // the one before hid (a longer search text).
    void NarrowFilter(TKeep iKeep);
    // Takes the shown row out.
    void Remove(int iIndex);
    void Replace(int iIndex, const Ref<IPersistentObject>& iRow);
    // At the end, shown whatever the filter says (until the next filter or sort).
    void Append(const Ref<IPersistentObject>& iRow);
    // The shown row that holds iRow; -1 when it is hidden or not there.
    int IndexOf(const Ref<IPersistentObject>& iRow) const;
    // The row's field iIDField as text (a number without a fraction); empty without one.
    static QString ID(const Ref<IPersistentObject>& iRow, const QString& iIDField);
    // The ValueText of the row's field iField (empty for a null row), read without making
    // the value an object of its own as FindValue does for a member kept in place.
    static QString FieldText(const Ref<IPersistentObject>& iRow, const QString& iField);
    // A value as a cell shows it: a string as it is, a whole number without a fraction,
    // true/false, a list or record as JSON; empty for null or nothing.
    static QString ValueText(const Ref<IPersistentStorage>& iValue);

    // Stable: rows of equal keys keep their order. A number sorts before a text.
    void Sort(const TKey& iKey, bool iAscending);
    // Appends to ioKey what orders as the natural comparison of CompareFilenamesNaturally
    // orders iText, compared code unit by code unit: letters case-folded, each run of
    // digits as a '0', its length without leading zeros and those digits.
    static void AppendNaturalKey(std::vector<char16_t>& ioKey, QStringView iText);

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
    void ApplyFilter();
    bool Keeps(std::size_t iIndex);

    std::vector<Ref<IPersistentObject>> fRows;
    // The text each row keeps for the filter (see TKeep), by the rows' places.
    std::vector<QString> fKept;
    // Indexes into fRows.
    std::vector<int> fShown;
    TKeep fKeep;
};
