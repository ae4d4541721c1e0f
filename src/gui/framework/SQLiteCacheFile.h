#pragma once

// One SQLite cache file (AlbumArt.db, peakdata.db) as its service uses it: a connection
// of the calling thread's own, opened on first use with a busy time-out (a call that meets
// the file locked by another connection waits for it instead of failing) and synchronous
// writing off; the service's schema statements run on every opening.
//
// Threads: any. QtSql connections may only be used by the thread that opened them, so
// each thread keeps its own, in a thread-local table that closes them when the thread
// ends; the service's destructor closes the one of its own thread. Each connection keeps
// its statements prepared, so a repeated look-up is not parsed again.

#include "core/DateTimeRoutines.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <utility>

class QSqlQuery;

class TSQLiteCacheFile {
public:
    TSQLiteCacheFile(const QString& iFilename, const QStringList& iSchema);
    ~TSQLiteCacheFile();
    TSQLiteCacheFile(const TSQLiteCacheFile&) = delete;
    TSQLiteCacheFile& operator=(const TSQLiteCacheFile&) = delete;

    const QString& Filename() const { return fFilename; }
    // This thread's open connection; raises Exception with the driver's text on failure.
    QSqlDatabase Connection();
    // The statement prepared once on this thread's connection, its parameters bound and
    // run; raises Exception on failure. The query stays this thread's: the caller reads
    // its rows and calls finish() before the next use of the statement (TFinishQuery).
    QSqlQuery& Run(
        const QString& iSQL, std::initializer_list<std::pair<const char*, QVariant>> iParams);

    // The text form of lastaccess values: local time, year first, so that text comparison
    // with SQLite's date('now', ...) orders correctly.
    static QString TimeText(TDateTime iValue);

    static constexpr int kBusyTimeoutMs = 5000;

    // One thread's connection and its prepared statements.
    struct TConnection;

private:
    TConnection& ThreadConnection();

    QString fFilename;
    QStringList fSchema;
    std::uint64_t fID;
};

// Ends a query's reading, so that its statement holds no lock on the file.
class TFinishQuery {
public:
    explicit TFinishQuery(QSqlQuery& iQuery)
        : fQuery(iQuery)
    {
    }
    ~TFinishQuery();
    TFinishQuery(const TFinishQuery&) = delete;
    TFinishQuery& operator=(const TFinishQuery&) = delete;

private:
    QSqlQuery& fQuery;
};

// Prepares and runs one statement with named parameters; raises Exception on failure.
void ExecSQL(QSqlQuery& ioQuery, const QString& iSQL,
    std::initializer_list<std::pair<const char*, QVariant>> iParams);
