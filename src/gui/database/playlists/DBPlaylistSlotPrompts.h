#pragma once

// IDBPlaylistSlotPrompts: what the playlist slots (gui/database/playlists/DBPlaylistSlots.h)
// ask the user and tell them, so that the slots' logic runs without windows: the window's
// implementation (DBPlaylistSlotDialogs.h) shows the program's boxes and dialogs. Main
// thread only.

#include "core/DateTimeRoutines.h"

#include <QString>
#include <QStringList>

class TPlaylistMerger;

enum TDBSaveChangesAnswer { scaYes, scaNo, scaCancel };

class IDBPlaylistSlotPrompts {
public:
    virtual ~IDBPlaylistSlotPrompts() = default;

    // "Playlist has been modified. Save it?" with Yes, No and Cancel.
    virtual TDBSaveChangesAnswer AskSaveChanges(const QString& iQuestion) = 0;
    // The conflict dialog: the index of the button pressed, -1 when it was closed.
    virtual int AskConflict(
        const QString& iInstruction, const QString& iContent, const QStringList& iButtons)
        = 0;
    // The merge dialog over the merger: true for Save.
    virtual bool ResolveManually(TPlaylistMerger& ioMerger) = 0;
    // "Select Playlist" of the station from the slot and sub-playlist shown: true with the
    // hour chosen.
    virtual bool SelectPlaylist(const QString& iStation, TDateTime& ioSlot, int& ioSubPlaylist) = 0;
    virtual void ShowMessage(const QString& iText) = 0;
    // A failed request, with the failure's text.
    virtual void ShowError(const QString& iText) = 0;
};
