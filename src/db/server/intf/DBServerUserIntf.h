#pragma once

// IDBServerUser: an account of the database server's own configuration, as its window
// edits it: login, description, permissions and the password, kept only as its digest.
//
// Threads: any; as every configuration object.

#include "core/ConfigObjectIntf.h"

#include <QString>

class IDBPermissions;

class IDBServerUser : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C8D52F1-6A7E-4B09-9D14-E28B5F0A7C63}");

    virtual QString GetLogin() = 0;
    virtual void SetLogin(const QString& iValue) = 0;
    // The stored digest, never the password.
    virtual QString GetPassword() = 0;
    // Stores the digest of the password text.
    virtual void SetPassword(const QString& iValue) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    virtual Ref<IDBPermissions> GetPermissions() = 0;
    // The login matches exactly and the password its digest.
    virtual bool Authenticate(const QString& iUser, const QString& iPassword) = 0;
};
