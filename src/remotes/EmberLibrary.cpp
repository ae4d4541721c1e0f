/*
 * Loads the Ember+ library at most once per process and hands it the callbacks it works with. The
 * load state is shared by all threads and guarded by one lock, while reports are kept per thread.
 * A callback stores its report in tReport; TEmberLibrary::Call empties that before a library call
 * and turns what it finds afterwards into an exception. SetUp must have succeeded before Find
 * gives anything but null.
 */
#include "remotes/EmberLibrary.h"

#include "remotes/VendorLibrary.h"

#include "core/Exception.h"
#include "core/TextEncoding.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

using TErrorCallback = void (*)(int iCode, const char* iMessage);
using TAssertionCallback = void (*)(const char* iFile, int iLine);
using TAllocCallback = void* (*)(std::size_t iSize);
using TFreeCallback = void (*)(void* iBlock);
using TInit = void (*)(TErrorCallback, TAssertionCallback, TAllocCallback, TFreeCallback);

struct TState {
    std::mutex Lock;
    int Nesting = 0;
    // Set by the first SetUp whatever its outcome; Loaded is set only after ember_init has
    // returned.
    bool Tried = false;
    bool Loaded = false;
    TVendorLibrary Library;
};

// A local static is built on first use, so SetUp also works when called during the start-up of
// other static objects.
TState& State()
{
    static TState sState;
    return sState;
}

// The first report since the last call began; empty: none.
thread_local QString tReport;

QString Text(const char* iText)
{
    return iText ? AnsiToString(QByteArray(iText)) : QString();
}

// Keeps the first report; nothing escapes into the library's frames.
template <class F> void Record(F&& iReport) noexcept
{
    try {
        if (tReport.isEmpty())
            tReport = iReport();
    } catch (...) {
        // Out of memory while reporting: the call's result is all that is left.
    }
}

void EmberError(int iCode, const char* iMessage) noexcept
{
    Record([&] { return QStringLiteral("EmberPlus error %1: %2").arg(iCode).arg(Text(iMessage)); });
}

void EmberAssertion(const char* iFile, int iLine) noexcept
{
    Record([&] {
        return QStringLiteral("EmberPlus assertion failed: %1, line %2")
            .arg(Text(iFile))
            .arg(iLine);
    });
}

// Must stay paired with EmberFree: blocks from malloc may only go back through free. Out of memory
// reaches the library as null, not as an exception.
void* EmberAlloc(std::size_t iSize) noexcept
{
    return std::malloc(iSize);
}

void EmberFree(void* iBlock) noexcept
{
    std::free(iBlock);
}

} // namespace

bool TEmberLibrary::SetUp(const QString& iConfigured)
{
    TState& state = State();
    std::lock_guard guard(state.Lock);
    // Counted before the outcome is known, so a failed SetUp also needs its TearDown. After a
    // failed first attempt later calls return false without searching again, even with another
    // iConfigured.
    ++state.Nesting;
    if (state.Tried)
        return state.Loaded;
    state.Tried = true;
    TInit init = nullptr;
    if (!state.Library.Open(
            TVendorLibrary::SearchPaths(iConfigured, QStringLiteral("libember_slim.so")))
        || !state.Library.Resolve("ember_init", init))
        return false;
    // Runs with the lock held; the callbacks use only the thread's report and the heap, so a
    // report during ember_init cannot deadlock.
    init(&EmberError, &EmberAssertion, &EmberAlloc, &EmberFree);
    state.Loaded = true;
    return true;
}

void TEmberLibrary::TearDown()
{
    TState& state = State();
    std::lock_guard guard(state.Lock);
    if (state.Nesting > 0)
        --state.Nesting;
}

bool TEmberLibrary::IsSetUp()
{
    TState& state = State();
    std::lock_guard guard(state.Lock);
    return state.Loaded;
}

QString TEmberLibrary::Error()
{
    TState& state = State();
    std::lock_guard guard(state.Lock);
    return state.Loaded ? QString() : state.Library.Error();
}

void* TEmberLibrary::Find(const char* iName)
{
    TState& state = State();
    std::lock_guard guard(state.Lock);
    return state.Loaded ? state.Library.Find(iName) : nullptr;
}

void TEmberLibrary::RaiseReport()
{
    if (tReport.isEmpty())
        return;
    // Copied and cleared before the throw, so that the same report is not raised a second time on
    // this thread.
    const QString report = tReport;
    tReport.clear();
    throw Exception(report);
}

void TEmberLibrary::ClearReport()
{
    tReport.clear();
}
