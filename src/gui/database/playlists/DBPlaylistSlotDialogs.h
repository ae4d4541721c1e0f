#pragma once

// TDBPlaylistSlotDialogs: the playlist page's answers to the slots' questions
// (DBPlaylistSlotPrompts.h) in the program's windows: the Yes/No/Cancel box, the conflict
// dialog (CreatePlaylistConflictBox), "Merge Playlists", "Select Playlist" and the message
// and error boxes, all above the page's window. Main thread only.

#include "gui/database/playlists/DBPlaylistSlotPrompts.h"

#include "core/Interface.h"

class IDBAccess;
class IInstanceData;
class QMessageBox;
class QWidget;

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

private:
    QWidget* fOwner;
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
};

// The conflict dialog, made but not shown (for the caller to free): the instruction, the
// content's lines (kept apart by carriage returns) and the buttons in order, the first the
// default.
QMessageBox* CreatePlaylistConflictBox(
    const QString& iInstruction, const QString& iContent, const QStringList& iButtons);
