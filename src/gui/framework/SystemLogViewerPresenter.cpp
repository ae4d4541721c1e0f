/*
 * Keeps the log entries in order of arrival and, beside them, the positions of those that pass the
 * filter; a row number is an index into the latter. Positions count from the first entry ever
 * added, so dropping old entries leaves the remaining ones valid. The match flag is stored per
 * entry and computed on adding or when the search changes, so painting only reads it.
 */
#include "gui/framework/SystemLogViewerPresenter.h"

#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QFile>

#include <algorithm>

namespace {

const TLogCategories kAllCategories = TLogCategories::FromBits(0x7F);

} // namespace

// Debug entries are hidden at first but still stored. The copy leaves the constant unchanged.
TSystemLogViewerPresenter::TSystemLogViewerPresenter()
    : fFilter(TLogCategories(kAllCategories).Exclude(lcDebug))
{
}

qsizetype TSystemLogViewerPresenter::AddEntries(const QList<TSystemLogEntry>& iEntries)
{
    qsizetype shown = 0;
    for (const TSystemLogEntry& e : iEntries) {
        // Taken before the push: with 10 entries dropped and 5 held, the new one gets position 15.
        const std::int64_t position = fDropped + std::int64_t(fItems.size());
        fItems.push_back(TItem { e, fWords.isEmpty() ? false : ComputeMatch(e) });
        if (fFilter.Contains(e.LogLevel)) {
            fShown.push_back(position);
            ++shown;
        }
        fLastSeqNo = e.SeqNo;
    }
    return shown;
}

qsizetype TSystemLogViewerPresenter::DropBefore(std::int64_t iFirstSeqNo)
{
    // Stops at the first entry that stays, so it relies on ascending sequence numbers.
    while (!fItems.empty() && fItems.front().Entry.SeqNo < iFirstSeqNo) {
        fItems.pop_front();
        ++fDropped;
    }
    qsizetype rows = 0;
    // fShown is ascending, so the rows of dropped entries are all at its front.
    while (!fShown.empty() && fShown.front() < fDropped) {
        fShown.pop_front();
        ++rows;
    }
    return rows;
}

void TSystemLogViewerPresenter::SetFilter(TLogCategories iFilter)
{
    fFilter = iFilter;
    RebuildShown();
}

void TSystemLogViewerPresenter::SetSearchText(const QString& iText)
{
    fSearchText = iText;
    fWords = iText.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The test for no words matters: ComputeMatch is true for an empty word list, and clearing the
    // search would mark everything.
    for (TItem& item : fItems)
        item.Match = !fWords.isEmpty() && ComputeMatch(item.Entry);
}

const TSystemLogEntry& TSystemLogViewerPresenter::Entry(qsizetype iRow) const
{
    return ItemOfRow(iRow).Entry;
}

bool TSystemLogViewerPresenter::Matches(qsizetype iRow) const
{
    return ItemOfRow(iRow).Match;
}

QString TSystemLogViewerPresenter::CellText(qsizetype iRow, int iColumn) const
{
    // The row must be valid, even for an unknown column; nothing checks it here.
    const TSystemLogEntry& e = Entry(iRow);
    switch (iColumn) {
    case 0:
        return FormatDateTime(QStringLiteral("ddddd ttt"), e.Timestamp);
    case 1:
        return TEnum<TLogCategory>::ToCaption(e.LogLevel);
    case 2:
        return e.LogMessage;
    case 3:
        return e.Data ? e.Data->AsJSon(false) : QString();
    default:
        return {};
    }
}

QStringList TSystemLogViewerPresenter::ColumnCaptions()
{
    return { _("Time"), _("Level"), _("Message"), _("Data") };
}

std::optional<qsizetype> TSystemLogViewerPresenter::FindNext(qsizetype iFrom) const
{
    const qsizetype n = RowCount();
    if (n == 0)
        return std::nullopt;
    // An iFrom outside the rows starts the search at row 0 and covers all of them.
    const qsizetype start = iFrom < 0 || iFrom >= n ? -1 : iFrom;
    for (qsizetype step = 1; step <= n; ++step) {
        // Wraps at the end: with four rows and iFrom 2 it tries 3, 0 and 1, then stops without
        // testing row 2 itself.
        const qsizetype row = start < 0 ? step - 1 : (start + step) % n;
        if (start >= 0 && row == start)
            break;
        if (Matches(row))
            return row;
    }
    return std::nullopt;
}

QString TSystemLogViewerPresenter::CopyText(QList<qsizetype> iRows) const
{
    // Sorts its own copy, so the text follows row order, not the order of selection.
    std::sort(iRows.begin(), iRows.end());
    QStringList lines;
    for (qsizetype row : iRows)
        if (row >= 0 && row < RowCount())
            lines.append(SystemLogEntryToText(Entry(row)));
    return lines.join(QLatin1Char('\n'));
}

std::optional<TSystemLogViewerPresenter::TErrorSummary> TSystemLogViewerPresenter::StartupErrors(
    const QList<TSystemLogEntry>& iEntries)
{
    TErrorSummary r;
    for (const TSystemLogEntry& e : iEntries) {
        if (e.LogLevel != lcError)
            continue;
        if (++r.Count <= 6)
            r.Lines.append(e.LogMessage);
    }
    if (r.Count == 0)
        return std::nullopt;
    // The sixth line gives way to the remainder: 8 errors show five messages and "+3 more", while
    // exactly 6 show all six.
    if (r.Count > 6) {
        r.Lines.removeLast();
        r.Lines.append(_("+%1 more").arg(r.Count - 5));
    }
    return r;
}

QList<TSystemLogEntry> TSystemLogViewerPresenter::ReadArchive(
    const QString& iFileName, const std::atomic<bool>* iCancelled)
{
    QFile file(iFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\": %2").arg(iFileName, file.errorString()));
    QList<TSystemLogEntry> entries;
    std::int64_t line = 0;
    while (!file.atEnd()) {
        // Polled once per line; cancelling discards what was read so far. A null pointer means it
        // cannot be cancelled.
        if (iCancelled && *iCancelled)
            return {};
        const QByteArray text = file.readLine().trimmed();
        if (text.isEmpty())
            continue;
        Ref<IPersistentObject> object;
        try {
            const Ref<IPersistentStorage> value = JSONUtf8ToPersistentStorage(text);
            if (value && value->GetType() == ptObject)
                object = value->AsObject();
        } catch (const Exception&) {
        }
        // Lines that do not parse, or hold no JSON object, are skipped, so one damaged line does
        // not lose the rest.
        if (!object)
            continue;
        TSystemLogEntry e;
        // Counts accepted entries from 0; skipped lines use no number.
        e.SeqNo = line++;
        SystemLogEntryFromPersistent(object, e);
        entries.append(e);
    }
    return entries;
}

// Every word must occur somewhere, in any order and also inside longer words: "disk err" fits
// "Error on disk 2".
bool TSystemLogViewerPresenter::ComputeMatch(const TSystemLogEntry& iEntry) const
{
    const QString text = SystemLogEntryToText(iEntry).toLower();
    return std::all_of(
        fWords.begin(), fWords.end(), [&](const QString& w) { return text.contains(w); });
}

const TSystemLogViewerPresenter::TItem& TSystemLogViewerPresenter::ItemOfRow(qsizetype iRow) const
{
    // Position 15 with 10 entries dropped is fItems[5].
    return fItems[std::size_t(fShown[std::size_t(iRow)] - fDropped)];
}

void TSystemLogViewerPresenter::RebuildShown()
{
    fShown.clear();
    for (std::size_t i = 0; i < fItems.size(); ++i)
        if (fFilter.Contains(fItems[i].Entry.LogLevel))
            fShown.push_back(fDropped + std::int64_t(i));
}
