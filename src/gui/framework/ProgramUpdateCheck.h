#pragma once

// The program's update check as the windows reach it: the run mode installs what its
// checker answers (the signed update feed it reads), the windows run it off their thread
// and show the answer. Without an installed check the windows offer none. Main thread
// only, except the installed functions, which run on a pool thread.

#include <QString>

#include <functional>

class QObject;
class QWidget;

struct TProgramUpdateAnswer {
    bool Failed = false;
    bool UpdateAvailable = false;
    // For the user: the release offered, that the program is up to date, or why the check
    // failed.
    QString Message;
};

struct TProgramUpdateCheck {
    // Reads the feed and compares; blocks for the transfer.
    std::function<TProgramUpdateAnswer()> Check;
    // Whether checks run by themselves (the user's setting).
    std::function<bool()> Automatic;
};

// Replaces the installed check (an empty one: none).
void SetProgramUpdateCheck(TProgramUpdateCheck iCheck);
bool HasProgramUpdateCheck();

// Checks on a pool thread; back on iContext's thread the answer is shown: an error box
// owned by iOwner for a failure, else the information box. iInteractive false is the
// background check, which runs only when checks run by themselves and shows only an
// update found. False when no check is installed (or a background one is not wanted).
bool RunProgramUpdateCheck(QObject* iContext, QWidget* iOwner, bool iInteractive);
