#pragma once

// TControlPanelLock: the lock on the playout window's control panel and on its helper
// windows that need admin rights. It starts locked when a control-panel password is
// configured; entering the password unlocks it until "Lock Control Panel". The password
// is asked through a host (the window's dialog, a script in tests). Main thread.

#include <QString>

#include <functional>
#include <optional>

class TControlPanelLock {
public:
    // The password entered; none when cancelled. iAgain: the one before was wrong.
    using TAskPassword = std::function<std::optional<QString>(bool iAgain)>;

    explicit TControlPanelLock(const QString& iPassword);

    bool Locked() const { return fLocked; }
    // Whether "Lock Control Panel" is offered: a password exists and the panel is unlocked.
    bool CanLock() const { return !fPassword.isEmpty() && !fLocked; }
    // True when not locked or the password was entered (asked again after a wrong one).
    bool Unlock(const TAskPassword& iAsk);
    void Lock();

    // Asks until the password is right or the question is cancelled; an empty stored
    // password passes without asking.
    static bool CheckPassword(const QString& iStored, const TAskPassword& iAsk);
    // Whether an entry matches a stored password (a digest or, from older files, the
    // password itself).
    static bool PasswordMatches(const QString& iEntered, const QString& iStored);

private:
    QString fPassword;
    bool fLocked;
};
