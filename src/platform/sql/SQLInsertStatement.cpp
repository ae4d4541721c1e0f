/*
 * Picks, by the connection's driver, how the generated key of an insert is read back, and runs the
 * insert that way. CreateSQLInsertStatement checks the key column and builds a statement that
 * either asks for the key in a second query or gets it as a row of the insert itself. Both kinds
 * take their parameters and Execute from TSQLPreparedStatement and pass what they read through
 * KeyOf, so a missing key raises instead of coming back as a number.
 */
#include "platform/sql/SQLInsertStatement.h"

#include "platform/sql/SQLConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>

TBaseSQLInsertStatement::TBaseSQLInsertStatement(
    std::shared_ptr<TSQLConnection> iConnection, const QString& iSQL, const QString& iKeyField)
    : TSQLPreparedStatement(std::move(iConnection), iSQL)
    , fKeyField(iKeyField)
{
}

qint64 TBaseSQLInsertStatement::KeyOf(const QVariant& iValue)
{
    // The null test stands beside ok because a null variant may still have a number type, whose
    // conversion would give 0.
    bool ok = false;
    const qint64 key = iValue.toLongLong(&ok);
    if (iValue.isNull() || !ok)
        throw ESQLError(QStringLiteral("Cannot retrieve insert ID"));
    return key;
}

namespace {

// Runs the insert, then a query on the same connection that answers the key.
class TQueryKeyInsertStatement : public TBaseSQLInsertStatement {
public:
    TQueryKeyInsertStatement(std::shared_ptr<TSQLConnection> iConnection, const QString& iSQL,
        const QString& iKeyField, QString iKeyQuery)
        : TBaseSQLInsertStatement(std::move(iConnection), iSQL, iKeyField)
        , fKeyQuery(std::move(iKeyQuery))
    {
    }
    qint64 ExecuteInsert() override
    {
        // The insert is finished before the key query runs, and nothing else may insert on this
        // connection in between, or the query would answer the other row's key.
        Execute().finish();
        return KeyOf(fConnection->QueryScalar(fKeyQuery));
    }

private:
    QString fKeyQuery;
};

// PostgreSQL: the insert answers the key itself.
class TPGInsertStatement : public TBaseSQLInsertStatement {
public:
    TPGInsertStatement(
        std::shared_ptr<TSQLConnection> iConnection, const QString& iSQL, const QString& iKeyField)
        : TBaseSQLInsertStatement(std::move(iConnection),
            iSQL + QStringLiteral(" RETURNING %1").arg(iKeyField), iKeyField)
    {
    }
    qint64 ExecuteInsert() override
    {
        // Without a returned row key stays invalid and KeyOf raises.
        QSqlQuery& q = Execute();
        QVariant key;
        if (q.next())
            key = q.value(0);
        q.finish();
        return KeyOf(key);
    }
};

} // namespace

SQLInsertStatementPtr CreateSQLInsertStatement(
    std::shared_ptr<TSQLConnection> iConnection, const QString& iKeyField, const QString& iSQL)
{
    const QString driver = iConnection->GetDriverID().toLower();
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The name goes unquoted into the RETURNING text, where no parameter can stand for it:
    // "order_id" passes, "1id" and "a.b" raise, whatever the driver.
    if (!kName.match(iKeyField).hasMatch())
        throw ESQLError(QStringLiteral("Invalid key column: %1").arg(iKeyField));
    if (driver == QLatin1String("sqlite"))
        return std::make_shared<TQueryKeyInsertStatement>(
            std::move(iConnection), iSQL, iKeyField, QStringLiteral("SELECT last_insert_rowid()"));
    if (driver == QLatin1String("pg"))
        return std::make_shared<TPGInsertStatement>(std::move(iConnection), iSQL, iKeyField);
    if (driver == QLatin1String("mysql"))
        return std::make_shared<TQueryKeyInsertStatement>(
            std::move(iConnection), iSQL, iKeyField, QStringLiteral("SELECT LAST_INSERT_ID()"));
    if (driver == QLatin1String("mssql"))
        return std::make_shared<TQueryKeyInsertStatement>(
            std::move(iConnection), iSQL, iKeyField, QStringLiteral("SELECT @@IDENTITY"));
    throw ESQLError(QStringLiteral("Insert statements not supported for driver %1")
                        .arg(iConnection->GetDriverID()));
}
