#pragma once

// One SQLite cache file (AlbumArt.db, peakdata.db) as its service uses it: a connection
// of the calling thread's own, opened on first use with a busy time-out (a call that meets
// the file locked by another connection waits for it instead of failing) and synchronous
// writing off; the service's schema statements run on every opening.
//
// Threads: any. QtSql connections may only be used by the thread that opened them, so
// each thread keeps its own, in a thread-local table that closes them when the thread
// ends; the service's destructor closes the one of its own thread.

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

    // The text form of lastaccess values: local time, year first, so that text comparison
    // with SQLite's date('now', ...) orders correctly.
    static QString TimeText(TDateTime iValue);

    static constexpr int kBusyTimeoutMs = 5000;

private:
    QString fFilename;
    QStringList fSchema;
    std::uint64_t fID;
};

// Prepares and runs one statement with named parameters; raises Exception on failure.
void ExecSQL(QSqlQuery& ioQuery, const QString& iSQL,
    std::initializer_list<std::pair<const char*, QVariant>> iParams);
