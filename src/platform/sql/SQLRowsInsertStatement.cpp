/*
 * Inserts several rows with one statement. The constructor gives the base class a multi-row INSERT
 * with a parameter for each cell. On PostgreSQL, execution first offers the values to
 * TPostgreSQLRowsInsert; in other dialects, or when that yields no count, the base class runs the
 * text.
 */
#include "platform/sql/SQLRowsInsertStatement.h"

#include "platform/sql/PostgreSQLSupport.h"
#include "platform/sql/SQLConnection.h"

QString SQLRowsInsertText(const QString& iTable, const QStringList& iColumns, int iRows)
{
    if (iRows < 1 || iColumns.isEmpty())
        throw ESQLError(QStringLiteral("An insert of rows needs a row and a column at least"));
    QString values;
    // Numbered from 0 by row, then column: two rows of a and b give (:r0c0, :r0c1), (:r1c0,
    // :r1c1).
    for (int r = 0; r < iRows; ++r) {
        values += r == 0 ? QStringLiteral("(") : QStringLiteral(", (");
        for (qsizetype c = 0; c < iColumns.size(); ++c)
            values += QStringLiteral("%1:r%2c%3").arg(c == 0 ? "" : ", ").arg(r).arg(c);
        values += u')';
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(iTable, iColumns.join(QStringLiteral(", ")), values);
}

TSQLRowsInsertStatement::TSQLRowsInsertStatement(std::shared_ptr<TSQLConnection> iConnection,
    const QString& iTable, const QStringList& iColumns, int iRows)
    : TSQLPreparedStatement(std::move(iConnection), SQLRowsInsertText(iTable, iColumns, iRows))
    , fTable(iTable)
    , fColumns(iColumns)
{
}

TSQLRowsInsertStatement::~TSQLRowsInsertStatement() = default;

int TSQLRowsInsertStatement::ExecuteUpdatePrepared()
{
    if (fConnection->Dialect() == TSQLDialect::PG) {
        if (!fArraysAsked) {
            // Set before the attempt, so a refusal is remembered and not asked for again at each
            // execution.
            fArraysAsked = true;
            // The names in the connection's own dialect, as the INSERT's text has them.
            QStringList columns;
            for (const QString& column : fColumns)
                columns.append(fConnection->Resolve(column).Text);
            fArrays = TPostgreSQLRowsInsert::For(
                fConnection->Database(), fConnection->Resolve(fTable).Text, columns);
        }
        if (fArrays) {
            // This path bypasses the base class's execution, so a pending BEGIN has to go out
            // before the rows do.
            fConnection->SendPendingBegin();
            if (const std::optional<int> rows = fArrays->Execute(PlaceValues()))
                return *rows;
        }
    }
    return TSQLPreparedStatement::ExecuteUpdatePrepared();
}
