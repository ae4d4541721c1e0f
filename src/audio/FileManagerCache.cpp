/*
 * Keeps one reference-counted data object per key and lets a single caller build it while others
 * asking for that key wait. An entry is first marked as being built, then carries data and a
 * count, and leaves the table with its last reference, or at once if the build fails. One lock
 * guards the table and its entries, but the build runs outside it. Each successful Acquire needs
 * one Release with the same key.
 */
#include "audio/FileManagerCache.h"

#include "core/Exception.h"
#include "audio/intf/FileDataIntf.h"
#include "core/Verify.h"

TFileManagerCache& TFileManagerCache::Shared()
{
    static TFileManagerCache sCache;
    return sCache;
}

Ref<IFileData> TFileManagerCache::Acquire(
    const QString& iKey, std::int64_t iOrigSize, TDateTime iOrigDate, const TBuilder& iBuild)
{
    std::shared_ptr<TEntry> entry;
    {
        std::unique_lock lock(fLock);
        for (;;) {
            auto found = fEntries.find(iKey);
            if (found == fEntries.end())
                break;
            // This shared pointer keeps the entry alive through the wait: a failed build erases it
            // from the table, yet its error must still be readable.
            std::shared_ptr<TEntry> current = found->second;
            if (!current->Building) {
                ++current->RefCount;
                return current->FileData;
            }
            fBuilt.wait(lock, [&] { return !current->Building; });
            if (current->Error)
                std::rethrow_exception(current->Error);
            // Built; it may have gone again meanwhile: look it up once more.
        }
        entry = std::make_shared<TEntry>();
        fEntries.emplace(iKey, entry);
    }
    Ref<IFileData> data;
    std::exception_ptr error;
    try {
        // The lock is not held here, so a long build does not block other keys. A builder must not
        // acquire its own key, since it would wait for itself.
        data = iBuild();
        if (!data)
            throw Exception(QStringLiteral("No file data for %1").arg(iKey));
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard lock(fLock);
        entry->Building = false;
        if (error) {
            entry->Error = error;
            fEntries.erase(iKey);
        } else {
            entry->FileData = data;
            entry->Created = Now();
            entry->OrigSize = iOrigSize;
            entry->OrigDate = iOrigDate;
            // This is the builder's own reference; waiters add theirs on the next lookup, so a
            // builder and two waiters end at 3.
            entry->RefCount = 1;
        }
    }
    // One condition serves all keys, so every waiter wakes and checks its own entry.
    fBuilt.notify_all();
    if (error)
        std::rethrow_exception(error);
    return data;
}

void TFileManagerCache::Release(const QString& iKey)
{
    // Freed after the lock is left: freeing ends a cache thread and deletes its file.
    Ref<IFileData> released;
    {
        std::lock_guard lock(fLock);
        auto found = fEntries.find(iKey);
        // An entry still being built has handed out no reference, so it is refused like an unknown
        // key.
        if (found == fEntries.end() || found->second->Building)
            throw Exception(
                QStringLiteral("Attempt to free unknown FileManager stream: %1").arg(iKey));
        TEntry& entry = *found->second;
        QV_VERIFY(entry.RefCount > 0)
        {
            return;
        }
        if (--entry.RefCount > 0)
            return;
        released = std::move(entry.FileData);
        fEntries.erase(found);
    }
}

std::int32_t TFileManagerCache::RefCount(const QString& iKey)
{
    std::lock_guard lock(fLock);
    auto found = fEntries.find(iKey);
    return found == fEntries.end() || found->second->Building ? 0 : found->second->RefCount;
}

std::int32_t TFileManagerCache::Count()
{
    std::lock_guard lock(fLock);
    std::int32_t count = 0;
    for (const auto& [key, entry] : fEntries)
        if (!entry->Building)
            ++count;
    return count;
}

QString TFileManagerCache::Report()
{
    std::lock_guard lock(fLock);
    QString text = QStringLiteral("File Manager Cache: \n\n");
    for (const auto& [key, entry] : fEntries) {
        // Such an entry has no data yet to ask for a summary.
        if (entry->Building)
            continue;
        text += QStringLiteral("Created %1 for %2, size %3, date %4\n")
                    .arg(DateTimeToISO8601(entry->Created, true), entry->FileData->GetSummary())
                    .arg(entry->OrigSize)
                    .arg(DateTimeToISO8601(entry->OrigDate, true));
    }
    return text;
}
