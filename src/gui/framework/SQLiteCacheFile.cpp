/*
 * Gives each thread its own connection to the cache file and reuses the statements prepared on it.
 * Run and Connection both go through ThreadConnection, which finds the calling thread's entry by
 * the file object's ID or opens a connection and runs the schema. Run then looks the statement up
 * by its SQL text, prepares it if it is new, binds the parameters and executes it. Driver errors
 * are raised as Exception with the driver's text.
 */
#include "gui/framework/SQLiteCacheFile.h"

#include "core/Exception.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// IDs are never reused. An entry that another thread still holds for a destroyed file object can
// therefore not be mistaken for that of a newer one, as could happen with object addresses.
std::atomic<std::uint64_t> sNextID { 1 };

void CloseConnection(const QString& iName)
{
    {
        // The handle lives in a block of its own because removeDatabase expects that no
        // QSqlDatabase for the name is left. The false argument keeps the look-up from opening the
        // connection just to close it.
        QSqlDatabase db = QSqlDatabase::database(iName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(iName);
}

void BindAndRun(QSqlQuery& ioQuery, std::initializer_list<std::pair<const char*, QVariant>> iParams)
{
    for (const auto& [name, value] : iParams)
        ioQuery.bindValue(QString::fromLatin1(name), value);
    if (!ioQuery.exec())
        throw Exception(ioQuery.lastError().text());
}

} // namespace

// One thread's connection to one cache file and the statements prepared on it, which go
// before the connection does.
struct TSQLiteCacheFile::TConnection {
    QString Name;
    std::map<QString, std::unique_ptr<QSqlQuery>> Statements;
    TConnection() = default;
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;
    ~TConnection() { Close(); }
    void Close()
    {
        // The queries refer to the connection, so they are destroyed first. Clearing Name
        // afterwards makes a second Close, such as the one from the destructor, do nothing.
        Statements.clear();
        if (!Name.isEmpty())
            CloseConnection(Name);
        Name.clear();
    }
};

namespace {

// The connections this thread opened, by cache file ID.
thread_local std::map<std::uint64_t, std::unique_ptr<TSQLiteCacheFile::TConnection>> tConnections;

} // namespace

TSQLiteCacheFile::TSQLiteCacheFile(const QString& iFilename, const QStringList& iSchema)
    : fFilename(iFilename)
    , fSchema(iSchema)
    , fID(sNextID.fetch_add(1))
{
}

TSQLiteCacheFile::~TSQLiteCacheFile()
{
    // Reaches only the table of the thread that runs the destructor; erasing the entry closes its
    // connection through TConnection.
    tConnections.erase(fID);
}

TSQLiteCacheFile::TConnection& TSQLiteCacheFile::ThreadConnection()
{
    auto it = tConnections.find(fID);
    if (it != tConnections.end()) {
        if (QSqlDatabase::database(it->second->Name, false).isOpen())
            return *it->second;
        // An entry whose connection is no longer open is removed before a new one is made, which
        // also frees the connection name used again below.
        tConnections.erase(it);
    }
    // Unique per file object and thread: the thread-local table's address tells threads apart.
    const QString name = QStringLiteral("quorvane-cache-%1-%2")
                             .arg(fID)
                             .arg(reinterpret_cast<quintptr>(&tConnections), 0, 16);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(fFilename);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        // The order matters: the text is read while the handle is valid, then the handle is
        // emptied, and only then is the name removed.
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw Exception(text);
    }
    // The connection enters the table only after the schema has run. If a statement throws, the
    // TConnection is destroyed on the way out and the next call starts with a new opening.
    auto connection = std::make_unique<TConnection>();
    connection->Name = name;
    {
        QSqlQuery q(db);
        ExecSQL(q, QStringLiteral("PRAGMA synchronous=OFF"), {});
        ExecSQL(q, QStringLiteral("PRAGMA locking_mode=NORMAL"), {});
        // These run for each thread and each opening, so every statement must also succeed on a
        // file that already has the tables.
        for (const QString& statement : fSchema)
            ExecSQL(q, statement, {});
    }
    return *tConnections.emplace(fID, std::move(connection)).first->second;
}

QSqlDatabase TSQLiteCacheFile::Connection()
{
    return QSqlDatabase::database(ThreadConnection().Name, false);
}

QSqlQuery& TSQLiteCacheFile::Run(
    const QString& iSQL, std::initializer_list<std::pair<const char*, QVariant>> iParams)
{
    TConnection& connection = ThreadConnection();
    // The reference stays valid while other statements are added, since std::map does not move its
    // elements. After a failed prepare the slot is erased, so the reference must not be used again
    // before the throw.
    std::unique_ptr<QSqlQuery>& statement = connection.Statements[iSQL];
    if (!statement) {
        auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection.Name, false));
        if (!query->prepare(iSQL)) {
            const QString text = query->lastError().text();
            connection.Statements.erase(iSQL);
            throw Exception(text);
        }
        statement = std::move(query);
    }
    BindAndRun(*statement, iParams);
    return *statement;
}

TFinishQuery::~TFinishQuery()
{
    // Releases the result but keeps the statement prepared, so Run can execute it again without
    // parsing.
    fQuery.finish();
}

QString TSQLiteCacheFile::TimeText(TDateTime iValue)
{
    // The value is a local time already: its parts are formatted as they are, without the
    // time-zone look-up a QDateTime would make.
    const TDateTimeParts p = DecodeDateTime(iValue);
    char text[32];
    // Fixed widths with leading zeros make text order equal time order: hour 9 is written 09 and
    // sorts before 10. A four-digit year gives 23 characters, which fit the buffer with the final
    // zero.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.Year, p.Month, p.Day,
        p.Hour, p.Minute, p.Second, p.Millisecond);
    return QString::fromLatin1(text);
}

void ExecSQL(QSqlQuery& ioQuery, const QString& iSQL,
    std::initializer_list<std::pair<const char*, QVariant>> iParams)
{
    // Prepares anew on each call, unlike Run, which suits statements that are run once per
    // opening.
    if (!ioQuery.prepare(iSQL))
        throw Exception(ioQuery.lastError().text());
    BindAndRun(ioQuery, iParams);
}
