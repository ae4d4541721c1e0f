#pragma once

// The playlist slots' prompts for tests in which nothing is to be asked: the save question
// gets the answer set here, the other questions Cancel, and what the slots tell is kept.

#include "gui/database/playlists/DBPlaylistSlotPrompts.h"

#include <QStringList>

class TDBQuietSlotPrompts : public IDBPlaylistSlotPrompts {
public:
    TDBSaveChangesAnswer AskSaveChanges(const QString&) override { return SaveAnswer; }
    int AskConflict(const QString&, const QString&, const QStringList&) override { return -1; }
    bool ResolveManually(TPlaylistMerger&) override { return false; }
    bool SelectPlaylist(const QString&, TDateTime&, int&) override { return false; }
    void ShowMessage(const QString& iText) override { Told << iText; }
    void ShowError(const QString& iText) override { Told << iText; }

    TDBSaveChangesAnswer SaveAnswer = scaCancel;
    QStringList Told;
};
