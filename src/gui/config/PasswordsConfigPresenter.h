#pragma once

// TPasswordsConfigPresenter: the configuration and shutdown passwords of the page
// "Miscellaneous\Passwords" (category "passwords", section "Passwords", keys "Config" and
// "Shutdown"). A password is stored only as its salted digest, so the page never shows
// it: an edit starts empty and says whether a password is set, and Apply writes only the
// passwords the user typed (a typed empty text removes the password), each as a new
// digest. Main thread only.

#include "core/Interface.h"

#include <QString>

#include <array>

class IInstanceData;

class TPasswordsConfigPresenter {
public:
    enum TPassword { pwConfig, pwShutdown };

    explicit TPasswordsConfigPresenter(const Ref<IInstanceData>& iInstance);

    bool IsSet(TPassword iPassword) const;
    // What the user typed; only a changed password is written.
    void SetEntered(TPassword iPassword, const QString& iText);
    void Apply();

private:
    struct TEntry {
        QString Stored;
        QString Entered;
        bool Changed = false;
    };
    Ref<IInstanceData> fInstance;
    std::array<TEntry, 2> fEntries;
};
