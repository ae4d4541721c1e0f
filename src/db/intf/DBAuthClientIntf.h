#pragma once

// An authentication client: turns a user's name and password into the token a database
// connection signs in with instead of the password.
//
// Threads: any; each call stands alone.

#include "core/Interface.h"

#include <QString>

class IDBAuthClient : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E6B3C1A-7F25-4D9B-A8C4-52E1B7D93F60}");

    // Both out values are cleared first; the server's refusal or an unreadable answer
    // raises.
    virtual void RequestToken(
        const QString& iUser, const QString& iPassword, QString& oRefreshToken, QString& oToken)
        = 0;
};
