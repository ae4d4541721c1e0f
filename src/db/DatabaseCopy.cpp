#include "db/DatabaseCopy.h"

#include "db/LocalSQLDBConnection.h"
#include "db/NetworkSQLDBConnection.h"
#include "db/intf/SQLAdministratorRights.h"
#include "db/intf/SQLDBAccessIntf.h"
#include "db/SQLDBAccessOpen.h"
#include "db/SchemaSetup.h"
#include "db/intf/StationGroups.h"

#include "platform/sql/SQLValues.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FreezeDetection.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

enum class TCopyFilter { Always, Icons, Playlist, History };

struct TCopyTable {
    const char* Name;
    TCopyFilter Filter;
};

// In the order of the schema, so that every row's references exist before it.
const TCopyTable kTables[] = { { "config", TCopyFilter::Always },
    { "stations", TCopyFilter::Always }, { "station_config", TCopyFilter::Always },
    { "folders", TCopyFilter::Always }, { "folder_config", TCopyFilter::Always },
    { "storages", TCopyFilter::Always }, { "items", TCopyFilter::Always },
    { "item_folders", TCopyFilter::Always }, { "item_attributes", TCopyFilter::Always },
    { "item_cuemarkers", TCopyFilter::Always }, { "item_cuedata", TCopyFilter::Always },
    { "item_containercontent", TCopyFilter::Always }, { "item_icons", TCopyFilter::Icons },
    { "item_restrictions", TCopyFilter::Always }, { "item_campaigns", TCopyFilter::Always },
    { "item_campaign_stations", TCopyFilter::Always },
    { "item_campaign_regions", TCopyFilter::Always },
    { "item_campaign_entries", TCopyFilter::Always }, { "playlist", TCopyFilter::Playlist },
    { "playlist_info", TCopyFilter::Playlist }, { "playlist_attributes", TCopyFilter::Playlist },
    { "subplaylists", TCopyFilter::Always }, { "templates", TCopyFilter::Always },
    { "musictemplates", TCopyFilter::Always }, { "transitiontemplates", TCopyFilter::Always },
    { "template_assignment", TCopyFilter::Always },
    { "musictemplate_assignment", TCopyFilter::Always },
    { "transitiontemplate_assignment", TCopyFilter::Always },
    { "playlistlog", TCopyFilter::History }, { "auth_scopes", TCopyFilter::Always },
    { "auth_clients", TCopyFilter::Always }, { "auth_users", TCopyFilter::Always },
    { "auth_user_scopes", TCopyFilter::Always }, { "auth_groups", TCopyFilter::Always },
    { "auth_group_scopes", TCopyFilter::Always }, { "auth_group_members", TCopyFilter::Always },
    { "auth_tokens", TCopyFilter::Always }, { "auth_sessions", TCopyFilter::Always } };

struct TTableInfo {
    QString Name;
    // The column that limits the rows ("slot", "starttime"), and the first day copied.
    QString LimitColumn;
    TDateTime Limit = 0;
    bool Distinct = true;
    std::int64_t RowCount = 0;
};

// Parameters a statement may hold on the engine, and rows a multi-row insert may have.
// PostgreSQL's client library takes a description of more than 7,500 parameters for a
// broken connection.
int MaxParameters(TDBSQLServerType iType)
{
    switch (iType) {
    case stSQLite:
        return 999;
    case stMSSQL:
        return 2000;
    case stPG:
    case stOldPG:
        return 7000;
    default:
        return 30000;
    }
}
constexpr int kMaxRowsPerInsert = 500;
// The page cache of a SQLite file being built, in KiB: its indices are made in memory.
constexpr int kBuildCacheKiB = 256 * 1024;
// The schema name of a SQLite source attached to a SQLite target.
const QLatin1String kAttachedSource("copysource");

// The file of a SQLite source connection; empty for another engine or a database in
// memory.
QString SQLiteSourceFile(const SQLConnectionPtr& iSource)
{
    if (iSource->GetDriverID().compare(QLatin1String("SQLite"), Qt::CaseInsensitive) != 0)
        return {};
    const SQLResultSetPtr list
        = iSource->PrepareStatement(QStringLiteral("PRAGMA database_list"))->ExecuteQueryPrepared();
    for (bool more = list->First(); more; more = list->Next())
        if (list->GetString(2) == QLatin1String("main"))
            return list->GetString(3);
    return {};
}

// A name (of a column, an index) as an identifier of a statement.
QString QuotedName(const QString& iName)
{
    return QLatin1Char('"') + QString(iName).replace(QLatin1Char('"'), QLatin1String("\"\""))
        + QLatin1Char('"');
}

// Whether no two rows of the source's table are identical: it has a primary key, none of
// whose columns can be null. Then a DISTINCT would only sort the rows for nothing.
bool SourceRowsUnique(const SQLConnectionPtr& iSource, const QString& iTable)
{
    const QString driver = iSource->GetDriverID();
    if (driver.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        // SQLite lets a key column other than the row's own number hold NULL unless it is
        // declared NOT NULL.
        const SQLResultSetPtr columns
            = iSource->PrepareStatement(QStringLiteral("PRAGMA main.table_info(%1)").arg(iTable))
                  ->ExecuteQueryPrepared();
        int keys = 0;
        bool nullable = false;
        bool rowNumber = false;
        for (bool more = columns->First(); more; more = columns->Next()) {
            if (columns->GetInt(6) <= 0)
                continue;
            ++keys;
            nullable = nullable || columns->GetInt(4) == 0;
            rowNumber
                = columns->GetString(3).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
        return keys > 0 && (!nullable || (keys == 1 && rowNumber));
    }
    QString schema;
    if (driver.compare(QLatin1String("PG"), Qt::CaseInsensitive) == 0)
        schema = QStringLiteral("current_schema()");
    else if (driver.compare(QLatin1String("MySQL"), Qt::CaseInsensitive) == 0)
        schema = QStringLiteral("DATABASE()");
    else
        return false;
    const SQLStatementPtr query = iSource->PrepareStatement(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.table_constraints WHERE "
                       "table_schema = %1 AND table_name = :table AND constraint_type = "
                       "'PRIMARY KEY'")
            .arg(schema));
    query->SetStringByName(QStringLiteral("table"), iTable);
    const SQLResultSetPtr count = query->ExecuteQueryPrepared();
    return count->First() && count->GetInt(1) > 0;
}

// The names of a table's columns in a schema of a SQLite connection, in their order.
QStringList SQLiteColumns(
    const SQLConnectionPtr& iConnection, const QString& iSchema, const QString& iTable)
{
    QStringList names;
    const SQLResultSetPtr columns
        = iConnection
              ->PrepareStatement(QStringLiteral("PRAGMA %1.table_info(%2)").arg(iSchema, iTable))
              ->ExecuteQueryPrepared();
    for (bool more = columns->First(); more; more = columns->Next())
        names.append(columns->GetString(2));
    return names;
}

// What makes each index of a table in a schema of a SQLite connection what it is: its
// uniqueness, whether it is partial, and its columns with their order and collation. Two
// indices of one shape on tables of the same columns hold the same entries.
QStringList SQLiteIndexShapes(
    const SQLConnectionPtr& iConnection, const QString& iSchema, const QString& iTable)
{
    const SQLStatementPtr query = iConnection->PrepareStatement(QStringLiteral(
        "SELECT l.name, l.\"unique\", l.partial, x.cid, x.\"desc\", x.coll, x.\"key\" FROM "
        "pragma_index_list(:table, :schema) AS l, pragma_index_xinfo(l.name, :schema) AS x "
        "ORDER BY l.name, x.seqno"));
    query->SetStringByName(QStringLiteral("table"), iTable);
    query->SetStringByName(QStringLiteral("schema"), iSchema);
    const SQLResultSetPtr rows = query->ExecuteQueryPrepared();
    std::map<QString, QString> shapes;
    for (bool more = rows->First(); more; more = rows->Next()) {
        QString& shape = shapes[rows->GetString(1)];
        if (shape.isEmpty())
            shape = QStringLiteral("u%1p%2").arg(rows->GetString(2), rows->GetString(3));
        shape += QStringLiteral(";%1/%2/%3/%4")
                     .arg(rows->GetString(4), rows->GetString(5), rows->GetString(6),
                         rows->GetString(7));
    }
    QStringList list;
    for (const auto& [name, shape] : shapes)
        list.append(shape);
    return list;
}

// The indices made by statements on a table of the SQLite target dropped: the statements
// that make them again.
QStringList DropSQLiteIndices(const SQLConnectionPtr& iTarget, const QString& iTable)
{
    const SQLStatementPtr query = iTarget->PrepareStatement(
        QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND "
                       "tbl_name = :table AND sql IS NOT NULL"));
    query->SetStringByName(QStringLiteral("table"), iTable);
    const SQLResultSetPtr rows = query->ExecuteQueryPrepared();
    QStringList names;
    QStringList statements;
    for (bool more = rows->First(); more; more = rows->Next()) {
        names.append(rows->GetString(1));
        statements.append(rows->GetString(2));
    }
    for (const QString& name : names)
        iTarget->PrepareStatement(QStringLiteral("DROP INDEX main.") + QuotedName(name))
            ->ExecuteUpdatePrepared();
    return statements;
}

// The rows of one table from the attached source, inside the engine, into the target
// whose indices are made. Where the whole table goes, with its columns in the same order
// and every index of the target's matched by one of the source's, the plain "INSERT INTO
// ... SELECT *" lets SQLite copy the records and index entries as they are stored, without
// sorting anything again. Else the source's columns go by name, in one INSERT ... SELECT
// (DISTINCT where asked), with the table's indices dropped before and made again after in
// one pass each.
std::int64_t CopyAttachedTable(const SQLConnectionPtr& iTarget, const TTableInfo& iTable)
{
    const QStringList columns = SQLiteColumns(iTarget, kAttachedSource, iTable.Name);
    if (columns.isEmpty())
        return 0;
    if (!iTable.Distinct && iTable.LimitColumn.isEmpty()
        && columns == SQLiteColumns(iTarget, QStringLiteral("main"), iTable.Name)) {
        const QStringList source = SQLiteIndexShapes(iTarget, kAttachedSource, iTable.Name);
        const QStringList target = SQLiteIndexShapes(iTarget, QStringLiteral("main"), iTable.Name);
        if (std::all_of(target.begin(), target.end(),
                [&](const QString& iShape) { return source.contains(iShape); }))
            return iTarget
                ->PrepareStatement(QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1")
                                       .arg(iTable.Name, kAttachedSource))
                ->ExecuteUpdatePrepared();
    }
    const QStringList indices = DropSQLiteIndices(iTarget, iTable.Name);
    QStringList names;
    for (const QString& column : columns)
        names.append(QuotedName(column));
    const QString list = names.join(QStringLiteral(", "));
    QString sql
        = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3%2 FROM %4.%1")
              .arg(iTable.Name, list, iTable.Distinct ? QStringLiteral("DISTINCT ") : QString(),
                  kAttachedSource);
    if (!iTable.LimitColumn.isEmpty())
        sql += QStringLiteral(" WHERE %1 >= :limit").arg(iTable.LimitColumn);
    const SQLStatementPtr insert = iTarget->PrepareStatement(sql);
    if (!iTable.LimitColumn.isEmpty())
        insert->SetTimestampByName(QStringLiteral("limit"), iTable.Limit);
    const std::int64_t rows = insert->ExecuteUpdatePrepared();
    for (const QString& index : indices)
        iTarget->PrepareStatement(index)->ExecuteUpdatePrepared();
    return rows;
}

void CreateIndices(const SQLConnectionPtr& iTarget, TDBSQLServerType iType)
{
    RunSQLResourceScript(iTarget,
        iType == stMySQL || iType == stOldMySQL ? QStringLiteral("sql_indices_mysql")
                                                : QStringLiteral("sql_indices"),
        false);
    CreateTextSearchIndices(iTarget, iType);
    CreateCoveringIndices(iTarget, iType);
}

std::vector<TTableInfo> TablesToCopy(const TDatabaseCopyOptions& iOptions)
{
    std::vector<TTableInfo> tables;
    for (const TCopyTable& t : kTables) {
        TTableInfo info;
        info.Name = QLatin1String(t.Name);
        switch (t.Filter) {
        case TCopyFilter::Always:
            break;
        case TCopyFilter::Icons:
            if (!iOptions.IncludeIcons)
                continue;
            break;
        case TCopyFilter::Playlist:
            if (!iOptions.IncludePlaylist)
                continue;
            if (iOptions.PlaylistLimit != 0) {
                info.LimitColumn = QStringLiteral("slot");
                info.Limit = std::floor(iOptions.PlaylistLimit);
            }
            break;
        case TCopyFilter::History:
            if (!iOptions.IncludeHistory)
                continue;
            // Identical entries of the play log are all kept.
            info.Distinct = false;
            if (iOptions.HistoryLimit != 0) {
                info.LimitColumn = QStringLiteral("starttime");
                info.Limit = std::floor(iOptions.HistoryLimit);
            }
            break;
        }
        tables.push_back(info);
    }
    return tables;
}

// "SELECT <what> FROM <table>" with the table's limit bound as a date-time.
SQLStatementPtr SelectFrom(
    const SQLConnectionPtr& iConnection, const QString& iWhat, const TTableInfo& iTable)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(iWhat, iTable.Name);
    if (!iTable.LimitColumn.isEmpty())
        sql += QStringLiteral(" WHERE %1 >= :limit").arg(iTable.LimitColumn);
    SQLStatementPtr statement = iConnection->PrepareStatement(sql);
    if (!iTable.LimitColumn.isEmpty())
        statement->SetTimestampByName(QStringLiteral("limit"), iTable.Limit);
    return statement;
}

void Exec(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}

bool IsText(TFieldType iType)
{
    switch (iType) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
    case ftFixedWideChar:
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo:
    case ftOraClob:
        return true;
    default:
        return false;
    }
}

bool IsBinary(TFieldType iType)
{
    switch (iType) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob:
    case ftStream:
        return true;
    default:
        return false;
    }
}

// One cell of the source's current row into a parameter of the insert, in the type of the
// source column (date-times as date-times whatever form the source keeps them in).
void BindCell(ISQLPreparedStatement& ioInsert, int iIndex, ISQLResultSet& iRow, int iColumn,
    TFieldType iType, bool iMSSQL)
{
    if (iRow.IsNull(iColumn)) {
        ioInsert.SetNull(iIndex, iMSSQL && iType == ftWideString ? ftWideMemo : iType);
        return;
    }
    switch (iType) {
    case ftDateTime:
    case ftTimeStamp:
        ioInsert.SetTimestamp(iIndex, iRow.GetTimestamp(iColumn));
        return;
    case ftDate:
        ioInsert.SetDate(iIndex, iRow.GetDate(iColumn));
        return;
    case ftTime:
        ioInsert.SetTime(iIndex, iRow.GetTime(iColumn));
        return;
    default:
        break;
    }
    if (IsBinary(iType))
        ioInsert.SetBinaryStream(iIndex, iRow.GetBinaryStream(iColumn));
    else if (IsText(iType) && iMSSQL)
        ioInsert.SetMemo(iIndex, iRow.GetString(iColumn));
    else
        ioInsert.SetValue(iIndex, iRow.GetValue(iColumn));
}

// The target while it is built, and what puts it into place or takes it back.
class TCopyTarget {
public:
    explicit TCopyTarget(const TDatabaseCopyTarget& iTarget)
        : fTarget(iTarget)
    {
    }
    ~TCopyTarget()
    {
        if (!fCompleted)
            Abandon();
    }
    TCopyTarget(const TCopyTarget&) = delete;
    TCopyTarget& operator=(const TCopyTarget&) = delete;

    // The connection is the target's: a SQLite file is closed before it is renamed.
    const SQLConnectionPtr& Connection() const { return fConnection; }
    // iAttach: a SQLite source file the target reads its rows from itself (a SQLite target
    // only); it is attached before the transaction begins, as SQLite wants.
    // iImageOf: a SQLite source whose file's image the target starts from (a SQLite target
    // only).
    void Open(const QString& iAttach = QString(), const SQLConnectionPtr& iImageOf = nullptr)
    {
        if (fTarget.ServerType == stSQLite) {
            const QFileInfo final(fTarget.Database);
            fBuildFile = final.absoluteDir().filePath(
                QStringLiteral(".%1.%2.part")
                    .arg(final.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
            RemoveSQLiteFiles(fBuildFile);
            if (iImageOf && !iImageOf->CopyDatabaseInto(fBuildFile))
                throw Exception(_("Cannot copy the database into %1").arg(fBuildFile));
            // Until it is complete the file is thrown away on any failure: no journal, no wait
            // for the disk, and the cache for making the indices. It is written to the disk
            // before its rename.
            fConnection = TLocalSQLDBConnection::CreateConnection(fBuildFile, QStringLiteral("OFF"),
                QStringLiteral("ForeignKeys=Off;") + fTarget.ExtraOptions
                    + QStringLiteral(";ForeignKeys=Off;JournalMode=OFF;CacheSize=%1;")
                          .arg(kBuildCacheKiB));
            if (!iAttach.isEmpty()) {
                const SQLStatementPtr attach = fConnection->PrepareStatement(
                    QStringLiteral("ATTACH DATABASE :file AS %1").arg(kAttachedSource));
                attach->SetStringByName(QStringLiteral("file"), iAttach);
                attach->ExecuteUpdatePrepared();
            }
        } else {
            fConnection = TNetworkSQLDBConnection::CreateConnection(fTarget.ServerType,
                fTarget.Host, fTarget.Port, fTarget.Database, fTarget.User, fTarget.Password,
                fTarget.ExtraOptions);
        }
        if (IsMySQL())
            fTablesBefore = TableNames();
        else
            Begin();
    }
    // After the schema: MySQL commits schema statements by itself, its data goes in one
    // transaction (the tables made are dropped should the copy fail).
    void SchemaMade()
    {
        if (IsMySQL())
            Begin();
    }
    void Complete()
    {
        fConnection->CommitTransaction();
        fInTransaction = false;
        if (fTarget.ServerType == stSQLite) {
            // The modes of a library file from now on (the file keeps its log mode).
            fConnection->PrepareStatement(QStringLiteral("PRAGMA main.journal_mode = WAL"))
                ->ExecuteQueryPrepared();
        }
        fConnection.reset();
        if (fTarget.ServerType == stSQLite) {
            SyncToDisk(fBuildFile);
            // A log or index of an earlier file of the name would be taken for the new one's.
            RemoveSQLiteFiles(fTarget.Database);
            if (std::rename(QFile::encodeName(fBuildFile).constData(),
                    QFile::encodeName(fTarget.Database).constData())
                != 0)
                throw Exception(_("Cannot rename %1 to %2").arg(fBuildFile, fTarget.Database));
            const QString log = fBuildFile + QStringLiteral("-wal");
            if (QFile::exists(log))
                QFile::rename(log, fTarget.Database + QStringLiteral("-wal"));
            RemoveSQLiteFiles(fBuildFile);
            SyncToDisk(QFileInfo(fTarget.Database).absolutePath());
        }
        fCompleted = true;
    }

private:
    bool IsMySQL() const
    {
        return fTarget.ServerType == stMySQL || fTarget.ServerType == stOldMySQL;
    }
    void Begin()
    {
        fConnection->SetIsolationLevel(ilReadCommitted);
        fConnection->BeginTransaction();
        fInTransaction = true;
    }
    QStringList TableNames()
    {
        QStringList names;
        const SQLResultSetPtr r
            = fConnection
                  ->PrepareStatement(QStringLiteral("SELECT table_name FROM "
                                                    "information_schema.tables WHERE "
                                                    "table_schema = DATABASE()"))
                  ->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            names.append(r->GetString(1));
        return names;
    }
    // What the system still holds of the file (or folder) written to the disk.
    static void SyncToDisk(const QString& iPath)
    {
        const int fd = ::open(QFile::encodeName(iPath).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            if (fd >= 0)
                ::close(fd);
            throw Exception(_("Cannot write %1 to the disk: %2").arg(iPath, why));
        }
        ::close(fd);
    }
    static void RemoveSQLiteFiles(const QString& iFile)
    {
        for (const char* suffix : { "", "-wal", "-shm", "-journal" })
            QFile::remove(iFile + QLatin1String(suffix));
    }
    // Back to what the target was; its own failures give way to the copy's.
    void Abandon() noexcept
    {
        try {
            if (fConnection && fInTransaction)
                fConnection->RollbackTransaction();
        } catch (...) {
        }
        try {
            if (fConnection && IsMySQL()) {
                Exec(fConnection, QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
                for (const QString& table : TableNames())
                    if (!fTablesBefore.contains(table))
                        Exec(fConnection, QStringLiteral("DROP TABLE `%1`").arg(table));
                Exec(fConnection, QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
            }
        } catch (...) {
        }
        fConnection.reset();
        if (!fBuildFile.isEmpty())
            RemoveSQLiteFiles(fBuildFile);
    }

    TDatabaseCopyTarget fTarget;
    SQLConnectionPtr fConnection;
    QString fBuildFile;
    QStringList fTablesBefore;
    bool fInTransaction = false;
    bool fCompleted = false;
};

// The rows of one table, in multi-row inserts of as many rows as the engine takes.
std::int64_t CopyTable(const SQLConnectionPtr& iSource, const SQLConnectionPtr& iTarget,
    TDBSQLServerType iTargetType, const TTableInfo& iTable,
    const std::function<void(std::int64_t)>& iRowsRead)
{
    const SQLResultSetPtr rows = SelectFrom(
        iSource, iTable.Distinct ? QStringLiteral("DISTINCT *") : QStringLiteral("*"), iTable)
                                     ->ExecuteQueryPrepared();
    const int columns = rows->GetColumnCount();
    if (rows->GetCount() == 0 || columns == 0)
        return 0;
    const bool mssql = iTargetType == stMSSQL;
    QStringList names;
    std::vector<TFieldType> types;
    bool identity = false;
    for (int c = 1; c <= columns; ++c) {
        const QString name = rows->GetColumnName(c);
        names.append(QStringLiteral("{iif (MySQL,`%1`,%1)}").arg(name));
        types.push_back(rows->GetColumnFieldType(c));
        identity = identity || name.compare(QLatin1String("idx"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
    }
    const int batch
        = std::max(1, std::min(kMaxRowsPerInsert, MaxParameters(iTargetType) / columns));
    // The statement of n rows.
    std::map<int, SQLStatementPtr> inserts;
    const auto insertOf = [&](int iRows) -> ISQLPreparedStatement& {
        SQLStatementPtr& statement = inserts[iRows];
        if (!statement)
            statement = iTarget->PrepareRowsInsert(iTable.Name, names, iRows);
        return *statement;
    };

    const bool identityInsert = mssql && identity;
    if (identityInsert) {
        try {
            Exec(iTarget, QStringLiteral("SET IDENTITY_INSERT %1 ON").arg(iTable.Name));
        } catch (const std::exception&) {
            // The key column is no identity column.
        }
    }
    std::int64_t written = 0;
    std::int64_t read = 0;
    const int total = rows->GetCount();
    rows->Reset();
    while (read < total) {
        const int n = static_cast<int>(std::min<std::int64_t>(batch, total - read));
        ISQLPreparedStatement& insert = insertOf(n);
        for (int r = 0; r < n; ++r) {
            rows->Next();
            for (int c = 1; c <= columns; ++c)
                BindCell(insert, r * columns + c, *rows, c, types[std::size_t(c - 1)], mssql);
        }
        written += insert.ExecuteUpdatePrepared();
        read += n;
        iRowsRead(n);
    }
    if (identityInsert) {
        try {
            Exec(iTarget, QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(iTable.Name));
        } catch (const std::exception&) {
        }
    }
    return written;
}

// The rows of some of the tables kept whole.
bool CopiesWhole(const TDatabaseCopyOptions& iOptions)
{
    return iOptions.IncludeIcons && iOptions.IncludePlaylist && iOptions.PlaylistLimit == 0
        && iOptions.IncludeHistory && iOptions.HistoryLimit == 0;
}

// Whether the image of the SQLite source's file is what a copy into a new file would make:
// its tables and indices are a new database's to the letter (an upgraded one may have its
// columns in another order), and at most a tenth of its pages are free (the copy would
// leave them out).
bool SQLiteImageFits(const SQLConnectionPtr& iSource)
{
    const auto scalar = [&](const QString& iSQL) {
        const SQLResultSetPtr r = iSource->PrepareStatement(iSQL)->ExecuteQueryPrepared();
        return r->First() ? r->GetValue(1).toLongLong() : 0;
    };
    if (scalar(QStringLiteral("PRAGMA main.freelist_count")) * 10
        > scalar(QStringLiteral("PRAGMA main.page_count")))
        return false;
    const SQLConnectionPtr fresh
        = CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=:memory:;"));
    RunSQLResourceScript(fresh, QStringLiteral("sql_schema_sqlite"), false);
    CreateIndices(fresh, stSQLite);
    const auto schema = [](const SQLConnectionPtr& iConnection) {
        QStringList objects;
        const SQLResultSetPtr r
            = iConnection
                  ->PrepareStatement(QStringLiteral(
                      "SELECT type, name, tbl_name, sql FROM main.sqlite_master WHERE name NOT "
                      "LIKE 'sqlite!_%' ESCAPE '!' ORDER BY type, name"))
                  ->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            objects.append(
                QStringList { r->GetString(1), r->GetString(2), r->GetString(3), r->GetString(4) }
                    .join(QLatin1Char('\n')));
        return objects;
    };
    return schema(iSource) == schema(fresh);
}

// A table of the image as the copy of its rows leaves it: identical rows dropped where the
// copy selects distinct ones. Its rows.
std::int64_t SettleImageTable(const SQLConnectionPtr& iTarget, const TTableInfo& iTable)
{
    if (iTable.Distinct) {
        QStringList names;
        for (const QString& column : SQLiteColumns(iTarget, QStringLiteral("main"), iTable.Name))
            names.append(QuotedName(column));
        Exec(iTarget,
            QStringLiteral("DELETE FROM main.%1 WHERE rowid NOT IN (SELECT MIN(rowid) FROM "
                           "main.%1 GROUP BY %2)")
                .arg(iTable.Name, names.join(QStringLiteral(", "))));
    }
    const SQLResultSetPtr count
        = iTarget->PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM main.%1").arg(iTable.Name))
              ->ExecuteQueryPrepared();
    return count->First() ? count->GetValue(1).toLongLong() : 0;
}

// What the image holds beyond the rows a copy writes: the engine's statistics, and the
// numbers its keys went up to (a copy's continue above its own rows' keys).
void SettleImage(const SQLConnectionPtr& iTarget)
{
    for (const char* table : { "sqlite_stat1", "sqlite_stat2", "sqlite_stat3", "sqlite_stat4" })
        Exec(iTarget, QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(QLatin1String(table)));
    QStringList keyed;
    const SQLResultSetPtr r
        = iTarget->PrepareStatement(QStringLiteral("SELECT name FROM main.sqlite_sequence"))
              ->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        keyed.append(r->GetString(1));
    for (const QString& table : keyed) {
        const SQLStatementPtr update = iTarget->PrepareStatement(
            QStringLiteral("UPDATE main.sqlite_sequence SET seq = (SELECT MAX(rowid) FROM "
                           "main.%1) WHERE name = :name")
                .arg(QuotedName(table)));
        update->SetStringByName(QStringLiteral("name"), table);
        update->ExecuteUpdatePrepared();
    }
    Exec(iTarget, QStringLiteral("DELETE FROM main.sqlite_sequence WHERE seq IS NULL"));
}

bool IsPGDriver(const SQLConnectionPtr& iConnection)
{
    return iConnection->GetDriverID().compare(QLatin1String("PG"), Qt::CaseInsensitive) == 0;
}

// The rows of one table streamed by the servers' bulk copy, PostgreSQL to PostgreSQL; none
// (nothing copied) between other engines. iRowsRead is told the rows as they come.
std::optional<std::int64_t> CopyTableInBulk(const SQLConnectionPtr& iSource,
    const SQLConnectionPtr& iTarget, const TTableInfo& iTable,
    const std::function<void(std::int64_t)>& iRowsRead)
{
    if (!IsPGDriver(iSource) || !IsPGDriver(iTarget))
        return std::nullopt;
    const SQLStatementPtr query = iSource->PrepareStatement(
        QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema "
                       "= current_schema() AND table_name = :table ORDER BY ordinal_position"));
    query->SetStringByName(QStringLiteral("table"), iTable.Name);
    QStringList columns;
    const SQLResultSetPtr names = query->ExecuteQueryPrepared();
    for (bool more = names->First(); more; more = names->Next())
        columns.append(QuotedName(names->GetString(1)));
    if (columns.isEmpty())
        return 0;
    const QString list = columns.join(QStringLiteral(", "));
    QString select
        = QStringLiteral("SELECT %1%2 FROM %3")
              .arg(iTable.Distinct ? QStringLiteral("DISTINCT ") : QString(), list, iTable.Name);
    // A copy takes no parameters: the limit is a day the program computed.
    if (!iTable.LimitColumn.isEmpty())
        select += QStringLiteral(" WHERE %1 >= TIMESTAMP '%2'")
                      .arg(iTable.LimitColumn, SQLDateTimeText(iTable.Limit));
    std::int64_t told = 0;
    return iSource->CopyRowsInto(*iTarget, select, iTable.Name, columns, [&](std::int64_t iRows) {
        iRowsRead(iRows - told);
        told = iRows;
    });
}

// A key of a PostgreSQL target's table: its table, name and definition.
struct TPGConstraint {
    QString Table;
    QString Name;
    QString Definition;
    bool Foreign = false;
};

// The primary, unique and foreign keys of the new PostgreSQL target dropped, to be added
// again after the data: an index each built in one pass, each reference checked in one
// query, instead of both for every row.
std::vector<TPGConstraint> DropPGConstraints(const SQLConnectionPtr& iTarget)
{
    std::vector<TPGConstraint> constraints;
    const SQLResultSetPtr rows
        = iTarget
              ->PrepareStatement(QStringLiteral(
                  "SELECT conrelid::regclass::text, conname, pg_get_constraintdef(oid), "
                  "contype = 'f' FROM pg_constraint WHERE connamespace = "
                  "current_schema()::regnamespace AND contype IN ('p', 'u', 'f') ORDER BY "
                  "contype = 'f' DESC, conrelid, conname"))
              ->ExecuteQueryPrepared();
    for (bool more = rows->First(); more; more = rows->Next())
        constraints.push_back(
            { rows->GetString(1), rows->GetString(2), rows->GetString(3), rows->GetBoolean(4) });
    for (const TPGConstraint& c : constraints)
        Exec(iTarget,
            QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(c.Table, QuotedName(c.Name)));
    return constraints;
}

// The dropped keys added again: the foreign ones (iForeign) or the others.
void AddPGConstraints(
    const SQLConnectionPtr& iTarget, const std::vector<TPGConstraint>& iConstraints, bool iForeign)
{
    for (const TPGConstraint& c : iConstraints)
        if (c.Foreign == iForeign)
            Exec(iTarget,
                QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3")
                    .arg(c.Table, QuotedName(c.Name), c.Definition));
}

} // namespace

std::int64_t CloneDatabase(const Ref<IDBAccess>& iSource, const TDatabaseCopyTarget& iTarget,
    const TDatabaseCopyOptions& iOptions, const Ref<IProgressIndicator>& iProgress)
{
    const Ref<ISQLDBAccess> source = Supports<ISQLDBAccess>(iSource);
    if (!source)
        throw EMessage(_("Only a database opened over SQL can be copied."));
    if (!IsSQLAdministrator(iSource))
        throw EMessage(_("Only the administrator may copy the database."));
    return CloneSQLDatabase(source->CreateSQLConnection(), iTarget, iOptions, iProgress);
}

std::int64_t CloneSQLDatabase(const SQLConnectionPtr& iSource, const TDatabaseCopyTarget& iTarget,
    const TDatabaseCopyOptions& iOptions, const Ref<IProgressIndicator>& iProgressIndicator)
{
    Ref<IProgressIndicator> indicator = iProgressIndicator;
    EnsureProgressIndicator(indicator);
    // The source first: its version, and what it holds.
    CheckSQLSchemaVersion(GetSchemaVersion(iSource), false, QString());
    std::vector<TTableInfo> tables = TablesToCopy(iOptions);
    std::int64_t total = 0;
    for (TTableInfo& table : tables) {
        table.Distinct = table.Distinct && !SourceRowsUnique(iSource, table.Name);
        const SQLResultSetPtr count
            = SelectFrom(iSource, QStringLiteral("COUNT(*)"), table)->ExecuteQueryPrepared();
        table.RowCount = count->First() ? count->GetValue(1).toLongLong() : 0;
        total += table.RowCount;
    }

    // SQLite into SQLite: the target reads the source's file itself, without the rows
    // passing through this program.
    const QString attached = iTarget.ServerType == stSQLite ? SQLiteSourceFile(iSource) : QString();
    // Whole, from a file that holds what a new one would: the file's image, page by page.
    const bool image = !attached.isEmpty() && CopiesWhole(iOptions) && SQLiteImageFits(iSource);
    TCopyTarget target(iTarget);
    target.Open(image ? QString() : attached, image ? iSource : nullptr);
    const SQLConnectionPtr& connection = target.Connection();
    const TDBSQLServerType type = iTarget.ServerType;
    if (!image)
        RunSQLResourceScript(
            connection, QStringLiteral("sql_schema_") + SQLDialectName(type), false);
    target.SchemaMade();
    const bool pgTarget = type == stPG || type == stOldPG;
    const std::vector<TPGConstraint> constraints
        = pgTarget ? DropPGConstraints(connection) : std::vector<TPGConstraint>();
    // Into SQLite the indices come first, for SQLite to copy their entries with the rows.
    if (!attached.isEmpty() && !image)
        CreateIndices(connection, type);

    const Ref<ISimpleProgressIndicatorAccess> progress
        = indicator->StartSimpleProgress(total, rmNumber);
    const Ref<IBaseProgressIndicatorAccess> phase
        = Supports<IBaseProgressIndicatorAccess>(progress);
    std::int64_t read = 0;
    std::int64_t written = 0;
    for (const TTableInfo& table : tables) {
        if (phase)
            phase->SetCurrentItem(table.Name);
        if (!attached.isEmpty()) {
            // As the copy through the program counts: the rows the (distinct) select gave.
            const std::int64_t rows = image ? SettleImageTable(connection, table)
                                            : CopyAttachedTable(connection, table);
            written += rows;
            read += rows;
            progress->SetPosition(read);
            ReportNotFrozen();
            continue;
        }
        const auto rowsRead = [&](std::int64_t iRows) {
            read += iRows;
            progress->SetPosition(read);
            ReportNotFrozen();
        };
        if (const std::optional<std::int64_t> rows
            = CopyTableInBulk(iSource, connection, table, rowsRead)) {
            written += *rows;
            continue;
        }
        written += CopyTable(iSource, connection, type, table, rowsRead);
    }

    // Else the indices after the data: one pass over each table instead of an update per
    // row.
    if (image)
        SettleImage(connection);
    AddPGConstraints(connection, constraints, false);
    if (attached.isEmpty())
        CreateIndices(connection, type);
    AddPGConstraints(connection, constraints, true);
    if (!iOptions.ChangeDatabaseID.isEmpty()) {
        const SQLStatementPtr update = connection->PrepareStatement(
            QStringLiteral("UPDATE config SET value = :dbid WHERE name = 'dbid'"));
        update->SetStringByName(QStringLiteral("dbid"), iOptions.ChangeDatabaseID);
        update->ExecuteUpdatePrepared();
    }
    MoveSequencesPastKeys(connection, type);
    target.Complete();
    if (phase)
        phase->SetResult(_("Dump successful, %1 rows exported").arg(written));
    return written;
}
