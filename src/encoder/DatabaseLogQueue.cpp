/*
 * Keeps entries in a file, one JSON object per line, oldest first. Load reads the file and sets
 * the cached count, which Append raises and Replace resets to the new size. An empty journal has
 * no file.
 */
#include "encoder/DatabaseLogQueue.h"

#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray EntryLine(const TDatabaseLogQueue::TEntry& iEntry)
{
    QJsonObject object;
    object[QStringLiteral("sql")] = iEntry.Statement;
    object[QStringLiteral("values")] = QJsonArray::fromStringList(iEntry.Values);
    // Compact JSON escapes line breaks inside strings, so the newline added here can only mark the
    // end of a complete entry.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<TDatabaseLogQueue::TEntry> ParseLine(const QByteArray& iLine)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(iLine, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (!object.value(QStringLiteral("sql")).isString()
        || !object.value(QStringLiteral("values")).isArray())
        return std::nullopt;
    TDatabaseLogQueue::TEntry entry;
    entry.Statement = object.value(QStringLiteral("sql")).toString();
    for (const QJsonValue& value : object.value(QStringLiteral("values")).toArray())
        entry.Values.append(value.toString());
    return entry;
}

} // namespace

TDatabaseLogQueue::TDatabaseLogQueue(QString iFilename, std::int32_t iCapacity)
    : fFilename(std::move(iFilename))
    , fCapacity(iCapacity)
{
}

QList<TDatabaseLogQueue::TEntry> TDatabaseLogQueue::Load()
{
    QList<TEntry> entries;
    if (!QFile::exists(fFilename)) {
        fCount = 0;
        return entries;
    }
    const QByteArray data = LoadFileBytes(fFilename);
    // Only text up to the last newline is complete. In "A\nB\nC" end is 4 and "C" is left out;
    // without a newline end is 0 and nothing is read.
    const qsizetype end = data.lastIndexOf('\n') + 1;
    for (const QByteArray& line : data.left(end).split('\n'))
        if (!line.isEmpty())
            if (std::optional<TEntry> entry = ParseLine(line))
                entries.append(*entry);
    // The torn tail is removed from the file too, otherwise the next appended line would run on
    // from it and neither could be parsed.
    if (end < data.size())
        Replace(entries);
    fCount = std::int32_t(entries.size());
    return entries;
}

std::int32_t TDatabaseLogQueue::Count()
{
    if (!fCount)
        Load();
    return *fCount;
}

QList<TDatabaseLogQueue::TEntry> TDatabaseLogQueue::Entries()
{
    return Load();
}

void TDatabaseLogQueue::Append(const TEntry& iEntry)
{
    // Count does more than check the limit: when the count is unknown it loads the file, which
    // trims a torn tail before the append and gives fCount the value raised below.
    if (Count() >= fCapacity)
        throw Exception(_("The database log queue is full (%1 entries)").arg(fCapacity));
    QDir().mkpath(QFileInfo(fFilename).absolutePath());
    try {
        AppendFileBytes(fFilename, EntryLine(iEntry));
    } catch (...) {
        // What part of the line went out is cut off at the next load.
        fCount.reset();
        throw;
    }
    *fCount += 1;
}

void TDatabaseLogQueue::Replace(const QList<TEntry>& iEntries)
{
    if (iEntries.isEmpty()) {
        if (QFile::exists(fFilename) && !QFile::remove(fFilename))
            throw Exception(QStringLiteral("Cannot delete file \"%1\"").arg(fFilename));
    } else {
        QByteArray data;
        for (const TEntry& entry : iEntries)
            data += EntryLine(entry);
        SaveFileBytes(fFilename, data);
    }
    // Set last, so a failed delete or save leaves the former count.
    fCount = std::int32_t(iEntries.size());
}
