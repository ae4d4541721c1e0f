#pragma once

// Users, groups and tokens written straight into the auth_... tables, as the user
// administration does, and permission texts of a given level.

#include "DBTestInstance.h"

#include "db/DBPermissions.h"
#include "platform/sql/SQLIntf.h"

#include <QVariant>

// Runs a statement with positional values for ":1", ":2", ...
inline void ExecWith(
    const SQLConnectionPtr& iConnection, const QString& iSQL, const QVariantList& iValues = {})
{
    SQLStatementPtr s = iConnection->PrepareStatement(iSQL);
    for (int i = 0; i < iValues.size(); ++i)
        s->SetValueByName(QStringLiteral("p%1").arg(i + 1), iValues[i]);
    s->ExecuteUpdatePrepared();
}

inline QString QueryText(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    return r->First() ? r->GetString(1) : QStringLiteral("<none>");
}

inline QString LevelText(const Ref<IInstanceData>& iInstance, TDBUserLevel iLevel)
{
    Ref<TDBPermissions> p(NewObject<TDBPermissions>(iInstance));
    p->SetUserLevel(iLevel);
    return p->AsString();
}

inline int ScopeID(const SQLConnectionPtr& iConnection, const QString& iScope)
{
    SQLStatementPtr s
        = iConnection->PrepareStatement(QStringLiteral("SELECT id FROM auth_scopes WHERE name=:n"));
    s->SetStringByName(QStringLiteral("n"), iScope);
    SQLResultSetPtr r = s->ExecuteQueryPrepared();
    return r->First() ? r->GetInt(1) : -1;
}

// A user with a row for the scope; the permissions NULL when iPermissions is null.
inline int AddUser(const SQLConnectionPtr& iConnection, int iScopeID, const QString& iName,
    const QString& iSalt, const QString& iHash, const QVariant& iPermissions)
{
    SQLInsertStatementPtr s = iConnection->PrepareInsertStatement(QStringLiteral("id"),
        QStringLiteral("INSERT INTO auth_users (name, pw_salt, pw_hash) VALUES (:n, :s, :h)"));
    s->SetStringByName(QStringLiteral("n"), iName);
    s->SetStringByName(QStringLiteral("s"), iSalt);
    s->SetStringByName(QStringLiteral("h"), iHash);
    const int id = int(s->ExecuteInsert());
    ExecWith(iConnection,
        QStringLiteral(
            "INSERT INTO auth_user_scopes (user_id, scope_id, permissions) VALUES (:p1, :p2, :p3)"),
        { id, iScopeID, iPermissions });
    return id;
}
