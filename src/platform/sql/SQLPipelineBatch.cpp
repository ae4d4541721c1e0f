/*
 * Hands out the results of a pipeline as result sets, one call after another. NextResult and
 * NextRows both go through Read on the same pipeline, so each call moves the position the next one
 * starts from, whichever of the two it is.
 */
#include "platform/sql/SQLPipelineBatch.h"

#include "platform/sql/PostgreSQLResultSet.h"
#include "platform/sql/PostgreSQLSupport.h"
#include "platform/sql/SQLPreparedStatement.h"

#include <QMetaType>
#include <QStringList>

#include <utility>
#include <vector>

TSQLPipelineBatch::TSQLPipelineBatch(std::shared_ptr<void> iKeep,
    std::unique_ptr<TPostgreSQLPipeline> iPipeline, std::function<void()> iOnFailure)
    : fKeep(std::move(iKeep))
    , fPipeline(std::move(iPipeline))
    , fOnFailure(std::move(iOnFailure))
{
}

// Defined here because the header only forward-declares the pipeline, and unique_ptr needs the
// full type to destroy it.
TSQLPipelineBatch::~TSQLPipelineBatch() = default;

SQLResultSetPtr TSQLPipelineBatch::NextResult()
{
    return Read(nullptr, 0);
}

SQLResultSetPtr TSQLPipelineBatch::NextRows(int iMaxRows, bool& oLast)
{
    return Read(&oLast, iMaxRows);
}

SQLResultSetPtr TSQLPipelineBatch::Read(bool* oLast, int iMaxRows)
{
    QStringList names;
    std::vector<QMetaType> types;
    TPostgreSQLResults results;
    try {
        if (oLast) {
            *oLast = fPipeline->Next(names, types, results, iMaxRows);
        } else {
            // A streamed query's parts joined.
            while (!fPipeline->Next(names, types, results)) { }
        }
    } catch (const ESQLError&) {
        // The callback runs before the exception goes on, so the owner knows of the failure before
        // the caller does.
        if (fOnFailure)
            fOnFailure();
        throw;
    }
    // Read where libpq holds them, each cell made only when it is asked for.
    return std::make_shared<TPostgreSQLResultSet>(
        TSQLPreparedStatement::ResultColumnsOf(names, types), std::move(results));
}
