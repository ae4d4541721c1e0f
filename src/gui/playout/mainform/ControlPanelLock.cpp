/*
 * Keeps a locked flag beside the configured password and leaves asking and comparing to
 * TPasswordHash.
 */
#include "gui/playout/mainform/ControlPanelLock.h"

#include "app/PasswordHash.h"

TControlPanelLock::TControlPanelLock(const QString& iPassword)
    : fPassword(iPassword)
    , fLocked(!iPassword.isEmpty())
{
}

bool TControlPanelLock::Unlock(const TAskPassword& iAsk)
{
    if (!fLocked)
        return true;
    if (!CheckPassword(fPassword, iAsk))
        return false;
    // Reached only after a right password; a cancelled question leaves the flag as it was.
    fLocked = false;
    return true;
}

void TControlPanelLock::Lock()
{
    // With an empty password this unlocks, the same rule as in the constructor.
    fLocked = !fPassword.isEmpty();
}

bool TControlPanelLock::CheckPassword(const QString& iStored, const TAskPassword& iAsk)
{
    return TPasswordHash::AskUntilMatches(iStored, iAsk);
}

bool TControlPanelLock::PasswordMatches(const QString& iEntered, const QString& iStored)
{
    return TPasswordHash::MatchesStored(iEntered, iStored);
}
