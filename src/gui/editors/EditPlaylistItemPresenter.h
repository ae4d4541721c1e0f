#pragma once

// TEditPlaylistItemPresenter: what the item properties dialog holds, without widgets. It
// edits a clone of the item (and of its metadata) and copies the clones back only on a
// commit; it keeps the pages in tab order (ascending priority; a page of equal priority
// added later stands before the earlier ones, so with the factory's order of equal
// priorities they end up reversed), shows the pages that accept the item, and follows the
// clone and the remote controller through its main-thread queue: a change of the clone
// reaches every page that holds the item, "EXTRAPFL CLOSE" and "EXTRAPFL SAVE" end the
// dialog (the latter with a commit, never in a read-only dialog).
//
// The preview pre-listens the clone on the devices of the routing node "CueEditor", on an
// external PFL source control of the playout engine (auto fade-out and cue-out): made on
// the first request (play, END MON, a page asking, a dialog opened for playback), handed
// to every page, dropped by LoadItem and with the presenter. Its messages reach the
// presenter through the same queue; the GUI reads its state and position, never waiting
// for the audio to play.
//
// The active tab of dialogs of mode omDefault is kept in the preferences ("preferences",
// "EditPlaylistItemDialog", "ActivePage", a page class ID). Main thread only.

#include "gui/framework/EditPlaylistItemPageProtocol.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class IBaseMessage;
class IDatabase;
class IFilePlaylistItem;
class IInstanceData;
class IObservable;
class IPlaylistItem;
class IPlaylistItemMetadata;
class ISourceControl;
class TVCLMessageQueue;

enum TEditPlaylistItemOpenMode { omDefault, omFirst, omPlayback };

// What the playback panel shows.
struct TEditPlaylistItemPlayback {
    // The loaded item is playable.
    bool PanelVisible = false;
    // The pause image (the preview plays or fades), else the play image.
    bool Pausable = false;
    // A cueable preview exists.
    bool BarEnabled = false;
    // The loaded item is cueable.
    bool EndMonEnabled = false;
};

// Which entries of the export menu apply to the loaded item.
struct TEditPlaylistItemExports {
    // A file item whose file is no URL: its tag and its QMD side-car file.
    bool Tag = false;
    bool QMD = false;
    // The item's database can save items back (dcUpdateItem).
    bool Database = false;
    bool RereadTag = false;
    bool RereadQMD = false;
    // The item comes from a configured database.
    bool RereadDatabase = false;
    bool Any() const { return Tag || QMD || Database || RereadTag || RereadQMD || RereadDatabase; }
};

// The position bar runs from 0 to kPlaybackBarRange; its last step, like the one before,
// means the end.
constexpr int kPlaybackBarRange = 1001;

struct TEditPlaylistItemPageEntry {
    QString ClassID;
    // The tab caption.
    QString Caption;
    std::int32_t Priority = 0;
    TEditPlaylistItemPageProtocol* Page = nullptr;
    // Whether the page accepts the loaded item (its tab is shown).
    bool Visible = false;
};

class TEditPlaylistItemPresenter {
public:
    // Asked with the consistency warnings of the clone: true to commit anyway ("Ignore").
    using TWarningAnswer = std::function<bool(const QStringList& iWarnings)>;
    // Asked when the item changed elsewhere since it was loaded (or last committed): true
    // to overwrite those changes with the dialog's.
    using TChangedAnswer = std::function<bool()>;
    // Before the copy back: the handler may clear ioAllowed to keep the dialog where it is
    // with nothing copied.
    using TSaveEvent = std::function<void(bool& ioAllowed)>;
    // iSave: the remote asked to save (the commit has succeeded), else to close.
    using TRemoteCloseEvent = std::function<void(bool iSave)>;

    TEditPlaylistItemPresenter(const Ref<IInstanceData>& iInstance,
        TEditPlaylistItemOpenMode iOpenMode, bool iReadOnly, bool iAllowPrevNext);
    // Releases the item of every page.
    ~TEditPlaylistItemPresenter();
    TEditPlaylistItemPresenter(const TEditPlaylistItemPresenter&) = delete;
    TEditPlaylistItemPresenter& operator=(const TEditPlaylistItemPresenter&) = delete;

    // Places the page by its priority; returns its tab index.
    int AddPage(const TEditPlaylistItemPageEntry& iEntry);
    const std::vector<TEditPlaylistItemPageEntry>& Pages() const { return fPages; }
    QStringList VisibleCaptions() const;

    // Clones the item and the metadata (none keeps the metadata clone of the item before)
    // and loads the pages that accept the item; the others release theirs and are hidden.
    void LoadItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata);
    // The pages load the clone again (after it was re-read).
    void ReloadPages();

    // The pages write into the clone; with consistency warnings the answer decides, and
    // so it does when the item changed elsewhere meanwhile; the save handler may veto;
    // then the clone is copied into the item (and the metadata clone into the metadata)
    // and "AFTEREDITPLAYLISTITEM" is broadcast with the item. False: nothing was copied
    // or broadcast, nothing may go on.
    bool Commit();
    // "EXTRAPFL CLOSE" / "EXTRAPFL SAVE" (and "EXTRAPFL SAVE TAG" / "QMD", run when the
    // entry applies to the item): what a remote command asks of the dialog; true when the
    // command was one of them.
    bool Execute(const QString& iCommand);

    // The tab the dialog shows first: in omDefault the saved page's when it is shown, in
    // omPlayback the first shown default-playback page; else (or when there is none) the
    // first shown tab.
    int InitialPage() const;
    int ActivePage() const { return fActivePage; }
    // A hidden or unknown tab makes the first tab active.
    void SetActivePage(int iIndex);
    // In omDefault: the active page's class ID into the preferences.
    void SaveActivePage();

    // The preview, made when there is none (and handed to the pages); an exception of
    // the engine (no device for "CueEditor", an item that builds no source) passes on and
    // leaves none.
    Ref<ISourceControl> WantSourceControl();
    // Drops the preview: every page lets go of it and of the item's file.
    void ReleaseSourceControl();
    const Ref<ISourceControl>& SourceControl() const { return fSourceControl; }
    // Play/Pause: pauses a playing (or fading) preview, else plays it (made if needed).
    void PlaybackClick();
    // The last iSeconds of the item (made if needed).
    void EndMonClick(double iSeconds = 10);
    // The bar was moved to iPosition: a cueable preview seeks to that share of its
    // duration (whole seconds) and plays.
    void SeekTo(int iBarPosition);
    // Where the timer puts the bar: the ceiling of the preview's share played, in
    // thousandths; -1 without a cueable preview of some duration.
    int TimerBarPosition() const;
    TEditPlaylistItemPlayback Playback() const;
    // A dialog opened for playback starts the preview of a playable item: the last ten
    // seconds of a cueable one with iEndMon, else from its start. The error text of a
    // failed start ("Error starting playback: ..."), empty when it started or nothing was
    // to play.
    QString StartPlayback(bool iEndMon);
    // The preview's state changed (a message of the preview).
    void SetOnPlaybackChange(std::function<void()> iHandler)
    {
        fOnPlaybackChange = std::move(iHandler);
    }

    TEditPlaylistItemExports Exports() const;
    // The exports and re-reads work on the clone (the pages are saved into it first, and
    // reload after a re-read), so their result is committed by OK. A failure passes on.
    // The tag export lets go of the preview while it writes and plays a preview that was
    // playing on from where it was.
    void ExportTag();
    void ExportQMD();
    // Saves the clone to the item's database (one statement's work there, on this thread).
    void ExportDatabase();
    // The item's database and database ID stay as they were.
    void RereadTag();
    void RereadQMD();
    void RereadDatabase();
    // A remote command failed (the text of the failure).
    void SetOnError(std::function<void(const QString&)> iHandler)
    {
        fOnError = std::move(iHandler);
    }
    // After every export ("Done").
    void SetOnExported(std::function<void()> iHandler) { fOnExported = std::move(iHandler); }

    // The clone's title and artist ("Title - Artist", the title alone without artist).
    QString Caption() const;
    bool ReadOnly() const { return fReadOnly; }
    TEditPlaylistItemOpenMode OpenMode() const { return fOpenMode; }
    bool AllowPrevNext() const { return fAllowPrevNext; }
    bool IsNew() const { return fIsNew; }
    void SetIsNew(bool iValue) { fIsNew = iValue; }
    bool CanCommit() const { return !fReadOnly; }
    // Previous and Next: never for a new item or in a read-only dialog.
    bool CanNavigate() const { return !fIsNew && !fReadOnly; }

    const Ref<IPlaylistItem>& Item() const { return fItem; }
    const Ref<IPlaylistItemMetadata>& Metadata() const { return fMetadata; }
    const Ref<IPlaylistItem>& ClonedItem() const { return fClonedItem; }
    const Ref<IPlaylistItemMetadata>& ClonedMetadata() const { return fClonedMetadata; }

    void SetWarningAnswer(TWarningAnswer iAnswer) { fWarningAnswer = std::move(iAnswer); }
    // None: a changed item is never overwritten.
    void SetChangedAnswer(TChangedAnswer iAnswer) { fChangedAnswer = std::move(iAnswer); }
    void SetOnSave(TSaveEvent iHandler) { fOnSave = std::move(iHandler); }
    void SetOnRemoteClose(TRemoteCloseEvent iHandler) { fOnRemoteClose = std::move(iHandler); }
    // The caption changed (the clone changed).
    void SetOnCaptionChange(std::function<void()> iHandler)
    {
        fOnCaptionChange = std::move(iHandler);
    }

private:
    void SavePages();
    // The clone's file item, or none.
    Ref<IFilePlaylistItem> ClonedFile() const;
    void KeepingDatabase(const std::function<void()>& iRead);
    void HandleMessage(const Ref<IBaseMessage>& iMessage);
    void Observe(const Ref<IInterface>& iObject, bool iOn);
    QString SavedPageID() const;

    Ref<IInstanceData> fInstance;
    TEditPlaylistItemOpenMode fOpenMode;
    bool fReadOnly;
    bool fAllowPrevNext;
    bool fIsNew = false;
    std::vector<TEditPlaylistItemPageEntry> fPages;
    int fActivePage = -1;
    Ref<IPlaylistItem> fItem;
    Ref<IPlaylistItemMetadata> fMetadata;
    Ref<IPlaylistItem> fClonedItem;
    Ref<IPlaylistItemMetadata> fClonedMetadata;
    // The item's hash when it was loaded or last committed.
    QString fItemHash;
    Ref<ISourceControl> fSourceControl;
    Ref<IDatabase> fDatabase;
    Ref<IInterface> fRemoteController;
    std::unique_ptr<TVCLMessageQueue> fQueue;
    TWarningAnswer fWarningAnswer;
    TChangedAnswer fChangedAnswer;
    TSaveEvent fOnSave;
    TRemoteCloseEvent fOnRemoteClose;
    std::function<void()> fOnCaptionChange;
    std::function<void()> fOnPlaybackChange;
    std::function<void()> fOnExported;
    std::function<void(const QString&)> fOnError;
};
