/*
 * Adds a built-in administrator to the user and token store. Its password is kept as a hash in a
 * row of the config table, apart from the other users, whose requests go on to TSimpleAuthManager.
 * AuthUserEx and ChangeAdminPassword both rely on CheckAdminPassword, and passwords are written
 * through SetAdminPassword. The static methods need only a connection, so they also work without a
 * manager object.
 */
#include "core/InstanceDataIntf.h"
#include "db/DBSimpleAuthManager.h"

#include "app/PasswordHash.h"
#include "db/DBPermissions.h"
#include "platform/sql/SQLIntf.h"

namespace {

// The stored administrator password; empty when there is none.
bool ReadAdminPassword(const SQLConnectionPtr& iConnection, QString& oValue)
{
    SQLStatementPtr s = iConnection->PrepareStatement(
        QStringLiteral("SELECT name, value FROM config WHERE name=:name"));
    s->SetStringByName(QStringLiteral("name"), TDBSimpleAuthManager::kAdminPasswordName);
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    // Only the row of exactly that name: an engine that compares names without regard to
    // case or accents also finds "Ádminpassword", which is no row of the administrator's.
    for (bool more = r->First(); more; more = r->Next())
        if (r->GetString(1) == TDBSimpleAuthManager::kAdminPasswordName) {
            oValue = r->GetString(2);
            return true;
        }
    return false;
}

// Deleting first leaves one row whether or not there was one before. It must run in a transaction,
// as in SetAdminPassword: a failure between the two statements would otherwise leave no password.
void WriteAdminPassword(const SQLConnectionPtr& iConnection, const QString& iStored)
{
    SQLStatementPtr del
        = iConnection->PrepareStatement(QStringLiteral("DELETE FROM config WHERE name=:name"));
    del->SetStringByName(QStringLiteral("name"), TDBSimpleAuthManager::kAdminPasswordName);
    del->ExecuteUpdatePrepared();
    SQLStatementPtr ins = iConnection->PrepareStatement(
        QStringLiteral("INSERT INTO config (name, value) VALUES (:name, :value)"));
    ins->SetStringByName(QStringLiteral("name"), TDBSimpleAuthManager::kAdminPasswordName);
    ins->SetStringByName(QStringLiteral("value"), iStored);
    ins->ExecuteUpdatePrepared();
}

[[noreturn]] void Deny()
{
    throw EAccessDenied(QStringLiteral("Access denied"));
}

} // namespace

TDBSimpleAuthManager::TDBSimpleAuthManager(const Ref<IInstanceData>& iInstance,
    std::shared_ptr<ISQLConnection> iConnection, TScopeLookup iLookup)
    : TSimpleAuthManager(std::move(iConnection),
        Ref<ISimpleAuthPermissions>(NewObject<TDBPermissions>(iInstance)), QString(), iLookup)
    , fInstance(iInstance)
{
}

void TDBSimpleAuthManager::RequestToken(const QString& iUser, const QString& iPassword,
    QString& oToken, QString& oRefreshToken, const QString& iAddress)
{
    // Cleared first, so that a refused caller is not left with old tokens. The administrator gets
    // no token here, even with the right password.
    oToken.clear();
    oRefreshToken.clear();
    if (iUser == kAdminUser)
        Deny();
    TSimpleAuthManager::RequestToken(iUser, iPassword, oToken, oRefreshToken, iAddress);
}

bool TDBSimpleAuthManager::AuthUserEx(
    const QString& iUser, const QString& iPassword, TAuthInfo& oAuthInfo)
{
    if (iUser != kAdminUser)
        return TSimpleAuthManager::AuthUserEx(iUser, iPassword, oAuthInfo);
    // Reset before the check, so a wrong password leaves no user name or permissions from an
    // earlier call.
    oAuthInfo = TAuthInfo();
    if (!CheckAdminPassword(Connection(), iPassword))
        return false;
    oAuthInfo.UserName = kAdminUser;
    // A newly made TDBPermissions grants everything, which is what the administrator should have.
    oAuthInfo.Permissions = Ref<ISimpleAuthPermissions>(NewObject<TDBPermissions>(fInstance));
    return true;
}

bool TDBSimpleAuthManager::ValidateUsername(const QString& iUser)
{
    // The name is reserved, because AuthUserEx would check a user so named against the
    // administrator's password.
    return iUser != kAdminUser;
}

void TDBSimpleAuthManager::ChangeAdminPassword(
    const QString& iOldPassword, const QString& iNewPassword)
{
    // The check fails while no password is stored, so the first one has to be set with
    // SetAdminPassword.
    if (!CheckAdminPassword(Connection(), iOldPassword))
        Deny();
    SetAdminPassword(Connection(), iNewPassword);
}

QString TDBSimpleAuthManager::HashAdminPassword(const QString& iPassword)
{
    return TPasswordHash::Hash(iPassword);
}

bool TDBSimpleAuthManager::CheckAdminPassword(
    const SQLConnectionPtr& iConnection, const QString& iPassword, bool iRewrite)
{
    // Without a stored password the check costs as much, and fails.
    QString stored;
    // The result is not needed: without a row, stored stays empty and Verify still runs.
    ReadAdminPassword(iConnection, stored);
    const TPasswordHash::TCheck check = TPasswordHash::Verify(iPassword, QString(), stored);
    if (check == TPasswordHash::pcWrong)
        return false;
    // The plain password is at hand only during a check, so this is the moment to replace an
    // outdated hash. With iRewrite false the database is only read.
    if (check == TPasswordHash::pcRightOutdated && iRewrite)
        SetAdminPassword(iConnection, iPassword);
    return true;
}

void TDBSimpleAuthManager::SetAdminPassword(
    const SQLConnectionPtr& iConnection, const QString& iPassword)
{
    if (iPassword.isEmpty())
        throw EAccessDenied(QStringLiteral("The administrator password must not be empty"));
    // Hashed before the transaction starts, which then covers just the delete and the insert.
    const QString stored = HashAdminPassword(iPassword);
    ExecuteInTransaction(iConnection, [&] { WriteAdminPassword(iConnection, stored); });
}

bool TDBSimpleAuthManager::HasAdminPassword(const SQLConnectionPtr& iConnection)
{
    QString stored;
    // A row with an empty value counts as no password.
    return ReadAdminPassword(iConnection, stored) && !stored.isEmpty();
}
