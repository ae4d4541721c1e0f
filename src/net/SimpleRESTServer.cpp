/*
 * Accepts HTTP and HTTPS connections on one thread and serves them on a pool of workers that grows
 * as requests keep it busy. An accepted connection waits in an epoll set; the worker woken for it
 * answers requests until none is buffered, then arms it again or drops it. A request runs through
 * the unauthenticated handlers, the login and the authenticated handlers until one answers, and
 * may become a WebSocket. fConnectionsLock guards connections, workers and places, fWSLock the
 * WebSocket servers; fWakeDescriptor wakes the accept loop, fStopDescriptor the workers.
 */
#include "net/SimpleRESTServer.h"

#include "core/ThreadBody.h"
#include "net/AccessLogLine.h"
#include "net/BaseRESTContext.h"
#include "net/BufferedReader.h"
#include "net/HTTPAuthorization.h"
#include "net/HTTPRequestReader.h"
#include "net/HTTPResponse.h"
#include "net/NetError.h"
#include "net/NetSocket.h"
#include "net/RESTException.h"
#include "net/RequestParameters.h"
#include "net/SimpleWSConnection.h"
#include "net/SimpleWSServer.h"
#include "net/TLSServerContext.h"

#include "core/JSONTextWriter.h"
#include "core/PersistentStorageIntf.h"

#include <QFile>
#include <QStringEncoder>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

// One client, owned by fConnections. While Busy is set, the worker that set it uses the record
// without the lock, and ReapFinished leaves it alone.
struct TSimpleRESTServer::TConnection {
    // Declared first so that it is destroyed last: the reader and the context are built on it.
    std::unique_ptr<TNetSocket> Socket;
    // Made by the first turn, after the TLS handshake.
    std::unique_ptr<TBufferedReader> Reader;
    // Lives as long as the connection, so DoCommandAll has to reset its login fields for each
    // request.
    std::unique_ptr<TBaseRESTContext> Context;
    // A worker serves it; otherwise it waits in the epoll set until IdleDeadline.
    bool Busy = false;
    // Counts only while Busy is false; set before the connection is armed.
    TNetDeadline IdleDeadline;
};

// The record of one pool thread. A place is the right to wait for connections and take them; a
// worker that loses its place finishes its request and then needs a new one. The changing fields
// are guarded by fConnectionsLock, because the accept thread reads them too.
struct TSimpleRESTServer::TWorker {
    std::uint32_t ID = 0;
    std::thread Thread;
    // True exactly while this worker is counted in fPlacesTaken, so the two must change together.
    bool HasPlace = false;
    bool Busy = false;
    // Meaningful only while Busy is set, like BusyCPU.
    TNetDeadline BusySince;
    // The thread's CPU clock, and its reading when the request began.
    clockid_t Clock = CLOCK_THREAD_CPUTIME_ID;
    std::int64_t BusyCPU = 0;
};

namespace {

// A worker on one request this long gives its place to another; so does one that used less
// than half of the time since its request began once kBlockedCheck passed (it waits for
// something: a database, a disk, a client).
constexpr auto kPlaceHold = std::chrono::milliseconds(5);
constexpr auto kBlockedCheck = std::chrono::milliseconds(1);
// Workers that take requests at once, for each processor: a few, so that requests that
// wait on something (a database) overlap before their waits are noticed, and few enough
// that the requests in progress are served nearly in the order they came.
constexpr int kPlacesPerProcessor = 4;

// A CPU clock's time in nanoseconds.
std::int64_t CPUNanoseconds(clockid_t iClock)
{
    timespec time {};
    clock_gettime(iClock, &time);
    return std::int64_t { time.tv_sec } * 1000000000 + time.tv_nsec;
}
// The most memory a worker keeps for writing its JSON answers into.
constexpr qsizetype kKeptAnswerBuffer = 256 << 10;
// A spare worker that waited this long for a connection ends (the last one stays).
constexpr int kSpareWorkerIdleMs = 5000;
// The epoll tag of the stop descriptor; connections are tagged with their IDs.
constexpr std::uint64_t kStopTag = ~std::uint64_t { 0 };

// What a waiting connection is woken for, once: the next worker re-arms it.
bool ArmConnection(int iEpoll, int iOperation, int iDescriptor, std::uint32_t iID)
{
    epoll_event event {};
    // One-shot: after one event the descriptor stays silent until it is armed again, so two
    // workers cannot be woken for the same connection.
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    // The ID instead of a pointer, so that an event for a connection dropped meanwhile just finds
    // nothing in the map.
    event.data.u64 = iID;
    // Arming again with EPOLL_CTL_MOD also reports input that arrived while the descriptor was
    // silent, so a request that came in between is not missed.
    return epoll_ctl(iEpoll, iOperation, iDescriptor, &event) == 0;
}

// An empty or unknown character set falls back to UTF-8, so a reply is encoded whatever name the
// handler gave.
QByteArray EncodeBody(const QString& iText, const QString& iCharSet)
{
    if (iCharSet.isEmpty() || iCharSet.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return iText.toUtf8();
    QStringEncoder encoder(iCharSet.toLatin1().constData());
    if (!encoder.isValid())
        return iText.toUtf8();
    return encoder.encode(iText);
}

// Overwrites what a handler may have filled in before it failed. The file name is cleared as well,
// or an error text would go out with the name of a file still set.
void SetTextReply(
    THTTPResponse& oResponse, int iStatus, const QString& iReason, const QString& iBody)
{
    oResponse.Status = iStatus;
    oResponse.Reason = iReason;
    oResponse.ContentType = "text/plain";
    oResponse.CharSet = "UTF-8";
    oResponse.Body = iBody.toUtf8();
    oResponse.FileName.clear();
}

// The processors this process may run on.
int ProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask is used so that a process bound to 2 of 16 processors counts 2. A failed
    // call counts as 1.
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return CPU_COUNT(&set);
}

} // namespace

TSimpleRESTServer::TSimpleRESTServer() = default;

TSimpleRESTServer::~TSimpleRESTServer()
{
    // The threads use this object's members, so they must be joined before the members are
    // destroyed.
    SetActive(false);
}

// A Basic login carries the password in readable form, so it needs an encrypted connection or a
// peer on the same machine.
bool TSimpleRESTServer::BasicLoginAllowed(bool iTLS, bool iLoopbackPeer)
{
    return iTLS || iLoopbackPeer;
}

// Returns a listening descriptor that the caller has to close, or throws ENetServerError with
// nothing left open. Port 0 lets the system choose; oBoundPort tells the port really in use.
int TSimpleRESTServer::OpenListener(std::uint32_t iPort, std::uint16_t& oBoundPort)
{
    // Checked before the cast to 16 bits, which would silently turn 65537 into port 1.
    if (iPort > 65535)
        throw ENetServerError(QStringLiteral("Invalid port %1").arg(iPort));
    const QByteArray address = BindAddress.toLatin1();
    sockaddr_storage storage {};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    // Both pointers look at the same storage, and whichever parse succeeds decides the family.
    // Numeric addresses only: a host name ends in the exception below.
    if (inet_pton(AF_INET, address.constData(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(iPort));
        length = sizeof *v4;
    } else if (inet_pton(AF_INET6, address.constData(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(iPort));
        length = sizeof *v6;
    } else {
        throw ENetServerError(QStringLiteral("Invalid bind address \"%1\"").arg(BindAddress));
    }
    // Non-blocking, so that accept4 returns at once when a client has gone again between poll and
    // accept; a blocking call would hold up the whole accept loop.
    const int descriptor = socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        throw ENetServerError(QString::fromLocal8Bit(std::strerror(errno)));
    const int one = 1;
    // Lets the server bind again soon after a stop, while old connections on the port are still in
    // TIME_WAIT.
    setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&storage), length) != 0
        || listen(descriptor, SOMAXCONN) != 0) {
        // Taken before close, which may change errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        close(descriptor);
        throw ENetServerError(QStringLiteral("Cannot listen on %1 port %2: %3")
                                  .arg(BindAddress)
                                  .arg(iPort)
                                  .arg(reason));
    }
    length = sizeof storage;
    // Reads the address back, since with port 0 the number is known only now.
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&storage), &length);
    oBoundPort = storage.ss_family == AF_INET ? ntohs(v4->sin_port) : ntohs(v6->sin6_port);
    return descriptor;
}

// Starts or stops the server; setting the state it already has does nothing. Starting does the
// steps that commonly fail first, so that an exception leaves the server inactive. Stopping ends
// the accept thread, then the workers, and only then releases what they used.
void TSimpleRESTServer::SetActive(bool iValue)
{
    if (iValue == fActive)
        return;
    if (iValue) {
        try {
            // Before the listeners, so that an unusable certificate fails without a port having
            // been opened.
            if (ServerMode == smHTTPS || ServerMode == smBoth)
                fTLS = std::make_unique<TTLSServerContext>(
                    SSLCertificateFile, SSLKeyFile, SSLRootCertificateFile);
            if (ServerMode == smHTTP || ServerMode == smBoth)
                fPlainListener = OpenListener(Port, fBoundPort);
            if (ServerMode == smHTTPS || ServerMode == smBoth)
                fTLSListener = OpenListener(SSLPort, fBoundSSLPort);
        } catch (...) {
            // The TLS listener is opened last, so when an exception arrives here only the plain
            // one can be open.
            if (fPlainListener >= 0)
                close(fPlainListener);
            fPlainListener = -1;
            fBoundPort = 0;
            fTLS.reset();
            throw;
        }
        // All descriptors must exist before the first thread starts, since the threads use them
        // without a lock.
        fWakeDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        fStopDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        fEpoll = epoll_create1(EPOLL_CLOEXEC);
        // Level-triggered and never read: once written, every worker's wait ends.
        epoll_event stop {};
        stop.events = EPOLLIN;
        stop.data.u64 = kStopTag;
        epoll_ctl(fEpoll, EPOLL_CTL_ADD, fStopDescriptor, &stop);
        // Must be cleared before StartWorker, which starts nothing while it is set.
        fStopping = false;
        fActive = true;
        {
            std::lock_guard<std::mutex> lock(fConnectionsLock);
            // With 8 processors this makes 32 places. The pool may have more threads than places;
            // the others wait in TakePlace.
            fPlaces = kPlacesPerProcessor * std::max(1, ProcessorCount());
            StartWorker();
        }
        fAcceptThread = StartThread(QStringLiteral("RESTServer Accept"), [this] { AcceptLoop(); });
        return;
    }
    // Set before any wake-up, so that each thread that wakes sees it. The accept thread is joined
    // first: after that no connection is added and no worker record is reaped by it.
    fStopping = true;
    Wake();
    if (fAcceptThread.joinable())
        fAcceptThread.join();
    // The workers' records stay until their threads ended.
    std::map<std::uint32_t, std::unique_ptr<TWorker>> workers;
    {
        std::lock_guard<std::mutex> lock(fConnectionsLock);
        // Only shut down, which ends reads and writes a worker is blocked in. The objects must
        // stay, because workers still hold references to them.
        for (auto& [id, connection] : fConnections)
            connection->Socket->Shutdown();
        // Workers that ended but were not yet reaped are still in this map, so they are joined
        // below as well. No new ones appear, since StartWorker refuses while fStopping is set.
        workers.swap(fWorkers);
        fEndedWorkers.clear();
        // Wakes the workers that wait for a place; those in epoll_wait are woken by the stop
        // descriptor below.
        fPlaceFree.notify_all();
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(fStopDescriptor, &one, sizeof one);
    // Joined without the lock, which each worker needs to get out of its loop.
    for (auto& [id, worker] : workers)
        if (worker->Thread.joinable())
            worker->Thread.join();
    workers.clear();
    std::map<std::uint32_t, std::unique_ptr<TConnection>> connections;
    {
        // Only after the joins: until its turn ends, a worker keeps an iterator into this map.
        std::lock_guard<std::mutex> lock(fConnectionsLock);
        connections.swap(fConnections);
        fIdleWorkers = 0;
        fPlacesTaken = 0;
    }
    connections.clear();
    {
        // Cleared after the workers ended, since they use the references from WSServerFor without
        // holding fWSLock.
        std::lock_guard<std::mutex> lock(fWSLock);
        fWSServersMap.clear();
        fWSServers.clear();
    }
    // Closed once no thread waits on them any more; a closed number could be given to another
    // descriptor while a thread still polls it.
    for (int* descriptor :
        { &fPlainListener, &fTLSListener, &fWakeDescriptor, &fStopDescriptor, &fEpoll }) {
        if (*descriptor >= 0)
            close(*descriptor);
        *descriptor = -1;
    }
    // After the connections are gone, because their TLS sockets were made from this context's
    // handle.
    fTLS.reset();
    fBoundPort = fBoundSSLPort = 0;
    fActive = false;
}

// Counts waiting connections and those being served alike.
int TSimpleRESTServer::ConnectionCount()
{
    std::lock_guard<std::mutex> lock(fConnectionsLock);
    return static_cast<int>(fConnections.size());
}

// Ends the accept loop's poll. The eventfd adds up the writes, so several calls before the loop
// gets there cost it one pass.
void TSimpleRESTServer::Wake()
{
    if (fWakeDescriptor >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(fWakeDescriptor, &one, sizeof one);
    }
}

// Run by the accept thread on each pass: drops connections past their idle deadline, takes places
// from workers that are slow or blocked, and joins ended threads. Returns how many milliseconds
// poll may wait until the next of these is due, at most 1000.
int TSimpleRESTServer::ReapFinished()
{
    int timeout = 1000;
    // Declared outside the locked block, so that the dropped connections are destroyed after the
    // lock was released.
    std::vector<std::unique_ptr<TConnection>> expired;
    std::vector<std::thread> ended;
    {
        std::lock_guard<std::mutex> lock(fConnectionsLock);
        const TNetDeadline now = TNetClock::now();
        for (auto it = fConnections.begin(); it != fConnections.end();) {
            if (!it->second->Busy && it->second->IdleDeadline <= now) {
                // A worker woken for it meanwhile finds it gone and leaves it.
                expired.push_back(std::move(it->second));
                it = fConnections.erase(it);
            } else {
                // The cast cuts off fractions, hence the + 1: 250.6 ms left gives 251. With 0.4 ms
                // left, a timeout of 0 would make the loop spin until the deadline.
                if (!it->second->Busy)
                    timeout = std::min<int>(timeout,
                        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                            it->second->IdleDeadline - now)
                                             .count())
                            + 1);
                ++it;
            }
        }
        for (auto& [id, worker] : fWorkers) {
            // An idle worker keeps its place, as it uses it to wait for connections; one that is
            // busy without a place has already lost it.
            if (!worker->Busy || !worker->HasPlace)
                continue;
            const auto busy = now - worker->BusySince;
            // After 2 ms with 0.6 ms of CPU time, 1.2 is less than 2 and the worker counts as
            // waiting. With 1.5 ms of CPU time, 3 is not less than 2, so it keeps its place until
            // kPlaceHold.
            const bool waiting = busy >= kBlockedCheck
                && (CPUNanoseconds(worker->Clock) - worker->BusyCPU) * 2
                    < std::chrono::duration_cast<std::chrono::nanoseconds>(busy).count();
            if (busy >= kPlaceHold || waiting) {
                // The worker is not interrupted. It just no longer counts against fPlaces, and one
                // worker waiting in TakePlace may go on in its stead.
                worker->HasPlace = false;
                --fPlacesTaken;
                fPlaceFree.notify_one();
            } else {
                // The time of the next look at this worker: busy for 0.3 ms leaves 0.7 ms, cut to
                // 0 and raised to 1; busy for 3 ms gives 1 + 1 = 2.
                const auto next = busy < kBlockedCheck ? kBlockedCheck - busy : kBlockedCheck;
                timeout = std::min<int>(timeout,
                    static_cast<int>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(next).count())
                        + 1);
            }
        }
        // A thread cannot join itself, so an ending worker leaves its ID here and wakes the accept
        // loop.
        for (const std::uint32_t id : fEndedWorkers) {
            auto found = fWorkers.find(id);
            if (found != fWorkers.end()) {
                ended.push_back(std::move(found->second->Thread));
                // Destroys the record, so a worker must not touch its own once it has listed its
                // ID and released the lock.
                fWorkers.erase(found);
            }
        }
        fEndedWorkers.clear();
    }
    // Outside the lock, so that the others need not wait for a thread to finish.
    for (std::thread& thread : ended)
        if (thread.joinable())
            thread.join();
    return timeout;
}

// The caller holds fConnectionsLock. The new thread's first step is to take the same lock, so it
// does not proceed before its record is in the map.
void TSimpleRESTServer::StartWorker()
{
    if (fStopping)
        return;
    auto worker = std::make_unique<TWorker>();
    TWorker& record = *worker;
    record.ID = fNextWorkerID++;
    // Counted as idle from the start, so that a worker taking a request next does not start yet
    // another one.
    ++fIdleWorkers;
    // The reference stays valid when the pointer moves into the map, since the record itself does
    // not move.
    record.Thread = StartThread(QStringLiteral("RESTServer Worker %1").arg(record.ID),
        [this, &record] { WorkerLoop(record); });
    fWorkers.emplace(record.ID, std::move(worker));
}

// Called with the lock held and returns with it held; only the wait releases it. True means the
// worker has a place, false that its thread must end, either because the server stops or because
// it was spare for too long.
bool TSimpleRESTServer::TakePlace(TWorker& iWorker, std::unique_lock<std::mutex>& iLock)
{
    while (!iWorker.HasPlace) {
        if (fStopping)
            return false;
        if (fPlacesTaken < fPlaces) {
            ++fPlacesTaken;
            iWorker.HasPlace = true;
            return true;
        }
        // fIdleWorkers includes this worker, so more than 1 means that another idle one remains.
        // The last one goes round the loop and waits again.
        if (fPlaceFree.wait_for(iLock, std::chrono::milliseconds(kSpareWorkerIdleMs))
                == std::cv_status::timeout
            && fIdleWorkers > 1 && !iWorker.HasPlace) {
            // There is no place to give back here, unlike in WorkerLoop, because this worker was
            // still waiting for one.
            --fIdleWorkers;
            fEndedWorkers.push_back(iWorker.ID);
            Wake();
            return false;
        }
    }
    return !fStopping;
}

// Holds the lock except while waiting in epoll, serving a turn and destroying a closed connection.
// Each round takes a place if the worker lost it, waits for one connection, serves it and either
// arms it again or removes it.
void TSimpleRESTServer::WorkerLoop(TWorker& iWorker)
{
    std::unique_lock<std::mutex> lock(fConnectionsLock);
    // Set before the worker can become busy, since ReapFinished reads this clock from the accept
    // thread.
    pthread_getcpuclockid(pthread_self(), &iWorker.Clock);
    for (;;) {
        if (!TakePlace(iWorker, lock))
            return;
        lock.unlock();
        epoll_event event {};
        // Asks for a single event, so that other ready connections go to other workers instead of
        // queueing behind this one's request.
        const int count = epoll_wait(fEpoll, &event, 1, kSpareWorkerIdleMs);
        lock.lock();
        // The counters are left as they are: SetActive resets them after the join.
        if (fStopping)
            return;
        // A full wait without work ends a spare worker. It gives its place back first, or the
        // number of usable places would shrink with each thread that ends.
        if (count == 0 && fIdleWorkers > 1) {
            --fIdleWorkers;
            iWorker.HasPlace = false;
            --fPlacesTaken;
            fPlaceFree.notify_one();
            fEndedWorkers.push_back(iWorker.ID);
            Wake();
            return;
        }
        // A failed wait or the last idle worker's time-out just starts another round. The stop tag
        // has all 64 bits set and so cannot be mistaken for a 32-bit connection ID.
        if (count <= 0 || event.data.u64 == kStopTag)
            continue;
        const auto id = static_cast<std::uint32_t>(event.data.u64);
        const auto found = fConnections.find(id);
        // ReapFinished dropped it between the wake-up and the lock.
        if (found == fConnections.end())
            continue;
        TConnection& connection = *found->second;
        // From here on the reference and the iterator stay valid without the lock: ReapFinished
        // skips busy connections, and a std::map keeps its iterators when other entries come and
        // go.
        connection.Busy = true;
        iWorker.Busy = true;
        iWorker.BusySince = TNetClock::now();
        iWorker.BusyCPU = CPUNanoseconds(CLOCK_THREAD_CPUTIME_ID);
        // A spare worker always waits to take this one's place should its request block.
        if (--fIdleWorkers == 0)
            StartWorker();
        lock.unlock();
        bool keep = false;
        // An exception that left the thread would end the process; here it costs only this
        // connection, as keep stays false.
        try {
            keep = ServeTurn(connection);
        } catch (...) {
        }
        lock.lock();
        // Idle again even if the place was taken away meanwhile; TakePlace then waits for a new
        // one.
        ++fIdleWorkers;
        iWorker.Busy = false;
        connection.Busy = false;
        if (keep && !fStopping) {
            // Set before arming and still under the lock, so ReapFinished cannot judge the
            // connection by its old deadline.
            connection.IdleDeadline = NetDeadlineIn(Limits.IdleTimeout);
            if (ArmConnection(fEpoll, EPOLL_CTL_MOD, connection.Socket->Descriptor(), id))
                continue;
        }
        // Reached when the turn asked for closing, the server stops or arming failed. The entry
        // leaves the map under the lock, but is destroyed outside it so that closing holds up
        // nobody.
        std::unique_ptr<TConnection> closed = std::move(found->second);
        fConnections.erase(found);
        lock.unlock();
        closed.reset();
        lock.lock();
    }
}

// The one thread that accepts connections and reaps. It leaves poll for a new client, for Wake, or
// when the time ReapFinished returned is over.
void TSimpleRESTServer::AcceptLoop()
{
    std::vector<pollfd> entries;
    // Must stay the first entry: the code below reads entry 0 as the wake descriptor and treats
    // the rest as listeners.
    entries.push_back({ fWakeDescriptor, POLLIN, 0 });
    if (fPlainListener >= 0)
        entries.push_back({ fPlainListener, POLLIN, 0 });
    if (fTLSListener >= 0)
        entries.push_back({ fTLSListener, POLLIN, 0 });
    int timeout = 1000;
    while (!fStopping) {
        // A poll interrupted by a signal does not fill these in, and the results of the last pass
        // must not be taken for new ones.
        for (pollfd& entry : entries)
            entry.revents = 0;
        if (poll(entries.data(), entries.size(), timeout) < 0 && errno != EINTR)
            break;
        if (entries[0].revents) {
            std::uint64_t count;
            // Sets the counter back to 0; otherwise each following poll would return at once.
            [[maybe_unused]] const ssize_t got = read(fWakeDescriptor, &count, sizeof count);
        }
        // Before accepting, so that expired connections no longer count towards the limits below.
        timeout = ReapFinished();
        if (fStopping)
            break;
        for (std::size_t i = 1; i < entries.size(); ++i) {
            if (!(entries[i].revents & POLLIN))
                continue;
            // One client per listener and pass. Others stay in the backlog, and the next poll
            // reports them again.
            const int descriptor = accept4(entries[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (descriptor < 0)
                continue;
            // Null for the plain listener. The handshake is left to the first turn, so a slow TLS
            // client cannot hold up this thread.
            SSL_CTX* tls = entries[i].fd == fTLSListener && fTLS ? fTLS->Handle() : nullptr;
            std::unique_ptr<TNetSocket> socket;
            try {
                socket = std::make_unique<TNetSocket>(descriptor, tls);
            } catch (const Exception&) {
                continue;
            }
            std::lock_guard<std::mutex> lock(fConnectionsLock);
            const QString peer = socket->PeerIP();
            // Counts waiting and served connections of this address. With MaxConnectionsPerAddress
            // at 2, the third one at the same time is refused.
            const auto sameAddress = std::count_if(fConnections.begin(), fConnections.end(),
                [&](const auto& iEntry) { return iEntry.second->Socket->PeerIP() == peer; });
            if (static_cast<int>(fConnections.size()) >= MaxConnections
                || sameAddress >= MaxConnectionsPerAddress) {
                // Over the limit: refused at once, without a thread.
                if (!tls) {
                    // A TLS client gets no answer, because that would need a handshake on this
                    // thread first. A failed write is ignored, as the socket is dropped anyway.
                    try {
                        THTTPResponse busy;
                        SetTextReply(busy, 503, {}, QStringLiteral("Too many connections"));
                        WriteHTTPResponse(*socket, busy, false, false);
                    } catch (const Exception&) {
                    }
                }
                continue;
            }
            const std::uint32_t id = fNextConnectionID++;
            auto connection = std::make_unique<TConnection>();
            connection->Socket = std::move(socket);
            TConnection& record = *connection;
            // A TLS client must begin its handshake within the header time-out.
            record.IdleDeadline = NetDeadlineIn(tls ? Limits.HeaderTimeout : Limits.IdleTimeout);
            // Armed before it is in the map, which works because the lock is held: a worker woken
            // at once has to wait for the lock and then finds the entry. If arming fails, the
            // connection is destroyed here.
            if (ArmConnection(fEpoll, EPOLL_CTL_ADD, record.Socket->Descriptor(), id))
                fConnections.emplace(id, std::move(connection));
        }
    }
}

// Serves one woken connection without holding fConnectionsLock. True means it may wait for its
// next request, false that WorkerLoop must drop it.
bool TSimpleRESTServer::ServeTurn(TConnection& iConnection)
{
    TNetSocket& socket = *iConnection.Socket;
    // A missing reader marks the first turn. The handshake must succeed before anything is read.
    if (!iConnection.Reader) {
        try {
            socket.Handshake(NetDeadlineIn(Limits.HeaderTimeout));
        } catch (const Exception&) {
            return false;
        }
        // Shared by all server objects in the process and atomic, since several workers may set up
        // connections at once. The first ID is 1.
        static std::atomic<std::uint32_t> sContextIDs { 0 };
        iConnection.Reader = std::make_unique<TBufferedReader>(socket);
        iConnection.Context
            = std::make_unique<TBaseRESTContext>(++sContextIDs, socket, *iConnection.Reader);
    }
    TBufferedReader& reader = *iConnection.Reader;
    TBaseRESTContext& context = *iConnection.Context;
    // The requests already read (pipelined ones) are served before the connection waits.
    do {
        if (fStopping)
            return false;
        THTTPRequest request;
        try {
            // False means there is no further request, so the connection is dropped without a
            // reply.
            if (!ReadHTTPRequest(reader, Limits, request))
                return false;
        } catch (const EHTTPRequestError& e) {
            // After a malformed request it is unclear where the next one would begin, so the
            // client gets the status and the connection closes. The log line uses whatever was
            // read into the request so far.
            THTTPResponse refusal;
            SetTextReply(refusal, e.Status(), {}, e.Message());
            refusal.Close = true;
            LogRequest(socket, request, e.Status());
            try {
                WriteHTTPResponse(socket, refusal, false, false);
            } catch (const Exception&) {
            }
            return false;
        } catch (const Exception&) {
            return false;
        }
        THTTPResponse response;
        TSimpleRESTRequestContext pipeline(context, request, response);
        DoCommandAll(pipeline);
        // The connection no longer speaks HTTP, so no response is written and no further request
        // is read.
        if (pipeline.Upgraded)
            return false;
        // Decided once, so that what the response announces and what happens to the connection
        // agree.
        const bool keepAlive = request.KeepAlive() && !response.Close && !fStopping;
        try {
            // Sent tells that the answer already went out while the request was handled; writing
            // again would put a second one on the stream.
            if (!response.Sent)
                WriteHTTPResponse(socket, response, request.Method == "HEAD", keepAlive);
        } catch (const Exception& e) {
            if (OnLogError)
                OnLogError(*this, e.Message());
            return false;
        }
        if (!keepAlive)
            return false;
    } while (reader.Available() > 0 || socket.HasPendingData());
    // Nothing is left in the reader or the TLS layer. That matters because epoll notices only what
    // arrives at the descriptor and would not wake a worker for bytes already buffered.
    return true;
}

void TSimpleRESTServer::LogRequest(TNetSocket& iSocket, const THTTPRequest& iRequest, int iStatus)
{
    if (!OnLogRequest)
        return;
    QDateTime now;
    int offset = 0;
    CurrentLocalTime(now, offset);
    OnLogRequest(*this,
        FormatAccessLogLine(iSocket.PeerIP(), now, offset, iRequest.RequestLine, iStatus,
            iRequest.Header("User-Agent")));
}

// Turns one request into a finished response: resets the login, collects the parameters, runs the
// phases and turns their exceptions into replies. The request is logged here, before ServeTurn
// writes an ordinary response.
void TSimpleRESTServer::DoCommandAll(TSimpleRESTRequestContext& ioContext)
{
    THTTPResponse& response = ioContext.Response;
    const THTTPRequest& request = ioContext.Request;
    response.CharSet = "UTF-8";
    // The context outlives the request, so the login of an earlier request on the connection must
    // not carry over; each request proves itself anew.
    ioContext.Context.Credentials = ParseAuthorization(request.Header("Authorization"));
    ioContext.Context.Authenticated = false;
    ioContext.Context.UserName.clear();
    ioContext.Context.UserID = 0;
    QByteArray source = request.Query;
    // Form fields follow those of the query: query "a=1" and body "b=2" are decoded as "a=1&b=2".
    if (request.MediaType().compare("application/x-www-form-urlencoded", Qt::CaseInsensitive) == 0
        && !request.Body.isEmpty())
        source = source.isEmpty() ? request.Body : source + '&' + request.Body;
    ioContext.Parameters = DecodeRequestParameters(source, request.CharSet());
    try {
        RunPhases(ioContext);
        if (!ioContext.Handled)
            throw ERESTException(404, QStringLiteral("Not found"),
                QStringLiteral("The requested resource was not found"));
    } catch (const ERESTException& e) {
        SetTextReply(response, e.Code(), e.Message(), e.Content());
        // A double quote would end the realm's quoted string, so it becomes a single one: My
        // "site" is sent as My 'site'.
        if (e.Code() == 401)
            response.SetHeader("WWW-Authenticate",
                "Basic realm=\"" + AuthRealm.toUtf8().replace('"', '\'') + "\", Bearer");
    } catch (const std::exception& e) {
        const QString message = dynamic_cast<const Exception*>(&e)
            ? static_cast<const Exception&>(e).Message()
            : QString::fromUtf8(e.what());
        SetTextReply(response, 500, {}, message);
    }
    // Upgraded is also set when the upgrade threw. In that case the 500 stays, so that the failure
    // shows in both logs.
    if (ioContext.Upgraded && response.Status != 500)
        response.Status = 101;
    if (!ServerSoftware.isEmpty())
        response.SetHeader("Server", ServerSoftware.toUtf8());
    LogRequest(ioContext.Context.Socket(), request, response.Status);
    // For a caught exception the body is its message; a handler that answers 500 itself has its
    // body logged too.
    if (response.Status == 500 && OnLogError)
        OnLogError(*this, QString::fromUtf8(response.Body));
}

// Each step runs only if the ones before it left the request unhandled. Since the login comes
// before the second round, a request without credentials for an unknown document gets 401, not
// 404.
void TSimpleRESTServer::RunPhases(TSimpleRESTRequestContext& ioContext)
{
    DoHandleRequest(OnHandleRequestUnauthenticated, ioContext);
    if (!ioContext.Handled)
        DoHandleJSONRequest(OnHandleJSONRequestUnauthenticated, ioContext);
    if (!ioContext.Handled)
        DoHandleRawRequest(OnHandleRawRequestUnauthenticated, ioContext);
    if (ioContext.Handled)
        return;
    // Throws when the login fails, so the handlers below run only for an authenticated request.
    DoAuthenticate(ioContext);
    DoHandleRequest(OnHandleRequestAuthenticated, ioContext);
    if (!ioContext.Handled)
        DoHandleJSONRequest(OnHandleJSONRequestAuthenticated, ioContext);
    if (!ioContext.Handled)
        DoHandleRawRequest(OnHandleRawRequestAuthenticated, ioContext);
}

// Returns only after a successful login and otherwise throws 401, 403 or 429. The throttle is
// asked first, so a blocked address and name pair never reaches OnAuthenticate.
void TSimpleRESTServer::DoAuthenticate(TSimpleRESTRequestContext& ioContext)
{
    TBaseRESTContext& context = ioContext.Context;
    const QString address = context.Socket().PeerIP();
    const THTTPCredentials& credentials = context.Credentials;
    if (!credentials.Present)
        throw ERESTException(
            401, QStringLiteral("Unauthorized"), QStringLiteral("Authentication required"));
    // Passwords are throttled per address and user name. A token is never guessed (it is
    // long and random) and one that went stale is no attack: tokens pass unthrottled.
    if (credentials.Basic && !fThrottle.IsAllowed(address, credentials.UserName))
        throw ERESTException(429, QStringLiteral("Too Many Requests"),
            QStringLiteral("Too many failed logins; try again later"));
    if (credentials.Basic
        && !BasicLoginAllowed(context.Socket().IsTLS(), context.Socket().IsLoopbackPeer()))
        throw ERESTException(
            403, QStringLiteral("Forbidden"), QStringLiteral("Basic logins need HTTPS"));
    // Without a handler each login is refused. Only a Basic login refused here counts as a
    // failure, not one turned away for lacking HTTPS.
    if (!OnAuthenticate || !OnAuthenticate(*this, context, credentials)) {
        if (credentials.Basic)
            fThrottle.RecordFailure(address, credentials.UserName);
        throw ERESTException(401, QStringLiteral("Unauthorized"), QStringLiteral("Login failed"));
    }
    context.Authenticated = true;
    // A name set by the handler wins; the one from the credentials only fills the gap.
    if (context.UserName.isEmpty() && credentials.Basic)
        context.UserName = credentials.UserName;
}

// The handler works on the response directly and must set Handled itself, or the next phase is
// asked.
void TSimpleRESTServer::DoHandleRequest(
    const THandleRequestEvent& iEvent, TSimpleRESTRequestContext& ioContext)
{
    if (iEvent)
        iEvent(*this, ioContext.Context, ioContext.Request, ioContext.Response, ioContext.Handled);
}

// A null result means that the handler does not know the request, and the next phase is asked. Any
// other result becomes a 200 reply; for another status the handler throws ERESTException.
void TSimpleRESTServer::DoHandleJSONRequest(
    const THandleJSONRequestEvent& iEvent, TSimpleRESTRequestContext& ioContext)
{
    const THTTPRequest& request = ioContext.Request;
    // Parsed once for both JSON phases. As the first one runs before the login, a broken body gets
    // 400 even without credentials.
    if (!ioContext.UploadParsed) {
        // Parsed whether or not the phase has a handler: a broken body fails at once.
        ioContext.UploadParsed = true;
        if (request.MediaType() == "application/json")
            ioContext.UploadDocument = ParseRequestJSON(request.Body);
    }
    if (!iEvent)
        return;
    TSimpleRESTJSONRequest json;
    json.Context = &ioContext.Context;
    json.Method = QString::fromLatin1(request.Method);
    json.Document = request.Document;
    json.Parameters = ioContext.Parameters;
    json.UploadDocument = ioContext.UploadDocument;
    Ref<IPersistentStorage> result;
    iEvent(*this, json, result);
    if (!result)
        return;
    THTTPResponse& response = ioContext.Response;
    response.Status = 200;
    response.ContentType = "application/json";
    response.CharSet = "UTF-8";
    // Each worker writes its answers into memory of its own, taken again for the next one
    // once the last one went out (not for the few large answers, which it would keep).
    thread_local QByteArray tBuffer;
    response.Body = PersistentStorageToJSONUtf8Reusing(result, true, tBuffer);
    if (tBuffer.capacity() > kKeptAnswerBuffer)
        tBuffer = QByteArray();
    ioContext.Handled = true;
}

// Looks at the reply in a fixed order: an upgrade wins over a file, and a file over data. If none
// is set, the request stays unhandled.
void TSimpleRESTServer::DoHandleRawRequest(
    const THandleRawRequestEvent& iEvent, TSimpleRESTRequestContext& ioContext)
{
    if (!iEvent)
        return;
    const THTTPRequest& request = ioContext.Request;
    TSimpleRESTRawRequest raw;
    raw.Context = &ioContext.Context;
    raw.Method = QString::fromLatin1(request.Method);
    raw.Document = request.Document;
    raw.Parameters = ioContext.Parameters;
    TSimpleRESTRawResponse reply;
    iEvent(*this, raw, reply);
    THTTPResponse& response = ioContext.Response;
    if (reply.Upgrade) {
        TSimpleWSServer& server = WSServerFor(request.Document);
        // Set before the upgrade, so no other phase runs whatever comes of it. If Upgrade returns
        // false, the connection stays with HTTP and the response is sent as usual.
        ioContext.Handled = true;
        try {
            ioContext.Upgraded
                = server.Upgrade(ioContext.Context.Reader(), request, response, &ioContext.Context);
        } catch (...) {
            // The stream may already have left HTTP, so ServeTurn must write no response to it.
            // The exception goes on so that DoCommandAll records it.
            ioContext.Upgraded = true;
            throw;
        }
        return;
    }
    if (reply.SendFile) {
        QFile file(reply.Filename);
        // Opened only to find out now whether it can be read, while the failure can still become a
        // 500 reply. The response carries just the name.
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Cannot open file \"%1\"").arg(reply.Filename));
        response.Status = 200;
        response.FileName = reply.Filename;
        response.ContentType = MIMETypeOfFile(reply.Filename);
        response.CharSet = "UTF-8";
        ioContext.Handled = true;
        return;
    }
    if (reply.Handled) {
        // A handler that set no status answers 200.
        response.Status = reply.ResponseNo > 0 ? reply.ResponseNo : 200;
        response.ContentType = reply.ContentType.toUtf8();
        response.CharSet = reply.CharSet.toUtf8();
        response.Body = EncodeBody(reply.Data, reply.CharSet);
        ioContext.Handled = true;
    }
}

// Finds the document's WebSocket server or makes it at the first upgrade. Servers stay until
// SetActive stops everything, so the reference can be used after the lock is released.
TSimpleWSServer& TSimpleRESTServer::WSServerFor(const QString& iDocument)
{
    std::lock_guard<std::mutex> lock(fWSLock);
    auto found = fWSServers.find(iDocument);
    if (found != fWSServers.end())
        return *found->second;
    auto server = std::make_unique<TSimpleWSServer>();
    TSimpleWSServer& result = *server;
    // The events arrive with the server object and are passed on with its document. A null name,
    // as opposed to an empty one, means that the server is not registered, and the event is
    // dropped.
    result.OnNewConnection = [this](TSimpleWSServer& s, TSimpleWSConnection& c) {
        const QString document = WSDocumentOf(s);
        if (!document.isNull() && OnWSNewConnection)
            OnWSNewConnection(*this, document, c);
    };
    result.OnConnectionClosed = [this](TSimpleWSServer& s, TSimpleWSConnection& c) {
        const QString document = WSDocumentOf(s);
        if (!document.isNull() && OnWSConnectionClosed)
            OnWSConnectionClosed(*this, document, c);
    };
    result.OnTextReceived = [this](TSimpleWSServer& s, TSimpleWSConnection& c, const QString& t) {
        const QString document = WSDocumentOf(s);
        if (!document.isNull() && OnWSTextData)
            OnWSTextData(*this, document, c, t);
    };
    result.OnBinaryDataReceived
        = [this](TSimpleWSServer& s, TSimpleWSConnection& c, const QByteArray& d) {
              const QString document = WSDocumentOf(s);
              if (!document.isNull() && OnWSBinaryData)
                  OnWSBinaryData(*this, document, c, d);
          };
    // Both maps change under the same lock, so each server can be found by document and by
    // address.
    fWSServersMap.emplace(&result, iDocument);
    fWSServers.emplace(iDocument, std::move(server));
    return result;
}

// Returns a copy and releases the lock before the caller raises its event. An event handler may
// therefore call the sending methods, which take fWSLock again.
QString TSimpleRESTServer::WSDocumentOf(TSimpleWSServer& iServer)
{
    std::lock_guard<std::mutex> lock(fWSLock);
    auto found = fWSServersMap.find(&iServer);
    return found == fWSServersMap.end() ? QString() : found->second;
}

// Runs the action with fWSLock held, which keeps the server alive meanwhile. The mutex is not
// recursive, so the action must not return on this thread to a method that locks it. A document
// without a server is ignored.
void TSimpleRESTServer::WithWSServer(
    const QString& iDocument, const std::function<void(TSimpleWSServer&)>& iAction)
{
    std::lock_guard<std::mutex> lock(fWSLock);
    auto found = fWSServers.find(iDocument);
    if (found != fWSServers.end())
        iAction(*found->second);
}

void TSimpleRESTServer::WSSendText(
    const QString& iDocument, TSimpleWSConnection* iConnection, const QString& iData)
{
    // Encoded before the lock is taken, so that a long text does not keep others from it.
    const TSimpleWSPacket packet { WSOpcode::Text, iData.toUtf8() };
    WithWSServer(iDocument, [&](TSimpleWSServer& s) { s.SendTo(iConnection, packet); });
}

void TSimpleRESTServer::WSSendJSON(const QString& iDocument, TSimpleWSConnection* iConnection,
    const Ref<IPersistentStorage>& iData)
{
    const TSimpleWSPacket packet { WSOpcode::Text, PersistentStorageToJSONUtf8(iData, false) };
    WithWSServer(iDocument, [&](TSimpleWSServer& s) { s.SendTo(iConnection, packet); });
}

void TSimpleRESTServer::WSBroadcastText(const QString& iDocument, const QString& iData)
{
    // The null connection leaves nobody out, so one implementation serves both forms of broadcast.
    WSBroadcastExceptText(iDocument, nullptr, iData);
}

void TSimpleRESTServer::WSBroadcastJSON(
    const QString& iDocument, const Ref<IPersistentStorage>& iData)
{
    WSBroadcastExceptJSON(iDocument, nullptr, iData);
}

void TSimpleRESTServer::WSBroadcastExceptText(
    const QString& iDocument, TSimpleWSConnection* iConnection, const QString& iData)
{
    const TSimpleWSPacket packet { WSOpcode::Text, iData.toUtf8() };
    WithWSServer(iDocument, [&](TSimpleWSServer& s) { s.Broadcast(packet, iConnection); });
}

void TSimpleRESTServer::WSBroadcastExceptJSON(const QString& iDocument,
    TSimpleWSConnection* iConnection, const Ref<IPersistentStorage>& iData)
{
    // The tree is written as JSON once, and the same packet serves all receivers.
    const TSimpleWSPacket packet { WSOpcode::Text, PersistentStorageToJSONUtf8(iData, false) };
    WithWSServer(iDocument, [&](TSimpleWSServer& s) { s.Broadcast(packet, iConnection); });
}

void TSimpleRESTServer::WSCloseConnection(
    const QString& iDocument, TSimpleWSConnection* iConnection)
{
    // Goes through the document's server, so a call after the server stopped finds none and does
    // nothing.
    WithWSServer(iDocument, [&](TSimpleWSServer& s) { s.Disconnect(iConnection); });
}
