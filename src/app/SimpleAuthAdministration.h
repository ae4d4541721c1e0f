#pragma once

// TSimpleAuthAdministration: the user administration's work on the tables of a user and
// token store (auth_users, auth_groups, their scope rows, the group members and the
// tokens) for the store's scope: list, load, check and save users and groups, delete them,
// and add and revoke a user's access tokens.
//
// It runs on a connection of its own, made from the store at creation. Every change that
// takes more than one statement runs in one transaction, so a failure writes nothing.
// Passwords are written in the current TPasswordHash form. A token is made from the
// system's random source, handed to the caller once and kept as its SHA-256 only, with the
// store's token lifetime as its expiry, so the store accepts it as one of its own.
//
// Threads: one thread at a time (the dialogs run it off the main thread).

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ISQLConnection;
class ISimpleAuthPermissions;
class TSimpleAuthManager;

// One row of the users' or the groups' list.
struct TAuthAccountInfo {
    int ID = 0;
    QString Name;
    QString Description;
    // The account has a row for the scope.
    bool HasScope = false;
    Ref<ISimpleAuthPermissions> Permissions;
    QString PermissionsOld;
};

// What the user dialog edits. ID 0: a new user.
struct TAuthUserEdit {
    int ID = 0;
    QString Name;
    QString Description;
    // Empty keeps the stored password of an existing user.
    QString Password;
    QString Repeated;
    bool HasScope = true;
    // Whether the stored user had the scope when loaded.
    bool HadScope = false;
    Ref<ISimpleAuthPermissions> Permissions;
};

// One user as the group dialog lists it.
struct TAuthMember {
    int UserID = 0;
    QString Name;
    QString Description;
    bool Member = false;
};

// What the group dialog edits. ID 0: a new group.
struct TAuthGroupEdit {
    int ID = 0;
    QString Name;
    QString Description;
    bool HasScope = true;
    bool HadScope = false;
    Ref<ISimpleAuthPermissions> Permissions;
    std::vector<TAuthMember> Members;
};

// A token as listed: its text is not kept, only when it was made and until when it holds.
struct TAuthTokenInfo {
    int ID = 0;
    TDateTime Created = 0;
    // 0 when the token has no expiry.
    TDateTime Expires = 0;
};

class TSimpleAuthAdministration {
public:
    explicit TSimpleAuthAdministration(TSimpleAuthManager& iManager);
    ~TSimpleAuthAdministration();
    TSimpleAuthAdministration(const TSimpleAuthAdministration&) = delete;
    TSimpleAuthAdministration& operator=(const TSimpleAuthAdministration&) = delete;

    // By name.
    std::vector<TAuthAccountInfo> Users();
    std::vector<TAuthAccountInfo> Groups();

    // A new user (iID 0) or the stored one; Exception "Invalid user" for a vanished row.
    TAuthUserEdit LoadUser(int iID);
    // A new group (iID 0) or the stored one with every user as a possible member;
    // Exception "Invalid user" for a vanished row.
    TAuthGroupEdit LoadGroup(int iID);

    // The first refusal of the entries ("Login name must not be empty.", "The login name is
    // invalid.", "Password must not be empty.", "Passwords do not match."); empty when
    // they may be saved.
    QString CheckUser(const TAuthUserEdit& iUser);
    // Whether saving takes the service away from a user or group that had it (the caller
    // asks first).
    static bool RevokesScope(int iID, bool iHadScope, bool iHasScope);
    // Writes the user in one transaction (CheckUser first; raises its refusal); a user that
    // loses the scope loses its tokens with it. Answers the user's ID.
    int SaveUser(const TAuthUserEdit& iUser);
    // Writes the group, its scope and its members in one transaction; answers its ID.
    int SaveGroup(const TAuthGroupEdit& iGroup);
    // Each in one transaction: a user with its sessions, tokens, scope rows and group
    // memberships; a group with its members and scope rows.
    void DeleteUser(int iID);
    void DeleteGroup(int iID);

    // The user's tokens for the scope, oldest first.
    std::vector<TAuthTokenInfo> Tokens(int iUserID);
    // A new token of the user for the scope; the answer is the only place its text is.
    QString AddToken(int iUserID);
    void DeleteTokens(const std::vector<int>& iIDs);

    // A permission set of the store's kind loaded from a stored text (empty: defaults).
    Ref<ISimpleAuthPermissions> PermissionsOf(const QString& iText);

    // A generated password: 16 characters of the store's random alphabet.
    static QString RandomPassword();
    // "Permitted stations" and sub-playlists as typed: split at blanks and commas.
    static QStringList SplitList(const QString& iText);

private:
    std::vector<TAuthAccountInfo> Accounts(const QString& iSQL);
    void WriteScope(const QString& iTable, const QString& iKey, int iID, bool iHadScope,
        bool iHasScope, const Ref<ISimpleAuthPermissions>& iPermissions);

    TSimpleAuthManager& fManager;
    std::shared_ptr<ISQLConnection> fConnection;
    int fScopeID = 0;
};
