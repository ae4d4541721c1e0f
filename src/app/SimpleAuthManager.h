#pragma once

// TSimpleAuthManager: users, groups, scopes and access tokens kept in SQL tables (the
// auth_... tables), answering for one scope: is this user name and password valid, which
// user and permissions does this token stand for, and a new token for this user.
//
// A user's permissions in the scope are its own united with those of its groups; a
// token's permissions, where the token row has any, narrow the user's. The permission
// type is the caller's: every result is a clone of the template given at creation,
// loaded from the stored text.
//
// Passwords are kept as TPasswordHash forms; the older forms are accepted and written
// again in the new form at the next good sign-in. Tokens are random texts of kTokenSize
// characters (about 187 bits) handed to the caller once; the tables keep only their
// SHA-256 and an expiry, and a token past its expiry, or without one, is refused.
// Sign-ins through SignIn pass the process's TSignInThrottle.
//
// Threads: the operations that use the connection hold the store's mutex, so one store
// may serve several threads over its one connection; the password digest itself runs
// outside it.

#include "app/SimpleAuthIntf.h"

#include <QString>

#include <memory>
#include <mutex>

class ISQLConnection;
class ISQLResultSet;
class TSignInThrottle;

struct TAuthInfo {
    // 0 for an account without a user row.
    int UserID = 0;
    QString UserName;
    Ref<ISimpleAuthPermissions> Permissions;
};

class TSimpleAuthManager {
public:
    static constexpr int kTokenSize = 32;
    // How long a new token is valid, in days, unless the store is told otherwise.
    static constexpr double kDefaultTokenLifetime = 30;

    // When the scope's row is read: at once, or first where an operation needs it (a store
    // that only checks a token never does: the check finds the scope by its name).
    enum TScopeLookup { slAtOnce, slWhenNeeded };

    // Looks the scope up, and adds it when the tables have no such scope, in one
    // transaction, at once or where first needed; a failure leaves the call.
    TSimpleAuthManager(std::shared_ptr<ISQLConnection> iConnection,
        const Ref<ISimpleAuthPermissions>& iDefaultPermissions, const QString& iScope,
        TScopeLookup iLookup = slAtOnce);
    virtual ~TSimpleAuthManager();
    TSimpleAuthManager(const TSimpleAuthManager&) = delete;
    TSimpleAuthManager& operator=(const TSimpleAuthManager&) = delete;

    // A new token and refresh token for the user; EAccessDenied "Access denied" for bad
    // credentials. Both outputs are emptied first. The request passes the throttle as a
    // sign-in from the client's address (empty in-process).
    virtual void RequestToken(const QString& iUser, const QString& iPassword, QString& oToken,
        QString& oRefreshToken, const QString& iAddress = QString());
    // The password check itself, unthrottled; false with a cleared result for an unknown
    // user, a user without the scope, or a wrong password. Each costs one check of a
    // password, an unknown user too (see TPasswordHash).
    virtual bool AuthUserEx(const QString& iUser, const QString& iPassword, TAuthInfo& oAuthInfo);
    // Whether a stored user may have the name; every name here.
    virtual bool ValidateUsername(const QString& iUser);

    // AuthUserEx behind the throttle: false without a check while the user name and client
    // address (empty in-process) are refused for too many failures.
    bool SignIn(const QString& iUser, const QString& iPassword, const QString& iAddress,
        TAuthInfo& oAuthInfo);
    // The user and permissions of a valid, unexpired token.
    bool AuthToken(const QString& iToken, TAuthInfo& oAuthInfo);

    // A second connection to the same database, for another thread.
    std::shared_ptr<ISQLConnection> CreateDBConnection();
    void SetThrottle(std::shared_ptr<TSignInThrottle> iThrottle);
    // Days.
    void SetTokenLifetime(double iDays) { fTokenLifetime = iDays; }
    double GetTokenLifetime() const { return fTokenLifetime; }
    // The row of the store's scope in auth_scopes.
    int GetScopeID() { return ScopeID(); }
    // A clone of the template loaded from a stored text.
    Ref<ISimpleAuthPermissions> PermissionsOf(const QString& iText);

    static QString GetRandomChars(int iSize);
    // The tables and indices as one text of statements for the SQL layer, the key column
    // of each engine chosen by its conditional escape.
    static QString GetTableDefinitions();
    // The store in an SQLite file (created when missing), its tables made where missing;
    // the file is kept in write-ahead-log mode with normal synchronisation.
    static std::shared_ptr<ISQLConnection> CreateLocalAuthDB(const QString& iFilename);

protected:
    const std::shared_ptr<ISQLConnection>& Connection() const { return fConnection; }

private:
    // The scope's row, read or made on the first call.
    int ScopeID();
    // Null when the user is in no group with rights in the scope.
    Ref<ISimpleAuthPermissions> GroupPermissions(int iUserID);
    // The union of the permissions of the rows (their first column), none without rows.
    Ref<ISimpleAuthPermissions> PermissionsOfRows(const std::shared_ptr<ISQLResultSet>& iRows);
    // Replaces the user's stored password by a written form of TPasswordHash.
    void StorePasswordHash(int iUserID, const QString& iHash);

    std::shared_ptr<ISQLConnection> fConnection;
    Ref<ISimpleAuthPermissions> fDefaultPermissions;
    QString fScope;
    int fScopeID = 0;
    std::recursive_mutex fDBLock;
    std::shared_ptr<TSignInThrottle> fThrottle;
    double fTokenLifetime = kDefaultTokenLifetime;
};
