#pragma once

// TDBServerUser: an account of the database server's own configuration: login,
// description, permissions and the password, kept only as its salted slow digest
// (app/PasswordHash.h). Accounts of older configurations hold the unsalted MD5 of the
// password; such a digest still signs in and is replaced by the current form at that
// sign-in or at the next change. The comparison takes the same time whatever the digits.
//
// Threads: any; as every configuration object.

#include "db/server/intf/DBServerUserIntf.h"

#include "core/ConfigObject.h"

#include <QString>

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
