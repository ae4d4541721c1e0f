/*
 * Keeps one process-wide map from kernel thread ID to full name behind a mutex and passes changes
 * on to an optional mirror while that mutex is held. NameCurrentThread updates the map first and
 * then gives the system a shortened copy.
 */
#include "core/ThreadNameRegistry.h"

#include <map>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

namespace {

struct Table {
    std::mutex fLock;
    std::map<std::int64_t, QString> fNames;
    TThreadNameRegistry::TMirror fMirror = nullptr;
};

Table& TheTable()
{
    static Table* table = new Table; // never freed: threads may report after static destruction
    return *table;
}

} // namespace

std::int64_t TThreadNameRegistry::CurrentThreadID()
{
    return static_cast<std::int64_t>(gettid());
}

void TThreadNameRegistry::NameCurrentThread(const QString& iName)
{
    const std::int64_t id = CurrentThreadID();
    if (iName.isEmpty()) {
        Forget(id);
        return;
    }
    Register(id, iName);
    // The system keeps at most 15 bytes and a terminating zero; never cut a UTF-8 sequence.
    const QByteArray full = iName.toUtf8();
    qsizetype n = qMin<qsizetype>(15, full.size());
    // Steps back while the first byte left out continues a character. With 14 ASCII letters and a
    // two-byte letter, n goes from 15 to 14 and that letter is dropped whole.
    while (n > 0 && n < full.size() && (static_cast<unsigned char>(full[n]) & 0xC0) == 0x80)
        --n;
    const QByteArray shortName = full.left(n);
    // A longer name would be refused with an error, not cut.
    pthread_setname_np(pthread_self(), shortName.constData());
}

void TThreadNameRegistry::Register(std::int64_t iThreadID, const QString& iName)
{
    Table& t = TheTable();
    std::lock_guard guard(t.fLock);
    t.fNames[iThreadID] = iName;
    if (t.fMirror)
        t.fMirror(iThreadID, iName);
}

void TThreadNameRegistry::Forget(std::int64_t iThreadID)
{
    Table& t = TheTable();
    std::lock_guard guard(t.fLock);
    // Erasing an unknown ID gives 0, so the mirror hears only of entries that existed.
    if (t.fNames.erase(iThreadID) && t.fMirror)
        t.fMirror(iThreadID, QString());
}

QString TThreadNameRegistry::Name(std::int64_t iThreadID)
{
    Table& t = TheTable();
    std::lock_guard guard(t.fLock);
    auto it = t.fNames.find(iThreadID);
    return it == t.fNames.end() ? QString() : it->second;
}

QList<QPair<std::int64_t, QString>> TThreadNameRegistry::All()
{
    Table& t = TheTable();
    std::lock_guard guard(t.fLock);
    QList<QPair<std::int64_t, QString>> result;
    for (const auto& [id, name] : t.fNames)
        result.append({ id, name });
    return result;
}

void TThreadNameRegistry::SetMirror(TMirror iMirror)
{
    Table& t = TheTable();
    std::lock_guard guard(t.fLock);
    // Storing the mirror and replaying the table under one lock means that a name registered
    // meanwhile is either in the replay or mirrored after it, never missed.
    t.fMirror = iMirror;
    if (iMirror)
        for (const auto& [id, name] : t.fNames)
            iMirror(id, name);
}
