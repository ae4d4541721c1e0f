#pragma once

// TDBPlaylistSlotDialogs: the playlist page's answers to the slots' questions
// (DBPlaylistSlotPrompts.h) in the program's windows: the Yes/No/Cancel box, the conflict
// dialog (DBPlaylistConflictDialog.h), "Merge Playlists", "Select Playlist" and the message
// and error boxes, all above the page's window. Main thread only.

#include "gui/database/playlists/DBPlaylistSlotPrompts.h"

#include "core/Interface.h"

class IDBAccess;
class IInstanceData;
class QWidget;
class TDBPlaylistSlots;

class TDBPlaylistSlotDialogs : public IDBPlaylistSlotPrompts {
public:
    TDBPlaylistSlotDialogs(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess);
    ~TDBPlaylistSlotDialogs() override;

    TDBSaveChangesAnswer AskSaveChanges(const QString& iQuestion) override;
    int AskConflict(
        const QString& iInstruction, const QString& iContent, const QStringList& iButtons) override;
    bool ResolveManually(TPlaylistMerger& ioMerger) override;
    bool SelectPlaylist(const QString& iStation, TDateTime& ioSlot, int& ioSubPlaylist) override;
    void ShowMessage(const QString& iText) override;
    void ShowError(const QString& iText) override;

    // "Edit Attributes...": the hour's attributes in the attribute editor over the database's
    // playlist standard attributes; OK hands the edited ones to the slots (true).
    bool EditAttributes(TDBPlaylistSlots& ioSlots);

private:
    QWidget* fOwner;
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
};
