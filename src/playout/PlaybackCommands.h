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
// what went wrong and leave the list as it was. A database ID must have the ID form
// (letters, digits, "-" and "_", at most 64): anything else is refused and logged, so no
// remote text reaches the database's requests as more than one ID.
//
// Threads: the control's message thread, under its lock (inside the queue's update).

#include <QRegularExpression>
#include <QString>

class TPlaybackControl;

class TPlaybackCommands {
public:
    explicit TPlaybackCommands(TPlaybackControl& iOwner);

    // Runs one command text; whether the text named a command of this control.
    bool Execute(const QString& iText);

    // Whether iID has the form of a database ID.
    static bool IsDatabaseID(const QString& iID);

private:
    enum TListCommand { lcLoad, lcInsert, lcAppend, lcAddFile, lcInsertFile, lcAddID, lcInsertID };

    bool ExecuteAutomation(const QString& iCommand);
    bool ExecutePlaylist(const QString& iText);
    void SwitchOption(const QString& iName, const QString& iMode);
    void RunErrorCheck();
    void RunListCommand(TListCommand iCommand, const QString& iName);

    TPlaybackControl& fOwner;
    QString fAutomationPrefix;
    QString fPlaylistPrefix;
    QRegularExpression fSwap;
    QRegularExpression fOption;
    QRegularExpression fListCommands[7];
};
