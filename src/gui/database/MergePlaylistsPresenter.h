#pragma once

// TMergePlaylistsPresenter: what "Merge Playlists" shows and does, without widgets, over a
// merger that the caller owns and has compared (gui/database's window resolves a save
// conflict with it): a row per merge row with the local and the remote side (the base's
// item where a side has none), how each side differs from the base, the action chosen for
// a row with an item conflict, the automatic resolutions, and the merged playlist, kept
// whenever the merge succeeds; Save is allowed exactly while it does. Main thread only.

#include "playlist/merge/MergeTypes.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IPlaylist;
class TPlaylistMerger;

enum TMergeColumn { mcLocal, mcRemote, mcAction };

class TMergePlaylistsPresenter {
public:
    // The merger must outlive the presenter.
    explicit TMergePlaylistsPresenter(TPlaylistMerger& iMerger);

    // The captions of the resolutions in value order, "Select..." first.
    static QStringList ResolutionCaptions();

    int RowCount() const;
    QString CellText(int iRow, TMergeColumn iColumn) const;
    // How the local or remote side of the row differs from the base.
    TDiffState SideState(int iRow, TMergeColumn iColumn) const;
    bool HasItemConflict(int iRow) const;
    TConflictResolution Resolution(int iRow) const;

    // The row's item resolution (crUnknown makes it open again); then the merge is tried.
    void SetResolution(int iRow, TConflictResolution iResolution);
    // Every item conflict, resolved by hand or not, takes iResolution.
    void AutoResolve(TConflictResolution iResolution);

    bool CanSave() const { return fCanSave; }
    // The last merge that succeeded; none before one did.
    const Ref<IPlaylist>& Result() const { return fResult; }

private:
    void Update();

    TPlaylistMerger& fMerger;
    Ref<IPlaylist> fResult;
    bool fCanSave = false;
};
