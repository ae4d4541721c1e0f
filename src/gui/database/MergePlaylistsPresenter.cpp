/*
 * Translates a merger's rows into texts, states and resolutions for the dialog, and passes choices
 * back to it. The resolutions are stored in the merger itself, so the caller sees them after the
 * dialog is closed. Each change made through the presenter ends in Update, which tries the merge
 * again and sets whether saving is allowed.
 */
#include "gui/database/MergePlaylistsPresenter.h"

#include "playlist/merge/PlaylistMerger.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/DateTimeRoutines.h"

#include "platform/i18n/Translate.h"

namespace {

// A hard or soft timed item at half past eight reads "08:30:00: Artist - Title", a backtimed one
// "<< Artist - Title". Without an artist the title stands alone; a null item gives an empty text.
QString ItemText(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return {};
    const QString artist = iItem->GetArtist();
    QString text = artist.isEmpty() ? iItem->GetTitle()
                                    : QStringLiteral("%1 - %2").arg(artist, iItem->GetTitle());
    const TTiming timing = iItem->GetTiming();
    if (timing == timHard || timing == timSoft)
        text = FormatDateTime(QStringLiteral("hh:nn:ss"), iItem->GetFixTime())
            + QStringLiteral(": ") + text;
    else if (timing == timBacktimed)
        text = QStringLiteral("<< ") + text;
    return text;
}

// Any column but mcLocal counts as the remote side, so callers deal with mcAction first.
TMergeSide SideOf(TMergeColumn iColumn)
{
    return iColumn == mcLocal ? msOurs : msTheirs;
}

} // namespace

TMergePlaylistsPresenter::TMergePlaylistsPresenter(TPlaylistMerger& iMerger)
    : fMerger(iMerger)
{
    Update();
}

QStringList TMergePlaylistsPresenter::ResolutionCaptions()
{
    return { _("Select..."), _("Keep local change"), _("Keep remote change"),
        _("Keep both items") };
}

int TMergePlaylistsPresenter::RowCount() const
{
    return fMerger.Count();
}

QString TMergePlaylistsPresenter::CellText(int iRow, TMergeColumn iColumn) const
{
    TDiffItem& row = fMerger.Item(iRow);
    if (iColumn == mcAction)
        return row.Conflict[icItem] ? ResolutionCaptions().value(row.Resolution[icItem])
                                    : QString();
    const Ref<IPlaylistItem>& item = row.SideInfo[SideOf(iColumn)].Item;
    // A side that removed the item still shows the base's text, so the user can see what was
    // removed.
    return ItemText(item ? item : row.SideInfo[msBase].Item);
}

TDiffState TMergePlaylistsPresenter::SideState(int iRow, TMergeColumn iColumn) const
{
    if (iColumn == mcAction)
        return dsNone;
    return fMerger.Item(iRow).SideInfo[SideOf(iColumn)].DiffState[msBase];
}

bool TMergePlaylistsPresenter::HasItemConflict(int iRow) const
{
    return fMerger.Item(iRow).Conflict[icItem];
}

TConflictResolution TMergePlaylistsPresenter::Resolution(int iRow) const
{
    return fMerger.Item(iRow).Resolution[icItem];
}

void TMergePlaylistsPresenter::SetResolution(int iRow, TConflictResolution iResolution)
{
    if (!HasItemConflict(iRow))
        return;
    fMerger.Item(iRow).Resolution[icItem] = iResolution;
    Update();
}

void TMergePlaylistsPresenter::AutoResolve(TConflictResolution iResolution)
{
    fMerger.AutoResolve(icItem, iResolution);
    Update();
}

void TMergePlaylistsPresenter::Update()
{
    // The attempt goes into a local reference, so a failed merge leaves the last good result in
    // place. For that reason fCanSave, not a non-null fResult, tells whether the current choices
    // merge.
    Ref<IPlaylist> merged;
    fCanSave = fMerger.TryMerge(merged);
    if (fCanSave)
        fResult = merged;
}
