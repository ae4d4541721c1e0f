/*
 * Appends each message with its category under the lock and returns the list by value, ignoring
 * the data object.
 */
#include "app/StandInSystemLog.h"

void TStandInSystemLog::Log(
    TLogCategory iCategory, const QString& iMessage, const Ref<IInterface>&, bool)
{
    std::lock_guard guard(fLock);
    fEntries.append({ iCategory, iMessage });
}

QList<TStandInSystemLog::TEntry> TStandInSystemLog::Entries()
{
    std::lock_guard guard(fLock);
    return fEntries;
}
