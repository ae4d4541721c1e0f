#pragma once

// The item logger (what was played) and its tickets, as the instance hands them out and
// the players, the item-log endpoints and scripts call them. The logger itself, its
// events (app/LoggingEvent.h) and its outputs (app/LogInterfaceIntf.h) belong to the
// application core; the playlist items are the playlist model's.
//
// Threads: every operation may be called from any thread; none waits for an output.

#include "core/Interface.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>

class ILogInterfaceList;
class IPlaylistItem;
struct TLoggingEvent;

// One item while it plays: made by StartLog, which logs the start; the release of its last
// reference logs the stop with the playing time.
class ILoggingTicket : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{77636B06-E848-4B87-8359-E38BAC9EECE9}");

    virtual Ref<IPlaylistItem> GetItem() = 0;
    // A braced GUID in upper case, made at the start and kept for the stop.
    virtual QString GetUniqueID() = 0;
};

class ILogger : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{319C7CA4-3F0F-48A9-906C-5C96E48B32A0}");

    // The item-log outputs; they share the logger's lock.
    virtual Ref<ILogInterfaceList> GetLogInterfaces() = 0;
    // StartLogEx with the instance's on-air state.
    virtual Ref<ILoggingTicket> StartLog(
        const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion, const QString& iPlaybackDeviceID)
        = 0;
    // A new ticket, which has logged the start; null when the device is muted or unknown
    // (an empty device ID is neither).
    virtual Ref<ILoggingTicket> StartLogEx(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
        const QString& iPlaybackDeviceID, bool iOnAir)
        = 0;
    // A new title inside a playing item: announced by "ITEM_CURRENTTITLE" only.
    virtual void CurrentTitleLog(const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
        std::uint8_t iRegion, const QString& iTitle)
        = 0;
    // Logs a start or a stop: the system log, the observers, then the outputs on the worker.
    virtual void InternalLog(const TLoggingEvent& iEvent) = 0;
};

// Tickets kept by their unique ID (case-sensitive), for callers that start and stop items
// by ID; the list holds counted references, so removing a ticket nobody else holds logs
// its stop.
class ILoggingTicketList : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{C25D7927-35C7-4E2E-B4C3-75153F4811EE}");

    // Inside an update; replaces a ticket of the same ID.
    virtual void Add(const Ref<ILoggingTicket>& iTicket) = 0;
    // Inside an update; nothing when there is none.
    virtual void RemoveByUniqueID(const QString& iID) = 0;
};
