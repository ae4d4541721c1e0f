/*
 * Keeps a first-in, first-out list in memory and mirrors it to a JSON file after each change. The
 * constructor loads the file; Enqueue appends and saves; Flush copies the front entry, posts it
 * without holding the list lock, then removes it and saves. Two locks make this work: fFlushLock
 * is held for a whole round, fLock only for short accesses to the list, and they are taken in that
 * order.
 */
#include "db/PlayLogQueue.h"

#include "core/Exception.h"
#include "db/intf/DBTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Errors the database will answer the same way however often the entry comes.
bool IsPermanent(const std::exception& iError)
{
    if (dynamic_cast<const EInvalidRequest*>(&iError))
        return true;
    // Other codes, such as 503, count as passing, so the entry stays queued.
    if (auto* backend = dynamic_cast<const EDBBackendException*>(&iError))
        return backend->Code() == 400 || backend->Code() == 404;
    return false;
}

} // namespace

TPlayLogQueue::TPlayLogQueue(QString iFilename)
    : fFilename(std::move(iFilename))
{
    Load();
}

void TPlayLogQueue::Load()
{
    QFile file(fFilename);
    if (!file.exists())
        return;
    QJsonParseError error {};
    QJsonDocument doc;
    if (file.open(QIODevice::ReadOnly))
        doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    // A file that could not be opened leaves the document null and ends up here as well. The
    // earlier ".bad" file is removed first because QFile::rename does not overwrite.
    if (!doc.isArray() || error.error != QJsonParseError::NoError) {
        QFile::remove(fFilename + QStringLiteral(".bad"));
        QFile::rename(fFilename, fFilename + QStringLiteral(".bad"));
        return;
    }
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        fEntries.push_back({ o.value(QStringLiteral("Path")).toString(),
            o.value(QStringLiteral("Station")).toString(),
            o.value(QStringLiteral("Body")).toString().toUtf8() });
    }
}

void TPlayLogQueue::Save()
{
    QJsonArray list;
    for (const TPlayLogEntry& e : fEntries)
        list.append(QJsonObject { { QStringLiteral("Path"), e.Path },
            { QStringLiteral("Station"), e.Station },
            { QStringLiteral("Body"), QString::fromUtf8(e.Body) } });
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(fFilename).absolutePath());
    QSaveFile file(fFilename);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(list).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(fFilename, file.errorString()));
}

void TPlayLogQueue::Enqueue(const TPlayLogEntry& iEntry)
{
    std::lock_guard lock(fLock);
    fEntries.push_back(iEntry);
    Save();
}

int TPlayLogQueue::Flush(const TPost& iPost, const TReport& iReport)
{
    std::lock_guard flush(fFlushLock);
    int taken = 0;
    for (;;) {
        TPlayLogEntry entry;
        {
            std::lock_guard lock(fLock);
            if (fEntries.empty())
                return taken;
            entry = fEntries.front();
        }
        try {
            iPost(entry);
            ++taken;
        } catch (const std::exception& e) {
            if (iReport)
                iReport(entry, QString::fromUtf8(e.what()));
            // Returning here leaves the entry at the front for the next round.
            if (!IsPermanent(e))
                return taken;
        }
        // Reached by accepted and by refused entries, but only accepted ones are counted: of three
        // entries with the second answered 404, all leave the queue and the result is 2.
        std::lock_guard lock(fLock);
        // Only this flush removes entries, so the front is still the posted one.
        fEntries.erase(fEntries.begin());
        Save();
    }
}

std::vector<TPlayLogEntry> TPlayLogQueue::Entries()
{
    std::lock_guard lock(fLock);
    return fEntries;
}

bool TPlayLogQueue::IsEmpty()
{
    std::lock_guard lock(fLock);
    return fEntries.empty();
}
