#include "gui/SQLiteCacheFile.h"

#include "core/Exception.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <map>

namespace {

std::atomic<std::uint64_t> sNextID { 1 };

void CloseConnection(const QString& iName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(iName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(iName);
}

// The connections this thread opened, by cache file ID.
struct TThreadConnections {
    std::map<std::uint64_t, QString> Names;
    ~TThreadConnections()
    {
        for (const auto& entry : Names)
            CloseConnection(entry.second);
    }
};

thread_local TThreadConnections tConnections;

} // namespace

TSQLiteCacheFile::TSQLiteCacheFile(const QString& iFilename, const QStringList& iSchema)
    : fFilename(iFilename)
    , fSchema(iSchema)
    , fID(sNextID.fetch_add(1))
{
}

TSQLiteCacheFile::~TSQLiteCacheFile()
{
    auto it = tConnections.Names.find(fID);
    if (it != tConnections.Names.end()) {
        CloseConnection(it->second);
        tConnections.Names.erase(it);
    }
}

QSqlDatabase TSQLiteCacheFile::Connection()
{
    auto it = tConnections.Names.find(fID);
    if (it != tConnections.Names.end()) {
        QSqlDatabase db = QSqlDatabase::database(it->second, false);
        if (db.isOpen())
            return db;
        CloseConnection(it->second);
        tConnections.Names.erase(it);
    }
    // Unique per file object and thread: the thread-local table's address tells threads apart.
    const QString name = QStringLiteral("quorvane-cache-%1-%2")
                             .arg(fID)
                             .arg(reinterpret_cast<quintptr>(&tConnections), 0, 16);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(fFilename);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw Exception(text);
    }
    tConnections.Names.emplace(fID, name);
    QSqlQuery q(db);
    ExecSQL(q, QStringLiteral("PRAGMA synchronous=OFF"), {});
    ExecSQL(q, QStringLiteral("PRAGMA locking_mode=NORMAL"), {});
    for (const QString& statement : fSchema)
        ExecSQL(q, statement, {});
    return db;
}

QString TSQLiteCacheFile::TimeText(TDateTime iValue)
{
    return DateTimeToQDateTime(iValue).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

void ExecSQL(QSqlQuery& ioQuery, const QString& iSQL,
    std::initializer_list<std::pair<const char*, QVariant>> iParams)
{
    if (!ioQuery.prepare(iSQL))
        throw Exception(ioQuery.lastError().text());
    for (const auto& [name, value] : iParams)
        ioQuery.bindValue(QString::fromLatin1(name), value);
    if (!ioQuery.exec())
        throw Exception(ioQuery.lastError().text());
}
