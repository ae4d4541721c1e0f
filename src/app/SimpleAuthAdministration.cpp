/*
 * Turns the edit records of the user and group dialogs into SQL on the account tables, and stored
 * rows back into records. Loading notes in HadScope whether the account has a row for the scope;
 * saving hands that and the edited HasScope to WriteScope, which picks the statement from the
 * pair. A record must therefore come from LoadUser or LoadGroup before it is saved, or the pair
 * will not match the stored rows. Permission texts are parsed and validated by the manager, while
 * the connection and scope ID fetched at creation serve all calls.
 */
#include "app/SimpleAuthAdministration.h"

#include "app/PasswordHash.h"
#include "app/SimpleAuthIntf.h"
#include "app/SimpleAuthManager.h"
#include "core/Exception.h"
#include "core/Translate.h"
#include "platform/sql/SQLIntf.h"

#include <QRegularExpression>

namespace {

// Takes plain literals such as the statements below; they must stay within Latin-1.
SQLStatementPtr Prepare(const SQLConnectionPtr& iConnection, const char* iSQL)
{
    return iConnection->PrepareStatement(QString::fromLatin1(iSQL));
}

// One statement with an ID bound under iName.
void ExecuteForID(const SQLConnectionPtr& iConnection, const char* iSQL, const char* iName, int iID)
{
    // The name is given without the colon and must match the placeholder in the statement, as
    // "user_id" does for ":user_id".
    SQLStatementPtr s = Prepare(iConnection, iSQL);
    s->SetIntByName(QLatin1String(iName), iID);
    s->ExecuteUpdatePrepared();
}

// A permission text, never NULL.
QString PermissionsText(const Ref<ISimpleAuthPermissions>& iPermissions)
{
    return iPermissions ? iPermissions->AsString() : QString();
}

} // namespace

// The manager is kept by reference and used again for permissions, user names and the token
// lifetime, so it must outlive this object. The scope ID is read once here.
TSimpleAuthAdministration::TSimpleAuthAdministration(TSimpleAuthManager& iManager)
    : fManager(iManager)
    , fConnection(iManager.CreateDBConnection())
    , fScopeID(iManager.GetScopeID())
{
}

TSimpleAuthAdministration::~TSimpleAuthAdministration() = default;

Ref<ISimpleAuthPermissions> TSimpleAuthAdministration::PermissionsOf(const QString& iText)
{
    return fManager.PermissionsOf(iText);
}

// Shared by Users and Groups. The query must have a :scope_id placeholder and return ID, name,
// description, scope ID and permissions in this order, since the columns are read by position.
std::vector<TAuthAccountInfo> TSimpleAuthAdministration::Accounts(const QString& iSQL)
{
    SQLStatementPtr s = fConnection->PrepareStatement(iSQL);
    s->SetIntByName(QStringLiteral("scope_id"), fScopeID);
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    std::vector<TAuthAccountInfo> accounts;
    for (bool more = r->First(); more; more = r->Next()) {
        TAuthAccountInfo a;
        a.ID = r->GetInt(1);
        a.Name = r->GetString(2);
        a.Description = r->GetString(3);
        // The scope column comes from a LEFT JOIN, so NULL means that the account has no row for
        // this scope.
        a.HasScope = !r->IsNull(4);
        // The stored text is kept beside the parsed permissions, which are built from it.
        a.PermissionsOld = r->GetString(5);
        a.Permissions = PermissionsOf(a.PermissionsOld);
        accounts.push_back(std::move(a));
    }
    return accounts;
}

std::vector<TAuthAccountInfo> TSimpleAuthAdministration::Users()
{
    // The scope condition belongs to the join. In a WHERE clause it would drop the users without a
    // row for the scope, who must be listed too, with HasScope false.
    return Accounts(QStringLiteral(
        "SELECT u.id, u.name, u.description, us.scope_id, us.permissions FROM auth_users u "
        "LEFT JOIN auth_user_scopes us ON us.user_id=u.id AND us.scope_id=:scope_id ORDER BY "
        "name"));
}

std::vector<TAuthAccountInfo> TSimpleAuthAdministration::Groups()
{
    return Accounts(QStringLiteral(
        "SELECT g.id, g.name, g.description, gs.scope_id, gs.permissions FROM auth_groups g "
        "LEFT JOIN auth_group_scopes gs ON gs.group_id=g.id AND gs.scope_id=:scope_id ORDER BY "
        "name"));
}

// For ID 0 no query runs: the record keeps its defaults, HasScope true and HadScope false, so
// saving it unchanged in these two inserts a scope row.
TAuthUserEdit TSimpleAuthAdministration::LoadUser(int iID)
{
    TAuthUserEdit user;
    user.ID = iID;
    // Set before the early return, so that a new user also starts with a permission object made
    // from the empty text.
    user.Permissions = PermissionsOf(QString());
    if (iID == 0)
        return user;
    SQLStatementPtr s = Prepare(fConnection,
        "SELECT u.name, u.description, us.scope_id, us.permissions FROM auth_users u LEFT JOIN "
        "auth_user_scopes us ON us.user_id=u.id AND us.scope_id=:scope_id WHERE u.id=:id");
    s->SetIntByName(QStringLiteral("scope_id"), fScopeID);
    s->SetIntByName(QStringLiteral("id"), iID);
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    if (!r->First())
        throw Exception(QStringLiteral("Invalid user"));
    user.Name = r->GetString(1);
    user.Description = r->GetString(2);
    // HadScope stays as the record of what is stored, while HasScope is the value to be edited;
    // they start out equal.
    user.HadScope = !r->IsNull(3);
    user.HasScope = user.HadScope;
    user.Permissions = PermissionsOf(r->GetString(4));
    return user;
}

// Works like LoadUser for the group itself, then runs a second query for the members, which a new
// group needs as well.
TAuthGroupEdit TSimpleAuthAdministration::LoadGroup(int iID)
{
    TAuthGroupEdit group;
    group.ID = iID;
    group.Permissions = PermissionsOf(QString());
    if (iID != 0) {
        SQLStatementPtr s = Prepare(fConnection,
            "SELECT g.name, g.description, gs.scope_id, gs.permissions FROM auth_groups g LEFT "
            "JOIN auth_group_scopes gs ON gs.group_id=g.id AND gs.scope_id=:scope_id WHERE "
            "g.id=:id");
        s->SetIntByName(QStringLiteral("scope_id"), fScopeID);
        s->SetIntByName(QStringLiteral("id"), iID);
        SQLResultSetPtr r = s->ExecuteQueryPrepared();
        if (!r->First())
            throw Exception(QStringLiteral("Invalid user"));
        group.Name = r->GetString(1);
        group.Description = r->GetString(2);
        group.HadScope = !r->IsNull(3);
        group.HasScope = group.HadScope;
        group.Permissions = PermissionsOf(r->GetString(4));
    }
    // Starts from all users and joins only the memberships of this group, so each user appears
    // whether a member or not. For a new group the ID 0 stands for no stored group, and the users
    // come out as non-members.
    SQLStatementPtr m = Prepare(fConnection,
        "SELECT u.id, u.name, u.description, gm.user_id FROM auth_users u LEFT JOIN "
        "auth_group_members gm ON gm.user_id=u.id AND gm.group_id=:id ORDER BY u.name");
    m->SetIntByName(QStringLiteral("id"), iID);
    SQLResultSetPtr r = m->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        group.Members.push_back({ r->GetInt(1), r->GetString(2), r->GetString(3), !r->IsNull(4) });
    return group;
}

// The checks run in this order and the first that fails gives the text, so an empty name is
// reported as empty and not as invalid.
QString TSimpleAuthAdministration::CheckUser(const TAuthUserEdit& iUser)
{
    if (iUser.Name.isEmpty())
        return _("Login name must not be empty.");
    if (!fManager.ValidateUsername(iUser.Name))
        return _("The login name is invalid.");
    // Only a new user needs a password; for an existing one an empty field means that the stored
    // password stays.
    if (iUser.ID == 0 && iUser.Password.isEmpty())
        return _("Password must not be empty.");
    if (!iUser.Password.isEmpty() && iUser.Password != iUser.Repeated)
        return _("Passwords do not match.");
    return {};
}

// A new account has nothing to lose, so ID 0 answers false whatever the flags say.
bool TSimpleAuthAdministration::RevokesScope(int iID, bool iHadScope, bool iHasScope)
{
    return iID != 0 && iHadScope && !iHasScope;
}

// Brings the scope row in line with the edit: had and lost deletes it, gained inserts it, kept
// updates its permissions, neither does nothing. Losing the scope can take two statements, so call
// this inside a transaction. Table and key become part of the SQL text and must be fixed names
// from the code, not input.
void TSimpleAuthAdministration::WriteScope(const QString& iTable, const QString& iKey, int iID,
    bool iHadScope, bool iHasScope, const Ref<ISimpleAuthPermissions>& iPermissions)
{
    // With the key "user_id" this gives " WHERE user_id=:user_id AND scope_id=:scope_id"; the
    // placeholder is named after the column, so the key also serves for binding.
    const QString where = QStringLiteral(" WHERE %1=:%1 AND scope_id=:scope_id").arg(iKey);
    SQLStatementPtr s;
    if (iHadScope && !iHasScope) {
        // Tokens belong to users, so a group that loses the scope has none to delete. Only the
        // tokens of this scope go; those the user holds for other scopes stay.
        if (iTable == QLatin1String("auth_user_scopes")) {
            s = fConnection->PrepareStatement(QStringLiteral("DELETE FROM auth_tokens") + where);
            s->SetIntByName(iKey, iID);
            s->SetIntByName(QStringLiteral("scope_id"), fScopeID);
            s->ExecuteUpdatePrepared();
        }
        s = fConnection->PrepareStatement(QStringLiteral("DELETE FROM ") + iTable + where);
    } else if (!iHadScope && iHasScope) {
        s = fConnection->PrepareStatement(
            QStringLiteral("INSERT INTO %1 (%2, scope_id, permissions) VALUES (:%2, :scope_id, "
                           ":permissions)")
                .arg(iTable, iKey));
        s->SetStringByName(QStringLiteral("permissions"), PermissionsText(iPermissions));
    } else if (iHasScope) {
        s = fConnection->PrepareStatement(QStringLiteral("UPDATE ") + iTable
            + QStringLiteral(" SET permissions=:permissions") + where);
        s->SetStringByName(QStringLiteral("permissions"), PermissionsText(iPermissions));
    } else {
        // No statement was prepared here, so the shared binding below would work on an empty
        // pointer.
        return;
    }
    // The DELETE, INSERT and UPDATE all name these two placeholders, so they are bound in one
    // place.
    s->SetIntByName(iKey, iID);
    s->SetIntByName(QStringLiteral("scope_id"), fScopeID);
    s->ExecuteUpdatePrepared();
}

// Refuses bad entries before anything is written. An existing user gets one update for name and
// description, a second for the password only if one was typed, and then the scope row.
int TSimpleAuthAdministration::SaveUser(const TAuthUserEdit& iUser)
{
    const QString refusal = CheckUser(iUser);
    if (!refusal.isEmpty())
        throw Exception(refusal);
    // The slow digest before the transaction, which it would otherwise hold open.
    const QString hash = iUser.Password.isEmpty() ? QString() : TPasswordHash::Hash(iUser.Password);
    // A copy that the transaction's lambda overwrites with the generated ID, so that the new ID
    // can be returned after the transaction.
    int id = iUser.ID;
    ExecuteInTransaction(fConnection, [&] {
        if (id == 0) {
            SQLInsertStatementPtr insert = fConnection->PrepareInsertStatement(QStringLiteral("id"),
                QStringLiteral("INSERT INTO auth_users (name, description, pw_salt, pw_hash) "
                               "VALUES (:name, :description, :pw_salt, :pw_hash)"));
            insert->SetStringByName(QStringLiteral("name"), iUser.Name);
            insert->SetStringByName(QStringLiteral("description"), iUser.Description);
            // The salt column is filled from the hash text itself, so the two columns must be
            // written together, here and in the update below.
            insert->SetStringByName(QStringLiteral("pw_salt"), TPasswordHash::SaltOf(hash));
            insert->SetStringByName(QStringLiteral("pw_hash"), hash);
            id = int(insert->ExecuteInsert());
            // The user was inserted just now and can have no scope row, so false is passed instead
            // of the record's HadScope.
            WriteScope(QStringLiteral("auth_user_scopes"), QStringLiteral("user_id"), id, false,
                iUser.HasScope, iUser.Permissions);
            // Leaves only the lambda; SaveUser goes on and returns the new ID.
            return;
        }
        SQLStatementPtr s = Prepare(
            fConnection, "UPDATE auth_users SET name=:name, description=:description WHERE id=:id");
        s->SetStringByName(QStringLiteral("name"), iUser.Name);
        s->SetStringByName(QStringLiteral("description"), iUser.Description);
        s->SetIntByName(QStringLiteral("id"), id);
        s->ExecuteUpdatePrepared();
        // The hash is empty exactly when no password was typed, and then the stored salt and hash
        // are left alone.
        if (!hash.isEmpty()) {
            s = Prepare(fConnection,
                "UPDATE auth_users SET pw_salt=:pw_salt, pw_hash=:pw_hash WHERE id=:id");
            s->SetStringByName(QStringLiteral("pw_salt"), TPasswordHash::SaltOf(hash));
            s->SetStringByName(QStringLiteral("pw_hash"), hash);
            s->SetIntByName(QStringLiteral("id"), id);
            s->ExecuteUpdatePrepared();
        }
        WriteScope(QStringLiteral("auth_user_scopes"), QStringLiteral("user_id"), id,
            iUser.HadScope, iUser.HasScope, iUser.Permissions);
    });
    return id;
}

// Both branches leave a valid ID in id before the members are written, since each member row
// refers to it.
int TSimpleAuthAdministration::SaveGroup(const TAuthGroupEdit& iGroup)
{
    int id = iGroup.ID;
    ExecuteInTransaction(fConnection, [&] {
        if (id == 0) {
            SQLInsertStatementPtr insert = fConnection->PrepareInsertStatement(QStringLiteral("id"),
                QStringLiteral(
                    "INSERT INTO auth_groups (name, description) VALUES (:name, :description)"));
            insert->SetStringByName(QStringLiteral("name"), iGroup.Name);
            insert->SetStringByName(QStringLiteral("description"), iGroup.Description);
            id = int(insert->ExecuteInsert());
            WriteScope(QStringLiteral("auth_group_scopes"), QStringLiteral("group_id"), id, false,
                iGroup.HasScope, iGroup.Permissions);
        } else {
            SQLStatementPtr s = Prepare(fConnection,
                "UPDATE auth_groups SET name=:name, description=:description WHERE id=:id");
            s->SetStringByName(QStringLiteral("name"), iGroup.Name);
            s->SetStringByName(QStringLiteral("description"), iGroup.Description);
            s->SetIntByName(QStringLiteral("id"), id);
            s->ExecuteUpdatePrepared();
            // The memberships are cleared and written again from the record, which spares
            // comparing old and new. The list in iGroup thus replaces what is stored: a user
            // missing from it, or with Member false, is no longer in the group.
            ExecuteForID(fConnection, "DELETE FROM auth_group_members WHERE group_id=:group_id",
                "group_id", id);
            WriteScope(QStringLiteral("auth_group_scopes"), QStringLiteral("group_id"), id,
                iGroup.HadScope, iGroup.HasScope, iGroup.Permissions);
        }
        // Members holds every user that LoadGroup listed, so those not ticked are skipped.
        for (const TAuthMember& member : iGroup.Members) {
            if (!member.Member)
                continue;
            SQLStatementPtr s = Prepare(fConnection,
                "INSERT INTO auth_group_members (group_id, user_id) VALUES (:group_id, :user_id)");
            s->SetIntByName(QStringLiteral("group_id"), id);
            s->SetIntByName(QStringLiteral("user_id"), member.UserID);
            s->ExecuteUpdatePrepared();
        }
    });
    return id;
}

// Rows that refer to the user go first and the user last, so no step leaves them pointing at a
// missing user. Unlike WriteScope this is not limited to the current scope: tokens and scope rows
// of all scopes are deleted.
void TSimpleAuthAdministration::DeleteUser(int iID)
{
    ExecuteInTransaction(fConnection, [&] {
        ExecuteForID(
            fConnection, "DELETE FROM auth_sessions WHERE user_id=:user_id", "user_id", iID);
        ExecuteForID(fConnection, "DELETE FROM auth_tokens WHERE user_id=:user_id", "user_id", iID);
        ExecuteForID(
            fConnection, "DELETE FROM auth_user_scopes WHERE user_id=:user_id", "user_id", iID);
        ExecuteForID(
            fConnection, "DELETE FROM auth_group_members WHERE user_id=:user_id", "user_id", iID);
        ExecuteForID(fConnection, "DELETE FROM auth_users WHERE id=:user_id", "user_id", iID);
    });
}

// Follows the same order as DeleteUser. The users themselves stay and lose only their membership;
// the scope rows go for all scopes.
void TSimpleAuthAdministration::DeleteGroup(int iID)
{
    ExecuteInTransaction(fConnection, [&] {
        ExecuteForID(fConnection, "DELETE FROM auth_group_members WHERE group_id=:group_id",
            "group_id", iID);
        ExecuteForID(
            fConnection, "DELETE FROM auth_group_scopes WHERE group_id=:group_id", "group_id", iID);
        ExecuteForID(fConnection, "DELETE FROM auth_groups WHERE id=:group_id", "group_id", iID);
    });
}

// Lists only the tokens of this scope; the ID settles the order of tokens created at the same
// time.
std::vector<TAuthTokenInfo> TSimpleAuthAdministration::Tokens(int iUserID)
{
    SQLStatementPtr s = Prepare(fConnection,
        "SELECT id, created AS \"created::DATETIME\", expires AS \"expires::DATETIME\" FROM "
        "auth_tokens WHERE user_id=:user_id AND scope_id=:scope_id ORDER BY created, id");
    s->SetIntByName(QStringLiteral("user_id"), iUserID);
    s->SetIntByName(QStringLiteral("scope_id"), fScopeID);
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    std::vector<TAuthTokenInfo> tokens;
    for (bool more = r->First(); more; more = r->Next()) {
        TAuthTokenInfo t;
        t.ID = r->GetInt(1);
        t.Created = r->IsNull(2) ? 0 : r->GetTimestamp(2);
        const TDateTime expires = r->IsNull(3) ? 0 : r->GetTimestamp(3);
        // A NULL, zero or negative expiry becomes 0, so callers have a single value to test for no
        // expiry.
        t.Expires = expires > 0 ? expires : 0;
        tokens.push_back(t);
    }
    return tokens;
}

// Both random texts are stored as digests, and only the access token's text is returned. The
// caller must show or keep it at once, as it cannot be read back from the table.
QString TSimpleAuthAdministration::AddToken(int iUserID)
{
    const QString token = TPasswordHash::RandomChars(TSimpleAuthManager::kTokenSize);
    const QString refreshToken = TPasswordHash::RandomChars(TSimpleAuthManager::kTokenSize);
    SQLStatementPtr s = Prepare(fConnection,
        "INSERT INTO auth_tokens (user_id, scope_id, token, refresh_token, created, expires) "
        "VALUES (:user_id, :scope_id, :token, :refresh_token, :created, :expires)");
    // Read once, so that expiry minus creation is the token lifetime and not slightly more.
    const TDateTime now = Now();
    s->SetIntByName(QStringLiteral("user_id"), iUserID);
    s->SetIntByName(QStringLiteral("scope_id"), fScopeID);
    s->SetStringByName(QStringLiteral("token"), TPasswordHash::SHA256Hex(token));
    s->SetStringByName(QStringLiteral("refresh_token"), TPasswordHash::SHA256Hex(refreshToken));
    s->SetTimestampByName(QStringLiteral("created"), now);
    s->SetTimestampByName(QStringLiteral("expires"), now + fManager.GetTokenLifetime());
    s->ExecuteUpdatePrepared();
    return token;
}

// Takes row IDs as Tokens lists them. One transaction covers the whole list, so a failure part way
// revokes none of them.
void TSimpleAuthAdministration::DeleteTokens(const std::vector<int>& iIDs)
{
    ExecuteInTransaction(fConnection, [&] {
        for (int id : iIDs)
            ExecuteForID(fConnection, "DELETE FROM auth_tokens WHERE id=:id", "id", id);
    });
}

QString TSimpleAuthAdministration::RandomPassword()
{
    return TSimpleAuthManager::GetRandomChars(16);
}

QStringList TSimpleAuthAdministration::SplitList(const QString& iText)
{
    // A comma with the blanks around it counts as one separator, and so does a run of blanks: "a ,
    // b  c" gives a, b and c. The expression is static, so it is built only once.
    static const QRegularExpression kSeparators(QStringLiteral("\\s*,\\s*|\\s+"));
    // Skipping empty parts takes care of doubled or leading commas: ",a,,b" gives a and b, and a
    // blank text gives an empty list.
    QStringList parts = iText.trimmed().split(kSeparators, Qt::SkipEmptyParts);
    return parts;
}
