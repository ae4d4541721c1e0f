#pragma once

// TPlaylistViewCommands: the command words of one playlist view, as they arrive in
// "EXECUTE" messages from the remote controller: "PLAYLIST <n> ..." for the view's
// playlist (n counted from 1) and "PLAYER <n>-<m> LOAD". Command words are compared
// exactly (letter case counts); the option and timing keys inside them without regard to
// the case of ASCII letters. The first command that matches is run; one whose conditions
// do not hold (no focused item, an index at the edge, an unknown key, a player out of
// range) does nothing. Main thread only.

#include "core/Interface.h"

#include <QString>

class IPlaylistViewCommandTarget;
class IPlaylistAdvertisingUpdate;
class TPlaylistViewItemActions;

class TPlaylistViewCommands {
public:
    TPlaylistViewCommands(IPlaylistViewCommandTarget& iView, TPlaylistViewItemActions& iActions);

    // True when the command was one of the view's (whether or not it could act).
    bool Execute(const QString& iCommand);

private:
    bool ExecuteFixed(const QString& iWords);
    bool ExecutePattern(
        const QString& iCommand, const QString& iPlaylistPrefix, const QString& iPlayerPrefix);
    void MoveFocused(int iHow);
    void MoveCursor(int iStep);
    void CursorCurrent();
    void ExtraPFL(int iHow);

    IPlaylistViewCommandTarget& fView;
    TPlaylistViewItemActions& fActions;
};
