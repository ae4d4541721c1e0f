#include "app/MailBatchQueue.h"

#include "app/BaseSystemLogInterface.h"
#include "platform/i18n/Translate.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// The longest sleeps between two looks at the clock, with entries waiting and without.
constexpr std::chrono::milliseconds kLongestWait { 1000 };
constexpr std::chrono::milliseconds kIdleWait { 10000 };

} // namespace

TMailBatchQueue::TMailBatchQueue(const QString& iThreadName, const TTemplates& iTemplates,
    const TLimits& iLimits, TSendProc iSend, TClock iClock)
    : fTemplates(iTemplates)
    , fLimits(iLimits)
    , fSend(std::move(iSend))
    , fClock(iClock ? std::move(iClock) : TClock([] { return std::chrono::steady_clock::now(); }))
{
    fThread = std::make_unique<TSimpleThread>(
        true, [this] { Execute(); }, iThreadName);
    fThread->Start();
}

TMailBatchQueue::~TMailBatchQueue()
{
    // Ends the thread after the mail in progress and waits for it.
    fThread.reset();
}

void TMailBatchQueue::Add(const TSystemLogEntry& iEntry)
{
    {
        std::lock_guard guard(fLock);
        if (fPending.size() >= fLimits.Capacity) {
            ++fDropped;
            return;
        }
        fPending.push_back(iEntry);
    }
    fThread->SignalEvent();
}

void TMailBatchQueue::Wake()
{
    fThread->SignalEvent();
}

std::size_t TMailBatchQueue::PendingCount()
{
    std::lock_guard guard(fLock);
    return fPending.size();
}

std::size_t TMailBatchQueue::DroppedCount()
{
    std::lock_guard guard(fLock);
    return fDropped;
}

void TMailBatchQueue::Compose(const TTemplates& iTemplates,
    const std::vector<TSystemLogEntry>& iEntries, std::size_t iDropped, QString& oSubject,
    QString& oBody)
{
    oSubject = TBaseSystemLogInterface::FormatEntry(iTemplates.Subject, iEntries.front());
    // A subject is one header line: a message that brings line breaks must not add headers.
    oSubject.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oSubject.replace('\r', ' ').replace('\n', ' ');
    QStringList lines;
    for (const TSystemLogEntry& entry : iEntries)
        lines.append(TBaseSystemLogInterface::FormatEntry(iTemplates.Body, entry));
    if (iDropped > 0)
        lines.append(_("%1 further entries were not mailed").arg(iDropped));
    oBody = lines.join('\n');
}

void TMailBatchQueue::Execute()
{
    // Its own object, which stays valid while the destructor waits for it (fThread is
    // already cleared then).
    TSimpleThread* const self = TSimpleThread::Current();
    while (!self->Terminated()) {
        std::vector<TSystemLogEntry> batch;
        std::size_t dropped = 0;
        std::chrono::milliseconds wait = kIdleWait;
        {
            std::lock_guard guard(fLock);
            const auto now = fClock();
            const bool due = !fHasSent || now - fLastSend >= fLimits.Interval;
            if (!fPending.empty() && due) {
                batch.assign(std::make_move_iterator(fPending.begin()),
                    std::make_move_iterator(fPending.end()));
                fPending.clear();
                dropped = std::exchange(fDropped, 0);
                fHasSent = true;
                fLastSend = now;
            } else if (!fPending.empty()) {
                wait = std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      fLastSend + fLimits.Interval - now),
                    std::chrono::milliseconds(1), kLongestWait);
            }
        }
        if (batch.empty()) {
            self->WaitForEvent(static_cast<std::uint32_t>(wait.count()));
            continue;
        }
        try {
            QString subject;
            QString body;
            Compose(fTemplates, batch, dropped, subject, body);
            fSend(subject, body);
        } catch (...) {
            // The mail is lost; the next one is tried in its turn.
        }
    }
}
