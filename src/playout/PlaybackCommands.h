#pragma once

// TPlaybackCommands: the command texts a playback control answers, as they arrive in
// "EXECUTE" messages of the remote controller. For the control with index p the prefixes
// are "AUTOMATION <p+1> " and "PLAYLIST <p+1> "; "ALL PLAYERS " commands reach every
// control. Texts are compared exactly (letter case counts), in this order:
//
//   AUTOMATION n ON | OFF | ON/OFF | PLAY | NEXT | FORCENEXT | STOP | BREAK
//   PLAYLIST n NEXT                      start the next loaded player (assist mode)
//   PLAYLIST n SWAP a b                  exchange the items of players a and b (from 1)
//   PLAYLIST n OPTION <key> ON|OFF|ON/OFF  one option (the key without letter case;
//                                        AllowAutomation cannot be switched)
//   PLAYLIST n CHECK                     the error check, its result in the system log
//   PLAYLIST n CLEAR
//   PLAYLIST n LOAD|INSERT|APPEND <playlist file>
//   PLAYLIST n ADDFILE|INSERTFILE <file>
//   PLAYLIST n ADDID|INSERTID <database ID>
//   ALL PLAYERS <player command word>    START, STOP, PFL ON/OFF ...
//
// Inserting puts the items at the control's next index. The file and ID commands log
// what went wrong and leave the list as it was. The list and file commands read their
// file on a thread of their own, outside the control's lock, and the control takes the
// result over with "PLAYBACKCONTROL_LISTREAD" in one short update at the end; the
// commands that reach the control meanwhile wait and run in their order after it. A database ID
// must have the ID form (letters, digits, "-" and "_", at most 64): anything else is refused and
// logged, so no remote text reaches the database's requests as more than one ID.
//
// Threads: the control's message thread, under its lock (inside the queue's update); the reading
// thread only reads and posts.

#include <QRegularExpression>
#include <QString>

#include <deque>
#include <memory>
#include <thread>

class TPlaybackControl;

class TPlaybackCommands {
public:
    explicit TPlaybackCommands(TPlaybackControl& iOwner);
    // Waits for a read still running; its result is dropped.
    ~TPlaybackCommands();
    TPlaybackCommands(const TPlaybackCommands&) = delete;
    TPlaybackCommands& operator=(const TPlaybackCommands&) = delete;

    // Runs one command text; whether the text named a command of this control.
    bool Execute(const QString& iText);
    // Takes over what the reading thread read ("PLAYBACKCONTROL_LISTREAD"), then runs the
    // commands that waited for it.
    void FinishRead();
    // Lets go of the list the last FinishRead took over, after the control's lock was let
    // go: a long list's places are freed without holding the control.
    void ReleaseFinishedRead() { fFinished.reset(); }

    // Whether iID has the form of a database ID.
    static bool IsDatabaseID(const QString& iID);

private:
    enum TListCommand { lcLoad, lcInsert, lcAppend, lcAddFile, lcInsertFile, lcAddID, lcInsertID };

    bool ExecuteAutomation(const QString& iCommand);
    bool ExecutePlaylist(const QString& iText);
    void SwitchOption(const QString& iName, const QString& iMode);
    void RunErrorCheck();
    void RunListCommand(TListCommand iCommand, const QString& iName);
    // Whether the text is meant for this control (one of its prefixes or every control's).
    bool IsForThisControl(const QString& iText) const;
    struct TRead;
    // Reads a list or a file on the reading thread.
    void StartRead(TListCommand iCommand, const QString& iName);

    TPlaybackControl& fOwner;
    std::shared_ptr<TRead> fRead;
    std::shared_ptr<TRead> fFinished;
    std::thread fReader;
    std::deque<QString> fWaiting;
    QString fAutomationPrefix;
    QString fPlaylistPrefix;
    QRegularExpression fSwap;
    QRegularExpression fOption;
    QRegularExpression fListCommands[7];
};
