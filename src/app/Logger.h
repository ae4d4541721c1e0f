#pragma once

// The item logger of an instance: what was played. A player that starts an item on a
// playback device asks for a ticket (StartLog); the ticket logs the start, and its
// release logs the stop with the playing time (app/LoggingTicket.h). Each start and stop
// is written to the system log ("Start: %s", "Stop: %s (%d seconds)", category
// lcPlaylist), posted to the observers and broadcast ("ITEM_START", "ITEM_STOP"), and
// handed to every item-log output on the worker "Logger WorkerQueue". A new title inside a
// playing item is only posted ("ITEM_CURRENTTITLE"). Items on a muted device are not
// logged; items on a device the instance does not know are not logged either, and say so
// with a warning in the system log.
//
// Threads: StartLog, StartLogEx, CurrentTitleLog and ticket releases come from any thread;
// they write to the system log, post and enqueue, and never wait for an output. The
// outputs are called on the worker only, one event at a time in the order of logging,
// under the logger's read lock, which is also the output list's lock: a new output
// configuration waits until the event in hand has reached every output. The destructor
// cuts the tickets' link first (tickets released later log nothing), then ends the
// worker (events still waiting are discarded).

#include "app/LogInterfaceIntf.h"
#include "app/LoggingEvent.h"
#include "core/AsyncQueue.h"
#include "core/LoggerIntf.h"
#include "core/TimedStartLoggerIntf.h"
#include "core/UpdateObject.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TLoggerLink;

class TLogger : public TUpdateObject, public virtual ILogger, public virtual ITimedStartLogger {
public:
    static inline const QString kItemStartMessage = QStringLiteral("ITEM_START");
    static inline const QString kItemStopMessage = QStringLiteral("ITEM_STOP");
    static inline const QString kItemCurrentTitleMessage = QStringLiteral("ITEM_CURRENTTITLE");

    static const TClassInfo& ClassInfo();

    explicit TLogger(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ILogger
    Ref<ILogInterfaceList> GetLogInterfaces() override;
    Ref<ILoggingTicket> StartLog(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
        const QString& iPlaybackDeviceID) override;
    Ref<ILoggingTicket> StartLogEx(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
        const QString& iPlaybackDeviceID, bool iOnAir) override;
    void CurrentTitleLog(const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
        std::uint8_t iRegion, const QString& iTitle) override;
    void InternalLog(const TLoggingEvent& iEvent) override;

    // ITimedStartLogger
    Ref<ILoggingTicket> StartLogAt(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
        const QString& iPlaybackDeviceID, TDateTime iStartTime) override;

    // A ticket's release (through its link): stamps the stop with the instance's time and
    // the playing time since iStartTick, and logs it.
    void LogTicketStop(TLoggingEvent iEvent, std::int64_t iStartTick);

    // The millisecond tick clock of the tickets (TickCount64 unless a test sets another);
    // set before the first ticket.
    using TTickClock = std::function<std::int64_t()>;
    void SetTickClock(TTickClock iClock);

protected:
    ~TLogger() override;

private:
    using TWorkerQueue = TAsyncQueue<TLoggingEvent>;

    enum class TDeviceState { Playing, Muted, Unknown };
    TDeviceState DeviceState(const QString& iPlaybackDeviceID);
    // A ticket whose start took effect at iStartTime; none: now.
    Ref<ILoggingTicket> StartTicket(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
        const QString& iPlaybackDeviceID, bool iOnAir, std::optional<TDateTime> iStartTime);
    void Report(const TLoggingEvent& iEvent);
    void LogToSystemLog(TLogCategory iCategory, const QString& iText, bool iLocalOnly);

    TTickClock fTickClock;
    std::atomic<bool> fDestroying = false;
    Ref<ILogInterfaceList> fLogInterfaces;
    std::shared_ptr<TLoggerLink> fLink;
    std::unique_ptr<TWorkerQueue> fWorkerQueue;
};
