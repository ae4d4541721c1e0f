#pragma once

// TSQLPipelineBatch: the results of the queries of a PostgreSQL pipeline
// (TPostgreSQLPipeline) as an ISQLQueryBatch, in order.

#include "platform/sql/SQLIntf.h"

#include <functional>
#include <memory>

class TPostgreSQLPipeline;

class TSQLPipelineBatch : public ISQLQueryBatch {
public:
    // iKeep is what the pipeline's connection lives in: it is let go of once the pipeline
    // has ended. iOnFailure, when given, is called whenever a result raises.
    TSQLPipelineBatch(std::shared_ptr<void> iKeep, std::unique_ptr<TPostgreSQLPipeline> iPipeline,
        std::function<void()> iOnFailure = {});
    ~TSQLPipelineBatch() override;
    TSQLPipelineBatch(const TSQLPipelineBatch&) = delete;
    TSQLPipelineBatch& operator=(const TSQLPipelineBatch&) = delete;

    SQLResultSetPtr NextResult() override;
    SQLResultSetPtr NextRows(int iMaxRows, bool& oLast) override;

private:
    // The next query's rows, all of them, or with oLast up to iMaxRows of them (oLast set
    // where they complete the query's).
    SQLResultSetPtr Read(bool* oLast, int iMaxRows);

    // Declared first: the pipeline ends before its connection may close.
    std::shared_ptr<void> fKeep;
    std::unique_ptr<TPostgreSQLPipeline> fPipeline;
    std::function<void()> fOnFailure;
};
