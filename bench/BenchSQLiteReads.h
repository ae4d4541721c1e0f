#pragma once

// What SQLite itself takes for a request's statements: every statement a SQLite connection
// of this program runs while recording is on is kept (with its bound values written in),
// and Replay runs them again on a bare connection of the engine's own library, stepping
// every row and reading every cell as the engine hands it out (the text as UTF-8), with
// nothing of ours: no driver, no cells, no records. Beside our time for the request it
// tells how much of it is the engine's.
//
// Install() must come before the connections to record are opened (it hooks every
// connection opened after it); one thread records at a time. With
// QUORVANE_BENCH_SQLITE_TRACE set, Replay prints each statement with its own time.

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

class TBenchSQLiteReads {
public:
    static void Install() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Hook)); }

    // The statements run from Start to Stop.
    static void Start()
    {
        const std::lock_guard<std::mutex> lock(Log().Lock);
        Log().Statements.clear();
        Log().Recording = true;
    }
    static std::vector<std::string> Stop()
    {
        const std::lock_guard<std::mutex> lock(Log().Lock);
        Log().Recording = false;
        return std::move(Log().Statements);
    }

    explicit TBenchSQLiteReads(const QString& iFile)
    {
        if (sqlite3_open_v2(iFile.toUtf8().constData(), &fDatabase, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK)
            Close();
        else
            sqlite3_exec(fDatabase, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    }
    ~TBenchSQLiteReads() { Close(); }
    TBenchSQLiteReads(const TBenchSQLiteReads&) = delete;
    TBenchSQLiteReads& operator=(const TBenchSQLiteReads&) = delete;

    // The time of running the statements in seconds; negative when one fails (the rest
    // still run, so that a transaction or temporary table they open is closed again).
    double Replay(const std::vector<std::string>& iStatements)
    {
        if (!fDatabase || iStatements.empty())
            return -1;
        bool failed = false;
        QElapsedTimer timer;
        timer.start();
        const bool trace = qEnvironmentVariableIsSet("QUORVANE_BENCH_SQLITE_TRACE");
        for (const std::string& sql : iStatements) {
            const qint64 begin = trace ? timer.nsecsElapsed() : 0;
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(fDatabase, sql.c_str(), int(sql.size()), &statement, nullptr)
                    != SQLITE_OK
                || !statement) {
                failed = true;
                continue;
            }
            const int columns = sqlite3_column_count(statement);
            int res = SQLITE_ROW;
            while ((res = sqlite3_step(statement)) == SQLITE_ROW)
                for (int i = 0; i < columns; ++i) {
                    sqlite3_value* value = sqlite3_column_value(statement, i);
                    // Calls into the library: nothing of them is left out.
                    switch (sqlite3_value_type(value)) {
                    case SQLITE_TEXT:
                        sqlite3_value_text(value);
                        sqlite3_value_bytes(value);
                        break;
                    case SQLITE_BLOB:
                        sqlite3_value_blob(value);
                        sqlite3_value_bytes(value);
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        sqlite3_value_double(value);
                        break;
                    }
                }
            failed = failed || res != SQLITE_DONE;
            sqlite3_finalize(statement);
            if (trace)
                std::fprintf(stderr, "%8.3f ms  %.300s\n",
                    double(timer.nsecsElapsed() - begin) / 1e6, sql.c_str());
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (failed)
            // A transaction left open would hold the library's lock.
            sqlite3_exec(fDatabase, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed ? -1 : seconds;
    }

private:
    struct TLog {
        std::mutex Lock;
        std::atomic<bool> Recording { false };
        std::vector<std::string> Statements;
    };
    static TLog& Log()
    {
        static TLog sLog;
        return sLog;
    }
    static int Hook(sqlite3* iDatabase, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(iDatabase, SQLITE_TRACE_STMT, &Traced, nullptr);
        return SQLITE_OK;
    }
    static int Traced(unsigned, void*, void* iStatement, void* iText)
    {
        // A trigger's statements come as comments of their own: the trigger runs anyway.
        if (!Log().Recording.load(std::memory_order_relaxed)
            || static_cast<const char*>(iText)[0] == '-')
            return 0;
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(iStatement));
        if (!sql)
            return 0;
        const std::lock_guard<std::mutex> lock(Log().Lock);
        if (Log().Recording)
            Log().Statements.emplace_back(sql);
        sqlite3_free(sql);
        return 0;
    }
    void Close()
    {
        if (fDatabase)
            sqlite3_close_v2(fDatabase);
        fDatabase = nullptr;
    }

    sqlite3* fDatabase = nullptr;
};
