#pragma once

// TSystemLogViewerPresenter: what a system log viewer shows, without widgets. It holds
// the entries in the order they were added, each with its search match, and the rows
// shown: the entries whose category is in the filter (every category but Debug at
// first). Entries are dropped only from the front (the live viewer forgets what the
// system log no longer keeps), so a row's number stays valid while entries are added.
//
// The search text is lower-cased and split at blanks into words; an entry matches when
// its text line (SystemLogEntryToText), lower-cased, holds every word; with no word
// nothing matches. Main thread.

#include "core/SystemLogEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>

class TSystemLogViewerPresenter {
public:
    TSystemLogViewerPresenter();

    // Appends the entries in order; the number of rows shown grows by the result.
    qsizetype AddEntries(const QList<TSystemLogEntry>& iEntries);
    // Drops, from the front, every entry numbered below iFirstSeqNo; the result is the
    // number of rows shown that went (all from the top).
    qsizetype DropBefore(std::int64_t iFirstSeqNo);
    std::int64_t LastSeqNo() const { return fLastSeqNo; }

    TLogCategories Filter() const { return fFilter; }
    void SetFilter(TLogCategories iFilter);

    const QString& SearchText() const { return fSearchText; }
    void SetSearchText(const QString& iText);

    qsizetype RowCount() const { return qsizetype(fShown.size()); }
    const TSystemLogEntry& Entry(qsizetype iRow) const;
    bool Matches(qsizetype iRow) const;
    // Column 0 "Time" ... 3 "Data".
    QString CellText(qsizetype iRow, int iColumn) const;
    static QStringList ColumnCaptions();

    // The next matching row after iFrom, wrapping round and stopping at iFrom; from -1,
    // the first matching row. None when no row matches.
    std::optional<qsizetype> FindNext(qsizetype iFrom) const;
    // The text lines of the rows, one per line, in row order.
    QString CopyText(QList<qsizetype> iRows) const;

    // The messages of the error entries for the start-up check: none without errors; six
    // or fewer all listed; more, the first five and "+%d more" with the rest.
    struct TErrorSummary {
        qsizetype Count = 0;
        QStringList Lines;
    };
    static std::optional<TErrorSummary> StartupErrors(const QList<TSystemLogEntry>& iEntries);

    // The entries of a stored log file, one JSON object a line; lines that are no entry
    // are skipped. Entries are numbered by line from 0. Raises when the file cannot be
    // read. An empty list once *iCancelled is set.
    static QList<TSystemLogEntry> ReadArchive(
        const QString& iFileName, const std::atomic<bool>* iCancelled = nullptr);

private:
    struct TItem {
        TSystemLogEntry Entry;
        bool Match = false;
    };
    bool ComputeMatch(const TSystemLogEntry& iEntry) const;
    const TItem& ItemOfRow(qsizetype iRow) const;
    void RebuildShown();

    std::deque<TItem> fItems;
    // Rows shown, as positions counted from the first entry ever added.
    std::deque<std::int64_t> fShown;
    std::int64_t fDropped = 0;
    std::int64_t fLastSeqNo = -1;
    TLogCategories fFilter;
    QString fSearchText;
    QStringList fWords;
};
