#pragma once

// A logging ticket: one item while it plays. The item logger makes it and logs the start;
// the release of its last reference logs the stop, with the time since the ticket was
// made, and frees it.
//
// A ticket does not keep its logger alive, and may outlive it: it reaches the logger
// through a TLoggerLink that the logger cuts when it goes, so a ticket released after
// that logs nothing (the shutdown case) instead of calling a freed logger.
//
// Threads: tickets are released on any thread (players, the REST server, scripts). The
// link's lock is held while a stop is handed to the logger, so the logger's destructor,
// which cuts the link under that lock, waits for a stop in progress.

#include "app/LoggingEvent.h"
#include "core/InterfacedObject.h"
#include "core/LoggerIntf.h"

#include <cstdint>
#include <memory>
#include <mutex>

class TLogger;

class TLoggerLink {
public:
    explicit TLoggerLink(TLogger* iLogger);

    // Hands the stop of a ticket made at iStartTick to the logger while it is there; false
    // once it has gone.
    bool LogStop(TLoggingEvent iEvent, std::int64_t iStartTick);
    // The logger's destructor: from now on stops go nowhere.
    void Cut();

private:
    std::mutex fLock;
    TLogger* fLogger;
};

class TLoggingTicket : public TInterfacedObject, public virtual ILoggingTicket {
public:
    // iStart is the start event as logged; iStartTick the tick count when it was made.
    TLoggingTicket(
        std::shared_ptr<TLoggerLink> iLink, const TLoggingEvent& iStart, std::int64_t iStartTick);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<ILoggingTicket>(this, iIID, oObject);
    }

    // ILoggingTicket
    Ref<IPlaylistItem> GetItem() override;
    QString GetUniqueID() override;

protected:
    // Logs the stop.
    ~TLoggingTicket() override;

private:
    const std::shared_ptr<TLoggerLink> fLink;
    const TLoggingEvent fEvent;
    const std::int64_t fStartTS;
};
