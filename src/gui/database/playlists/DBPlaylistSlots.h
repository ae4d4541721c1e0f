#pragma once

// TDBPlaylistSlots: the logic of the playlist page: which stored playlist is open (the
// station, the slot, that is the start of the hour, and the sub-playlist), loading it with
// its version record and the hour's attributes, whether it was changed, asking to save, and
// the save itself. A save the database refuses because another user saved the hour meanwhile
// (409) fetches the stored playlist and merges it three ways with the playlist as loaded and
// as edited (playlist/merge/PlaylistMerger.h): changes of different entries merge silently;
// changes of the same entry ask the user (the conflict dialog: keep mine, theirs, both, the
// merge dialog, or cancel, which stores nothing), then the save is repeated.
//
// Edits of Content (by the playlist view) are found by its hash; attribute edits count too,
// and a save stores the attributes after the playlist. A save that fails keeps the edits
// and the slot; a load that fails clears the page and leaves it unmodified, so nothing
// loaded for another hour can be filed under the new one. A save of the shown hour by
// another program, announced over the network, reloads an unchanged playlist and merges
// into a changed one.
//
// The page that hosts it passes the user's navigation (Previous, Next, "Go To...", the date
// and hour, the sub-playlist tabs) and the messages of its queue here, shows Content, the
// slot and AttributesText, and enables Save by CanSave. Main thread only.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IBaseMessage;
class IDBAccess;
class IDBPlaylistSlotPrompts;
class IDatabasePlaylist;
class IInstanceData;
class IPlaylistVersionInfo;
class IStandardAttributeList;
class IStrings;

class TDBPlaylistSlots {
public:
    static constexpr int kConflictSaveAnyway = 0;
    static constexpr int kConflictDiscardMine = 1;
    static constexpr int kConflictKeepBoth = 2;
    static constexpr int kConflictResolveManually = 3;
    static constexpr int kConflictCancel = 4;

    TDBPlaylistSlots(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
        IDBPlaylistSlotPrompts& iPrompts);
    ~TDBPlaylistSlots();
    TDBPlaylistSlots(const TDBPlaylistSlots&) = delete;
    TDBPlaylistSlots& operator=(const TDBPlaylistSlots&) = delete;

    // The start of the hour nearest iSlot, so that a slot a rounding error off (midnight
    // a hair before the day) names its hour exactly.
    static TDateTime RoundSlot(TDateTime iSlot);

    const QString& Station() const { return fStation; }
    // Reloads the same slot with force, after asking to save; false on Cancel.
    bool SetStation(const QString& iStation);
    TDateTime Slot() const { return fSlot; }
    int SubPlaylist() const { return fSubPlaylist; }
    const Ref<IDatabasePlaylist>& Content() const { return fContent; }
    const Ref<IDatabasePlaylist>& OrigContent() const { return fOrigContent; }
    const Ref<IPlaylistVersionInfo>& VersionInfo() const { return fVersionInfo; }
    // The hour's attributes (name=value); the caller reads, SetAttributes writes.
    const Ref<IStrings>& Attributes() const { return fAttributes; }

    // True when it loaded. Unless forced, the slot shown does nothing and another one asks to
    // save first (false on Cancel).
    bool LoadPlaylistSlot(int iSubPlaylist, bool iForce, TDateTime iSlot);
    bool Previous();
    bool Next();
    // Asks to save, then "Select Playlist": the hour chosen there, or the shown one again
    // (the dialog may have changed stored playlists).
    bool GoTo();

    bool IsPlaylistModified();
    // Save is offered for DJs and above while the playlist is modified.
    bool CanSave();
    // False on Cancel, and when Yes was answered but the save failed.
    bool AskSaveChanges();
    // True when stored; false when the user cancelled a conflict or the save failed (both
    // reported), with the edits kept.
    bool Save();
    // Merges the stored playlist into Content (true), or leaves everything as it was.
    bool SavePlaylistResolvingConflicts();

    // The edited attributes: they replace the hour's and count as a change.
    void SetAttributes(const Ref<IStrings>& iAttributes);
    // "Name: value" joined by ", ", a standard attribute's value in its display form.
    QString AttributesText(const Ref<IStandardAttributeList>& iStandard) const;

    // A message of the page's queue: a save of the shown hour announced by another program.
    void HandleMessage(const Ref<IBaseMessage>& iMessage);

    // The conflict dialog's texts for the stored version record.
    static QString ConflictInstruction();
    static QString ConflictContent(const Ref<IPlaylistVersionInfo>& iStored);
    static QStringList ConflictButtons();

private:
    void ClearContent();
    void Loaded();

    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    IDBPlaylistSlotPrompts& fPrompts;
    QString fStation;
    TDateTime fSlot = 0;
    int fSubPlaylist = 0;
    bool fLoadedOnce = false;
    Ref<IDatabasePlaylist> fContent;
    Ref<IDatabasePlaylist> fOrigContent;
    Ref<IPlaylistVersionInfo> fVersionInfo;
    QString fHash;
    bool fHashDiffers = false;
    Ref<IStrings> fAttributes;
    bool fAttributesChanged = false;
};
