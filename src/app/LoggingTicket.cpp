/*
 * Carries the stop of a released ticket to the logger through a shared link, which forwards it
 * only while its mutex-guarded pointer is set.
 */
#include "app/LoggingTicket.h"

#include "app/Logger.h"
#include "playlist/intf/PlaylistItemIntf.h"

TLoggerLink::TLoggerLink(TLogger* iLogger)
    : fLogger(iLogger)
{
}

bool TLoggerLink::LogStop(TLoggingEvent iEvent, std::int64_t iStartTick)
{
    // The mutex is not recursive, so nothing called from LogTicketStop may release another ticket
    // of this logger on the same thread.
    std::lock_guard guard(fLock);
    if (!fLogger)
        return false;
    fLogger->LogTicketStop(std::move(iEvent), iStartTick);
    return true;
}

void TLoggerLink::Cut()
{
    std::lock_guard guard(fLock);
    fLogger = nullptr;
}

TLoggingTicket::TLoggingTicket(
    std::shared_ptr<TLoggerLink> iLink, const TLoggingEvent& iStart, std::int64_t iStartTick)
    : fLink(std::move(iLink))
    , fEvent(iStart)
    , fStartTS(iStartTick)
{
}

TLoggingTicket::~TLoggingTicket()
{
    try {
        // fEvent is const, so the stop starts as a copy that keeps item, region and identifier.
        TLoggingEvent stop = fEvent;
        stop.Scope = lsoOnStop;
        fLink->LogStop(std::move(stop), fStartTS);
    } catch (...) {
        // A release never fails for its caller.
    }
}

Ref<IPlaylistItem> TLoggingTicket::GetItem()
{
    return fEvent.Item;
}

QString TLoggingTicket::GetUniqueID()
{
    return fEvent.UniqueID;
}
