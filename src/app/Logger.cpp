/*
 * Turns the playing of an item into a start event and a matching stop event. StartLog, StartLogEx
 * and StartLogAt meet in StartTicket, which logs the start and returns a ticket; the ticket's
 * release comes back through LogTicketStop. Both events pass through InternalLog, which tells the
 * system log and the observers and queues the event, and the worker takes it to the outputs in
 * Report. The destructor closes this path with fDestroying and the link shared with the tickets.
 */
#include "app/Logger.h"

#include "app/LogInterfaceList.h"
#include "app/LoggingTicket.h"
#include "audio/intf/AudioDeviceIntf.h"
#include "core/BugReport.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/TextRoutines.h"
#include "platform/i18n/Translate.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QVariant>

#include <cmath>

namespace {

const QString kWorkerQueueName = QStringLiteral("Logger WorkerQueue");

// The item is stored as Ref<IInterface>, so a receiver has to take that type out of the variant
// and ask it for the playlist item.
QVariant ItemValue(const Ref<IPlaylistItem>& iItem)
{
    return QVariant::fromValue(Ref<IInterface>(iItem));
}

} // namespace

const TClassInfo& TLogger::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TLogger, TUpdateObject>("TLogger");
    return sInfo;
}

TLogger::TLogger(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
    , fTickClock(&TickCount64)
    , fLink(std::make_shared<TLoggerLink>(this))
{
    // The list owns its outputs, which share its lock, and it shares the logger's.
    fLogInterfaces = Ref<ILogInterfaceList>(NewObject<TLogInterfaceList>(iInstance, true));
    // Done before the worker starts: Report's read scope on the logger then covers the list as
    // well, and the read scope in GetItem nests in it on the same lock.
    Supports<IUpdateObject>(fLogInterfaces)->SetSharedLock(fMutex);

    fWorkerQueue = std::make_unique<TWorkerQueue>(true, kWorkerQueueName);
    fWorkerQueue->SetOnProcessItem(
        [this](TWorkerQueue*, const TLoggingEvent& iEvent, bool& ioProcessed) {
            ioProcessed = true;
            Report(iEvent);
        });
    fWorkerQueue->Thread().Start();
}

TLogger::~TLogger()
{
    // The order matters: a stop that is already past its fDestroying check still enqueues, so Cut
    // must have returned before the queue is reset.
    fDestroying = true;
    // Waits for a ticket's stop in progress; later releases log nothing.
    fLink->Cut();
    // Events still waiting are discarded.
    fWorkerQueue.reset();
    // An exception must not leave a destructor, so a failure while the outputs are switched off is
    // dropped.
    try {
        fLogInterfaces->SetActive(false);
    } catch (...) {
    }
}

HRESULT TLogger::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ILogger, ITimedStartLogger>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

Ref<ILogInterfaceList> TLogger::GetLogInterfaces()
{
    return fLogInterfaces;
}

TLogger::TDeviceState TLogger::DeviceState(const QString& iPlaybackDeviceID)
{
    // With an empty ID there is no device that could be muted, so the item counts as playing. A
    // non-empty ID without an instance or a device list gives Unknown.
    if (iPlaybackDeviceID.isEmpty())
        return TDeviceState::Playing;
    Ref<IPlaybackDeviceList> devices = fInstance ? fInstance->GetPlaybackDevices() : nullptr;
    Ref<IAudioDevice> device;
    if (!devices || !devices->TryFindByID(iPlaybackDeviceID, device))
        return TDeviceState::Unknown;
    Ref<IPlaybackDevice> playback = Supports<IPlaybackDevice>(device);
    if (!playback)
        return TDeviceState::Unknown;
    return playback->IsMuted() ? TDeviceState::Muted : TDeviceState::Playing;
}

Ref<ILoggingTicket> TLogger::StartLog(
    const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion, const QString& iPlaybackDeviceID)
{
    const bool onAir = fInstance && fInstance->GetOnAir();
    return StartLogEx(iItem, iRegion, iPlaybackDeviceID, onAir);
}

Ref<ILoggingTicket> TLogger::StartLogEx(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
    const QString& iPlaybackDeviceID, bool iOnAir)
{
    return StartTicket(iItem, iRegion, iPlaybackDeviceID, iOnAir, std::nullopt);
}

Ref<ILoggingTicket> TLogger::StartLogAt(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
    const QString& iPlaybackDeviceID, TDateTime iStartTime)
{
    const bool onAir = fInstance && fInstance->GetOnAir();
    return StartTicket(iItem, iRegion, iPlaybackDeviceID, onAir, iStartTime);
}

Ref<ILoggingTicket> TLogger::StartTicket(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
    const QString& iPlaybackDeviceID, bool iOnAir, std::optional<TDateTime> iStartTime)
{
    // Leaving here with an empty ticket means that neither a start nor a stop is logged, so
    // callers must expect a null reference.
    switch (DeviceState(iPlaybackDeviceID)) {
    case TDeviceState::Muted:
        return {};
    case TDeviceState::Unknown:
        LogToSystemLog(lcWarning,
            _("Item not logged: the playback device \"%1\" is not known (%2)")
                .arg(iPlaybackDeviceID, iItem ? iItem->GetSummary() : QString()),
            false);
        return {};
    case TDeviceState::Playing:
        break;
    }
    // Ticks measure the playing time and FakeNow only dates the events, so a time correction
    // changed during play does not alter the duration.
    std::int64_t startTick = fTickClock();
    TLoggingEvent start;
    start.Timestamp = fInstance ? fInstance->FakeNow() : Now();
    // An earlier start moves the tick and the timestamp back together; one that is not in the past
    // is ignored. For a start 2.5 seconds ago, early is 2500 and tick 100000 becomes 97500, so a
    // stop at tick 107500 lasts 10 seconds.
    if (iStartTime && *iStartTime < start.Timestamp) {
        const double early = (start.Timestamp - *iStartTime) * kSecondsPerDay * 1000.0;
        startTick -= static_cast<std::int64_t>(std::llround(early));
        start.Timestamp = *iStartTime;
    }
    start.Scope = lsoOnStart;
    start.Item = iItem;
    start.Region = iRegion;
    start.OnAir = iOnAir;
    start.UniqueID = CreateGUIDString();
    start.Duration = 0;
    // Logged before the ticket exists, so the start is always queued ahead of its own stop.
    InternalLog(start);
    return Ref<ILoggingTicket>(new TLoggingTicket(fLink, start, startTick));
}

void TLogger::CurrentTitleLog(const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
    std::uint8_t iRegion, const QString& iTitle)
{
    // Unlike StartTicket, an unknown device is passed over here without a warning.
    if (fDestroying || DeviceState(iPlaybackDeviceID) != TDeviceState::Playing)
        return;
    NotifyObserversWithData(
        kItemCurrentTitleMessage, { ItemValue(iItem), QVariant::fromValue(iRegion), iTitle });
}

void TLogger::SetTickClock(TTickClock iClock)
{
    fTickClock = std::move(iClock);
}

void TLogger::LogTicketStop(TLoggingEvent iEvent, std::int64_t iStartTick)
{
    if (fDestroying)
        return;
    // The event arrives as a copy of the start, so both values are replaced, while the on-air
    // state stays that of the start. 12345 ticks give 12.345 seconds.
    iEvent.Duration = double(fTickClock() - iStartTick) / 1000.0;
    iEvent.Timestamp = fInstance ? fInstance->FakeNow() : Now();
    InternalLog(iEvent);
}

void TLogger::InternalLog(const TLoggingEvent& iEvent)
{
    if (fDestroying)
        return;
    const QString summary = iEvent.Item ? iEvent.Item->GetSummary() : QString();
    if (iEvent.Scope == lsoOnStart) {
        LogToSystemLog(lcPlaylist, QStringLiteral("Start: %1").arg(summary), false);
        // The moment it went on air comes along, for observers that handle it later.
        NotifyObserversWithData(kItemStartMessage,
            { ItemValue(iEvent.Item), QVariant::fromValue(iEvent.Region), iEvent.OnAir,
                iEvent.UniqueID, iEvent.Timestamp });
    } else {
        // Only the text loses the fraction: 59.9 reads as 59 seconds, while observers and outputs
        // get the full Duration.
        const auto seconds = static_cast<long long>(std::trunc(iEvent.Duration));
        LogToSystemLog(
            lcPlaylist, QStringLiteral("Stop: %1 (%2 seconds)").arg(summary).arg(seconds), false);
        NotifyObserversWithData(kItemStopMessage,
            { ItemValue(iEvent.Item), QVariant::fromValue(iEvent.Region), iEvent.OnAir,
                iEvent.UniqueID, iEvent.Duration });
    }
    fWorkerQueue->Enqueue(iEvent);
}

void TLogger::Report(const TLoggingEvent& iEvent)
{
    try {
        // Held for the whole walk, so the count and the indexes stay valid until the last output
        // has been called.
        TReadScope read(this);
        const std::int32_t count = fLogInterfaces->GetCount();
        for (std::int32_t i = 0; i < count; ++i) {
            Ref<ILogInterface> output;
            // One try per output, so a failing output does not keep the event from those after it.
            // The reference is declared outside so that the handler can name the output; the
            // caption is empty when GetItem itself failed.
            try {
                output = fLogInterfaces->GetItem(i);
                if (output)
                    output->Log(iEvent);
            } catch (...) {
                LogToSystemLog(lcError,
                    _("Logging error (%1): %2")
                        .arg(output ? output->GetCaption() : QString(), CurrentExceptionText()),
                    true);
            }
        }
    } catch (...) {
        // The event is done with all the same.
    }
}

void TLogger::LogToSystemLog(TLogCategory iCategory, const QString& iText, bool iLocalOnly)
{
    // Without an instance or a system log the text is dropped.
    if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
        log->Log(iCategory, iText, {}, iLocalOnly);
}
