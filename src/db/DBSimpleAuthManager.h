#pragma once

// TDBSimpleAuthManager: the user and token store bound to the music database, with
// TDBPermissions as its permission type and an empty scope, and the built-in
// administrator account "admin", which has no user row: its password is the config row
// "adminpassword", and it signs in with full rights but gets no tokens.
//
// A new database has no administrator password until set-up or the database tools set
// one (SetAdminPassword); until then the administrator cannot sign in. The row holds a
// TPasswordHash form; a row of the older form (the SHA-1 of the password in 40 upper-case
// hexadecimal digits) is accepted and written again in the new form at the next good
// sign-in.
//
// Comparisons of user names with "admin" are exact and case-sensitive.

#include "app/SimpleAuthIntf.h"
#include "app/SimpleAuthManager.h"

class IInstanceData;

class TDBSimpleAuthManager : public TSimpleAuthManager {
public:
    static inline const QString kAdminUser = QStringLiteral("admin");
    static inline const QString kAdminPasswordName = QStringLiteral("adminpassword");

    TDBSimpleAuthManager(const Ref<IInstanceData>& iInstance,
        std::shared_ptr<ISQLConnection> iConnection, TScopeLookup iLookup = slAtOnce);

    // EAccessDenied "Access denied" for "admin"; the base store's token otherwise.
    void RequestToken(const QString& iUser, const QString& iPassword, QString& oToken,
        QString& oRefreshToken, const QString& iAddress = QString()) override;
    bool AuthUserEx(const QString& iUser, const QString& iPassword, TAuthInfo& oAuthInfo) override;
    // False for "admin".
    bool ValidateUsername(const QString& iUser) override;

    // EAccessDenied "Access denied" when the old password is wrong (or none is set yet);
    // the new one replaces it in one transaction, and a failure keeps the old one.
    void ChangeAdminPassword(const QString& iOldPassword, const QString& iNewPassword);

    // The stored form of a new administrator password.
    static QString HashAdminPassword(const QString& iPassword);
    // Whether the password is the administrator's; false while none is set. With
    // iRewrite, an older stored form is written again in the new one after a match (not in
    // a database of an older schema, whose programs read the older form only).
    static bool CheckAdminPassword(const std::shared_ptr<ISQLConnection>& iConnection,
        const QString& iPassword, bool iRewrite = true);
    // Sets the administrator password without asking for the old one (set-up and the
    // database tools), in one transaction. An empty password is refused.
    static void SetAdminPassword(
        const std::shared_ptr<ISQLConnection>& iConnection, const QString& iPassword);
    // Whether the database has an administrator password.
    static bool HasAdminPassword(const std::shared_ptr<ISQLConnection>& iConnection);

private:
    Ref<IInstanceData> fInstance;
};
