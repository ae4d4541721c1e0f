/*
 * Keeps a stored value, a typed text and a changed flag for each of two passwords, and writes back
 * only the changed ones. The constructor loads the stored values, SetEntered records typing, and
 * Apply hashes and writes.
 */
#include "gui/config/PasswordsConfigPresenter.h"

#include "app/PasswordHash.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

namespace {

const QString kPasswordsCategory = QStringLiteral("passwords");
const QString kPasswordsSection = QStringLiteral("Passwords");

QString KeyOf(TPasswordsConfigPresenter::TPassword iPassword)
{
    return iPassword == TPasswordsConfigPresenter::pwConfig ? QStringLiteral("Config")
                                                            : QStringLiteral("Shutdown");
}

} // namespace

TPasswordsConfigPresenter::TPasswordsConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    // The enumerators double as indexes into fEntries, so they must remain 0 and 1.
    for (TPassword p : { pwConfig, pwShutdown })
        fEntries[p].Stored
            = config->ReadPassword(kPasswordsCategory, kPasswordsSection, KeyOf(p), {});
}

bool TPasswordsConfigPresenter::IsSet(TPassword iPassword) const
{
    return !fEntries[iPassword].Stored.isEmpty();
}

void TPasswordsConfigPresenter::SetEntered(TPassword iPassword, const QString& iText)
{
    fEntries[iPassword].Entered = iText;
    // A flag of its own is needed because an empty text has two meanings: untouched, or typed and
    // then cleared. Only the second removes the password.
    fEntries[iPassword].Changed = true;
}

void TPasswordsConfigPresenter::Apply()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    for (TPassword p : { pwConfig, pwShutdown }) {
        TEntry& entry = fEntries[p];
        if (!entry.Changed)
            continue;
        entry.Stored = entry.Entered.isEmpty() ? QString() : TPasswordHash::Hash(entry.Entered);
        config->WritePassword(kPasswordsCategory, kPasswordsSection, KeyOf(p), entry.Stored);
        entry.Entered.clear();
        // Resetting the entry makes a second Apply without new typing write nothing.
        entry.Changed = false;
    }
}
