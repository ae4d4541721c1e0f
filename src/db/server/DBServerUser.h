#pragma once

// TDBServerUser: an account of the database server's own configuration: login,
// description, permissions and the password, kept only as its salted slow digest
// (app/PasswordHash.h). Accounts of older configurations hold the unsalted MD5 of the
// password; such a digest still signs in and is replaced by the current form at that
// sign-in or at the next change. The comparison takes the same time whatever the digits.
//
// Threads: any; as every configuration object.

#include "core/ConfigObject.h"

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

class TDBServerUser : public TConfigObject, public virtual IDBServerUser {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBServerUser(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetLogin() override;
    void SetLogin(const QString& iValue) override;
    QString GetPassword() override;
    void SetPassword(const QString& iValue) override;
    QString GetDescription() override;
    void SetDescription(const QString& iValue) override;
    Ref<IDBPermissions> GetPermissions() override;
    bool Authenticate(const QString& iUser, const QString& iPassword) override;
    // "login (description)", or the login alone.
    QString GetCaption() override;

protected:
    ~TDBServerUser() override = default;

private:
    QString fLogin;
    QString fPassword;
    QString fDescription;
    Ref<IDBPermissions> fPermissions;
};
