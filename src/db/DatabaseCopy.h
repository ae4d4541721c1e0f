#pragma once

// The copy of a whole music database into a new one of any dialect: a local SQLite file or
// an empty database on a PostgreSQL, MS SQL Server or MySQL (MariaDB) server. The target
// gets the schema of the current version and then every table row by row with its key
// values, so the copy is an exact image; old playlists, the play history and the icons can
// be left out.
//
// The source is checked first (an SQL database of the current schema version) and only
// read. Between two SQLite files the whole copy of a file that holds what a new database
// would (its tables and indices to the letter, few free pages) starts from the file's image,
// page by page, and drops what a copy of the rows would not hold; else the target reads
// the source's file itself and takes each whole table with its index entries as they are
// stored. Between two PostgreSQL databases the servers' bulk copy streams the rows;
// elsewhere the rows go in multi-row inserts. Indices not copied so, and on PostgreSQL the
// keys, are made after the data. The target stays as it was unless the copy completes: a
// SQLite file is built under a temporary name beside it, written to the disk and renamed
// into place at the end (replacing a file of that name); on a server the copy runs in one
// transaction where the engine can roll back the schema (PostgreSQL, MS SQL), and on MySQL
// the tables it made are dropped again. A cancel (the progress indicator raises) counts as
// a failure.
//
// Runs on the calling thread with connections of its own; the progress indicator is told
// the rows copied, table by table, from that thread.

#include "db/intf/DatabaseCopyIntf.h"

#include "platform/sql/SQLIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/ProgressIndicatorIntf.h"

#include <QString>

#include <cstdint>

// The copy (CloneDatabase, db/intf/DatabaseCopyIntf.h) from a connection of the caller's on
// the source database.
std::int64_t CloneSQLDatabase(const SQLConnectionPtr& iSource, const TDatabaseCopyTarget& iTarget,
    const TDatabaseCopyOptions& iOptions, const Ref<IProgressIndicator>& iProgress = {});
